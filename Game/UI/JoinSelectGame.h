#pragma once

#include <array>
#include <cstdint>

#include "Base/NetMenuIds.h"
#include "Net/SessionListEntry.h"
#include "Plat/PlatGuid.h"
#include "Sys/NSysString.h"
#include "UI/RufkinMenu.h"

// The sessions found on the network, refreshed once a second, and the
// player's name; join takes the highlighted session.
//
// The list is rebuilt from a fresh, sorted enumeration each time, so a row
// number names another session after a new one sorts before it. The menu
// therefore follows the chosen session by its instance: the highlight stays
// on it across rebuilds, goes when it stops being listed, and join asks for
// that instance.
class JoinSelectGame : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(JoinSelectGame, RufkinMenu);

    using enum NetMenuIds::JoinSelectGame::Control;
    static constexpr int32_t kEntries = 5;
    static constexpr uint32_t kRefreshMs = 1000;

    void Activate() override;
    void Update() override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

    const NSysString& GetPlayerName() const noexcept { return m_playerName; }
    // The session chosen; null when none.
    const PlatGuid& GetChosen() const noexcept { return m_chosen; }

private:
    void Refill();
    // Takes the list box's highlighted row as the chosen session.
    void FollowSelection();
    void JoinChosen();

    NSysString m_playerName;
    std::array<SessionListEntry, kEntries> m_entries{};
    // The instances of the rows shown, in row order.
    std::array<PlatGuid, kEntries> m_rows{};
    int32_t m_rowCount = 0;
    PlatGuid m_chosen;
    uint32_t m_lastRefill = 0;
    bool m_refilled = false;
};
