/*
 * Gives event type codes their log names and tells which of them a host forwards. Both functions
 * accept any int32_t: a code outside the table gets null or false instead of serving as an index.
 * The table is filled at compile time, so lookups share no changing state.
 */
#include "AI/GameEvent.h"

#include <array>
#include <cstddef>

namespace {

// One more than the highest code, typePhantomResult (43). A higher code needs this raised, or its
// entry falls outside the array and the constant expression does not compile.
constexpr int32_t kNamedTypes = 44;

// Indexed by the code itself; value-initialised, so gaps such as 8-14 stay null.
constexpr std::array<const char*, kNamedTypes> kNames = [] {
    std::array<const char*, kNamedTypes> names{};
    names[GameEvent::typeReady] = "ready";
    names[GameEvent::typePlayerDropped] = "player_dropped";
    names[GameEvent::typeAllReady] = "all_ready";
    names[GameEvent::typeGameStopped] = "game_stopped";
    names[GameEvent::typeHostLeft] = "host_left";
    names[GameEvent::typeSessionLost] = "session_lost";
    names[GameEvent::typePlayerLeft] = "player_left";
    names[GameEvent::typePlayerGotoPoint] = "player_goto_point";
    names[GameEvent::typeSusGotoPoint] = "sus_goto_point";
    names[GameEvent::typeSusStartGotoPoint] = "sus_start_goto_point";
    names[GameEvent::typeObjectPick] = "object_pick";
    names[GameEvent::typePlayerTime] = "player_time";
    names[GameEvent::typeAssignChaosSpin] = "assign_chaos_spin";
    names[GameEvent::typeFunWheelResult] = "fun_wheel_result";
    names[GameEvent::typeChaosWheelResult] = "chaos_wheel_result";
    names[GameEvent::typeSetSnacks] = "set_snacks";
    names[GameEvent::typeManholePick] = "manhole_pick";
    names[GameEvent::typeTrapPick] = "trap_pick";
    names[GameEvent::typeRedHerringPick] = "red_herring_pick";
    names[GameEvent::typeSuspectPick] = "suspect_pick";
    names[GameEvent::typeDynamicAreaSeed] = "dynamic_area_seed";
    names[GameEvent::typeMpWindowOpen] = "mp_window_open";
    names[GameEvent::typeEndTurn] = "end_turn";
    names[GameEvent::typeDropTrapComponent] = "drop_trap_component";
    names[GameEvent::typeAreaSignPick] = "area_sign_pick";
    names[GameEvent::typeAskCurrentSuspect] = "ask_current_suspect";
    names[GameEvent::typePhantomResult] = "phantom_result";
    return names;
}();

}  // namespace

const char* GameEvent::Name(int32_t type) noexcept
{
    return type >= 0 && type < kNamedTypes ? kNames[static_cast<size_t>(type)] : nullptr;
}

// Codes 24 to 43 pass except 28: 27 is relayed, 7 and 28 are not. A new code placed inside that
// range is relayed without further change.
bool GameEvent::IsRelayed(int32_t type) noexcept
{
    // The player-dropped event is the host's own decision, and player time
    // goes to the host alone.
    return type >= typePlayerGotoPoint && type <= typePhantomResult && type != typePlayerTime;
}
