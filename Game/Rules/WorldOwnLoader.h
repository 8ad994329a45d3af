/*
 * Binds the loader interface to one world, so that the turn phases can work on the real game
 * without naming it.
 */
#pragma once

#include "Rules/WorldLoader.h"

class World;

// The game's own loads and stores: the world's operations themselves.
class WorldOwnLoader : public WorldLoader {
public:
    explicit WorldOwnLoader(World& world) noexcept : m_world(world) {}

    bool ChangeArea(int32_t area) override;
    bool UnloadArea() override;
    void SetUpArea() override;
    void SetLoadScreen(int32_t seat) override;
    void ClearLoadScreen() override;
    bool MultiplayerSave() override;
    bool MultiplayerLoad() override;
    bool SynchStreamParses(const std::vector<uint8_t>& bytes) override;

private:
    // Held by reference and not owned: the world must outlive this loader.
    World& m_world;
};
