#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Rules/World.h"
#include "Support/RecordingLoader.h"

class FakeWorldPlayer;
class FakeWorldSuspect;

// A World whose turn phases load and store through a RecordingLoader into
// its own recording (see LoaderRecording): recorded while recordAreas is set,
// the World's own operations with it clear. Its characters are the fakes
// that its type source's base objects make (see CharacterTypes). Its
// builders set the game's state as play would leave it.
// The recording is the first base, so that it exists before the World makes
// its loader.
class TestWorld : public LoaderRecording, public World {
public:
    TestWorld(const GameServices& services, ObjectTypeSource* source = nullptr);

    FakeWorldPlayer* FakePlayer(int32_t seat) const;
    FakeWorldSuspect* FakeSuspect(int32_t id) const;
    // The turn engine of the setup's variant, started.
    void StartEngine();
    // Gives the world a villain of its own, in the container.
    void AddVillain(WorldVillain* villain, RufkinObject* object);
    // A player made outside the world takes seat, as its creation would
    // leave it; the object stays where the caller put it.
    void SeatPlayer(int32_t seat, WorldPlayer* player) { CastToSet().players.at(static_cast<size_t>(seat)) = player; }
    // The camera's view as its update would leave it, and the playfield
    // window as the interface would report it (still stale when it was).
    void SetVisibleRect(const PlatRect& visible) { CameraToSet().visible = visible; }
    void SetPlayfieldWindow(const PlatRect& rect) { WindowToSet().rect = rect; }
    // A pending pick as a click or a computer player's choice would leave it.
    void SetPick(const PendingPick& pick) { PickToSet() = pick; }
    void SetPickKind(int32_t kind) { PickToSet().kind = kind; }
    // The area's interactive object of seed slot index, the slots before it
    // left empty when the area had none there.
    void SetInteractiveObject(size_t index, RufkinObject* object);
    // The area as one without signs.
    void ClearAreaSigns() { AreaListsToSet().areaSigns.clear(); }
    // A trap component or red herring of the area, as its load would add it.
    void AddTrapComponent(RufkinObject* object) { AreaPiecesToSet().trapComponents.push_back(object); }
    void AddRedHerring(RufkinObject* object) { AreaPiecesToSet().redHerrings.push_back(object); }
    void ClearTrapComponents() { AreaPiecesToSet().trapComponents.clear(); }
    // The turn phases as far into a turn as flags say.
    void SetPhaseFlags(const WorldTurnPhaseFlags& flags) { PhaseFlagsToSet() = flags; }

    // The rules' bookkeeping as a turn would leave it.
    void SetCurrentArea(int32_t area) { AreaStateToSet().current = area; }
    void SetNextArea(int32_t area) { TurnStateToSet().nextArea = area; }
    void SetPendingArea(int32_t area) { TurnStateToSet().pendingArea = area; }
    void SetManholeArea(int32_t area) { TurnStateToSet().sent.manholeArea = area; }
    void SetPickClue(int32_t clue) { TurnStateToSet().sent.pickClue = clue; }
    void SetSuspectReached(bool reached) { TurnStateToSet().suspectReached = reached; }
    void SetForceBudgetSpent(bool spent) { TurnStateToSet().sent.forceBudgetSpent = spent; }
    void SetChaosWheelResult(int32_t segment) { TurnStateToSet().sent.chaosWheelResult = segment; }
    // The area's suspect's points, as the level's hooks would add them.
    void SetGoToPoints(std::vector<GamePoint3> points) { AreaStateToSet().goToPoints = std::move(points); }
    // The end of turn's network state, as its packets would leave it.
    void SetEndTurnPacketIn(bool in) { SynchStateToSet().endTurnPacketIn = in; }
    void SetLocalReadyToEnd(bool ready) { SynchStateToSet().localReadyToEnd = ready; }
    void SetSynchDone(bool done) { SynchStateToSet().synchDone = done; }
    // The action queue as arrivals would fill it, and the sound its head plays.
    void QueueAction(const QueuedAction& action) { ActionsToSet().queue.push_back(action); }
    void ClearActions() { ActionsToSet().queue.clear(); }
    void SetPlayingSound(int32_t sound) { ActionsToSet().playingSound = sound; }
    // A frame clock that has measured a frame.
    void SetHaveFrameTime(bool have) { FrameClockToSet().haveFrameTime = have; }
};
