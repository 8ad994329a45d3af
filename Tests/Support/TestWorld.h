#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Rules/World.h"

class FakeWorldPlayer;
class FakeWorldSuspect;

// A World whose operations of later work are recorders, in calls:
// "CreatePlayer 2", "CreateSuspect 5", "CreateDog", "ChangeArea 3",
// "UnloadArea", "SetUpArea", "SetLoadScreen 1", "ClearLoadScreen",
// "MultiplayerSave", "MultiplayerLoad". The characters it makes are fakes
// put in the container. ChangeArea and MultiplayerLoad answer
// changeAreaResult and multiplayerLoadResult; the synch stream written is
// the byte 0x5A and the seat, and the bytes that a load found are kept in
// loadedSynch. The bookkeeping is open to tests.
class TestWorld : public World {
public:
    using World::World;

    bool ChangeArea(int32_t area) override;
    void UnloadArea() override { calls.push_back("UnloadArea"); }
    void SetUpArea() override { calls.push_back("SetUpArea"); }
    void SetLoadScreen(int32_t seat) override { calls.push_back("SetLoadScreen " + std::to_string(seat)); }
    void ClearLoadScreen() override { calls.push_back("ClearLoadScreen"); }
    void MultiplayerSave() override;
    bool MultiplayerLoad() override;
    RufkinObject* AreaSignFor(int32_t area) override;
    WorldPlayer* CreatePlayer(int32_t seat) override;
    WorldSuspect* CreateSuspect(int32_t id) override;
    WorldDog* CreateDog() override;

    FakeWorldPlayer* FakePlayer(int32_t seat) const;
    FakeWorldSuspect* FakeSuspect(int32_t id) const;
    // The turn engine of the setup's variant, started.
    void StartEngine();
    // Gives the world a villain of its own, in the container.
    void AddVillain(WorldVillain* villain, RufkinObject* object);

    using World::m_ActionQueue;
    using World::m_bActionStarted;
    using World::m_bChaosDialogShown;
    using World::m_bFunWheelOfferShown;
    using World::m_bStartVoicePlayed;
    using World::m_AreaSeeding;
    using World::m_AreaSigns;
    using World::m_bChaseRunning;
    using World::m_bDialogOpen;
    using World::m_bSuspectReached;
    using World::m_nPendingArea;
    using World::m_nPickIndex;
    using World::m_nPlayingSound;
    using World::m_Pickables;
    using World::m_pPickedObject;
    using World::m_ptChaseStart;
    using World::m_rcView;
    using World::m_TrapStartTiles;
    using World::m_bCameraFollowsPlayer;
    using World::m_bEndTurnPacketIn;
    using World::m_bForceBudgetSpent;
    using World::m_bLocalReadyToEnd;
    using World::m_bMPWindowOpen;
    using World::m_bSynchDone;
    using World::m_GoToPoints;
    using World::m_InteractiveObjects;
    using World::m_nChaosWheelResult;
    using World::m_nCurrentArea;
    using World::m_nDogOwner;
    using World::m_nFunWheelResult;
    using World::m_nManholeArea;
    using World::m_nNextArea;
    using World::m_nPickClue;
    using World::m_nPickKind;
    using World::m_nReadyCount;
    using World::m_pManhole;
    using World::m_pNoPathObject;
    using World::m_Players;
    using World::m_ptCameraFixed;
    using World::m_rcVisible;
    using World::m_RedHerrings;
    using World::m_TrapComponents;
    using World::m_uEndTurnWaitStart;
    using World::m_WalkGrid;

    bool changeAreaResult = true;
    bool multiplayerLoadResult = true;
    std::vector<uint8_t> loadedSynch;
    std::vector<std::string> calls;
};
