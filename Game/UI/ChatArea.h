#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>

#include "Base/DialogIds.h"
#include "UI/UIBase.h"

// The chat box of a network game: the last three chat lines over the
// playfield, each scrolled away ten seconds after it came, and an input line
// whose Enter sends the typed text. Clicks fall through to the playfield.
class ChatArea : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(ChatArea, UIBase);

    using enum DialogIds::ChatArea::Control;
    static constexpr int32_t kLines = 3;
    static constexpr size_t kWrapAt = 50;
    static constexpr uint32_t kLineMs = 10000;
    // The chat key's code as the input line reports it.
    static constexpr uintptr_t kChatKey = 116;
    // The edit control's notification for Enter.
    static constexpr int32_t kEnterCode = 4096;

    // Takes at most one queued line a frame, wrapped at 50 characters.
    void ReceiveLines();
    // A line longer than 50 characters breaks at its last space within them
    // (at 0 when it has none); the second part starts with four spaces and
    // is empty when the line needs no break.
    static std::pair<std::string, std::string> Wrap(const std::string& text);
    void AddLine(const char* text);
    void ScrollLines();
    // The chat line 0-2 (top to bottom).
    NSysString LineText(int32_t line) const;
    static bool IsChatOpen() noexcept { return s_chatOpen; }

    void Update() override;
    void PostDraw(NGfxSurface* surface) override;
    bool HitTest(int32_t, int32_t) override { return false; }
    void OnKeyDown(uintptr_t key, int32_t repeat, int32_t flags) override;
    bool Destroy() override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

private:
    std::array<uint32_t, kLines> m_times{};
    static inline bool s_chatOpen = false;
};
