#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "AI/GameEvent.h"
#include "AI/PlayerGameView.h"
#include "AI/QueuedAction.h"
#include "AI/TurnContext.h"
#include "AI/WorldChase.h"
#include "AI/WorldDog.h"
#include "Base/GameCounts.h"
#include "Plat/PlatRect.h"
#include "Rules/AreaSeeding.h"
#include "Rules/GameEventCheck.h"
#include "Rules/GameEventQueue.h"
#include "Rules/GameServices.h"
#include "Rules/TurnEngine.h"
#include "Rules/WorldActions.h"
#include "Rules/WorldAreaLists.h"
#include "Rules/WorldAreaPieces.h"
#include "Rules/WorldAreaState.h"
#include "Rules/WorldCamera.h"
#include "Rules/WorldCast.h"
#include "Rules/WorldChaseState.h"
#include "Rules/WorldDrawList.h"
#include "Rules/WorldFrameClock.h"
#include "Rules/WorldGameFlags.h"
#include "Rules/WorldLoader.h"
#include "Rules/WorldSynchState.h"
#include "Rules/WorldTurnPhaseFlags.h"
#include "Rules/WorldTurnState.h"
#include "Sys/NSysMemFile.h"
#include "World/CellGrid.h"
#include "World/GamePoint.h"
#include "World/GameWorld.h"
#include "World/WalkGrid.h"
#include "World/WorldContainer.h"

class NSysDataDrive;
class NSysFile;
class PlayerTurn;
class RufkinObject;
class TurnEngine;
class WorldOverlay;
class WorldPlayer;
class WorldSuspect;
class WorldVillain;

// The one game controller of a running game: the current area's objects (as
// the world container), the players, suspects, dog and villain, the turn
// engine, the game events with their queue, the pending pick, the chase, the
// camera and the rules' bookkeeping.
//
// Everything machine-wide comes through the services given at construction,
// so that several machines' controllers can run in one process.
class World : public WorldContainer, public PlayerGameView {
public:
    static constexpr int32_t kNoPick = 21;
    // Pick kinds of the pending pick.
    static constexpr int32_t kPickInteractive = 0;
    static constexpr int32_t kPickTrapComponent = 2;
    static constexpr int32_t kPickAreaSign = 5;
    static constexpr int32_t kPickRedHerring = 7;
    static constexpr int32_t kPickAnimated = 8;
    // Cursor kinds beyond the pick kinds: an interactive object unopened,
    // opened on a clue, opened on another seed; a rare and a common piece.
    static constexpr int32_t kCursorUnopened = 0;
    static constexpr int32_t kCursorOpenedClue = 18;
    static constexpr int32_t kCursorOpenedOther = 19;
    static constexpr int32_t kCursorRarePiece = 3;
    static constexpr int32_t kCursorCommonPiece = 4;
    static constexpr int32_t kMaxInteractiveObjects = 25;
    // The first frame's time, and the view of an overlay without a size.
    static constexpr int32_t kFirstFrameMs = WorldFrameClock::kFirstFrameMs;
    static constexpr int32_t kDefaultViewWidth = 640;
    static constexpr int32_t kDefaultViewHeight = 424;
    // Frames for which "badpathcenter" follows an unreachable object.
    static constexpr int32_t kNoPathFrames = 300;
    // The type category that the draw collection leaves out.
    static constexpr int16_t kHiddenCategory = 5;

    // The pick the current player walks to, acted on at the arrival: its
    // kind, its index in that kind's area list, and its object (none for a
    // suspect, whose object is the area's).
    struct PendingPick {
        int32_t kind = kNoPick;
        int32_t index = -1;
        RufkinObject* object = nullptr;
    };

    using AreaSign = WorldAreaLists::AreaSign;

    // The name of area 0-8, null for any other id.

    World(const GameServices& services, ObjectTypeSource* source = nullptr);
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // Deletes the game's characters, the area's objects, chase, overlay and
    // turn engine, and forgets every level object.
    void Clear();
    // Before a saved game is loaded: Clear, then every member as at
    // construction but the playfield link.
    void ResetForLoad();
    void SetNameAndClasses(const char* name);
    static void RegisterObjectClasses();

