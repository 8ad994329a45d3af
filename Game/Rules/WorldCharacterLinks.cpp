#include "AI/Mobile_AI.h"
#include "Rules/GameSettings.h"
#include "Rules/World.h"
#include "Rules/WorldChase.h"
#include "Rules/WorldPlayer.h"
#include "Rules/WorldSuspect.h"
#include "Base/GameInstance.h"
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
    if (index >= 0 && static_cast<size_t>(index) < m_RedHerrings.size())
        return m_RedHerrings[static_cast<size_t>(index)];
    NSysLog("ERROR: no red herring %d in the area\n", index);
    return nullptr;
}

RufkinObject* World::GetTrapComponent(int32_t index)
{
    return index >= 0 && static_cast<size_t>(index) < m_TrapComponents.size()
               ? m_TrapComponents[static_cast<size_t>(index)]
               : nullptr;
}

bool World::IsWalkingOn() const
{
    return m_services.settings.WalkingOption() != 0;
}

bool World::CurrentPlayerIsHuman() const
{
    return m_services.setup.GetPlayerKind(CurrentPlayerIndex()) == GameInstance::kindHuman;
}

GamePoint World::ChaseCentre() const
{
    if (!m_pChase)
        return {};
    const GamePoint centre = m_pChase->CentrePoint();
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
