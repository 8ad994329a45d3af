#include "Support/HumanTurn.h"

#include <initializer_list>
#include <string>

#include "AI/WorldPlayer.h"
#include "Rules/World.h"
#include "Support/ProgramDriver.h"
#include "World/ApproxDistance.h"
#include "World/RufkinObject.h"

namespace HumanTurn {

namespace {

struct AnswerRow {
    int32_t dialog;
    // The first of these that shows is clicked.
    std::initializer_list<int32_t> controls;
};

// How a person who wants the turn to go on answers each dialog that a turn
// can bring up.
const AnswerRow kAnswers[] = {
    {3900, {3902, 3906}},              // the wheel's question: no (or past the notice)
    {3200, {3204, 3201}},              // the suspect: ask for a clue (or leave when it cannot be asked)
    {4600, {4619}},                    // the suspect's answer: done
    {4700, {4736, 4733, 4730, 4732}},  // help: OK (or close, next page, no)
    {3800, {3806}},                    // the chase's text: continue, once it shows
    {3400, {3405}},                    // the chaos wheel's assignment: close
    {4550, {3201}},                    // asking for a trap part: close
};

// The pick's boxes stand on the object's footprint: search upwards from
// the footprint's centre for a point the pick finds.
constexpr int32_t kProbeHeight = 64;
constexpr int32_t kProbeStep = 4;
// Passes after a click for the player to get there and open it.
constexpr int32_t kReachPasses = 400;
constexpr int32_t kWaitingState = 2;

}  // namespace

std::optional<Target> NearestUnopened(World& world, const std::set<const RufkinObject*>& skip)
{
    WorldPlayer* player = world.CurrentPlayer();
    if (!player)
        return std::nullopt;
    const RufkinObject& self = *player->Object();
    const PlatRect& view = world.ViewRect();
    std::optional<Target> best;
    int64_t bestDistance = 0;
    for (const RufkinObject* object : world.InteractiveObjects()) {
        if (!object || skip.contains(object) || !world.IsInView(*object))
            continue;
        const GamePoint foot = world.ScreenOriginFor(object, 0, 0);
        const int32_t x = foot.x - world.VisibleRect().left;
        for (int32_t up = 0; up <= kProbeHeight; up += kProbeStep) {
            const int32_t y = foot.y - world.VisibleRect().top - up;
            if (x < view.left || x >= view.right || y < view.top || y >= view.bottom)
                continue;
            if (world.PickKindAt(GamePoint{x, y}) != World::kCursorUnopened)
                continue;
            const int64_t distance = ApproxDistance(self.GetX(), self.GetY(), object->GetX(), object->GetY());
            if (!best || distance < bestDistance) {
                best = Target{object, GamePoint{x, y}};
                bestDistance = distance;
            }
            break;
        }
    }
    return best;
}

bool Answer(ProgramDriver& program)
{
    const int32_t dialog = program.CurrentDialogId();
    for (const AnswerRow& row : kAnswers) {
        if (row.dialog != dialog)
            continue;
        for (int32_t control : row.controls) {
            if (program.ClickDialog(control))
                return true;
        }
    }
    return false;
}

::testing::AssertionResult Play(ProgramDriver& program, int32_t passes)
{
    World* world = program.GetWorld();
    if (!world)
        return ::testing::AssertionFailure() << "no game runs";
    const int32_t seat = world->CurrentPlayerIndex();
    std::set<const RufkinObject*> tried;
    int32_t used = 0;
    const auto turnGoesOn = [&] {
        world = program.GetWorld();
        return world && world->CurrentPlayerIndex() == seat;
    };
    while (used < passes && turnGoesOn()) {
        if (program.CurrentDialogId() != 0) {
            if (!Answer(program))
                program.Pass(1);
            ++used;
            continue;
        }
        const std::optional<Target> target =
            world->Engine()->State() == kWaitingState ? NearestUnopened(*world, tried) : std::nullopt;
        if (!target) {
            program.Pass(1);
            ++used;
            continue;
        }
        tried.insert(target->object);
        program.ClickAt(target->point.x, target->point.y);
        ++used;
        // Until the object opens (or something else takes the turn's attention).
        for (int32_t pass = 0; pass < kReachPasses && used < passes && turnGoesOn(); ++pass, ++used) {
            if (program.CurrentDialogId() != 0 || world->Engine()->State() != kWaitingState)
                break;
            program.Pass(1);
        }
    }
    if (!world)
        return ::testing::AssertionFailure() << "the game ended during the turn";
    if (world->CurrentPlayerIndex() != seat)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "seat " << seat << " still plays after " << passes << " passes ("
                                         << tried.size() << " objects clicked, dialog " << program.CurrentDialogId()
                                         << ", seed " << ProgramDriver::Seed() << "); the log ends:\n"
                                         << program.LastLogLines();
}

}  // namespace HumanTurn