    void NewGame();
    // Seeds the game; the start area of the first taken seat, 14 when none.
    int32_t SeedGame();
    // The frame's update; false once the game is over.
    bool Update();
    void Draw();

    int32_t CurrentPlayerIndex() const;
    WorldPlayer* CurrentPlayer() const override;
    WorldSuspect* Suspect(int32_t id) const override;
    // The suspect of the current area, null when it has none.
    WorldSuspect* AreaSuspect() const;
    // The dog, made on first use; it follows the current player when that
    // player owns it and no chase runs.
    WorldDog* Dog() override;
    WorldVillain* Villain() const noexcept override { return m_cast.villain; }
    // The pixel point of the walk-grid tile nearest to the pixel point (x, y)
    // on which object's footprint fits, searched in growing squares; the
    // point's own tile, logged, when no tile of the grid is free.
    GamePoint NearestFreeTile(const RufkinObject& object, int32_t x, int32_t y) const override;
    // What the villain and the dog keep for this game.
    CharacterWorld::GameMemory& Memory() noexcept override { return m_CharacterMemory; }
    void SetMoveLock(bool lock) noexcept override { m_flags.moveLock = lock; }
    bool IsMoveLocked() const noexcept override { return m_flags.moveLock; }
    int32_t SpinFunWheel();
    int32_t SpinChaosWheel();

    // The draw list.
    void InsertDrawOrder(IsoObject* object, bool sorted) override;
    void WorldToScreen(const IsoObject* object, int32_t width, int32_t height, int32_t& screenX,
                       int32_t& screenY) override;
    GamePoint ScreenOriginFor(const IsoObject* object, int32_t width, int32_t height) const;
    int32_t CollectVisible(const PlatRect& rect, bool sorted, bool floors);
    void FixDrawOrder();

    // Game events.
    void PostEvent(const GameEvent& event, bool runLocally) override;
    // True when it stopped at a held event.
    bool ProcessEvents();
    void ExecuteSessionEvent(const GameEvent& event);
    void ExecuteEvent(const GameEvent& event);
    GameEventQueue& EventQueue() noexcept { return m_EventQueue; }

    // The turn phases: once per frame, the work of the turn engine's state,
    // and its step.
    void RunTurnPhase();
    // The owner's end of turn arrived: state 6 with the received synch stream
    // applied (whether it could be or not); runPhase runs the phases at once.
    void SynchEndTurn(bool runPhase);
    // The waiting phase's first hint; false while it or another dialog shows.
    bool TurnStartHint();
    // One step of the action queue.
    void RunActionQueue() override;
    // A record waits or the sound the queue started still plays.
    bool IsActionQueueBusy() const;

    // Areas. The level file of area 0-8, "This is an invalid area name." for
    // any other.
    static const char* AreaFileName(int32_t area) noexcept;
    // The turn phases drive areas and the synch stream through the
    // services' loader, whose own is the operations below.
    //
    // Opens the area's level pack and loads it; a pack that cannot be opened
    // or loaded is a fatal exit. True on success.
    bool ChangeArea(int32_t area);
    [[nodiscard]] bool LoadArea(NSysDataDrive* pack);
    // After a load: grids, lists, placing, music.
    void SetUpArea();
    // Takes the characters out (they survive), deletes the area's objects and
    // frees its resource groups; every step runs, false when a group unload
    // failed.
    bool UnloadArea();
    // Run around the next area load only; null for none.
    void SetAreaLoadCallbacks(std::function<void()> before, std::function<void()> after);
    // The next load shows the loading screen with seat's picture, and hides
    // it when done; ClearLoadScreen drops a screen that no load used.
    void SetLoadScreen(int32_t seat);
    void ClearLoadScreen();
    bool IsAreaLoaded() const noexcept { return m_area.loaded; }
    // The frame loop has reported the loaded area (ready, in a network game).
    void ClearAreaLoaded() noexcept { m_area.loaded = false; }
    int32_t CurrentArea() const noexcept { return m_area.current; }

