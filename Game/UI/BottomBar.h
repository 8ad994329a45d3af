#pragma once

#include <cstdint>

#include "AI/TurnDisplay.h"
#include "Base/DialogIds.h"
#include "Base/GameCounts.h"
#include "UI/UIBase.h"

class NGfxElementAnimation;

// The strip at the bottom of the game screen: the game buttons and the
// in-game menu button, the portrait of the player whose turn it is, the
// point and snack counters (or the turn clock), timed hints, cursor hints,
// area markers, the chase's progress bar and the pause overlay.
class BottomBar : public UIBase, public TurnDisplay {
public:
    NSYS_DECLARE_CREATABLE_CLASS(BottomBar, UIBase);

    using enum DialogIds::BottomBar::Control;
    // Hints 27-38 have pictures; a smaller one only hides.
    static constexpr int32_t kFirstHintNumber = 27;
    static constexpr int32_t kLastHintNumber = 38;
    static constexpr int32_t kChaseHint = 31;
    // The hints of the four game buttons, 35-38, while the mouse is over one.
    static constexpr uint32_t kHintMs = 3000;
    static constexpr uint32_t kButtonHintMs = 300;
    // Counts the pictures show: 0-6 points, 0-6 snacks.
    static constexpr int32_t kMaxCount = 6;
    static constexpr int32_t kProgressSteps = 20;
    // The character that the escape hot key sends: the bar's one keyboard
    // command, the game menu.
    static constexpr uintptr_t kEscapeCharacter = 7;

    BottomBar() = default;

    void Setup();
    void EnableButtons();
    void ShowCursorHint(int32_t character, int32_t area);
    void ShowAreaMarker(int32_t area, bool show);
    void HideAreaMarker(int32_t area);
    void ClearFrozen() noexcept { m_frozen = false; }
    bool IsFrozen() const noexcept { return m_frozen; }

    // TurnDisplay.
    void SelectPortrait(int32_t seat) override;
    void SetMovePoints(int32_t points) override;
    void HideMovePoints(bool hide) override;
    void SetSnackCount(int32_t snacks) override;
    void ShowHint(int32_t hint) override;
    void SetPaused(bool paused) override;
    void ShowTurnClock() override;
    int32_t ClockFrameCount() const override;
    void ShowClockFrame(int32_t frame) override;
    void SetProgress(int32_t seconds) override;

    void Update() override;
    void OnChar(uintptr_t code, int32_t repeat, int32_t flags) override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

private:
    // The escape action, of the escape hot key and the menu button.
    void OpenGameMenu();
    // The first element of the control, when it is an animation.
    NGfxElementAnimation* AnimationOf(int32_t id) const;
    void Repaint(int32_t id) const;
    void HideRange(int32_t first, int32_t last) const;
    bool Paused() const { return ControlShown(kPauseOverlay); }
    uint32_t Now() const;

    NGuiWindow* m_portrait = nullptr;
    bool m_movesHidden = false;
    NGuiWindow* m_hint = nullptr;
    uint32_t m_hintTime = 0;
    NGuiWindow* m_areaHint = nullptr;
    bool m_frozen = false;
};
