#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Rules/WorldLoader.h"

class World;

// What a recording loader did and is to answer, in calls: "ChangeArea 3",
// "UnloadArea", "SetUpArea", "SetLoadScreen 1", "ClearLoadScreen",
// "MultiplayerSave", "MultiplayerLoad". ChangeArea, MultiplayerSave and
// MultiplayerLoad answer changeAreaResult, multiplayerSaveResult and
// multiplayerLoadResult, a received stream's check synchParsesResult; the
// synch stream written is the byte 0x5A and the seat (a failing save writes
// the 0x5A alone), and the bytes that a load found are kept in loadedSynch.
// With recordAreas clear the world's own operations run.
struct LoaderRecording {
    bool recordAreas = true;
    bool changeAreaResult = true;
    bool multiplayerSaveResult = true;
    bool multiplayerLoadResult = true;
    bool synchParsesResult = true;
    std::vector<uint8_t> loadedSynch;
    std::vector<std::string> calls;
};

// The turn phases' loads and stores recorded in a LoaderRecording, so that
// their tests see what a turn would load without level packs.
class RecordingLoader : public WorldLoader {
public:
    RecordingLoader(World& world, LoaderRecording& recording) noexcept : m_world(world), m_recording(recording) {}

    bool ChangeArea(int32_t area) override;
    bool UnloadArea() override;
    void SetUpArea() override;
    void SetLoadScreen(int32_t seat) override;
    void ClearLoadScreen() override;
    bool MultiplayerSave() override;
    bool MultiplayerLoad() override;
    bool SynchStreamParses(const std::vector<uint8_t>& bytes) override;

private:
    World& m_world;
    LoaderRecording& m_recording;
};