    // The characters, made from their base objects once and put in the
    // container; later calls put them in again. Null for a seat or id out of
    // range or a base object that makes no such character.
    WorldPlayer* CreatePlayer(int32_t seat);
    WorldSuspect* CreateSuspect(int32_t id);
    WorldDog* CreateDog();
    WorldVillain* CreateVillain();
    // The dynamic objects of the current area; false when one cannot be made.
    [[nodiscard]] bool LoadTrapComponents();
    [[nodiscard]] bool LoadRedHerrings();
    // The sign whose destination is the area, null when none.
    RufkinObject* AreaSignFor(int32_t area) const override;

    // Placement.
    void PlacePlayers();
    // The first tile of the start tile's 4 x 4 on which object fits, column by
    // column; false when none.
    bool FreeTileOnStartTile(const RufkinObject& object, const RufkinObject& tile, GamePoint& point) const;
    void PlaceAreaSuspect();
    void PlaceTrapComponents();
    void PlaceRedHerrings();

    // The load screen.
    void SetLoadScreenSeat(int32_t seat) noexcept { m_area.loadScreenSeat = seat; }
    void ShowAreaLoadScreen();
    void HideAreaLoadScreen();

    // Saved games: slot -1 is the quick save, 0-7 the numbered slots. A save
    // replaces the slot only when the whole file was written; a load checks
    // the whole file before the running game changes. Both false on failure
    // (the quick slot also in a network game or during a chase).
    [[nodiscard]] bool SaveGame(int32_t slot, const char* description);
    [[nodiscard]] bool LoadGame(int32_t slot);
    // The end-of-turn synch stream: written by the turn owner, applied all or
    // nothing elsewhere (a bad stream keeps this machine as it was).
    [[nodiscard]] bool MultiplayerSave();
    [[nodiscard]] bool MultiplayerLoad();
    // A received stream reads whole for the current player, every piece in
    // range; nothing changes.
    [[nodiscard]] bool SynchStreamParses(const std::vector<uint8_t>& bytes);

    // Clicks and picks. A click on the playfield (left button released) at a
    // screen point.
    void ClickAt(int32_t button, int32_t screenX, int32_t screenY);
    void OrderMove(int32_t button, const GamePoint& screen, const GamePoint3& world);
    // Sets the pending pick and the walk target from the object under the
    // screen point; false, the pick cleared, when nothing was hit.
    bool HitTest(const GamePoint& screen, GamePoint3& target, bool click);
    // The same for the pickable at index, by its boxes.
    bool HitTestBoxes(const GamePoint& screen, GamePoint3& target, bool click, int32_t index);
    // The kind of pick under the mouse, for the cursor.
    int32_t PickKindAt(const GamePoint& screen);
    // Makes the object the pending pick; false, the pick cleared, when it is
    // not a pickable that can be picked now.
    bool AIPickCheck(RufkinObject* object) override;
    // Where the current player stands to talk to the suspect: 32 pixels from
    // it towards the player.
    GamePoint3 SuspectStandPoint(const RufkinObject& suspect) const override;
    bool IsInView(const RufkinObject& object) const;
    bool IsOnPlayerScreen(const RufkinObject& object) const override;

    // Arrivals.
    void HandleWalkDoneEvent() override;
    void HandleObjectPick();
    void HandleSuspectPick(bool remote);
    void HandleTrapComponentPick();
    void HandleRedHerringPick();
    void HandleAreaSignPick();
    void HandleManholePick();
    void RunManholeArrival();
    void HandleAnimatedObjectPick();
    // The villain comes for the current player (an opened object, the chaos
    // wheel): a human's chase starts at the area's chase point, a computer's
    // is decided at once; nothing on a machine that does not act for it.
    void StartVillainSpawn(PlayerTurn& player);

