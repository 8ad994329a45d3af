#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "AI/Brain.h"
#include "AI/BrainPlayer.h"
#include "AI/ClueRecord.h"
#include "AI/FidgetTimer.h"
#include "AI/HotspotPair.h"
#include "AI/Mobile_AI.h"
#include "AI/PlayerWalkSteps.h"
#include "AI/SuspectMemory.h"
#include "AI/WorldPlayer.h"
#include "Base/GameCounts.h"
#include "Sys/NSysArray.h"
#include "World/GamePoint.h"

class AIActionQueue;
class EasyBrain;
class NSysFile;
class TurnState;
class PlayerGameView;

// An investigator: one of the four seats, human or computer. It keeps the
// turn's budgets, snacks, the four trap slots, the clues found per suspect
// and the hotspots that suspects pointed it to; a computer player also owns
// a brain, the queue of goals the brain chose and a memory of the suspects'
// answers. It finds the game controller through its world container and,
// in none, does nothing that needs it.
class Player_AI : public Mobile_AI, public WorldPlayer, public PlayerWalkSteps, public BrainPlayer {
public:
    NSYS_DECLARE_CREATABLE_CLASS(Player_AI, Mobile_AI);
    static constexpr int32_t kTrapSlots = 4;
    static constexpr int32_t kComponents = 27;
    static constexpr int32_t kMaxSnacks = 6;
    static constexpr int32_t kLastGoal = 21;
    // The most hotspots a piece may name for one list.
    static constexpr int32_t kMaxHotspots = 1024;
    // Goal codes this class sets itself.
    static constexpr int32_t kGoalRandomNeighbour = 4;
    static constexpr int32_t kGoalFunWheel = 7;
    static constexpr int32_t kGoalAskForClue = 17;
    static constexpr int32_t kGoalAskForSnack = 18;

    struct TrapSlot {
        int32_t id = -1;
        int32_t area = kNoArea;
        int32_t index = -1;
    };
    struct DroppedPiece {
        int32_t id = -1;
        int32_t area = kNoArea;
    };

    // The name of character 0-3 in log lines; "" for any other.
    static const char* SlotName(int32_t slot) noexcept;

    // Registers the player as a light source.
    Player_AI();
    ~Player_AI() override;

    // Slot overrides of the characters.
    bool IsPlayer() const override { return true; }
    // State 1 plays the idle base (1, 17 or 25) in the facing; any other
    // state ends a fidget first.
    bool PlayAnimation(int32_t state, int32_t facing) override;
    // Always with the retry's second search.
    bool WalkTo(const GamePoint3& target, int32_t* outX, int32_t* outY, bool retry) override;
    int32_t ClearPath() override;

    // Bookkeeping. A kind 0-2 gets the maker's brain (when it makes one) with
    // an action queue and a suspect memory; other kinds get none.
    void CreateBrain(int32_t kind, const BrainMaker& maker) override;
    // Returns the previous slot.
    int32_t SetSlot(int32_t slot) override;
    void SetBrainEngine(TurnState* engine) override
    {
        if (m_brain)
            m_brain->SetEngine(engine);
    }
    void StartTurnClock() override;
    void StopTurnClock() override;

    // The budget of the turn.
    int8_t MovePoints() const override { return m_movePoints; }
    void SetMovePoints(int8_t points, bool show) override;
    int32_t TimeLeft() const override { return m_timeLeft; }
    void SetTimeLeft(int32_t ms) override { m_timeLeft = ms; }
    int32_t Snacks() const override { return m_snacks; }
    bool HasBrain() const override { return m_brain != nullptr; }
    void SetLostTurn(bool lost) override { m_lostTurn = lost ? 1 : 0; }

    // The player as the game controller drives it.
    RufkinObject* Object() override { return this; }
    Mobile_AI* Mobile() override { return this; }
    bool WalkTo(int32_t x, int32_t y) override;
    int32_t MotionState() const override { return GetMotionState(); }
    void SetMotionState(int32_t state, bool restart) override { Base_AI::SetMotionState(state, restart); }
    int32_t GoalState() const override { return m_goal; }
    void SetGoalState(int32_t goal) override { m_goal = goal; }
    void SetExitArea(int32_t area) override { m_getawayArea = area; }
    int32_t Slot() const override { return m_slot; }
    // Snacks plus delta as a signed byte, kept within 0-6 and shown; false
    // when it had to be cut to 6.
    bool AddSnacks(int32_t delta) override;
    // Kept within 0-6 like AddSnacks, and shown.
    void SetSnacks(int32_t count) override;
    void AddClue(int32_t clue) override;
    std::vector<int32_t> FoundClues() const override;
    void MarkExplored(int32_t area) override;
    int32_t HeightOffset() const override { return GetZ(); }
    bool CameByManhole() const override { return m_manholeUsed != 0; }
    void SetCameByManhole(bool came) override { m_manholeUsed = came ? 1 : 0; }
    void ResetBrain() override;

