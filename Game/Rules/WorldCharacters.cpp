#include "Rules/World.h"

// What the characters tell the game controller about themselves.

void World::SetSuspect(int32_t id, WorldSuspect* suspect)
{
    if (id >= 0 && id < kSuspects)
        m_cast.suspects[static_cast<size_t>(id)] = suspect;
}