    // What computer players and characters ask.
    bool IsSpotSeeded(int32_t index) const override;
    RufkinObject* FirstOpenableObject(int32_t& index) const override;
    RufkinObject* NearbyUnopenedObject();
    bool IsNearCurrentPlayer(const RufkinObject& object);
    // False when no walk was set up.
    bool AIPickObject(RufkinObject* object, int32_t index) override;
    void AIWalkToObject(RufkinObject* object);
    RufkinObject* NeededComponentInArea(int32_t seat) override;
    RufkinObject* RarePieceInArea() const override;
    bool AreaHoldsNeededComponent(int32_t seat, int32_t area) const override;
    bool AreaHoldsRarePiece(int32_t area) const override;
    // The component's area, 10 + the seat of the player who holds it, or 14.
    int32_t WhereIsComponent(int32_t id) const override;
    void ReturnComponentToArea(int32_t area, int32_t index) override;

    // A clue neither withheld nor found by the seat's player; 18 when none.
    int32_t RandomClue(int32_t seat);
    // Dynamic seeds for a seat's player after a suspect's answer (broadcast
    // in a network game); the area, or 14.
    int32_t SeedClue(int32_t area, int32_t seat, int32_t distance, bool duplicated) override;
    int32_t SeedSnack(int32_t area, int32_t seat, int32_t distance) override;
    AreaSeeding& Seeding() noexcept override { return m_AreaSeeding; }
    const std::vector<QueuedAction>& ActionQueue() const noexcept override { return m_actions.queue; }
    // The current player's voice line, and the dog's when the current player
    // owns it, appended to the action queue.
    void QueuePlayerVoice(int32_t line, uint8_t skip) override;
    void QueueDogVoice(int32_t line) override;
    // The dog, when the current player owns it, walks to the manhole with it.
    void SendDogToManhole() override;

    // What the players and suspects read and set of the running game.
    const GameServices& Services() const noexcept { return m_services; }
    GameSound& Sound() override;
    GameApp& App() override;
    void StartTurnClock() override;
    void StopTurnClock() override;
    void SetDialogOpen(bool open) noexcept override { m_flags.dialogOpen = open; }
    bool IsDialogOpen() const noexcept { return m_flags.dialogOpen; }
    void SetChaseRunning(bool running) noexcept override { m_chase.running = running; }
    bool CameraFollowsPlayer() const noexcept override { return m_camera.followsPlayer; }
    // The camera's point while it follows nobody.
    void SetCameraFixedPoint(int32_t x, int32_t y) noexcept override { m_camera.fixed = {x, y}; }
    // A getaway: the area the turn goes on in.
    void SetPendingAndNextArea(int32_t area) noexcept override { m_turn.pendingArea = m_turn.nextArea = area; }
    // A dialog is up on the machine that acts for the current player.
    bool IsMPWindowOpen() const noexcept override { return m_flags.mpWindowOpen; }
    void SetMPWindowOpen(bool open) noexcept override { m_flags.mpWindowOpen = open; }
    void SetCameraFollowsPlayer(bool follows) noexcept override { m_camera.followsPlayer = follows; }
    int32_t DogOwner() const noexcept override { return m_turn.dogOwner; }
    const std::vector<GamePoint3>& GoToPoints() const noexcept override { return m_area.goToPoints; }
    const std::vector<RufkinObject*>& InteractiveObjects() const noexcept override
    {
        return m_areaLists.interactiveObjects;
    }
    int32_t PlayingSound() const noexcept override { return m_actions.playingSound; }
    // A suspect enters itself as it joins the world; ids outside 0-5 are ignored.
    void SetSuspect(int32_t id, WorldSuspect* suspect) override;

