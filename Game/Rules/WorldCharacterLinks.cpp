/*
 * Answers lookups of players, suspects, area pieces, the chase and the services, mostly by passing
 * on a link or reference that the controller holds. The object lookups can give null, which
 * callers must test, while the service getters return plain references. Both turn clock calls go
 * through one helper that decides whether the game has a clock at all.
 */
#include "AI/GameSettings.h"
#include "AI/Mobile_AI.h"
#include "AI/WorldChase.h"
#include "AI/WorldPlayer.h"
#include "AI/WorldSuspect.h"
#include "Base/GameInstance.h"
#include "Rules/TimedTurnsEngine.h"
#include "Rules/World.h"
#include "Sys/NSysLog.h"

// What the moving characters ask of the game controller.

Mobile_AI* World::GetPlayer(int32_t seat)
{
    auto* player = static_cast<WorldPlayer*>(PlayerAt(seat));
    return player ? player->Mobile() : nullptr;
}

RufkinObject* World::GetAreaSuspect(int32_t area)
{
    WorldSuspect* suspect = Suspect(m_AreaSeeding.AreaSuspect(area));
    return suspect ? suspect->Object() : nullptr;
}

RufkinObject* World::GetRedHerring(int32_t index)
{
    // With two herrings in the area, 0 and 1 pass, while -1 and 2 are logged and give null.
    if (index >= 0 && static_cast<size_t>(index) < m_pieces.redHerrings.size())
        return m_pieces.redHerrings[static_cast<size_t>(index)];
    NSysLog("ERROR: no red herring %d in the area\n", index);
    return nullptr;
}

RufkinObject* World::GetTrapComponent(int32_t index)
{
    // Out of range gives null without a log line, unlike GetRedHerring.
    return index >= 0 && static_cast<size_t>(index) < m_pieces.trapComponents.size()
               ? m_pieces.trapComponents[static_cast<size_t>(index)]
               : nullptr;
}

bool World::IsWalkingOn() const
{
    return m_services.settings.WalkingOption() != 0;
}

bool World::CurrentPlayerIsHuman() const
{
    // Also true while a human on another machine has the turn: the kind belongs to the seat, not
    // to this machine.
    return m_services.setup.GetPlayerKind(CurrentPlayerIndex()) == GameInstance::kindHuman;
}

GamePoint World::ChaseCentre() const
{
    if (!m_chase.sequence)
        return {};
    const GamePoint centre = m_chase.sequence->CentrePoint();
    return {centre.x, centre.y};
}

NSysStopwatch& World::Stopwatch()
{
    return m_services.stopwatch;
}

GameUi& World::Ui()
{
    return m_services.ui;
}

GameSettings& World::Settings()
{
    return m_services.settings;
}

GameSound& World::Sound()
{
    return m_services.sound;
}

GameApp& World::App()
{
    return m_services.app;
}

namespace {

// The engine with a turn clock, in the variants that have one.
TimedTurnsEngine* TurnClock(const World& world)
{
    const int32_t variant = world.Setup().GetVariant();
    if (variant != GameInstance::variantTimedTurns && variant != GameInstance::variantMultiTimed)
        return nullptr;
    // Null as well when there is no engine or it is of another class; starting and stopping then
    // do nothing.
    return dynamic_cast<TimedTurnsEngine*>(world.Engine());
}

}  // namespace

void World::StartTurnClock()
{
    if (TimedTurnsEngine* engine = TurnClock(*this))
        engine->StartClock();
}

void World::StopTurnClock()
{
    if (TimedTurnsEngine* engine = TurnClock(*this))
        engine->StopClock();
}
