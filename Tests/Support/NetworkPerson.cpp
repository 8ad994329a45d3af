#include "Support/NetworkPerson.h"

#include "AI/WorldPlayer.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/GameMachine.h"
#include "Support/HumanTurn.h"
#include "World/ApproxDistance.h"
#include "World/RufkinObject.h"
#include "World/WalkGrid.h"

namespace {

constexpr int32_t kLeftButton = 0;
constexpr int32_t kClicksPerObject = 3;
// The floor click goes where the player stood this many steps before, when
// that is more than two tiles away: far enough for this machine to walk
// there, near where a slower machine's player may stand.
constexpr size_t kTrailSteps = 12;
constexpr int32_t kBackDistance = 2 * WalkGrid::kTileSize + 4;

}  // namespace

void NetworkPerson::Act()
{
    if (!m_machine.Playing())
        return;
    World& world = m_machine.GetWorld();
    const bool ownTurn = world.CurrentPlayer() && world.CurrentPlayerIndex() == world.OwnSeat();
    if (ownTurn && !m_inTurn)
        ++m_turns;
    m_inTurn = ownTurn;
    if (ownTurn)
        ActInTurn(world);
}

void NetworkPerson::ActInTurn(World& world)
{
    if (world.DialogCurrent() || !world.Engine() || world.Engine()->State() != TurnEngine::stateWaiting)
        return;
    const RufkinObject& self = *world.CurrentPlayer()->Object();
    const GamePoint here{self.GetX(), self.GetY()};
    if (world.CurrentPlayer()->MotionState() == WorldPlayer::kWalking) {
        // Frames of other machines leave the player where it stood.
        if (!m_trail.empty() && m_trail.back() == here)
            return;
        m_trail.push_back(here);
        if (m_trail.size() <= kTrailSteps)
            return;
        const GamePoint back = m_trail.front();
        m_trail.pop_front();
        if (!m_target || m_walkedBack.contains(m_target) ||
            ApproxDistance(here.x, here.y, back.x, back.y) < kBackDistance)
            return;
        // The floor's screen point: the inverse of the click's projection.
        const PlatRect& visible = world.VisibleRect();
        const int32_t x = back.x - back.y - visible.left;
        const int32_t y = (back.x + back.y) / 2 - visible.top;
        const PlatRect& view = world.ViewRect();
        if (x < view.left || x >= view.right || y < view.top || y >= view.bottom)
            return;
        m_walkedBack.insert(m_target);
        world.ClickAt(kLeftButton, x, y);
        ++m_floorClicks;
        return;
    }
    m_trail.clear();
    std::set<const RufkinObject*> skip;
    for (const auto& [object, clicks] : m_clicks) {
        if (clicks >= kClicksPerObject)
            skip.insert(object);
    }
    const std::optional<HumanTurn::Target> target = HumanTurn::NearestUnopened(world, skip);
    if (!target)
        return;
    m_target = target->object;
    ++m_clicks[m_target];
    world.ClickAt(kLeftButton, target->point.x, target->point.y);
    ++m_objectClicks;
}