    // What moving characters ask.
    int32_t GetFrameMs() const override { return m_clock.frameMs; }
    int32_t GetPickKind() const override { return m_pick.kind; }
    int32_t GetCurrentArea() const override { return m_area.current; }
    int32_t GetCurrentPlayerIndex() const override { return CurrentPlayerIndex(); }
    Mobile_AI* GetPlayer(int32_t seat) override;
    int32_t GetPlayerArea(int32_t seat) const override { return m_AreaSeeding.GetPlayerArea(seat); }
    RufkinObject* GetAreaSuspect(int32_t area) override;
    int32_t GetRedHerringCount() const override { return static_cast<int32_t>(m_pieces.redHerrings.size()); }
    RufkinObject* GetRedHerring(int32_t index) override;
    int32_t GetTrapComponentCount() const override { return static_cast<int32_t>(m_pieces.trapComponents.size()); }
    RufkinObject* GetTrapComponent(int32_t index) override;
    bool IsWalkingOn() const override;
    WorldDog* CurrentDog() override { return m_cast.dog; }
    void SetVillain(WorldVillain* villain) override { m_cast.villain = villain; }
    void SetDog(WorldDog* dog) override { m_cast.dog = dog; }
    void SetDogOwner(int32_t seat) override { m_turn.dogOwner = seat; }
    RufkinObject* Manhole() override { return m_areaLists.manhole; }
    bool CurrentPlayerIsHuman() const override;
    GamePoint ChaseCentre() const override;
    NSysStopwatch& Stopwatch() override;
    GameUi& Ui() override;
    GameSettings& Settings() override;

    // The world container's game controller.
    GameWorld* GetGameWorld() override { return this; }

    // What level objects tell the game controller.
    bool IsChaseRunning() const override { return m_chase.running; }
    WalkGrid* GetWalkGrid() override { return &m_WalkGrid; }
    const char* GetAreaName() const override { return AreaName(m_area.current); }
    RufkinObject* GetCurrentPlayerObject() override;
    void AddPickable(RufkinObject* object) override;
    void AddInteractiveObject(RufkinObject* object) override;
    bool HasAreaSign(const RufkinObject* object) const override;
    void AddAreaSign(int32_t area, RufkinObject* object) override;
    void SetManhole(RufkinObject* object) override { m_areaLists.manhole = object; }
    void AddGoToPoint(int32_t x, int32_t y, int32_t z) override;
    void SetSuspectStartTile(RufkinObject* object) override { m_areaLists.suspectStartTile = object; }
    void AddStartTile(RufkinObject* object, int32_t list) override;
    void AddTrapStartTile(RufkinObject* object) override { m_areaLists.trapStartTiles.push_back(object); }
    void AddRedHerringStartTile(RufkinObject* object) override { m_areaLists.redHerringStartTiles.push_back(object); }
    void SetChaseStart(int32_t x, int32_t y) override { m_chase.start = {x, y}; }
    void SetChasePointA(int32_t x, int32_t y) override;
    void SetChasePointB(int32_t x, int32_t y) override;
    void AddChaseExit(int32_t area, int32_t x, int32_t y) override;
    void SetChaseSlotObject(RufkinObject* object, int32_t index) override;
    void SetNoPathObject(RufkinObject* object) override { m_noPath.object = object; }
    void ClearPendingPick() override;

    // The turn engines' view of the game.
    TurnBudget* PlayerAt(int32_t seat) override;
    bool DialogCurrent() const override;
    bool ChaseRunning() const override { return m_chase.running; }
    bool PickPending() const override { return m_pick.kind != kNoPick; }
    void ClearPick() override { ClearPendingPick(); }
    TurnDisplay& Display() override;
    bool IsHost() const override;
    int32_t OwnSeat() const override;
    void PostPlayerTime(int32_t ms) override;
    void PostWheelResult(SharedRandom::Wheel wheel, int32_t segment) override;
    const GameInstance& Setup() const override { return m_services.setup; }
    const CommandLineOptions& Options() const override { return m_services.options; }
    SharedRandom& Random() override { return m_services.random; }

