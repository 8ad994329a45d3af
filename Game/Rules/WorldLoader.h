#pragma once

#include <cstdint>
#include <vector>

// What the turn phases load and store as a turn moves on: the areas, with the
// loading screen around them, and the end of turn's synch stream. The game's
// own is the world's operations of the same names (WorldOwnLoader); the
// phases' tests record the calls instead.
class WorldLoader {
public:
    virtual ~WorldLoader() = default;

    virtual bool ChangeArea(int32_t area) = 0;
    virtual bool UnloadArea() = 0;
    virtual void SetUpArea() = 0;
    virtual void SetLoadScreen(int32_t seat) = 0;
    virtual void ClearLoadScreen() = 0;
    [[nodiscard]] virtual bool MultiplayerSave() = 0;
    [[nodiscard]] virtual bool MultiplayerLoad() = 0;
    [[nodiscard]] virtual bool SynchStreamParses(const std::vector<uint8_t>& bytes) = 0;
};
