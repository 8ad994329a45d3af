/*
 * Drives the chase mini-game through its states with fake characters and a stopwatch set by hand,
 * so that no test waits for real time. A chase goes from intro to show, remember and answer, then
 * to caught or got away, and back to idle. Each Update call acts on the elapsed time set just
 * before it, so the order of At and Update matters. The tests compare the resulting state with the
 * calls the fakes recorded, the positions of the tile objects and the goal state left on the
 * player.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "Base/GameCounts.h"
#include "Rules/ChaseSequence.h"
#include "Rules/TurnEngine.h"
#include "Support/FakeClock.h"
#include "Support/FakeWorldCharacters.h"
#include "Support/FakeWorldPlayer.h"
#include "Support/LogCapture.h"
#include "Support/TestMachine.h"
#include "Sys/NSysRand.h"
#include "World/RufkinObject.h"

namespace {

constexpr int32_t kCentreX = 1000;
constexpr int32_t kCentreY = 2000;

bool Contains(const std::vector<std::string>& calls, const std::string& call)
{
    return std::find(calls.begin(), calls.end(), call) != calls.end();
}

// A human at seat 0 beside a computer at seat 1, in a Standard game, with
// the sixteen light-up tiles of the area as plain objects at (x, 0).
class Chase : public ::testing::Test {
protected:
    Chase()
    {
        // Hints are off by default, so an outcome can finish without waiting for a help topic; the
        // getaway hint test turns them on.
        m.settings.helpHints = false;
        m.SetSeats(GameInstance::kindHuman, GameInstance::kindSmartComputer);
        m.StartEngine(GameInstance::variantStandard);
        m.world->Engine()->SetPlayer(0);
        m.world->AddVillain(villain, villain);
        player = m.world->FakePlayer(0);
        for (int32_t i = 0; i < ChaseSequence::kSlots; ++i) {
            auto* tile = new RufkinObject;
            m.world->AddObject(tile);
            tile->SetPosition(10 * i, 0, 0);
            tiles.push_back(tile);
            // Slots are numbered from 1 when set, but tile codes and the tiles vector count from
            // 0: tiles[5], at x = 50, goes into slot 6 and lights up as code 5.
            chase.SetSlotObject(tile, i + 1);
        }
        // A fixed seed keeps the choice of tiles the same from run to run.
        NSysSeedRand(7);
        m.stopwatch.SetElapsed(0);
    }

    void At(uint32_t ms) { m.stopwatch.SetElapsed(ms); }

    // Runs the chase from its start to the answering state.
    void RunToAnswer()
    {
        chase.Start(kCentreX, kCentreY);
        chase.Update();  // the intro text
        At(3001);
        chase.Update();  // closed: the show
        showFrames = 0;
        // The limit of 100 frames keeps a show that never ends from hanging the test; the
        // assertion after the loop then reports it. Each frame moves the stopwatch on by 1401 ms,
        // so six frames end at 3001 + 6 * 1401 = 11407, still before the 20000 used next.
        for (; chase.GetState() == ChaseSequence::stateShow && showFrames < 100; ++showFrames) {
            At(3001 + 1401 * static_cast<uint32_t>(showFrames + 1));
            chase.Update();
        }
        // A failed ASSERT returns from this helper only, and the calling test carries on.
        ASSERT_EQ(chase.GetState(), ChaseSequence::stateRemember);
        for (int32_t step = 0; step < 4; ++step) {
            At(20000 + 1001 * static_cast<uint32_t>(step));
            chase.Update();
        }
        ASSERT_EQ(chase.GetState(), ChaseSequence::stateAnswer);
        // The time of the last update above, 23003 ms, from which the answering time is counted.
        answerStart = 20000 + 1001 * 3;
    }

    // A click 1 pixel inside the next tile's square.
    void ClickTile(int32_t index)
    {
        // A tile's point is the far corner of its square, just outside it, so a click has to be at
        // least 1 pixel less in both x and y.
        const ChaseSequence::Tile& tile = chase.Tiles()[static_cast<size_t>(index)];
        chase.OnClick(tile.at.x - 1, tile.at.y - 1);
    }

    // Runs an outcome's text to its end.
    void FinishOutcome()
    {
        // The first update runs at the time the outcome was reached, and the second 100 seconds
        // after the answering began, long enough for the text to end. If RunToAnswer was not
        // called, answerStart is still 0 and the second update runs at 100000.
        chase.Update();
        At(answerStart + 100000);
        chase.Update();
    }

    FakeClock clock;
    TestMachine m;
    FakeWorldVillain* villain = new FakeWorldVillain;
    // Has to be declared after the machine: members are built in declaration order, and this
    // initializer already dereferences m.world.
    ChaseSequence chase{*m.world};
    FakeWorldPlayer* player = nullptr;
    std::vector<RufkinObject*> tiles;
    uint32_t answerStart = 0;
    // Frames of the last show: its start and one step per tile.
    int32_t showFrames = 0;
};

TEST_F(Chase, StartPutsPlayerAndVillainOnTheStage)
{
    player->SetPosition(50, 60, 0);
    // Choosing the tiles must leave this shared generator untouched, so its state is compared
    // again at the end.
    const uint32_t shared = m.random.State();
    chase.Start(kCentreX, kCentreY);

    EXPECT_EQ(chase.GetState(), ChaseSequence::stateIntro);
    EXPECT_TRUE(chase.IsShowing());
    EXPECT_EQ(m.world->Engine()->State(), TurnEngine::stateChase);
    EXPECT_TRUE(m.world->IsChaseRunning());
    EXPECT_FALSE(m.world->CameraFollowsPlayer());
    EXPECT_EQ(player->GetX(), kCentreX - 400);
    EXPECT_EQ(player->GetY(), kCentreY - 96);
    EXPECT_EQ(villain->GetX(), kCentreX - 464);
    EXPECT_EQ(player->turn.goalState, 20);
    // Hidden first, so that a phantom still playing ends at the villain's place.
    EXPECT_EQ(villain->calls, (std::vector<std::string>{"Hide", "SetCurrentAction 7", "SetVisible 1"}));
    EXPECT_EQ(player->calls.front(), "StopTurnClock");
    EXPECT_EQ(m.random.State(), shared) << "the tiles come from the presentation generator";
}

TEST_F(Chase, FiveDistinctTilesInsideTheSquareOverManySeeds)
{
    for (uint32_t seed = 1; seed <= 300; ++seed) {
        NSysSeedRand(seed);
        chase.Start(kCentreX, kCentreY);
        std::set<int32_t> codes;
        for (const ChaseSequence::Tile& tile : chase.Tiles()) {
            codes.insert(tile.code);
            // Turns the point back into a cell of the 4 by 4 grid. A tile at (1064, 2032) is
            // column 2, row 1, so its code must be 2 + 4 * 1 = 6.
            const int32_t column = (tile.at.x - kCentreX) / ChaseSequence::kCell;
            const int32_t row = (tile.at.y - kCentreY) / ChaseSequence::kCell;
            ASSERT_TRUE(column >= 0 && column < 4 && row >= 0 && row < 4) << seed;
            // Integer division rounds toward zero, so an offset of -5 would give column 0 and pass
            // the range check; this exact comparison catches it.
            ASSERT_EQ(tile.at.x, kCentreX + 32 * column);
            ASSERT_EQ(tile.at.y, kCentreY + 32 * row);
            ASSERT_EQ(tile.code, column + 4 * row);
        }
        // The set drops duplicates, so a size of five means that no tile was chosen twice.
        ASSERT_EQ(codes.size(), 5u) << seed;
    }
}

TEST_F(Chase, OnlySlotsHoldingAnObjectLightUp)
{
    // Leaves slots 1 to 5, exactly as many as a chase needs, so whatever the seed, the codes must
    // be 0 to 4.
    for (int32_t i = 6; i <= 16; ++i)
        chase.SetSlotObject(nullptr, i);
    for (uint32_t seed = 1; seed <= 50; ++seed) {
        NSysSeedRand(seed);
        chase.Start(kCentreX, kCentreY);
        std::set<int32_t> codes;
        for (const ChaseSequence::Tile& tile : chase.Tiles())
            codes.insert(tile.code);
        ASSERT_EQ(codes, (std::set<int32_t>{0, 1, 2, 3, 4})) << seed;
    }
}

TEST_F(Chase, TooFewSlotObjectsGetThePlayerAway)
{
    // Leaves four objects, one too few. Start then logs the error and goes straight to the
    // getaway, with no intro or show.
    for (int32_t i = 5; i <= 16; ++i)
        chase.SetSlotObject(nullptr, i);
    LogCapture log;
    chase.Start(kCentreX, kCentreY);
    EXPECT_EQ(log.Text(), "Error not enough light up tiles for villian chase\n");
    EXPECT_EQ(chase.GetState(), ChaseSequence::stateGotAway);
    FinishOutcome();
    EXPECT_EQ(chase.GetState(), ChaseSequence::stateIdle);
    EXPECT_EQ(player->turn.goalState, WorldPlayer::kGoalGotAway);
}

TEST_F(Chase, TheShowLightsEachTileAndPutsThemBack)
{
    RunToAnswer();
    // One frame starts the show and five more step through the tiles.
    EXPECT_EQ(showFrames, 6);
    for (int32_t i = 0; i < ChaseSequence::kSlots; ++i) {
        EXPECT_EQ(tiles[static_cast<size_t>(i)]->GetX(), 10 * i);
        EXPECT_EQ(tiles[static_cast<size_t>(i)]->GetY(), 0);
    }
    EXPECT_FALSE(m.settings.chaseLighting) << "back on after the outcome only";
    EXPECT_FALSE(chase.IsShowing());
    EXPECT_EQ(m.ui.calls, (std::vector<std::string>{"HideCurrentDialog", "ShowChaseText 0", "CloseChaseTextIfCurrent",
                                                    "ShowChaseText 2", "CloseChaseTextIfCurrent", "ShowChaseText 3",
                                                    "CloseChaseTextIfCurrent"}));
    // A copy is filtered, because the app fake records other calls too. The cursor must be hidden
    // once and shown again once.
    std::vector<std::string> cursor = m.app.calls;
    std::erase_if(cursor, [](const std::string& call) { return !call.starts_with("ShowCursor"); });
    EXPECT_EQ(cursor, (std::vector<std::string>{"ShowCursor 0", "ShowCursor 1"}));
}

TEST_F(Chase, ClickBoundaries)
{
    struct Case {
        int32_t dx;
        int32_t dy;
        bool right;
    };
    // The square covers offsets -32 to -1 on both axes. For a tile at x = 1000 that is 968 to 999,
    // so 1000 and 967 both miss.
    const Case cases[] = {{-1, -1, true}, {-32, -32, true}, {0, 0, false},
                          {0, -1, false}, {-1, 0, false},   {-33, -1, false}};
    for (const Case& c : cases) {
        RunToAnswer();
        const ChaseSequence::Tile tile = chase.Tiles()[0];
        chase.OnClick(tile.at.x + c.dx, tile.at.y + c.dy);
        // One right click of the five needed leaves the chase answering, while a single wrong one
        // ends it.
        EXPECT_EQ(chase.GetState(), c.right ? ChaseSequence::stateAnswer : ChaseSequence::stateCaught)
            << c.dx << "," << c.dy;
        if (c.right) {
            // Stepping on a tile moves its object from its resting place to the tile's point.
            EXPECT_EQ(tiles[static_cast<size_t>(tile.code)]->GetX(), tile.at.x);
        }
    }
}

TEST_F(Chase, FiveRightClicksGetAway)
{
    // A place away from the stage, so that the checks below can tell a real return from a player
    // who was left where Start put him.
    player->SetPosition(70, 80, 0);
    RunToAnswer();
    for (int32_t i = 0; i < 5; ++i)
        ClickTile(i);
    EXPECT_EQ(chase.GetState(), ChaseSequence::stateGotAway);
    EXPECT_EQ(chase.TilesStepped(), 5);
    FinishOutcome();
    EXPECT_EQ(chase.GetState(), ChaseSequence::stateIdle);
    EXPECT_EQ(player->turn.goalState, WorldPlayer::kGoalGotAway);
    EXPECT_TRUE(Contains(player->calls, "ReturnToChaseStart"));
    EXPECT_EQ(player->GetX(), 70) << "where the chase found it";
    EXPECT_EQ(player->GetY(), 80);
    EXPECT_EQ(player->calls.back(), "StartTurnClock");
    EXPECT_EQ(villain->calls.back(), "ReturnHome");
    EXPECT_EQ(chase.TilesStepped(), 0);
    for (int32_t i = 0; i < ChaseSequence::kSlots; ++i)
        EXPECT_EQ(tiles[static_cast<size_t>(i)]->GetX(), 10 * i) << "stepped tiles go back";
    EXPECT_TRUE(m.settings.chaseLighting);
}

TEST_F(Chase, NoClicksIsCaughtAfterMoreThanTwentySeconds)
{
    RunToAnswer();
    At(answerStart + 20000);
    chase.Update();
    EXPECT_EQ(chase.GetState(), ChaseSequence::stateAnswer);
    EXPECT_EQ(m.ui.bar.calls.back(), "SetProgress 0") << "never a wrapped count";
    // One millisecond past the limit. An unsigned 20000 - 20001 would wrap to 4294967295, so the
    // count has to stop at 0.
    At(answerStart + 20001);
    chase.Update();
    EXPECT_EQ(chase.GetState(), ChaseSequence::stateCaught);
    EXPECT_EQ(m.ui.bar.calls.back(), "SetProgress 0") << "the time-out frame's count is 0, not a wrapped one";
}

TEST_F(Chase, CaughtPostsTheResultOnlyFromTheSeatsMachine)
{
    // The chased player sits at seat 0. Both machines play the same chase to the same outcome, but
    // only the one that owns seat 0 may send the result, or it would arrive twice.
    for (const int32_t ownSeat : {0, 1}) {
        m.MakeNetworkGame(true, ownSeat);
        m.session.sent.clear();
        RunToAnswer();
        ClickTile(0);
        // The point (0, 0) lies far from every tile square, so this is a wrong click and the count
        // of stepped tiles stays at 1.
        chase.OnClick(0, 0);
        EXPECT_EQ(chase.TilesStepped(), 1);
        FinishOutcome();
        EXPECT_EQ(chase.GetState(), ChaseSequence::stateIdle);
        EXPECT_EQ(player->turn.goalState, WorldPlayer::kGoalGetCaught);
        EXPECT_EQ(villain->calls.back(), "SetCurrentAction 6");
        const bool posted = m.session.sent.size() == 1 && m.session.sent[0].type == GameEvent::typePhantomResult &&
                            m.session.sent[0].a == 0;
        EXPECT_EQ(posted, ownSeat == 0) << ownSeat;
        EXPECT_EQ(tiles[static_cast<size_t>(chase.Tiles()[0].code)]->GetY(), 0);
        // Cleared so that the next pass cannot succeed on the goal left by this one.
        player->turn.goalState = 0;
    }
}

TEST_F(Chase, TheGetawayHintDelaysTheGetaway)
{
    m.settings.helpHints = true;
    m.ui.topicsShown = {4710};
    RunToAnswer();
    for (int32_t i = 0; i < 5; ++i)
        ClickTile(i);
    FinishOutcome();
    EXPECT_TRUE(Contains(m.ui.calls, "ShowHelpTopic 4706"));
    // The outcome's text is over, but the chase stays in this state for as long as the help topic
    // is shown. The player's goal is set only by the first update after it closes.
    EXPECT_EQ(chase.GetState(), ChaseSequence::stateGotAway);
    m.ui.helpShown = true;
    chase.Update();
    chase.Update();
    EXPECT_EQ(chase.GetState(), ChaseSequence::stateGotAway);
    EXPECT_NE(player->turn.goalState, WorldPlayer::kGoalGotAway);
    m.ui.helpShown = false;
    chase.Update();
    EXPECT_EQ(chase.GetState(), ChaseSequence::stateIdle);
    EXPECT_EQ(player->turn.goalState, WorldPlayer::kGoalGotAway);
}

TEST_F(Chase, ASecondChaseAfterAnInterruptedOneShowsAllFiveTiles)
{
    // Stops after the show has begun, leaving its progress half done. The next Start must reset
    // that, or the second show would take fewer than six frames.
    chase.Start(kCentreX, kCentreY);
    chase.Update();
    At(3001);
    chase.Update();
    At(3002);
    chase.Update();
    At(5000);
    chase.Update();
    // Cut short in the middle of the show.
    m.ui.calls.clear();
    RunToAnswer();
    EXPECT_EQ(showFrames, 6);
    for (int32_t i = 0; i < 5; ++i)
        ClickTile(i);
    EXPECT_EQ(chase.GetState(), ChaseSequence::stateGotAway);
}

TEST_F(Chase, ComputerOutcomes)
{
    m.MakeNetworkGame(true, 0);
    LogCapture log;
    // Both outcomes are resolved directly, without Start, stopwatch or clicks. Being caught sends
    // one event; the getaway sends none, so the count stays at 1.
    chase.ResolveCaught();
    EXPECT_EQ(log.Text(), "Got Caught\n");
    EXPECT_EQ(player->turn.goalState, WorldPlayer::kGoalGetCaught);
    ASSERT_EQ(m.session.sent.size(), 1u);
    EXPECT_EQ(m.session.sent[0].type, GameEvent::typePhantomResult);
    EXPECT_EQ(m.session.sent[0].a, 0);
    chase.ResolveGetaway();
    EXPECT_EQ(player->turn.goalState, WorldPlayer::kGoalGotAway);
    EXPECT_EQ(m.session.sent.size(), 1u);
}

TEST_F(Chase, LevelDataOutOfRangeIsIgnoredAndForgotten)
{
    LogCapture log;
    // Slots run from 1 to 16 and exit areas from 0 to 8. These four calls fall just outside, and
    // each logs one line, which the newline count checks.
    chase.SetSlotObject(tiles[0], 0);
    chase.SetSlotObject(tiles[0], 17);
    chase.AddExit(9, 1, 2);
    chase.AddExit(-1, 1, 2);
    const std::string text = log.Text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4);
    chase.AddExit(3, 10, 20);
    // A second exit for the same area is dropped: the first one, (10, 20), stays, and area 4 takes
    // the next free entry.
    chase.AddExit(3, 30, 40);
    chase.AddExit(4, 50, 60);
    EXPECT_EQ(chase.Exits()[0].area, 3);
    EXPECT_EQ(chase.Exits()[0].x, 10);
    EXPECT_EQ(chase.Exits()[1].area, 4);
    EXPECT_EQ(chase.Exits()[2].area, kNoArea);
    chase.SetChasePointA(5, 6);
    chase.ForgetArea();
    // Index 0 reads slot 1, which the fixture filled, so null shows that it was cleared.
    EXPECT_EQ(chase.SlotObject(0), nullptr);
    EXPECT_EQ(chase.Exits()[0].area, kNoArea);
    EXPECT_EQ(chase.PointA().x, 0);
}

}  // namespace