    // Read access for the game's other classes and for tests.
    TurnEngine* Engine() const noexcept override { return m_pTurnEngine.get(); }
    WorldChase* Chase() const noexcept override { return m_chase.sequence.get(); }
    WorldOverlay* Overlay() const noexcept { return m_pOverlay.get(); }
    const PendingPick& Pick() const noexcept { return m_pick; }
    const WorldAreaLists& AreaLists() const noexcept { return m_areaLists; }
    const WorldAreaPieces& AreaPieces() const noexcept { return m_pieces; }
    const WorldChaseState& ChaseState() const noexcept { return m_chase; }
    const WorldCast& Cast() const noexcept { return m_cast; }
    const WorldTurnPhaseFlags& PhaseFlags() const noexcept { return m_phaseFlags; }
    const WorldTurnState& Turn() const noexcept { return m_turn; }
    const WorldSynchState& Synch() const noexcept { return m_synch; }
    const WorldActions& Actions() const noexcept { return m_actions; }
    const WorldFrameClock& Clock() const noexcept { return m_clock; }
    const WorldAreaState& AreaState() const noexcept { return m_area; }
    const WorldGameFlags& Flags() const noexcept { return m_flags; }
    const PlatRect& VisibleRect() const noexcept { return m_camera.visible; }
    const PlatRect& ViewRect() const noexcept { return m_window.rect; }
    // The playfield window moved or changed size: the next camera or draw
    // asks the interface for its rectangle again.
    void MarkViewChanged() noexcept { m_window.stale = true; }
    const WorldCamera& Camera() const noexcept { return m_camera; }
    const NoPathFollow& NoPath() const noexcept { return m_noPath; }
    int32_t FrameMs() const noexcept { return m_clock.frameMs; }
    bool IsGameOver() const noexcept { return m_flags.gameOver; }
    // The winner and exit dialogs end the game: the next update reports it.
    void SetGameOver() noexcept { m_flags.gameOver = true; }
    bool Synching() const;
    NSysMemFile& SynchStream() noexcept { return m_SynchStream; }

protected:
    // The seat's pieces of the synch stream as this machine holds them.
    [[nodiscard]] bool WriteSynchPieces(NSysFile& file, int32_t seat);

    // The groups whole, for worlds that tests start in a given state: only
    // the test world's builders set them.
    WorldCast& CastToSet() noexcept { return m_cast; }
    WorldCamera& CameraToSet() noexcept { return m_camera; }
    PlayfieldWindow& WindowToSet() noexcept { return m_window; }
    PendingPick& PickToSet() noexcept { return m_pick; }
    WorldAreaLists& AreaListsToSet() noexcept { return m_areaLists; }
    WorldAreaPieces& AreaPiecesToSet() noexcept { return m_pieces; }
    WorldTurnPhaseFlags& PhaseFlagsToSet() noexcept { return m_phaseFlags; }
    WorldTurnState& TurnStateToSet() noexcept { return m_turn; }
    WorldSynchState& SynchStateToSet() noexcept { return m_synch; }
    WorldActions& ActionsToSet() noexcept { return m_actions; }
    WorldFrameClock& FrameClockToSet() noexcept { return m_clock; }
    WorldAreaState& AreaStateToSet() noexcept { return m_area; }
    void SetEngine(std::unique_ptr<TurnEngine> engine) noexcept { m_pTurnEngine = std::move(engine); }

private:
    struct PickClass {
        int32_t kind = kNoPick;
        int32_t index = -1;
    };

    // Picks: the kind and list index of a pickable, kNoPick when it is none.
    PickClass ClassifyPick(RufkinObject* object) const;
    // Visible, pickable, in view and, for an interactive object, openable.
    bool IsPickTried(const RufkinObject* object) const;
    // Makes a hit object the pending pick and sets the walk target.
    bool TakePick(RufkinObject* object, GamePoint3& target, bool click, bool byBoxes);
    // The dog goes to the manhole with its owner.
    void SendToManhole(const GamePoint3& target);
    // A sign or manhole that the budget cannot pay: the pick is dropped, and
    // a computer player's turn ends.
    void RefusePassage();

