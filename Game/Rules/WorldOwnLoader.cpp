/*
 * Hands each call of the turn phases straight to the same operation of the world, with no check or
 * state of its own, so a result that comes back is the world's own answer, unchanged.
 */
#include "Rules/WorldOwnLoader.h"

#include "Rules/World.h"

bool WorldOwnLoader::ChangeArea(int32_t area)
{
    return m_world.ChangeArea(area);
}

bool WorldOwnLoader::UnloadArea()
{
    return m_world.UnloadArea();
}

void WorldOwnLoader::SetUpArea()
{
    m_world.SetUpArea();
}

void WorldOwnLoader::SetLoadScreen(int32_t seat)
{
    m_world.SetLoadScreen(seat);
}

void WorldOwnLoader::ClearLoadScreen()
{
    m_world.ClearLoadScreen();
}

bool WorldOwnLoader::MultiplayerSave()
{
    return m_world.MultiplayerSave();
}

bool WorldOwnLoader::MultiplayerLoad()
{
    return m_world.MultiplayerLoad();
}

bool WorldOwnLoader::SynchStreamParses(const std::vector<uint8_t>& bytes)
{
    return m_world.SynchStreamParses(bytes);
}
