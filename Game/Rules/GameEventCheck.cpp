/*
 * Decides whether a queued game event may run, from the event, its origin and the facts of this
 * machine's game. Check first asks who may send the type, then whether the arguments lie in their
 * domains, and returns the first objection. Most domains sit in one table, a row per type and a
 * rule per argument; dropped players and things missing from the area are tested in code. Nothing
 * here changes the game: the caller acts on the verdict and can pass a refusal to LogRefusal.
 */
#include "Rules/GameEventCheck.h"

#include <algorithm>

#include "Base/GameInstance.h"
#include "Sys/NSysLog.h"
#include "World/WalkGrid.h"

namespace {

// What one argument of an event may hold. lo and hi count only for range, while whenA can tie a
// rule of any kind to the value of argument a. As -1 means always, no rule can be tied to a being
// -1.
struct ArgumentRule {
    enum Kind : int32_t {
        any,
        // lo to hi inclusive.
        range,
        // A seat whose player exists.
        seatWithPlayer,
        // A world point on the walk grid: this argument is x, the next y.
        walkPoint,
        // An index into the area's go-to points.
        goToIndex,
    };
    // whenA: the rule holds only while argument a has this value.
    static constexpr int32_t kAlways = -1;

    Kind kind = any;
    int32_t lo = 0;
    int32_t hi = 0;
    int32_t whenA = kAlways;
};

// One row of the table, with rules in the order a to e. Arguments left out at the end of a row
// become any. In {kPoint, kAny, kPoint} the first point covers a and b and the second c and d; the
// kAny only fills the place of the first y, and e goes unchecked.
struct TypeRules {
    int32_t type;
    std::array<ArgumentRule, 5> arguments;
};

// With Range(0, 11, 0) for b, as in a chaos wheel result, b must be 0 to 11 only while a is 0;
// with a at 1 it may hold anything.
constexpr ArgumentRule Range(int32_t lo, int32_t hi, int32_t whenA = ArgumentRule::kAlways)
{
    return {ArgumentRule::range, lo, hi, whenA};
}
constexpr ArgumentRule kAny{};
constexpr ArgumentRule kSeat{ArgumentRule::seatWithPlayer};
constexpr ArgumentRule kPoint{ArgumentRule::walkPoint};
constexpr ArgumentRule kGoTo{ArgumentRule::goToIndex};

// Types 27, 34 and 35 check their index where they run, with their own texts;
// 28 and 39 carry nothing that indexes.
constexpr TypeRules kRules[] = {
    {GameEvent::typePlayerGotoPoint, {kPoint, kAny, kPoint}},
    {GameEvent::typeSusGotoPoint, {kPoint, kAny, kPoint}},
    {GameEvent::typeSusStartGotoPoint, {kGoTo}},
    {GameEvent::typeObjectPick, {kAny, Range(0, 18)}},
    {GameEvent::typeAssignChaosSpin, {kSeat}},
    {GameEvent::typeFunWheelResult, {Range(0, 11)}},
    {GameEvent::typeChaosWheelResult, {Range(0, 1), Range(0, 11, 0)}},
    {GameEvent::typeSetSnacks, {Range(0, 6), kSeat}},
    {GameEvent::typeManholePick, {Range(0, 8), Range(0, 1)}},
    {GameEvent::typeSuspectPick, {kPoint}},
    {GameEvent::typeDynamicAreaSeed, {Range(0, 24), Range(0, 5), Range(0, 18), Range(0, 8), kSeat}},
    {GameEvent::typeMpWindowOpen, {Range(0, 1)}},
    {GameEvent::typeDropTrapComponent, {Range(0, 3)}},
    {GameEvent::typeAreaSignPick, {Range(0, 8), Range(0, 1)}},
    {GameEvent::typeAskCurrentSuspect, {Range(0, 1), Range(0, 5)}},
    {GameEvent::typePhantomResult, {Range(0, 1), Range(0, 8, 1)}},
};

bool IsSeat(int32_t seat) noexcept
{
    return seat >= 0 && seat < 4;
}

bool HasPlayer(const EventCheckFacts& facts, int32_t seat) noexcept
{
    return IsSeat(seat) && facts.seatHasPlayer[static_cast<size_t>(seat)];
}

int32_t KindOf(const EventCheckFacts& facts, int32_t seat) noexcept
{
    return IsSeat(seat) ? facts.seatKinds[static_cast<size_t>(seat)] : GameInstance::kindNone;
}

// Relies on the order of the GameEvent types: everything numbered from typeObjectPick to
// typePhantomResult falls under the current player's rule, including a type added between them.
bool IsRuleEvent(int32_t type) noexcept
{
    return type == GameEvent::typePlayerGotoPoint ||
           (type >= GameEvent::typeObjectPick && type <= GameEvent::typePhantomResult);
}

EventVerdict Bad(int32_t index, int32_t value) noexcept
{
    return {EventVerdict::badArgument, static_cast<char>('a' + index), value};
}

// Arguments index and index + 1 must name a point on the walk grid, in tiles
// as the movers count them: truncating division, from the grid's origin tile.
EventVerdict CheckPoint(const WalkGrid* grid, int32_t index, int32_t x, int32_t y) noexcept
{
    if (!grid)
        return Bad(index, x);
    // With an origin tile of 10 and a width of 5, tiles 10 to 14 become 0 to 4 and pass, while 15
    // becomes 5 and x is refused.
    const int32_t tileX = x / WalkGrid::kTileSize - grid->GetOriginX();
    if (tileX < 0 || tileX >= grid->GetWidth())
        return Bad(index, x);
    const int32_t tileY = y / WalkGrid::kTileSize - grid->GetOriginY();
    if (tileY < 0 || tileY >= grid->GetHeight())
        return Bad(index + 1, y);
    return {};
}

}  // namespace