    // Arrivals.
    void Queue(int32_t type, RufkinObject* object, int32_t animation, int32_t sound, uint8_t skip);
    // Nothing for a null object.
    void QueueAnimation(RufkinObject* object, int32_t animation);
    void QueueVisibility(int32_t type, RufkinObject* object);
    // The dog when the current player owns it.
    WorldDog* OwnedDog();
    // In a network game the machine deciding for the current player posts
    // the event for the others, without running it here.
    void OwnerPosts(const GameEvent& event);
    void Hint(int32_t topic);
    // The pending pick's index names its object in the list.
    bool PickIndexIn(const std::vector<RufkinObject*>& list, const char* what) const;
    int32_t ClueFound(const SeededSpot& spot);
    void ForceBudgetSpent();
    bool BudgetSpent() const;
    int32_t ManholeDestination(int32_t seat);
    void QueueManholeDescent(WorldPlayer& player, RufkinObject& manhole);
    void PlaceDogAtManhole(WorldDog& dog, bool manhole);

    // Computer players.
    bool WalkToPickedObject(RufkinObject& object, bool pick);
    bool IsNeededComponent(const WorldPlayer& player, int32_t id) const;
    template <typename Test>
    bool AreaHoldsPresent(int32_t area, Test test) const;
    AreaSeeding::DynamicTarget DynamicTargetFor(int32_t seat);

    // Areas: a character's object made from its base object in group, not
    // in the container; null (logged) when it cannot be made.
    RufkinObject* NewObject(const char* file, int32_t group);
    // Puts a made character in the container unless it is there.
    void PutIn(RufkinObject* object);
    [[nodiscard]] bool LoadDynamicObjects(bool components);
    void ForgetAreaObjects();
    // The players', suspects' and villain's objects (and the dog's).
    std::vector<RufkinObject*> OwnedCharacters(bool withDog) const;
    // The grids over the objects' boxes and screen rectangles.
    void BuildGrids();
    // The generic start tiles' placement for the player; false when there is
    // no start tile at all.
    bool PointOnStartTiles(const RufkinObject& object, GamePoint& point) const;
    GamePoint PointFromArea(WorldPlayer& player, int32_t fromArea) const;
    void PlaceDynamicObjects(bool components);

    // Saved games and synch.
    [[nodiscard]] bool WriteSavedGame(NSysFile& file, const char* description);
    // Runs every piece reader of a saved game against state of its own;
    // true when the whole file is good.
    [[nodiscard]] bool CheckSavedGame(NSysFile& file);
    [[nodiscard]] bool ReadSavedGame(NSysFile& file);
    void ResumeSavedTurnState(TurnEngine& engine);
    // The players' idle timers of the loaded game's record, counted from now.
    void ResumeIdleTimers();
    // Notes the area's characters and the generator for a save at this end
    // of turn, whose load builds the area afresh.
    void KeepAreaForSave();
    // Reads and applies the pieces, or (apply false) only reads and checks them.
    [[nodiscard]] bool ReadSynchPieces(NSysFile& file, int32_t seat, bool apply);
    void Realign();
    // The read idum becomes this machine's seed everywhere.
    void AdoptSeed(uint32_t idum);
    // The turn phases by state.
    void RunTurnStart(TurnEngine& engine, WorldPlayer& player);
    void RunFunWheelOffer(TurnEngine& engine, WorldPlayer& player);
    void RunAreaChange(TurnEngine& engine, WorldPlayer* player);
    void RunChaosAssignment(TurnEngine& engine, WorldPlayer& player);
    void RunTurnEnd(TurnEngine& engine, WorldPlayer& player);
    // The end of turn's network part; false while this machine waits.
    bool SynchTurnEnd(TurnEngine& engine, int32_t seat);
    void HandOverTo(TurnEngine& engine, WorldPlayer& player, int32_t next);
    // The next turn, of seat's player, starts from nothing the ended one left.
    void ForgetEndedTurn(WorldPlayer& player, int32_t seat);
    // Outside network games, the villain check of the turn's start.
    void CheckForVillain(WorldPlayer& player);
    // The player's move to area, unloading the current one; false when the
    // load failed.
    bool MovePlayerToArea(TurnEngine& engine, WorldPlayer& player, int32_t area);
    void ArriveByManhole(WorldPlayer& player);
    void MarkExploredArea(WorldPlayer& player, int32_t area);
    void ReportReady();
    // Completes the action queue's head.
    void DropHead();