    // Trap slots: slot 0 takes only a rare piece (an id divisible by 3),
    // slots 1-3 only common ones.
    bool AddTrapComponent(int32_t id, int32_t index) override;
    int32_t ComponentInSlot(int32_t slot) const override;
    bool HasComponent(int32_t id) const override;
    bool HasRarePiece() const override { return m_traps[0].id >= 0; }
    bool HasCommonPieces() const override;
    bool IsInTrapArea() const override;
    bool HasCompleteTrap() const override;
    bool HasTrapSetHere() const;
    bool HasTrapSetElsewhere() const;
    // Puts the component of slot 0-3 back where it was picked up; in a
    // network game the machine that acts for the current player tells the
    // others first, and another machine drops only on their order (remote).
    void DropTrapComponent(int32_t slot, bool remote) override;
    void DropAllTrapComponents(bool remote) override;

    // Suspects and the chase.
    bool IsSuspectInArea() const override;
    // Counts the answer of the asked suspect in the memory (distance 0-2).
    void RecordSuspectAnswer(int32_t distance);
    bool BelievesCulprit() const;
    bool BelievesInnocentKind1() const;
    int32_t AreaSuspect() const override;
    // A suspect's belief; 3 (unknown) without a memory or for a suspect
    // outside 0-5.
    int32_t Belief(int32_t suspect) const override;
    // Accuses the asked suspect (0-5).
    void AskCurrentSuspect();
    // The asked suspect becomes suspect, then the accusation.
    void AskCurrentSuspect(int32_t suspect) override;
    void EnterChase() override;
    // Back at its return point, standing: outside network games for a human,
    // in one on the machine of the current player's seat.
    void ReturnToChaseStart() override;
    void EndChase() override;
    // A computer player gives the chaos spin its brain chooses.
    void AssignChaosSpin() override;
    // Queues the fun wheel spin when the brain wants one.
    void FunWheelHook() override;
    void FinishChaosSpin() override;
    // Always false.
    bool RollPhantom() override;

    // Walking and messages.
    void SendMoveTo(int32_t x, int32_t y) override;
    bool FollowWalk(int32_t x, int32_t y, int32_t endX, int32_t endY) override
    {
        return PlanWalkEndingAt({x, y, 0}, {endX, endY});
    }
    bool CouldEndWalkAt(int32_t x, int32_t y) override { return CouldEndAt(x, y); }
    ManholeApproach ManholeApproachPoint(const RufkinObject& manhole) override;
    ManholeExit ManholeExitPoint(const RufkinObject& manhole) override;
    void SetGoingToManhole(int32_t x, int32_t y) override;
    void GoToManhole() override;
    int32_t VoiceSample(int32_t kind) override;
    void AddSnackHotspot(int32_t index, int32_t area) override;
    void AddClueHotspot(int32_t index, int32_t area) override;
    // Walk to the first remembered hotspot of the player's area and forget
    // it; the entries left.
    int32_t CollectClueHotspot();
    int32_t CollectSuspectHotspot();
    // Each frame while the player stands.
    void IdleFidget();
    void RestartIdleTimer() override { m_idleSince = -1; }
    IdleTimers CurrentIdleTimers() const override;
    void ResumeIdleTimers(const IdleTimers& timers) override;

    // What the end of a walk runs.
    void AskSuspectStep(int32_t step) override;
    void ClearArrivalFlag() override { m_arrival = 0; }
    void DoneAtPoint() override;

    // The saved-game piece and the synch stream's piece. Readers check the
    // whole piece before anything changes, and change nothing (the brain
    // included) when it is short or out of range.
    [[nodiscard]] bool Save(NSysFile& file) override;
    [[nodiscard]] bool Load(NSysFile& file) override;
    [[nodiscard]] bool WriteSynch(NSysFile& file) override;
    [[nodiscard]] bool ReadSynch(NSysFile& file) override;
    [[nodiscard]] bool CheckSynch(NSysFile& file) const override;
    void MarkDogOwner(bool owner) noexcept override { m_dogOwnerMark = owner ? 1 : 0; }
    bool IsMarkedDogOwner() const noexcept override { return m_dogOwnerMark != 0; }

