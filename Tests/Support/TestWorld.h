#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Rules/World.h"

class FakeWorldPlayer;
class FakeWorldSuspect;

// A World whose areas and synch stream are recorders while recordAreas is
// set (the turn phases' tests), in calls: "ChangeArea 3", "UnloadArea",
// "SetUpArea", "SetLoadScreen 1", "ClearLoadScreen", "MultiplayerSave",
// "MultiplayerLoad". ChangeArea and MultiplayerLoad answer changeAreaResult
// and multiplayerLoadResult, a received stream's check synchParsesResult;
// the synch stream written is the byte 0x5A and
// the seat, and the bytes that a load found are kept in loadedSynch. With
// recordAreas clear they are the World's own. Its characters are the fakes
// that its type source's base objects make (see CharacterTypes). The
// bookkeeping is open to tests.
class TestWorld : public World {
public:
    using World::World;

    bool ChangeArea(int32_t area) override;
    bool UnloadArea() override;
    void SetUpArea() override;
    void SetLoadScreen(int32_t seat) override;
    void ClearLoadScreen() override;
    bool MultiplayerSave() override;
    bool MultiplayerLoad() override;
    bool SynchStreamParses(const std::vector<uint8_t>& bytes) override;

    FakeWorldPlayer* FakePlayer(int32_t seat) const;
    FakeWorldSuspect* FakeSuspect(int32_t id) const;
    // The turn engine of the setup's variant, started.
    void StartEngine();
    // Gives the world a villain of its own, in the container.
    void AddVillain(WorldVillain* villain, RufkinObject* object);
    // A player made outside the world takes seat, as its creation would
    // leave it; the object stays where the caller put it.
    void SeatPlayer(int32_t seat, WorldPlayer* player) { m_cast.players.at(static_cast<size_t>(seat)) = player; }
    // The camera's view as its update would leave it, and the playfield
    // window as the interface would report it (still stale when it was).
    void SetVisibleRect(const PlatRect& visible) { m_camera.visible = visible; }
    void SetPlayfieldWindow(const PlatRect& rect) { m_window.rect = rect; }
    // A pending pick as a click or a computer player's choice would leave it.
    void SetPick(const PendingPick& pick) { m_pick = pick; }
    void SetPickKind(int32_t kind) { m_pick.kind = kind; }
    // The area's interactive object of seed slot index, the slots before it
    // left empty when the area had none there.
    void SetInteractiveObject(size_t index, RufkinObject* object);
    // The area as one without signs.
    void ClearAreaSigns() { m_areaLists.areaSigns.clear(); }
    // A trap component or red herring of the area, as its load would add it.
    void AddTrapComponent(RufkinObject* object) { m_pieces.trapComponents.push_back(object); }
    void AddRedHerring(RufkinObject* object) { m_pieces.redHerrings.push_back(object); }
    void ClearTrapComponents() { m_pieces.trapComponents.clear(); }
    // The turn phases as far into a turn as flags say.
    void SetPhaseFlags(const WorldTurnPhaseFlags& flags) { m_phaseFlags = flags; }

    using World::m_ActionQueue;
    using World::m_bActionStarted;
    using World::m_AreaSeeding;
    using World::m_bHaveFrameTime;
    using World::m_bDialogOpen;
    using World::m_bSuspectReached;
    using World::m_nPendingArea;
    using World::m_nPlayingSound;
    using World::m_bEndTurnPacketIn;
    using World::m_bForceBudgetSpent;
    using World::m_bLocalReadyToEnd;
    using World::m_bMPWindowOpen;
    using World::m_bSynchDone;
    using World::m_GoToPoints;
    using World::m_nChaosWheelResult;
    using World::m_nCurrentArea;
    using World::m_nDogOwner;
    using World::m_nFunWheelResult;
    using World::m_nManholeArea;
    using World::m_nNextArea;
    using World::m_nPickClue;
    using World::m_nReadyCount;
    using World::m_uEndTurnWaitStart;
    using World::m_WalkGrid;

    bool recordAreas = true;
    bool changeAreaResult = true;
    bool multiplayerLoadResult = true;
    bool synchParsesResult = true;
    std::vector<uint8_t> loadedSynch;
    std::vector<std::string> calls;
};