    // Takes the object out of the container when it is there (by identity,
    // whatever its records say).
    void TakeOut(RufkinObject* object);
    void DeleteCharacters();

    void UpdateCursor();
    // Reads the playfield window's rectangle again when it may have changed.
    void RefreshView();
    void UpdateCamera();
    // The scroll position that keeps object centred in a view of that size,
    // raised by the current player's height.
    GamePoint FollowOrigin(const RufkinObject* object, int32_t width, int32_t height) const;
    void FollowWith(const RufkinObject* object, int32_t width, int32_t height);

    // Why the queue's head waits: not at all, for this machine's current
    // player (its walk or its sequences), or for the game to reach a point.
    enum class EventHold { none, forPlayer, forGame };
    EventHold HoldOf(const GameEvent& event) const;
    // The checks of a queued event's sender and arguments, and of the object
    // that an indexed pick names; a refusal is logged (a red herring pick is
    // charged all the same).
    bool PassesChecks(const QueuedEvent& queued);
    // The checks of a queued event and its run; relays an accepted client
    // event when this machine hosts.
    void RunQueued(QueuedEvent& queued);
    void Dispatch(const GameEvent& event);
    // The executor accepted the event being run: the host passes a client's
    // event on now, before its effects post events of their own.
    void AcceptEvent();
    EventCheckFacts CheckFacts() const;
    void CountReady(int32_t seat);
    void PostAllReadyWhenComplete();
    // The steps for a seat whose player left; false for a seat without one.
    bool DropPlayer(int32_t seat);
    // The current player walks to (x, y); false when no path exists.
    bool WalkCurrentPlayerTo(int32_t x, int32_t y);
    // The current player walks to the pending pick; with no path the arrival
    // runs at once.
    void WalkToPick(RufkinObject* object);
    void DogFollowsCurrentPlayer();
    // An object, trap or red herring pick: the object its index names, null
    // when there is none.
    RufkinObject* IndexedPickObject(const GameEvent& event) const;
    void RefuseIndexedPick(const GameEvent& event, const char* why);
    void ExecuteIndexedPick(const GameEvent& event);
    void ExecuteEndTurn();
    // The game stops as when the host left (true) or the session was lost.
    void StopGameLost(bool hostLeft);
    // A stream from the host that this machine cannot take: playing on would
    // be out of step with the others, so the game stops as for a lost session.
    void StopOutOfStep();
    void ExecutePhantomResult(const GameEvent& event);

    // What the members' initialisers cannot make: the chase, overlay and
    // loader made through the services, and the session's links into this
    // game.
    void MakeParts();

    // The state of the running game, each group with its values as a new
    // game starts.
    NSysMemFile m_SynchStream{1024};
    WorldSynchState m_synch;
    WorldTurnState m_turn;
    WorldGameFlags m_flags;
    CharacterWorld::GameMemory m_CharacterMemory;
    CellGrid m_CellGrid;
    WalkGrid m_WalkGrid;
    GameEventQueue m_EventQueue;
    WorldFrameClock m_clock;
    WorldAreaState m_area;
    PendingPick m_pick;
    WorldAreaLists m_areaLists;
    WorldAreaPieces m_pieces;
    WorldCast m_cast;
    WorldChaseState m_chase;
    WorldCamera m_camera;
    NoPathFollow m_noPath;
    PlayfieldWindow m_window;
    std::unique_ptr<WorldOverlay> m_pOverlay;
    std::unique_ptr<TurnEngine> m_pTurnEngine;
    std::unique_ptr<WorldLoader> m_loader;
    AreaSeeding m_AreaSeeding;
    WorldActions m_actions;
    WorldTurnPhaseFlags m_phaseFlags;

    GameServices m_services;
    const QueuedEvent* m_pRelayPending = nullptr;
    WorldDrawList m_drawList;
};