    // What its brain reads of a computer player and of the game around it,
    // and the goals it leaves.
    int32_t ClueCount(int32_t suspect) const override;
    int32_t DroppedRarePieceArea() const override;
    bool NeedsPieceElsewhere() const override;
    AreaRoute& Route() override { return GetAreaRoute(); }
    bool HasSnackHotspotHere() const override;
    bool HasClueHotspotHere() const override;
    bool AnySeededObjectHere() const override;
    RufkinObject* NearestSeededObject(int32_t& index) const override;
    bool AreaHoldsSeeds() const override;
    RufkinObject* RarePieceInArea() const override;
    RufkinObject* NeededComponentInArea() const override;
    int32_t DistanceTo(const RufkinObject& object) const override;
    bool TryPick(RufkinObject* object) override;
    void ClearPendingPick() override;
    int32_t Culprit() const override;
    int32_t Difficulty() const override;
    bool SeatHoldsPlayer(int32_t seat) const override;
    SharedRandom& Random() override;
    bool PushGoal(int32_t code) override;
    void PlayGoalSample() override;

    // The frame's update: the chase goals, the waits on dialogs and on the
    // action queue, hints for humans, the turn clock, and a computer player's
    // goals and thinks.
    void Update() override;

    // The goals of a computer player (the goal code says which runs).
    // Step 12 of the update: the handler of the current goal (1-7, 9-18).
    void RunGoal();
    void MoveToAreaWithSuspect();
    void LookForPiece();
    void TakeRouteStep();
    void MoveToRandomAdjacentArea();
    void MoveToTrapArea();
    // The wheels: a snack spent on the fun wheel; the chaos wheel for free.
    void SpinFunWheel();
    void SpinChaosWheel();
    void PickFirstOpenable();
    void PickNearestSeeded();
    void PickSnackHotspot() { CollectSuspectHotspot(); }
    void PickClueHotspot() { CollectClueHotspot(); }
    void PickRarePiece() { PickTrapPiece(true); }
    void PickCommonPiece() { PickTrapPiece(false); }
    void PickRedHerring();
    void AskSuspectForClue() { AskAreaSuspect(); }
    void AskSuspectForSnack() { AskAreaSuspect(); }
    // The chase goals, run for every player the villain chases.
    void GetCaught();
    void ChaseRun();
    // A computer player escapes the villain to a neighbouring area.
    void GetAway();
    // Humans: the help topic of what stands near; true when it was shown now.
    bool ShowProximityHint();

    // Read access.
    Brain* GetBrain() const noexcept override { return m_brain.get(); }
    AIActionQueue* GetActionQueue() const noexcept { return m_queue.get(); }
    const SuspectMemory* GetSuspectMemory() const noexcept { return m_memory.get(); }
    const ClueRecord& GetClueRecord(int32_t suspect) const { return m_clues.at(static_cast<size_t>(suspect)); }
    int32_t GetLastClue() const noexcept { return m_lastClue; }
    const TrapSlot& GetTrapSlot(int32_t slot) const { return m_traps.at(static_cast<size_t>(slot)); }
    const DroppedPiece& GetDroppedRarePiece() const noexcept { return m_droppedRare; }
    void ForgetDroppedRarePiece() noexcept override { m_droppedRare = {}; }
    const NSysArray<HotspotPair>& GetSnackHotspots() const noexcept { return m_ss_hotspot_list; }
    const NSysArray<HotspotPair>& GetClueHotspots() const noexcept { return m_clue_hotspot_list; }
    bool GetArrivalFlag() const noexcept override { return m_arrival != 0; }
    int32_t GetAskedSuspect() const noexcept { return m_askedSuspect; }
    void SetAskedSuspect(int32_t suspect) noexcept override { m_askedSuspect = suspect; }
    int32_t GetLastAskedSuspect() const noexcept { return m_lastAskedSuspect; }
    uint16_t GetExploredAreas() const noexcept { return m_explored; }
    int32_t GetGoalArea() const noexcept { return m_goalArea; }
    void SetGoalArea(int32_t area) noexcept override { m_goalArea = area; }
    int32_t GetRouteArea() const noexcept override { return m_routeArea; }
    void SetRouteArea(int32_t area) noexcept override { m_routeArea = area; }
    bool IsChaosSpinPending() const noexcept override { return m_chaosPending != 0; }
    void ClearChaosSpinPending() noexcept override { m_chaosPending = 0; }
    bool HasLostTurn() const noexcept override { return m_lostTurn != 0; }
    int32_t GetIdleBase() const noexcept { return m_fidget.GetBase(); }
    int32_t GetGetawayArea() const noexcept { return m_getawayArea; }
    const GamePoint3& GetRedHerringPoint() const noexcept { return m_redHerringPoint; }
    void SetRedHerringPoint(const GamePoint3& point) noexcept { m_redHerringPoint = point; }
    const GamePoint3& GetGetawayPoint() const noexcept { return m_getawayPoint; }
    void SetGetawayPoint(const GamePoint3& point) noexcept { m_getawayPoint = point; }

private:
    // Everything of the player that both pieces carry, as read before it is
    // applied.
    struct State;

