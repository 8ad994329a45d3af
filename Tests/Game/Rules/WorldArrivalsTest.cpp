/*
 * Checks what happens when a player reaches an object that was picked. A test builds a world,
 * arranges seeds, budget, dog or network role, marks a pick and then lets the arrival handler
 * resolve it. The effects are read from recorded state: the queued sounds and animations in exact
 * order, the log text, the calls made on the fakes, the posted game events and the move points
 * left. The last groups also run the climb out of a manhole, and check that an object pick can
 * leave the goal state alone.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Rules/TurnEngine.h"
#include "Support/LogCapture.h"
#include "Support/PickArea.h"

namespace {

using Calls = std::vector<std::string>;
using Actions = std::vector<QueuedAction>;

// The two fillers go into the fields an action does not use, so that a whole queue can be compared
// with one equality check.
constexpr int32_t kNoAnim = QueuedAction::kNoAnimation;
constexpr int32_t kNoSound = QueuedAction::kNoSound;

// The helpers fill the fields in the order type, object, animation, sound, skip. A sound belongs
// to no object, so its object is null, and only this helper lets the caller choose the skip value.
QueuedAction Sound(int32_t sample, uint8_t skip)
{
    return {QueuedAction::typeSound, nullptr, kNoAnim, sample, skip};
}

QueuedAction Play(RufkinObject* object, int32_t animation)
{
    return {QueuedAction::typeAnimation, object, animation, kNoSound, 0};
}

QueuedAction Hide(RufkinObject* object)
{
    return {QueuedAction::typeHide, object, kNoAnim, kNoSound, 0};
}

QueuedAction Show(RufkinObject* object)
{
    return {QueuedAction::typeShow, object, kNoAnim, kNoSound, 0};
}

// Because the empty TestBody makes the fixture concrete, a plain TEST can create several of these
// as local variables. Each one is a fresh world, so host, client and refusal cases in one test do
// not share state.
class Arrivals : public PickArea {
public:
    void TestBody() override {}

    // The pick of an object as a computer or remote pick makes it, then the arrival.
    std::string Arrive(RufkinObject* object)
    {
        // This leaves the pick pending, and the walk-done event then consumes it. If the check
        // refused the object, the arrival would have nothing to work on.
        EXPECT_TRUE(world().AIPickCheck(object));
        // Capturing starts only after the pick is made, so the returned text holds just what the
        // arrival logs.
        LogCapture log;
        world().HandleWalkDoneEvent();
        return log.Text();
    }
    // The first argument says whether this machine is the host. With own seat 1 while player 0
    // moves, the arrival resolves a pick that another machine decides.
    void BeClient(int32_t ownSeat) { m.MakeNetworkGame(false, ownSeat); }
    // Gives the dog to player 0. The cast relies on the test world creating its dog as a
    // FakeWorldDog.
    FakeWorldDog* OwnDog()
    {
        world().SetDogOwner(0);
        return static_cast<FakeWorldDog*>(world().Dog());
    }
};

struct ObjectCase {
    int32_t kind;
    const char* log;
    const char* message;
    // Zero means that no help topic may be shown, as for kind 3.
    int32_t topic;
};

// Runs the five kinds with and without a dog, in a new world each time, so queues, messages and
// snacks cannot add up between cases.
TEST(ObjectPick, EachSeedKindHasItsEffect)
{
    const ObjectCase cases[] = {
        {0, "This object had a Clue.\n", "A CLUE.\n 2500", 4728},
        {1, "This object had a NeutralEvent.\n", "A NEUTRAL EVENT.\n 2500", 4709},
        {2, "This object had a RufkinSnack.\n", "A RUFKIN SNACK.\n 2500", 4727},
        {3, "This object had a VillianSpawn.\n", "A VILLIAN SPAWN.\n 2500", 0},
        {4, "This object had a BadEvent.\n", "A BAD EVENT.\n 2500", 4708},
    };
    for (const ObjectCase& c : cases) {
        for (const bool dog : {false, true}) {
            Arrivals t;
            FakeWorldDog* ownDog = dog ? t.OwnDog() : nullptr;
            t.Seed(0, c.kind, 4);
            EXPECT_EQ(t.Arrive(t.interactive[0]), c.log);
            EXPECT_EQ(t.m.ui.messages, Calls{c.message});
            // The sample number follows from the kind: kind 2 expects sound 102, the object's
            // animation 109 and then its animation 0. With a dog, sound 302 follows at the end.
            Actions expected = {Sound(100 + c.kind, 1), Play(t.interactive[0], 109), Play(t.interactive[0], 0)};
            if (dog)
                expected.push_back(Sound(300 + c.kind, 1));
            EXPECT_EQ(t.world().ActionQueue(), expected) << c.kind;
            EXPECT_EQ(t.world().Pick().kind, World::kNoPick);
            EXPECT_EQ(t.m.ui.calls, c.topic ? Calls{"ShowHelpTopic " + std::to_string(c.topic)} : Calls{}) << c.kind;
            // The hint number is looked up by kind, so kind 3 expects "ShowHint 31". Only the
            // first call on the bar is compared.
            EXPECT_EQ(t.m.ui.bar.calls.at(0),
                      "ShowHint " + std::to_string(std::vector<int32_t>{27, 30, 29, 31, 32}[size_t(c.kind)]));
            if (c.kind == 0) {
                ASSERT_EQ(t.player().holdings.found.size(), 1u);
                // The clue is drawn at random, so the test checks a rule instead of a number: a
                // withheld clue must never be handed out.
                EXPECT_EQ(std::count(t.seeding().Withheld().begin(), t.seeding().Withheld().end(),
                                     *t.player().holdings.found.begin()),
                          0);
            }
            if (c.kind == 2) {
                EXPECT_EQ(t.player().budget.snacks, 1);
                if (ownDog) {
                    EXPECT_EQ(ownDog->followTarget, &t.player());
                }
            }
            if (c.kind == 3) {
                EXPECT_EQ(t.m.chase->calls, Calls{"Start " + std::to_string(t.world().ChaseState().start.x) + "," +
                                                  std::to_string(t.world().ChaseState().start.y)});
            }
        }
    }
}

TEST(ObjectPick, ASnackTooManyPlaysVoiceTenWithoutAHint)
{
    Arrivals t;
    // With a limit of zero, the first snack is already one too many. Sound 110 then takes the
    // place of the usual 102, and the help topic is left out.
    t.player().holdings.maxSnacks = 0;
    t.Seed(0, SeededSpot::kindSnack);
    t.Arrive(t.interactive[0]);
    EXPECT_EQ(t.world().ActionQueue().at(0), Sound(110, 1));
    EXPECT_TRUE(t.m.ui.calls.empty());
}

TEST(ObjectPick, CluesFallBackToTheSeededOne)
{
    // Every clue that can be drawn is known already.
    Arrivals known;
    // Each of the clues 0 to 17 is now either withheld or already found, which leaves the draw
    // empty. The arrival must then hand out clue 17, the one seeded below.
    for (int32_t clue = 0; clue < 18; ++clue) {
        if (std::count(known.seeding().Withheld().begin(), known.seeding().Withheld().end(), clue) == 0)
            known.player().holdings.found.insert(clue);
    }
    known.Seed(0, SeededSpot::kindClue, 17);
    known.Arrive(known.interactive[0]);
    EXPECT_EQ(known.player().calls.front(), "AddClue 17");

    // Difficulty 2 records the seeded clue and draws nothing.
    Arrivals hard;
    hard.m.setup.SetDifficulty(GameInstance::difficultyHard);
    hard.Seed(0, SeededSpot::kindClue, 5);
    // The generator state is saved after seeding, so that an unchanged state afterwards proves the
    // arrival itself drew nothing.
    const uint32_t state = hard.m.random.State();
    hard.Arrive(hard.interactive[0]);
    EXPECT_EQ(hard.player().calls.front(), "AddClue 5");
    EXPECT_EQ(hard.m.random.State(), state);
}

TEST(ObjectPick, OnlyTheDecidingMachineDrawsAndPosts)
{
    Arrivals host;
    host.m.MakeNetworkGame(true, 0);
    host.Seed(0, SeededSpot::kindClue, 5);
    host.Arrive(host.interactive[0]);
    ASSERT_EQ(host.m.session.sent.size(), 1u);
    EXPECT_EQ(host.m.session.sent[0].type, GameEvent::typeObjectPick);
    // The posted event carries the drawn clue in b, and the host's own player must record that
    // same clue, or the machines would disagree.
    const int32_t drawn = host.m.session.sent[0].b;
    EXPECT_EQ(host.player().calls.front(), "AddClue " + std::to_string(drawn));

    // A client uses the clue it was sent instead of drawing one. 7 lies within 0 to 17 and is
    // recorded; 30 does not, so the client falls back to the seeded clue 5. Its generator stays
    // untouched in both cases.
    for (const int32_t received : {7, 30}) {
        Arrivals client;
        client.BeClient(1);
        client.Seed(0, SeededSpot::kindClue, 5);
        client.world().SetPickClue(received);
        const uint32_t state = client.m.random.State();
        client.Arrive(client.interactive[0]);
        EXPECT_TRUE(client.m.session.sent.empty());
        EXPECT_EQ(client.player().calls.front(), received == 7 ? "AddClue 7" : "AddClue 5") << "30 is no clue";
        EXPECT_EQ(client.m.random.State(), state);
    }
}

TEST(ObjectPick, AnUnseededObjectOnlyClearsThePick)
{
    Arrivals t;
    t.seeding().TakeSpot(0, t.area(), 0);
    t.world().AIPickCheck(t.interactive[0]);
    // The pick is set by hand because the spot has just been emptied. This makes sure the arrival
    // handler really meets a pending pick with no seed behind it.
    t.world().SetPick({World::kPickInteractive, 0, t.interactive[0]});
    LogCapture log;
    t.world().HandleWalkDoneEvent();
    EXPECT_EQ(log.Text(), "Got interactive object pick that wasn't seeded\n");
    EXPECT_TRUE(t.world().ActionQueue().empty());
    EXPECT_EQ(t.player().budget.movePoints, 3);
    EXPECT_EQ(t.world().Pick().kind, World::kNoPick);
    // A second arrival finds nothing pending.
    t.world().HandleWalkDoneEvent();
    EXPECT_TRUE(t.world().ActionQueue().empty());
}

TEST(ObjectPick, AComputersVillainSpawnIsDecidedAtOnce)
{
    Arrivals t;
    t.world().Engine()->SetPlayer(1);
    // The computer player has to stand in the same area as the picked object, and the spot is then
    // seeded there directly.
    t.seeding().MovePlayer(1, t.area());
    t.seeding().SetSpot(t.area(), 1, 0, SeededSpot::kindVillainSpawn, 18);
    t.Arrive(t.interactive[0]);
    // For a computer the spawn ends as a chase already over: EndChase is called on the player,
    // while the chase object receives no Start.
    EXPECT_EQ(t.player(1).calls, (Calls{"EndChase", "SetGoalState 0"}));
    EXPECT_TRUE(t.m.chase->calls.empty());
    EXPECT_TRUE(t.m.ui.calls.empty()) << "no hints for a computer";
}

TEST(TrapComponentPick, TakenOrRefused)
{
    Arrivals t;
    t.player().holdings.completeTrap = true;
    t.Arrive(t.components[1]);
    const Actions& queue = t.world().ActionQueue();
    ASSERT_EQ(queue.size(), 4u);
    // The first sound is one of three samples, 262 to 264, so it is checked as a range and the
    // other three actions are compared exactly.
    EXPECT_GE(queue[0].sound, 262);
    EXPECT_LE(queue[0].sound, 264);
    EXPECT_EQ(queue[0].type, QueuedAction::typeSound);
    EXPECT_EQ((Actions{queue[1], queue[2], queue[3]}),
              (Actions{Play(t.components[1], 109), Hide(t.components[1]), Sound(108, 1)}));
    EXPECT_EQ(t.seeding().ComponentVisible(t.area())[1], 0);
    EXPECT_EQ(t.player().budget.movePoints, 2);
    EXPECT_EQ(t.m.ui.calls, Calls{"ShowHelpTopic 4725"});
    EXPECT_EQ(t.player().calls.back(), "SetGoalState 0");

    Arrivals full;
    // Three components in hand leave no room for another. The refusal queues only voices, the
    // player's 105 and the dog's 305, keeps the component visible and costs no move point.
    full.player().holdings.components = {1, 2, 3};
    full.OwnDog();
    full.Arrive(full.components[1]);
    EXPECT_EQ(full.world().ActionQueue(), (Actions{Sound(105, 0), Sound(305, 1)}));
    EXPECT_EQ(full.seeding().ComponentVisible(full.area())[1], 1);
    EXPECT_EQ(full.player().budget.movePoints, 3);

    // A component already taken on another machine's word is not taken twice.
    Arrivals gone;
    // The order matters: the pick is made while the component is still there, and it disappears
    // before the arrival, as if it were taken during the walk.
    gone.world().AIPickCheck(gone.components[1]);
    gone.seeding().HideComponent(gone.area(), 1);
    gone.world().HandleWalkDoneEvent();
    EXPECT_TRUE(gone.world().ActionQueue().empty());
    EXPECT_EQ(gone.world().Pick().kind, World::kNoPick);
}

TEST(RedHerringPick, ChargesPostsAndQueues)
{
    Arrivals t;
    t.m.MakeNetworkGame(true, 0);
    t.Arrive(t.herrings[1]);
    const Actions& queue = t.world().ActionQueue();
    ASSERT_EQ(queue.size(), 4u);
    // Only the type of the first action is checked, since its sample is not fixed here. The posted
    // event carries 1 in a, the index of the herring picked.
    EXPECT_EQ(queue[0].type, QueuedAction::typeSound);
    EXPECT_EQ((Actions{queue[1], queue[2], queue[3]}),
              (Actions{Play(t.herrings[1], 109), Sound(109, 1), Play(t.herrings[1], 0)}));
    EXPECT_EQ(t.player().budget.movePoints, 2);
    ASSERT_EQ(t.m.session.sent.size(), 1u);
    EXPECT_EQ(t.m.session.sent[0].type, GameEvent::typeRedHerringPick);
    EXPECT_EQ(t.m.session.sent[0].a, 1);
}

TEST(AreaSignPick, PaysThenLeads)
{
    Arrivals t;
    t.m.MakeNetworkGame(true, 0);
    t.Arrive(t.signs[0]);
    EXPECT_EQ(t.world().Turn().pendingArea, 1);
    EXPECT_EQ(t.world().Turn().nextArea, 1);
    EXPECT_EQ(t.world().ActionQueue(), Actions{Play(t.signs[0], 109)});
    // Following a sign costs three points, which empties the starting budget of 3 and moves the
    // engine to the budget-spent state.
    EXPECT_EQ(t.player().budget.movePoints, 0);
    EXPECT_EQ(t.world().Engine()->State(), TurnEngine::stateBudgetSpent);
    ASSERT_EQ(t.m.session.sent.size(), 1u);
    EXPECT_EQ(t.m.session.sent[0].type, GameEvent::typeAreaSignPick);
    EXPECT_EQ((std::vector<int32_t>{t.m.session.sent[0].a, t.m.session.sent[0].b}), (std::vector<int32_t>{1, 1}));

    // Too little to pay: the deciding machine stops; another pays regardless.
    Arrivals poor;
    // Two points are one short of the price. On the deciding machine the arrival then queues
    // nothing and sets no pending area.
    poor.player().budget.movePoints = 2;
    poor.Arrive(poor.signs[1]);
    EXPECT_TRUE(poor.world().ActionQueue().empty());
    EXPECT_EQ(poor.world().Turn().pendingArea, kNoArea);
    Arrivals client;
    client.BeClient(1);
    client.player().budget.movePoints = 2;
    // The forced flag stands for the deciding machine's word that the budget is spent. The arrival
    // must use it up, so it reads false afterwards, and the client posts nothing itself.
    client.world().SetForceBudgetSpent(true);
    client.Arrive(client.signs[1]);
    EXPECT_EQ(client.world().Turn().pendingArea, 3);
    EXPECT_EQ(client.world().Engine()->State(), TurnEngine::stateBudgetSpent);
    EXPECT_FALSE(client.world().Turn().sent.forceBudgetSpent);
    EXPECT_TRUE(client.m.session.sent.empty());
}

TEST(AreaSignPick, ASignLeadingNowhereCostsNothing)
{
    Arrivals t;
    // The sign object can still be picked, but its destination is gone. The arrival has to notice
    // this before charging, so all three points remain.
    t.world().ClearAreaSigns();
    EXPECT_EQ(t.Arrive(t.signs[0]), "ERROR: picked area sign leads to no area\n");
    EXPECT_EQ(t.player().budget.movePoints, 3);
    EXPECT_TRUE(t.world().ActionQueue().empty());
}

TEST(AnimatedObjectPick, PlaysWithoutACharge)
{
    Arrivals t;
    t.Arrive(t.animated);
    EXPECT_EQ(t.world().ActionQueue(), (Actions{Play(t.animated, 109), Play(t.animated, 0)}));
    EXPECT_EQ(t.player().budget.movePoints, 3);
}

TEST(SuspectPick, TheSuspectTurnsToThePlayer)
{
    Arrivals t;
    t.Arrive(t.suspect);
    EXPECT_TRUE(t.world().Turn().suspectReached);
    EXPECT_EQ(t.world().Pick().kind, World::kPickSuspect) << "for the turn phases";
    // Facings run from 1 to 8, and this gives the opposite one. A player facing 1 yields (1 + 3) %
    // 8 + 1 = 5, so the suspect plays animation 69; facing 8 yields 4.
    const int32_t facing = (t.player().GetFacing() + 3) % 8 + 1;
    EXPECT_EQ(t.world().ActionQueue(), (Actions{Sound(203, 1), Play(t.suspect, 64 + facing)}));
    EXPECT_EQ(t.m.sound.transientStops, std::vector<RufkinObject*>{t.suspect});
    EXPECT_EQ(t.suspect->calls, Calls{"StopIdleTalk"});
    EXPECT_EQ(t.player().calls, Calls{"StopTurnClock"});
    // Once reached, a second arrival does nothing.
    t.world().SetPickKind(World::kPickSuspect);
    t.world().HandleWalkDoneEvent();
    EXPECT_EQ(t.world().ActionQueue().size(), 2u);

    // A human's remote pick on another player's machine pays at once.
    Arrivals client;
    client.BeClient(1);
    client.world().AIPickCheck(client.suspect);
    // Called directly instead of through the walk-done event. One point is charged and the pick is
    // cleared, while suspectReached stays false.
    client.world().HandleSuspectPick(true);
    EXPECT_FALSE(client.world().Turn().suspectReached);
    EXPECT_EQ(client.player().budget.movePoints, 2);
    EXPECT_EQ(client.player().calls.back(), "SetGoalState 0");
    EXPECT_EQ(client.world().Pick().kind, World::kNoPick);
}

class ManholePick : public Arrivals {
public:
    std::string Pick()
    {
        // A manhole trip spends points, changes the engine state and fills the queue. Resetting
        // all three lets one world make trip after trip from the same start.
        player().budget.movePoints = 3;
        world().Engine()->SetState(TurnEngine::stateWaiting);
        world().ClearActions();
        return Arrive(manhole);
    }
};

TEST(ManholePicks, LeadToEachOtherAreaAndNeverHere)
{
    ManholePick t;
    std::set<int32_t> reached;
    // The destination is random, so the test repeats the trip. If eight areas are equally likely,
    // the chance that 200 trips miss one of them is about 2 in 100 billion.
    for (int32_t i = 0; i < 200; ++i) {
        const std::string log = t.Pick();
        reached.insert(t.world().Turn().nextArea);
        EXPECT_EQ(t.world().Turn().pendingArea, t.world().Turn().nextArea);
        EXPECT_EQ(log, std::string("HandleManholePick called from HandleWalkDoneEvent\n") +
                           "Local manhole area to go to set to " + World::AreaName(t.world().Turn().nextArea) + "\n");
    }
    EXPECT_EQ(reached.size(), 8u);
    EXPECT_EQ(reached.count(t.area()), 0u);
    EXPECT_TRUE(t.world().IsMoveLocked());
    EXPECT_TRUE(t.player().walk.cameByManhole);
    // Pick clears the queue first, so this is the last trip alone. The manhole is hidden while the
    // player's animation 30 plays and is shown again once the player is hidden.
    EXPECT_EQ(t.world().ActionQueue(),
              (Actions{Sound(111, 0), Hide(t.manhole), Play(&t.player(), 30), Hide(&t.player()), Show(t.manhole)}));
}

TEST(ManholePicks, TheDogGoesDownWithItsOwner)
{
    ManholePick t;
    FakeWorldDog* dog = t.OwnDog();
    t.Pick();
    // The dog's voice and descent come between the player's animation and the return of the
    // manhole. The player is hidden twice in this sequence, and the comparison is exact, so both
    // entries count.
    EXPECT_EQ(t.world().ActionQueue(),
              (Actions{Sound(111, 0), Hide(t.manhole), Play(&t.player(), 30), Sound(311, 1), Hide(&t.player()),
                       Play(dog, 40), Hide(dog), Hide(&t.player()), Show(t.manhole)}));
}

TEST(ManholePicks, RefusedOrMisdirected)
{
    // A computer that cannot pay gives the trip up, and with it the rest of
    // its turn: its brain would only ask for the trip again. A human chooses
    // again.
    for (const int32_t seat : {1, 0}) {
        ManholePick poor;
        poor.world().Engine()->SetState(TurnEngine::stateWaiting);
        poor.world().Engine()->SetPlayer(seat);
        // One point does not pay for the trip. The pick is made step by step here because Pick
        // would raise the budget to 3 again.
        poor.player(seat).budget.movePoints = 1;
        poor.world().AIPickCheck(poor.manhole);
        poor.world().HandleWalkDoneEvent();
        EXPECT_EQ(poor.world().Pick().kind, World::kNoPick);
        EXPECT_EQ(poor.player(seat).calls, seat == 1 ? Calls{"SetGoalState 0"} : Calls{});
        EXPECT_EQ(poor.world().Turn().nextArea, kNoArea);
        EXPECT_EQ(poor.world().Engine()->State(), seat == 1 ? TurnEngine::stateBudgetSpent : TurnEngine::stateWaiting);
    }

    ManholePick wrong;
    wrong.world().AIPickCheck(wrong.signs[0]);
    // Now the pending kind says manhole while the pending object is a sign. The handler must spot
    // the mismatch, log it and drop the pick.
    wrong.world().SetPickKind(World::kPickManhole);
    LogCapture log;
    wrong.world().HandleManholePick();
    EXPECT_EQ(log.Text(), "ERROR: m_pPickedObject != m_pManhole in HandleManholePick\n");
    EXPECT_EQ(wrong.world().Pick().kind, World::kNoPick);

    // Another machine takes the deciding machine's area, checked.
    ManholePick client;
    client.BeClient(1);
    client.world().SetManholeArea(6);
    EXPECT_NE(client.Pick().find("Area to go to, set from network, for manhole is RollerCoaster\n"), std::string::npos);
    EXPECT_EQ(client.world().Turn().nextArea, 6);
    // The player's own area is no valid destination, so a received value equal to it has to be
    // refused.
    client.world().SetManholeArea(client.area());
    // Wipes the 6 left by the trip before. Otherwise the last check could not tell a refused area
    // from an old one.
    client.world().SetNextArea(kNoArea);
    EXPECT_NE(client.Pick().find("NET ERROR: manhole area"), std::string::npos);
    EXPECT_EQ(client.world().Turn().nextArea, kNoArea);
}

TEST(ManholeArrival, ThePlayerAndItsDogComeUp)
{
    Arrivals t;
    FakeWorldDog* dog = t.OwnDog();
    // A blocked exit does not stop the arrival; the player is placed there all the same and only a
    // log line tells of it.
    t.player().walk.exit.blocked = true;
    t.world().SetPickKind(World::kPickManhole);
    LogCapture log;
    t.world().RunManholeArrival();
    EXPECT_EQ(log.Text(), "Placing player next to manhole even though he's blocked\n");
    RufkinObject* player = &t.player();
    // The manhole is hidden for each climb and shown between the two, so the player comes up
    // completely before the dog starts. Each figure ends on the animation numbered like its
    // facing, 8 for the player and 4 for the dog.
    EXPECT_EQ(t.world().ActionQueue(),
              (Actions{Hide(t.manhole), Show(player), Play(player, 31), Show(t.manhole), Play(t.manhole, 154),
                       Play(player, 8), Sound(112, 0), Hide(t.manhole), Show(dog), Play(dog, 41), Show(t.manhole),
                       Play(t.manhole, 0), Play(dog, 4), Sound(312, 1)}));
    EXPECT_EQ(player->GetX(), 120);
    EXPECT_EQ(player->GetY(), 220);
    // Position and facing are set at once, but showing the player is a queued action. Until the
    // queue runs, the player stays invisible, and so does the dog.
    EXPECT_FALSE(player->IsVisible());
    EXPECT_EQ(t.player().GetFacing(), 8);
    EXPECT_EQ(t.player().GetMotionState(), Base_AI::motionIdle);
    EXPECT_EQ(dog->GetX(), 150);
    EXPECT_FALSE(dog->IsVisible());
    EXPECT_EQ(dog->GetFacing(), 4);
    EXPECT_EQ(t.world().Pick().kind, World::kNoPick);
    EXPECT_EQ(t.player().calls.back(), "SetGoalState 0");
}

TEST(ManholeArrival, AComputerWithoutTheDogResetsItsBrain)
{
    Arrivals t;
    t.world().Engine()->SetPlayer(1);
    // With slot 1 the player ends on facing 6, and its last animation is 6 to match.
    t.player(1).slot = 1;
    t.world().RunManholeArrival();
    RufkinObject* player = &t.player(1);
    // With no dog to follow, the manhole is shown once and goes straight to animation 0, without
    // the 154 played while a dog is still to come.
    EXPECT_EQ(t.world().ActionQueue(), (Actions{Hide(t.manhole), Show(player), Play(player, 31), Show(t.manhole),
                                                Play(t.manhole, 0), Play(player, 6), Sound(112, 0)}));
    // The brain is reset after the goal state is cleared, and the expected call list fixes that
    // order.
    EXPECT_EQ(t.player(1).calls, (Calls{"SetGoalState 0", "ResetBrain"}));
    EXPECT_EQ(t.player(1).GetFacing(), 6);
}

// Leaves TestBody undefined, unlike Arrivals, so the world is used through TEST_F, which supplies
// the body.
class ManholelessArrival : public ManholelessPickArea {};

// The area has no manhole: nothing is queued on it and the player keeps the
// place that the area's set-up gave it.
TEST_F(ManholelessArrival, KeepsThePlayerWhereTheSetUpPutIt)
{
    // Stops the test at once if the area does have a manhole, since the expected queue below holds
    // no manhole actions and no climbing animations.
    ASSERT_EQ(manhole, nullptr);
    world().SetDogOwner(0);
    auto* dog = static_cast<FakeWorldDog*>(world().Dog());
    world().RunManholeArrival();
    RufkinObject* self = &player();
    EXPECT_EQ(world().ActionQueue(),
              (Actions{Show(self), Play(self, 8), Sound(112, 0), Show(dog), Play(dog, 4), Sound(312, 1)}));
    EXPECT_EQ(self->GetX(), 16);
    EXPECT_EQ(self->GetY(), 16);
    EXPECT_FALSE(self->IsVisible());
    EXPECT_EQ(player().calls, Calls{"SetGoalState 0"});
}

TEST(WalkDone, ObjectPickGoalStaysAfterAGetAwayOrDuringAChase)
{
    // Each pass isolates one reason to keep the goal: first a goal of kGoalGotAway without a
    // chase, then goal 5 with a chase running. Other arrivals here end by setting the goal state
    // to 0, which would lose either value.
    for (const bool chase : {false, true}) {
        Arrivals t;
        t.world().SetChaseRunning(chase);
        t.player().turn.goalState = chase ? 5 : WorldPlayer::kGoalGotAway;
        t.Seed(0, SeededSpot::kindNeutralEvent);
        t.Arrive(t.interactive[0]);
        EXPECT_EQ(t.player().turn.goalState, chase ? 5 : WorldPlayer::kGoalGotAway);
    }
}

}  // namespace
