/*
 * Drives a World through the public calls that a game makes and checks the results in fakes:
 * TestMachine supplies the session, setup, sound, app, UI, chase and overlay that the world talks
 * to, and LogCapture keeps what it logs. The tests go from construction and NewGame, through
 * clearing and resetting, to the frame update and its camera, and end with level lists, wheel
 * results and destruction. Tests that need a running game set the seats first and then start the
 * engine. The WorldUpdate fixture does this for the frame tests and adds a clock that the test
 * moves by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>

#include "Rules/ExploreTurnEngine.h"
#include "Rules/MultiStandardTurnEngine.h"
#include "Rules/MultiTimedTurnEngine.h"
#include "Rules/StandardTurnEngine.h"
#include "Rules/TimedTurnsEngine.h"
#include "Rules/World.h"
#include "Support/FakeClock.h"
#include "Support/FakeWorldCharacters.h"
#include "Support/FakeWorldPlayer.h"
#include "Support/LogCapture.h"
#include "Support/TestMachine.h"
#include "World/FloorObject.h"
#include "World/RedHerring.h"
#include "World/TrapComponent.h"

namespace {

constexpr int32_t kHuman = GameInstance::kindHuman;
constexpr int32_t kComputer = GameInstance::kindSmartComputer;
constexpr int32_t kNone = GameInstance::kindNone;

TEST(World, ConstructionLogsTheSynchSwitchAndLinksTheSession)
{
    // Must come before the machine, because the line under test is logged while the world is being
    // built.
    LogCapture log;
    TestMachine m;
    EXPECT_EQ(log.Text(), "Synching multiplayer games is set to 1\n");
    EXPECT_EQ(m.session.queue, &m.world->EventQueue());
    EXPECT_EQ(m.session.synchStream, &m.world->SynchStream());
    EXPECT_EQ(m.world->CurrentPlayerIndex(), kNoPlayer);
    EXPECT_EQ(m.world->CurrentPlayer(), nullptr);
    EXPECT_EQ(m.world->Suspect(6), nullptr);
    EXPECT_EQ(World::AreaName(0), std::string("FunHouse"));
    EXPECT_EQ(World::AreaName(8), std::string("MiniWorld"));
    EXPECT_EQ(World::AreaName(9), nullptr);
    EXPECT_EQ(World::AreaName(-1), nullptr);
}

struct VariantCase {
    int32_t variant;
    // Null means that the variant gets no engine; the test then expects the error line instead.
    const std::type_info* engine;
};

TEST(World, NewGameMakesTheVariantsEngine)
{
    const VariantCase cases[] = {
        {GameInstance::variantStandard, &typeid(StandardTurnEngine)},
        {GameInstance::variantExplore, &typeid(ExploreTurnEngine)},
        {GameInstance::variantTimedTurns, &typeid(TimedTurnsEngine)},
        {GameInstance::variantMultiStandard, &typeid(MultiStandardTurnEngine)},
        {GameInstance::variantMultiTimed, &typeid(MultiTimedTurnEngine)},
        {GameInstance::variantNone, nullptr},
        {-1, nullptr},
    };
    // Each variant gets a fresh machine, so an engine left by the case before cannot satisfy the
    // check.
    for (const VariantCase& c : cases) {
        TestMachine m;
        m.setup.SetGameMode(GameInstance::modeSinglePlayer);
        m.setup.SetVariant(c.variant);
        m.setup.SetPlayerKind(1, kHuman);
        LogCapture log;
        m.world->NewGame();
        if (c.engine) {
            ASSERT_NE(m.world->Engine(), nullptr) << c.variant;
            // typeid on the dereferenced engine gives its dynamic type and compares it exactly, so
            // an engine derived from the expected one would fail too.
            EXPECT_EQ(typeid(*m.world->Engine()), *c.engine) << c.variant;
            // Seat 1 is the one seat given a kind, so the first turn has to pass over the empty
            // seat 0.
            EXPECT_EQ(m.world->CurrentPlayerIndex(), 1) << c.variant;
        } else {
            EXPECT_EQ(m.world->Engine(), nullptr) << c.variant;
            EXPECT_EQ(m.world->CurrentPlayerIndex(), kNoPlayer);
            EXPECT_NE(log.Text().find("ERROR: World: no turn engine for variant " + std::to_string(c.variant)),
                      std::string::npos);
        }
    }
}

TEST(World, NewGameCreatesPlayersAndSuspectsAndSetsThemAside)
{
    // The kind of the first player decides whether its start area counts as explored at once: for
    // a computer it does and is logged, for a human the set stays empty. Seat 3 is a computer in
    // both rounds but does not begin, and its set stays empty as well.
    for (const int32_t firstKind : {kHuman, kComputer}) {
        TestMachine m;
        m.setup.SetGameMode(GameInstance::modeNetwork);
        m.session.host = true;
        m.setup.SetVariant(GameInstance::variantMultiStandard);
        m.setup.SetPlayerKind(1, firstKind);
        m.setup.SetPlayerKind(3, kComputer);
        LogCapture log;
        m.world->NewGame();

        const bool computerFirst = firstKind == kComputer;
        const int32_t startArea = m.world->Seeding().GetPlayerArea(1);
        const std::string text = log.Text();
        const std::string expected =
            std::string("\nSeeding Completed.\n\nStarting Turn Engine.\n\nCreating Players.\n") +
            (computerFirst ? std::string("*** Setting explored area to ") + World::AreaName(startArea) + "\n" : "") +
            "Creating Suspects.\n";
        // The comparison runs from the seeding line to the end of the log, so an extra line after
        // the suspects fails as much as a missing one. The random start area is read back from the
        // seeding rather than assumed.
        EXPECT_EQ(text.substr(text.find("\nSeeding Completed.")), expected);
        for (int32_t seat = 0; seat < 4; ++seat)
            EXPECT_EQ(m.world->FakePlayer(seat) != nullptr, seat == 1 || seat == 3) << seat;
        EXPECT_EQ(m.world->FakePlayer(1)->brainKind, firstKind);
        // The characters exist by now but are not in the world's object list, which is what
        // setting them aside means here.
        EXPECT_EQ(m.world->GetObjectCount(), 0);
        EXPECT_EQ(m.world->FakePlayer(1)->turn.explored,
                  computerFirst ? std::set<int32_t>{startArea} : std::set<int32_t>{});
        EXPECT_TRUE(m.world->FakePlayer(3)->turn.explored.empty());
        EXPECT_NE(m.world->FakeSuspect(5), nullptr);
        EXPECT_NE(m.world->Seeding().GetPlayerArea(3), kNoArea);
        EXPECT_EQ(m.world->Turn().nextArea, startArea);
        EXPECT_EQ(m.setup.GetState(), GameInstance::stateGame);
        EXPECT_FALSE(m.settings.helpHints);
        EXPECT_EQ(m.sound.stops, 1);
        // The menus' group 0 goes first; then players load into group 0,
        // suspects into group 2.
        const std::string group2 = "SetResourceGroup 2";
        // Two calls for group 0 match the two seats in play, and six for group 2 follow them.
        EXPECT_EQ(m.app.calls,
                  (std::vector<std::string>{"UnloadResourceGroup 0", "SetResourceGroup 0", "SetResourceGroup 0", group2,
                                            group2, group2, group2, group2, group2}));
    }
}

TEST(World, SeedGameWithoutPlayersHasNoStartArea)
{
    TestMachine m;
    EXPECT_EQ(m.world->SeedGame(), kNoArea);
}

// Every character is taken out by identity, whatever its own records say,
// so none is deleted twice (the sanitizer watches).
TEST(World, ClearDeletesEveryObjectOnce)
{
    TestMachine m;
    m.SetSeats(kHuman, kComputer, kHuman);
    m.world->CreateSuspect(2);
    m.world->Dog();
    auto* villain = new FakeWorldVillain;
    // One object is passed for both parameters, so the world holds the same villain twice and
    // still has to delete it once.
    m.world->AddVillain(villain, villain);
    auto* sign = new RufkinObject;
    // AddObject puts the sign in the object list that Clear deletes from. The calls after it store
    // further pointers to the same sign, and Clear has to drop those without another delete.
    m.world->AddObject(sign);
    m.world->AddAreaSign(4, sign);
    m.world->AddPickable(sign);
    m.world->SetManhole(sign);
    m.world->SetNoPathObject(sign);
    m.world->AddGoToPoint(1, 2, 0);
    // Seat 1 is out of the area; seat 2 believes it is elsewhere in the list.
    m.world->RemoveObject(m.world->FakePlayer(1)->GetIndex());
    // With a false index of 0, a removal that trusted the character's own record would take out
    // some other object and leave this one in the list.
    m.world->FakePlayer(2)->SetIndex(0);

    m.world->Clear();
    EXPECT_EQ(m.world->GetObjectCount(), 0);
    EXPECT_EQ(m.world->CurrentPlayer(), nullptr);
    EXPECT_EQ(m.world->Villain(), nullptr);
    EXPECT_FALSE(m.world->HasAreaSign(sign));
    EXPECT_EQ(m.world->AreaSignFor(4), nullptr);
    EXPECT_EQ(m.world->AreaLists().manhole, nullptr);
    EXPECT_EQ(m.world->NoPath().object, nullptr);
    EXPECT_TRUE(m.world->GoToPoints().empty());
    EXPECT_EQ(m.world->Engine(), nullptr);
    EXPECT_EQ(m.world->Chase(), nullptr);
}

TEST(World, ResetForLoadKeepsThePlayfieldLinkAndRenewsTheRest)
{
    TestMachine m;
    m.SetSeats(kHuman, kHuman);
    m.StartEngine(GameInstance::variantStandard);
    m.world->Draw();
    // Changed after the first draw, so the later checks pass only if the draw after the reset
    // reads the playfield again. The size here is 320 x 240.
    m.ui.viewRect = {10, 20, 330, 260};
    m.world->SetPickClue(3);
    m.world->EventQueue().Append({GameEvent::typePlayerTime, 1}, EventOrigin::Local());
    // Cut on purpose: the queue pointer checked below can then come only from the reset linking
    // the session again.
    m.session.queue = nullptr;

    m.world->ResetForLoad();
    EXPECT_EQ(m.world->Turn().sent.pickClue, kNoClue);
    EXPECT_TRUE(m.world->EventQueue().IsEmpty());
    EXPECT_EQ(m.session.queue, &m.world->EventQueue());
    ASSERT_NE(m.world->Chase(), nullptr);
    ASSERT_NE(m.world->Overlay(), nullptr);
    m.world->Draw();
    EXPECT_EQ(m.world->ViewRect(), (PlatRect{10, 20, 330, 260}));
    EXPECT_EQ(m.overlay->rect, (PlatRect{10, 20, 330, 260}));
}

// The camera sizes the visible part of the area by the playfield: a game's
// first update reads it, before any draw has, and a machine that never draws
// sees as far as one that does.
TEST(World, TheFirstCameraSeesTheWholePlayfield)
{
    TestMachine m;
    m.setup.SetGameMode(GameInstance::modeSinglePlayer);
    m.SetSeats(kHuman, kComputer);
    m.StartEngine(GameInstance::variantStandard);
    m.world->FakePlayer(0)->SetPosition(160, 80, 0);
    m.world->Update();
    const PlatRect& visible = m.world->VisibleRect();
    EXPECT_EQ(visible.Width(), m.ui.viewRect.Width());
    EXPECT_EQ(visible.Height(), m.ui.viewRect.Height());
    // Guards the two comparisons above, which an empty playfield and an empty visible part would
    // also meet.
    EXPECT_GT(visible.Width(), 0);
}

// A single-player game with a human at seat 0 and a computer at seat 1,
// seat 0 to play at (160, 80), and a 640 x 424 playfield read.
class WorldUpdate : public ::testing::Test {
protected:
    // The order matters: seats before the engine, the engine before the player's position, and the
    // draw last. Clearing the recorded app calls afterwards lets the tests compare the whole list
    // with what their own updates caused.
    WorldUpdate()
    {
        m.setup.SetGameMode(GameInstance::modeSinglePlayer);
        m.SetSeats(kHuman, kComputer);
        m.StartEngine(GameInstance::variantStandard);
        m.world->FakePlayer(0)->SetPosition(160, 80, 0);
        m.world->Draw();
        m.app.calls.clear();
    }

    // Declared before the machine, so the clock already stands at 1000 while the world is built
    // and outlives it.
    FakeClock clock{1000};
    TestMachine m;
};

TEST_F(WorldUpdate, FrameTimeStartsAtFiveAndSurvivesTheWrap)
{
    EXPECT_TRUE(m.world->Update());
    // No earlier frame exists to measure from, so the first update reports a fixed 5 ms.
    EXPECT_EQ(m.world->FrameMs(), 5);
    clock.Advance(16);
    m.world->Update();
    EXPECT_EQ(m.world->FrameMs(), 16);
    // In 32 bits this takes the clock from 1016 round to 1000, which is 16 behind the last frame.
    // The update that follows must take 1000 as its new base, so that 40 ms later the difference
    // is 40 again.
    clock.Advance(0xFFFFFFF0u);
    m.world->Update();
    clock.Advance(40);
    m.world->Update();
    EXPECT_EQ(m.world->FrameMs(), 40);
}

TEST_F(WorldUpdate, AMoviePlayingStopsTheFrame)
{
    m.app.moviePlaying = true;
    EXPECT_TRUE(m.world->Update());
    // Update still returns true while the movie plays, but neither the world's steps nor the app
    // see a call.
    EXPECT_TRUE(m.world->calls.empty());
    EXPECT_TRUE(m.app.calls.empty());
}

TEST_F(WorldUpdate, CursorForAHumanOrOnTheTurnOwnersMachine)
{
    m.world->Update();
    m.world->Engine()->SetPlayer(1);
    m.world->Update();
    m.ui.dialogCurrent = true;
    m.world->Update();
    m.ui.dialogCurrent = false;
    m.world->SetChaseRunning(true);
    m.world->Update();
    // Four updates leave two calls: the human at seat 0 shows the cursor and the computer at seat
    // 1 hides it. With a dialog current or a chase running, the update leaves the cursor alone.
    EXPECT_EQ(m.app.calls, (std::vector<std::string>{"ShowCursor 1", "ShowCursor 0"}));

    m.world->SetChaseRunning(false);
    m.app.calls.clear();
    m.MakeNetworkGame(false, 1);
    // The engine is still on seat 1, whose turn hid the cursor above. Now that turn shows it and
    // the turn of seat 0 hides it, because in a network game the machine's own seat decides. Both
    // updates also poll the session.
    m.world->Update();
    m.world->Engine()->SetPlayer(0);
    m.world->Update();
    EXPECT_EQ(m.app.calls, (std::vector<std::string>{"ShowCursor 1", "ShowCursor 0"}));
    EXPECT_EQ(m.session.polls, 2);
}

TEST_F(WorldUpdate, CameraOnTheFixedPoint)
{
    m.world->SetCameraFollowsPlayer(false);
    m.world->SetCameraFixedPoint(100, -50);
    m.world->Update();
    // Outside a chase the fixed point is the top left corner as it stands: 100 + 640 = 740 and -50
    // + 424 = 374.
    EXPECT_EQ(m.world->VisibleRect(), (PlatRect{100, -50, 740, 374}));
}

TEST_F(WorldUpdate, CameraFollowsThePlayerRaisedByItsHeight)
{
    m.ui.viewRect = {0, 0, 800, 600};
    m.world->ResetForLoad();
    m.SetSeats(kHuman, kComputer);
    m.StartEngine(GameInstance::variantStandard);
    m.world->FakePlayer(0)->SetPosition(160, 80, 0);
    m.world->FakePlayer(0)->heightOffset = 10;
    m.world->Draw();
    // Emptied after the draw, because drawing gives the overlay the playfield's rectangle.
    m.overlay->rect = {};
    m.world->Update();
    // An overlay without a size counts as 640 x 424; the visible part keeps
    // the playfield's size.
    EXPECT_EQ(m.world->VisibleRect(), (PlatRect{-240, -102, 560, 498}));
}

TEST_F(WorldUpdate, BadPathCentreFollowsAnUnreachableObjectForThreeHundredFrames)
{
    ASSERT_TRUE(m.options.Parse("-badpathcenter"));
    auto* unreachable = new RufkinObject;
    m.world->AddObject(unreachable);
    unreachable->SetPosition(0, 0, 0);
    m.world->SetNoPathObject(unreachable);
    // The object at the origin projects to 0, so the left edge is 0 - 320 = -320, while the player
    // would give 80 - 320 = -240. The two values tell which one the camera follows in each frame.
    for (int32_t frame = 1; frame <= World::kNoPathFrames; ++frame) {
        m.world->Update();
        ASSERT_EQ(m.world->VisibleRect().left, -320) << frame;
    }
    m.world->Update();
    EXPECT_EQ(m.world->VisibleRect().left, -240);

    // Without the switch the player is followed at once.
    m.options = CommandLineOptions();
    // Set anew because the frames of the first object have run out; the missing switch is then
    // what keeps the camera on the player.
    m.world->SetNoPathObject(unreachable);
    m.world->Update();
    EXPECT_EQ(m.world->VisibleRect().left, -240);
}

// During a chase the camera's point is projected and centred, unlike the plain fixed point, which
// is used as a corner. The chase's own centre is used until the player's goal state says caught or
// away; from then on it is the fixed point, and following the player overrides both.
TEST_F(WorldUpdate, ChaseCameraCentresItsPoint)
{
    m.world->SetChaseRunning(true);
    m.world->SetCameraFollowsPlayer(false);
    m.world->SetCameraFixedPoint(100, 40);
    m.chase->centre = {-35, 10};

    m.world->Update();
    // (-45, -12): the halves truncate toward zero.
    EXPECT_EQ(m.world->VisibleRect(), (PlatRect{-365, -224, 275, 200}));
    for (const int32_t goal : {WorldPlayer::kGoalGetCaught, WorldPlayer::kGoalGotAway}) {
        m.world->FakePlayer(0)->turn.goalState = goal;
        m.world->Update();
        // (100, 40) projects to 60 across and 70 down; less 320 and 212 that is (-260, -142).
        EXPECT_EQ(m.world->VisibleRect(), (PlatRect{-260, -142, 380, 282})) << goal;
    }
    // One call for each of the three updates so far, so the chase goes on being updated in the two
    // end states.
    EXPECT_EQ(m.chase->calls, std::vector<std::string>(3, "Update"));

    m.world->SetCameraFollowsPlayer(true);
    m.world->Update();
    EXPECT_EQ(m.world->VisibleRect().left, -240);
}

}  // namespace

namespace {

TEST(World, LevelObjectsEnterTheirLists)
{
    TestMachine m;
    m.world->SetNameAndClasses("Rufkin");
    EXPECT_EQ(std::string(m.world->GetName()), "Rufkin");
    EXPECT_EQ(WorldContainer::FindObjectClass("ClassTypeFloor"), &FloorObject::s_classRecord);
    EXPECT_EQ(WorldContainer::FindObjectClass("ClassTypeAnimatedObject"), &RufkinObject::s_classRecord);
    EXPECT_EQ(WorldContainer::FindObjectClass("ClassTypeNonPickup"), &RedHerring::s_classRecord);
    EXPECT_EQ(WorldContainer::FindObjectClass("ClassTypePickup"), &TrapComponent::s_classRecord);

    // None of these goes through AddObject, so they stay with the test. The vector is declared
    // after the machine and is destroyed before it, which is why the world has to drop its
    // pointers at the end of the test.
    std::vector<std::unique_ptr<RufkinObject>> objects;
    // One more than the limit: the surplus object is left out and the list stays at its maximum.
    for (int32_t i = 0; i < World::kMaxInteractiveObjects + 1; ++i) {
        objects.push_back(std::make_unique<RufkinObject>());
        m.world->AddInteractiveObject(objects.back().get());
    }
    EXPECT_EQ(m.world->AreaLists().interactiveObjects.size(), size_t(World::kMaxInteractiveObjects));
    m.world->AddPickable(objects[0].get());
    m.world->AddPickable(objects[0].get());
    m.world->AddAreaSign(6, objects[1].get());
    EXPECT_TRUE(m.world->HasAreaSign(objects[1].get()));
    EXPECT_FALSE(m.world->HasAreaSign(objects[0].get()));
    EXPECT_EQ(m.world->AreaSignFor(6), objects[1].get());

    m.world->SetChasePointA(1, 2);
    m.world->SetChasePointB(3, 4);
    m.world->AddChaseExit(5, 6, 7);
    m.world->SetChaseSlotObject(objects[2].get(), 16);
    EXPECT_EQ(m.chase->calls, (std::vector<std::string>{"SetChasePointA 1,2", "SetChasePointB 3,4", "AddExit 5 6,7",
                                                        "SetSlotObject 16"}));
    m.world->ClearPendingPick();
    EXPECT_FALSE(m.world->PickPending());
    // The objects are the test's own: the world forgets them first.
    m.world->Clear();
}

TEST(World, TheDecidingMachineSendsItsWheelResult)
{
    TestMachine m;
    m.MakeNetworkGame(true, 0);
    m.SetSeats(kHuman, kHuman);
    m.StartEngine(GameInstance::variantMultiStandard);
    // The segment is random, so the returned value serves as the reference for the stored result
    // and for the event sent.
    const int32_t segment = m.world->SpinFunWheel();
    EXPECT_EQ(m.world->Turn().sent.funWheelResult, segment);
    ASSERT_EQ(m.session.sent.size(), 1u);
    EXPECT_EQ(m.session.sent[0].type, GameEvent::typeFunWheelResult);
    EXPECT_EQ(m.session.sent[0].a, segment);
    EXPECT_TRUE(m.ui.calls.empty()) << "sent, not run here";

    // The client draws too, and keeps what it last received.
    TestMachine c;
    c.MakeNetworkGame(false, 1);
    c.SetSeats(kHuman, kHuman);
    c.StartEngine(GameInstance::variantMultiStandard);
    c.world->SetChaosWheelResult(4);
    // The received 4 wins over the client's own draw. The generator's state below shows that the
    // draw took place, and nothing is sent.
    EXPECT_EQ(c.world->SpinChaosWheel(), 4);
    EXPECT_NE(c.random.State(), 0u);
    EXPECT_TRUE(c.session.sent.empty());
}

TEST(World, TheSessionForgetsAWorldThatIsGone)
{
    TestMachine m;
    // The session outlives the world and points at the queue and the stream inside it, so the
    // world's destructor has to clear both pointers.
    m.world.reset();
    EXPECT_EQ(m.session.queue, nullptr);
    EXPECT_EQ(m.session.synchStream, nullptr);
}

}  // namespace