    // The game controller, or null outside a world.
    PlayerGameView* Controller() const;
    // Walking: a path followed or a waypoint set.
    bool IsWalking() const noexcept;
    // The player's area by the seeding, 14 outside a world.
    int32_t PlayerArea() const override;
    // The getaway's first frame: its area, its exit and the run there.
    void StartGetaway(PlayerGameView& world);
    // Drops the first common piece that does not fit the rare piece, or that
    // an earlier slot holds too; nothing when there is none.
    void DropUnfittingPiece();
    // The first neighbour, then the first other area, of the player's area
    // that holds the rare piece (rare) or a needed common one; kNoArea when
    // none does.
    int32_t AreaWithPiece(bool rare) const;
    // The getaway is over (at the exit, or without one): the chase ends.
    void EndGetaway(PlayerGameView& world);
    // Steps of the update; true when the frame's update ends there.
    bool ChaseGoalStep(PlayerGameView& world, bool current);
    bool QueueWaitStep(PlayerGameView& world, bool current);
    bool WaitForQueue(PlayerGameView& world, bool current);
    bool DialogStep(PlayerGameView& world, TurnState& engine);
    void BudgetStep(PlayerGameView& world, TurnState& engine, bool current);
    void CarryOutGoal(PlayerGameView& world, TurnState& engine, bool timed);
    // The action queue runs here for a visible computer player that is
    // current (the turn phases run it for the others).
    void RunQueueHere(PlayerGameView& world, bool current);
    // The first hop towards target on the route; the goal becomes the route
    // step (line logged) or, with no hop, none.
    void RouteTowards(int32_t target, const char* line);
    void PickTrapPiece(bool rare);
    // Goals 17 and 18: walk beside the area's suspect and ask it.
    void AskAreaSuspect();
    // The easy part of the brain (its own, or a medium brain's), or null.
    EasyBrain* EasyPart() const;
    // The brain, told the game's turn engine (which a new game or a load
    // replaces); null for a human.
    Brain* BrainWithEngine() const;
    int32_t CurrentSeat() const;
    int32_t CollectHotspot(NSysArray<HotspotPair>& list);
    // The walk order toward the world point (x, y), whose walk ends at end.
    void SendWalkOrder(int32_t x, int32_t y, const GamePoint& end);
    void AddHotspot(NSysArray<HotspotPair>& list, int32_t kind, int32_t index, int32_t area);

    State Capture() const;
    void Apply(const State& state);
    [[nodiscard]] bool WriteClues(NSysFile& file) const;
    [[nodiscard]] bool ReadClues(NSysFile& file, State& state) const;
    [[nodiscard]] bool WriteLists(NSysFile& file) const;
    [[nodiscard]] bool ReadLists(NSysFile& file, State& state) const;
    // The synch piece read and checked into state and the five points (last
    // location x, y, then the position x, y, z), nothing applied.
    [[nodiscard]] bool ParseSynch(NSysFile& file, State& state, std::vector<int32_t>& points) const;

    DroppedPiece m_droppedRare;
    uint8_t m_arrival = 0;
    std::unique_ptr<Brain> m_brain;
    std::array<ClueRecord, kSuspects> m_clues{};
    std::unique_ptr<SuspectMemory> m_memory;
    int8_t m_movePoints = 3;
    int32_t m_timeLeft = 60000;
    int32_t m_goal = 0;
    int32_t m_askedSuspect = kNoSuspect;
    std::unique_ptr<AIActionQueue> m_queue;
    int8_t m_snacks = 0;
    NSysArray<HotspotPair> m_ss_hotspot_list;
    NSysArray<HotspotPair> m_clue_hotspot_list;
    std::array<TrapSlot, kTrapSlots> m_traps{};
    int32_t m_lastAskedSuspect = kNoSuspect;
    uint16_t m_explored = 0;
    // The synch piece's six spare bytes, passed on as they came; the saved
    // game gives them meanings of its own.
    std::array<uint8_t, 6> m_reserved{};
    int32_t m_slot = kNoPlayer;
    int32_t m_goalArea = kNoArea;
    int32_t m_routeArea = kNoArea;
    uint8_t m_chaosPending = 0;
    uint8_t m_manholeUsed = 0;
    FidgetTimer m_fidget{1, 5000, 4000};
    int32_t m_idleSince = -1;
    uint8_t m_lostTurn = 0;
    // Whether the saved game records the player as the dog's owner.
    uint8_t m_dogOwnerMark = 0;
    GamePoint3 m_redHerringPoint;
    int32_t m_lastClue = kNoClue;
    int32_t m_getawayArea = 9;
    GamePoint3 m_getawayPoint;
};