EventVerdict GameEventCheck::Check(const GameEvent& event, const EventOrigin& origin, const EventCheckFacts& facts)
{
    if (!OriginMaySend(event, origin, facts))
        return {EventVerdict::badOrigin};
    return CheckArguments(event, facts);
}

bool GameEventCheck::OriginMaySend(const GameEvent& event, const EventOrigin& origin, const EventCheckFacts& facts)
{
    const int32_t type = event.type;
    // From typePlayerGotoPoint upwards an event needs a current player, so with currentSeat at 4
    // it is refused even when this machine made it.
    if (type >= GameEvent::typePlayerGotoPoint && !HasPlayer(facts, facts.currentSeat))
        return false;
    if (origin.local)
        return (type != GameEvent::typeReady && type != GameEvent::typePlayerDropped) || facts.host;
    if (!IsSeat(origin.seat))
        return false;
    switch (type) {
    case GameEvent::typeGameStopped:
    case GameEvent::typeSessionLost:
        return false;
    case GameEvent::typeReady:
        return facts.host;
    case GameEvent::typePlayerDropped:
        return facts.host && event.a == origin.seat;
    case GameEvent::typeAllReady:
    case GameEvent::typeHostLeft:
    case GameEvent::typePlayerLeft:
    case GameEvent::typeSusGotoPoint:
    case GameEvent::typeSusStartGotoPoint:
        return !facts.host && origin.fromHost;
    default:
        break;
    }
    if (!IsRuleEvent(type))
        return true;
    // The machine that decides for the current player: the holder of a human
    // seat, the host for a computer seat. The host hears every client; a
    // client hears the host and what the host relays.
    if (facts.host)
        return origin.seat == facts.currentSeat && KindOf(facts, facts.currentSeat) == GameInstance::kindHuman;
    // With human seat 2 to play, a client takes a rule event from the host or from seat 2, but the
    // host takes a remote one from seat 2 alone. For a computer seat the host refuses every remote
    // sender, as it decides there itself.
    return origin.fromHost || origin.seat == facts.currentSeat;
}

EventVerdict GameEventCheck::CheckArguments(const GameEvent& event, const EventCheckFacts& facts)
{
    const std::array<int32_t, 5> values{event.a, event.b, event.c, event.d, event.e};
    if (event.type == GameEvent::typePlayerDropped || event.type == GameEvent::typePlayerLeft) {
        // A seat already without a player was dropped before: a repeat.
        const int32_t kind = KindOf(facts, event.a);
        if (IsSeat(event.a) && kind == GameInstance::kindNone)
            return {EventVerdict::ignore};
        // Only a human seat can drop or leave. A computer seat, or a number that is no seat, is
        // refused with argument a.
        return kind == GameInstance::kindHuman ? EventVerdict{} : Bad(0, event.a);
    }
    const auto* rules = std::find_if(std::begin(kRules), std::end(kRules),
                                     [&](const TypeRules& entry) { return entry.type == event.type; });
    if (rules == std::end(kRules))
        return {};
    for (int32_t i = 0; i < 5; ++i) {
        const ArgumentRule& rule = rules->arguments[static_cast<size_t>(i)];
        const int32_t value = values[static_cast<size_t>(i)];
        if (rule.whenA != ArgumentRule::kAlways && event.a != rule.whenA)
            continue;
        switch (rule.kind) {
        case ArgumentRule::any:
            break;
        case ArgumentRule::range:
            if (value < rule.lo || value > rule.hi)
                return Bad(i, value);
            break;
        case ArgumentRule::seatWithPlayer:
            if (!HasPlayer(facts, value))
                return Bad(i, value);
            break;
        case ArgumentRule::goToIndex:
            if (value < 0 || value >= facts.goToPointCount)
                return Bad(i, value);
            break;
        case ArgumentRule::walkPoint: {
            // A point takes two values, so its rule may stand in places a to d only; at e the read
            // of i + 1 would pass the array's end.
            const EventVerdict point = CheckPoint(facts.walkGrid, i, value, values[static_cast<size_t>(i + 1)]);
            if (point.kind != EventVerdict::run)
                return point;
            break;
        }
        }
    }
    // The area must hold what the event acts on.
    if (event.type == GameEvent::typeManholePick && !facts.manhole)
        return Bad(0, event.a);
    if (event.type == GameEvent::typeSuspectPick && !facts.areaSuspect)
        return Bad(0, event.a);
    return {};
}

void GameEventCheck::LogRefusal(const GameEvent& event, const EventOrigin& origin, const EventCheckFacts& facts,
                                const EventVerdict& verdict)
{
    const char* name = GameEvent::Name(event.type);
    if (!name)
        name = "an unknown event";
    // The verdicts run and ignore match neither branch and write nothing.
    if (verdict.kind == EventVerdict::badArgument)
        NSysLog("NET ERROR: got %s with bad argument %c = %d\n", name, verdict.argument, verdict.value);
    else if (verdict.kind == EventVerdict::badOrigin)
        NSysLog("NET ERROR: got %s from seat %d, which may not send it\n", name,
                origin.local ? facts.ownSeat : origin.seat);
}
