#pragma once

#include "Base/NetMenuIds.h"
#include "Sys/NSysString.h"
#include "UI/RufkinMenu.h"

class NGuiWindow;

// The hosted game's name and how many people play it (two to four); continue
// shows once both are given.
class HostNameGame : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(HostNameGame, RufkinMenu);

    using enum NetMenuIds::HostNameGame::Control;

    void Activate() override;
    void Update() override;
    void PreDraw(NGfxSurface* surface) override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

    // 0 until a count is chosen.
    int32_t GetPlayers() const noexcept { return m_players; }
    const NSysString& GetSessionName() const noexcept { return m_sessionName; }

private:
    NGuiWindow* m_countButton = nullptr;
    int32_t m_players = 0;
    NSysString m_sessionName;
};
