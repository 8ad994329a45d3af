#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI/Villian_AI.h"
#include "Base/DialogIds.h"
#include "Support/HeroFixture.h"
#include "Support/LogCapture.h"
#include "World/WalkGrid.h"
#include "World/WorldContainer.h"

namespace {

constexpr int32_t kTile = WalkGrid::kTileSize;

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// A villain at tile (3, 3) of the fixture's world; the current player sits
// at seat 0 in area 3, facing south-east.
class VillainTest : public HeroFixture {
protected:
    VillainTest()
    {
        villain = Add(new Villian_AI(), 3 * kTile, 3 * kTile, VillainType());
        world.currentSeat = 0;
        world.playerAreas[0] = 3;
    }

    // A player character at a tile, the current one.
    Mobile_AI* AddPlayer(Tile tile)
    {
        Mobile_AI* player = AddAtTile(tile.x, tile.y);
        world.players[0] = player;
        return player;
    }

    Villian_AI* villain = nullptr;
};

TEST_F(VillainTest, RecordsAndRegistration)
{
    EXPECT_STREQ(villain->GetClassRecord()->name, "Villian_AI");
    EXPECT_TRUE(villain->IsVillain());
    EXPECT_TRUE(villain->IsMovingCharacter());
    EXPECT_EQ(world.villain, static_cast<WorldVillain*>(villain));
}

TEST_F(VillainTest, ThePhantomTakesTheFirstFreeTileAroundTheObject)
{
    RufkinObject object;
    object.SetPosition(10 * kTile + 7, 5 * kTile + 3, 0);
    const std::vector<Tile> order{{11, 6}, {9, 6}, {11, 4}, {10, 4}, {9, 5}, {11, 5}, {10, 6}, {9, 4}};
    // Block the first k places in order: the phantom takes place k; with all
    // eight blocked it stands on the first.
    for (size_t k = 0; k <= order.size(); ++k) {
        SCOPED_TRACE(k);
        for (size_t i = 0; i < k; ++i)
            Block(order[i]);
        world.memory.lastPhantomArea = kNoArea;
        const int32_t x = villain->GetX();
        const int32_t y = villain->GetY();
        villain->AppearAt(&object);
        EXPECT_EQ(TileOf(*villain), k < order.size() ? order[k] : order[0]);
        EXPECT_EQ(villain->GetX() % kTile, 0);
        EXPECT_EQ(villain->GetReturnX(), x);
        EXPECT_EQ(villain->GetReturnY(), y);
        for (size_t i = 0; i < k; ++i)
            Unblock(order[i]);
    }
    EXPECT_TRUE(villain->IsVisible());
    EXPECT_EQ(world.memory.lastPhantomArea, 3);
}

TEST_F(VillainTest, ThePhantomNeverShowsTwiceRunningInOneArea)
{
    RufkinObject object;
    object.SetPosition(10 * kTile, 5 * kTile, 0);
    const auto appears = [&] {
        const int32_t before = villain->GetActionList().GetSize();
        villain->AppearAt(&object);
        return villain->GetActionList().GetSize() != before;
    };
    EXPECT_TRUE(appears());
    EXPECT_EQ(std::vector<int32_t>(villain->GetActionList().begin(), villain->GetActionList().end()),
              (std::vector<int32_t>{2, 3, 3, 1}));
    EXPECT_FALSE(appears());
    world.playerAreas[0] = 5;
    EXPECT_TRUE(appears());
    world.playerAreas[0] = 3;
    EXPECT_TRUE(appears());
    EXPECT_FALSE(appears());
    // A game controller made anew, or reset for a load, forgets the area.
    world.memory = {};
    EXPECT_TRUE(appears());
    villain->AppearAt(nullptr);
    EXPECT_EQ(villain->GetActionList().GetSize(), 16);
}

TEST_F(VillainTest, ThePhantomAppearsStandsTwoCyclesVanishesAndHides)
{
    RufkinObject object;
    object.SetPosition(10 * kTile, 5 * kTile, 0);
    const std::vector<int32_t> before = Cells();
    villain->AppearAt(&object);
    // Facing 5: appear 114, idle 5, vanish 122; two frames each, one a frame.
    std::vector<int32_t> shown;
    for (int32_t i = 0; i < 11; ++i) {
        Tick(*villain);
        shown.push_back(villain->GetCurrentAnimationId());
    }
    EXPECT_EQ(shown, (std::vector<int32_t>{5, 114, 114, 114, 5, 5, 5, 5, 5, 122, 5}));
    EXPECT_EQ(villain->GetX(), 3 * kTile);
    EXPECT_EQ(villain->GetY(), 3 * kTile);
    EXPECT_TRUE(villain->IsVisible());
    EXPECT_EQ(villain->GetMotionState(), Base_AI::motionIdle);
    Tick(*villain);
    EXPECT_FALSE(villain->IsVisible());
    EXPECT_EQ(villain->GetCurrentAction(), Villian_AI::actionNone);
    EXPECT_EQ(Cells(), before);
}

// Hiding cuts a performance short (an area set up while the phantom stands):
// the villain is where it would be had it played to the end, and nothing of
// the performance is left to play when it is next shown.
TEST_F(VillainTest, AHiddenPhantomIsHomeWithNothingLeftToPlay)
{
    RufkinObject object;
    object.SetPosition(10 * kTile, 5 * kTile, 0);
    const std::vector<int32_t> before = Cells();
    villain->AppearAt(&object);
    for (int32_t i = 0; i < 4; ++i)
        Tick(*villain);
    ASSERT_EQ(villain->GetCurrentAction(), Villian_AI::actionStand);
    villain->Hide();
    EXPECT_FALSE(villain->IsVisible());
    EXPECT_EQ(villain->GetX(), 3 * kTile);
    EXPECT_EQ(villain->GetY(), 3 * kTile);
    EXPECT_EQ(villain->GetCurrentAction(), Villian_AI::actionNone);
    EXPECT_TRUE(villain->GetActionList().IsEmpty());
    EXPECT_EQ(Cells(), before);
    // A villain at rest stays where it is.
    Villian_AI* resting = Add(new Villian_AI(), 16 * kTile, 8 * kTile, VillainType());
    resting->Hide();
    EXPECT_EQ(resting->GetX(), 16 * kTile);
    EXPECT_FALSE(resting->IsVisible());
}

// A catch that comes while the phantom stands takes over; once it has ended,
// the villain shown again has nothing of the phantom left to play.
TEST_F(VillainTest, ACatchDuringThePhantomLeavesNothingOfIt)
{
    RufkinObject object;
    object.SetPosition(10 * kTile, 5 * kTile, 0);
    villain->AppearAt(&object);
    for (int32_t i = 0; i < 4; ++i)
        Tick(*villain);
    villain->SetCurrentAction(WorldVillain::kActionCatch);
    EXPECT_TRUE(villain->GetActionList().IsEmpty());
    villain->SetVisible(false);
    villain->ReturnHome();
    villain->SetVisible(true);
    Tick(*villain);
    EXPECT_FALSE(villain->IsVisible());
    EXPECT_EQ(villain->GetCurrentAction(), Villian_AI::actionNone);
    EXPECT_EQ(villain->GetX(), 3 * kTile);
}

TEST_F(VillainTest, AStandSetFromOutsidePlaysAWholeCycle)
{
    villain->SetVisible(true);
    // Idle, showing its last frame.
    villain->SetFrame(1);
    villain->SetCurrentAction(Villian_AI::actionStand);
    villain->Update();
    EXPECT_EQ(villain->GetCurrentAction(), Villian_AI::actionStand);
    Tick(*villain);
    EXPECT_EQ(villain->GetCurrentAction(), Villian_AI::actionStand);
    Tick(*villain);
    EXPECT_EQ(villain->GetCurrentAction(), Villian_AI::actionNone);
}

TEST_F(VillainTest, MissingOrEmptyAnimationsEndTheirActionAtOnce)
{
    TypeDescription type = TypeWith("bare villain", {});
    type.animations.push_back({122, IsoFrames::playLoop, 10, 32, 48, {}, false});
    Villian_AI* bare = Add(new Villian_AI(), 16 * kTile, 8 * kTile, type);
    RufkinObject object;
    object.SetPosition(10 * kTile, 5 * kTile, 0);
    LogCapture log;
    bare->AppearAt(&object);
    for (int32_t i = 0; i < 20 && bare->IsVisible(); ++i)
        Tick(*bare);
    EXPECT_FALSE(bare->IsVisible());
    EXPECT_EQ(bare->GetX(), 16 * kTile);
    EXPECT_EQ(Count(log.Text(), "Villian_AI: animation 114 is missing or has no frames"), 1u);
    EXPECT_EQ(Count(log.Text(), "Villian_AI: animation 122 is missing or has no frames"), 1u);
}

TEST_F(VillainTest, TheVanishOffersItsHelpTopicOnce)
{
    struct Case {
        bool hints;
        bool human;
        bool dialog;
        bool shownBefore;
        bool shown;
    };
    const Case cases[] = {
        {true, true, false, false, true}, {false, true, false, false, false}, {true, false, false, false, false},
        {true, true, true, false, false}, {true, true, false, true, false},
    };
    for (const Case& c : cases) {
        world.settings.helpHints = c.hints;
        world.currentIsHuman = c.human;
        world.ui.dialogCurrent = c.dialog;
        world.ui.topicsShown.clear();
        if (c.shownBefore)
            world.ui.topicsShown.insert(DialogIds::MopsaHelpDlg::kPhantomTopic);
        world.ui.calls.clear();
        villain->SetVisible(true);
        villain->SetCurrentAction(Villian_AI::actionVanish);
        Tick(*villain);
        Tick(*villain);
        EXPECT_EQ(world.ui.calls,
                  c.shown ? std::vector<std::string>{"ShowHelpTopic 4724"} : std::vector<std::string>{});
    }
}

TEST_F(VillainTest, TheCatchTakesTheFirstFreeTileBesideThePlayer)
{
    Mobile_AI* player = AddPlayer({10, 5});
    const std::vector<std::vector<Tile>> candidates{
        {{12, 3}, {8, 7}, {12, 7}}, {{8, 5}, {12, 5}, {10, 7}}, {{12, 7}, {8, 3}, {8, 7}},  {{10, 7}, {10, 3}, {8, 5}},
        {{8, 7}, {12, 3}, {8, 3}},  {{8, 5}, {12, 5}, {10, 3}}, {{8, 3}, {12, 7}, {12, 3}}, {{10, 3}, {10, 7}, {12, 5}},
    };
    for (int32_t facing = 1; facing <= 8; ++facing) {
        const std::vector<Tile>& tiles = candidates[size_t(facing - 1)];
        for (size_t k = 0; k < tiles.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "facing " << facing << " candidate " << k);
            for (size_t i = 0; i < k; ++i)
                Block(tiles[i]);
            player->SetFacing(facing, false);
            villain->CatchBesidePlayer();
            EXPECT_EQ(TileOf(*villain), tiles[k]);
            // Face to face: opposite directions.
            EXPECT_EQ(player->GetFacing(), (villain->GetFacing() + 3) % 8 + 1);
            EXPECT_EQ(villain->GetFacing(), Mobile_AI::DirectionTo(tiles[k].x, tiles[k].y, 10, 5));
            for (size_t i = 0; i < k; ++i)
                Unblock(tiles[i]);
        }
    }
}

TEST_F(VillainTest, ABlockedCatchTakesTheNearestFreeTile)
{
    Mobile_AI* player = AddPlayer({10, 5});
    player->SetFacing(4, false);
    for (const Tile tile : {Tile{10, 7}, Tile{10, 3}, Tile{8, 5}})
        Block(tile);
    world.nearestFree = {13 * kTile, 6 * kTile};
    villain->CatchBesidePlayer();
    EXPECT_EQ(world.nearestRequests, (std::vector<std::string>{"160,80"}));
    EXPECT_EQ(TileOf(*villain), (Tile{13, 6}));
    EXPECT_EQ(villain->GetFacing(), 1);
    EXPECT_EQ(player->GetFacing(), 5);
}

TEST_F(VillainTest, CandidatesOffTheGridCountAsBlocked)
{
    struct Case {
        Tile player;
        int32_t facing;
        Tile expected;
    };
    // The grid is 21 by 11 tiles.
    const Case cases[] = {{{0, 0}, 1, {2, 2}}, {{20, 10}, 5, {18, 8}}, {{1, 10}, 8, {1, 8}}, {{20, 0}, 3, {18, 2}}};
    for (const Case& c : cases) {
        Mobile_AI* player = AddPlayer(c.player);
        player->SetFacing(c.facing, false);
        villain->CatchBesidePlayer();
        EXPECT_EQ(TileOf(*villain), c.expected);
        world.RemoveObject(player->GetIndex());
        player->UnmarkFootprint();
        delete player;
    }
}

TEST_F(VillainTest, TheCatchPlaysAndHoldsWithOrWithoutAPlayer)
{
    Mobile_AI* player = AddPlayer({10, 5});
    player->SetFacing(4, false);
    villain->SetVisible(true);
    villain->SetCurrentAction(Villian_AI::actionCatch);
    Tick(*villain);
    EXPECT_EQ(TileOf(*villain), (Tile{10, 7}));
    EXPECT_EQ(villain->GetCurrentAnimationId(), 126 + villain->GetFacing() - 1);
    // The catch holds: a moved player is not followed.
    player->MoveTo(5 * kTile, 5 * kTile, 0);
    for (int32_t i = 0; i < 5; ++i)
        Tick(*villain);
    EXPECT_EQ(TileOf(*villain), (Tile{10, 7}));
    EXPECT_EQ(villain->GetCurrentAction(), Villian_AI::actionCatch);

    // A facing outside 1-8 keeps the villain's own tile.
    player->SetFacing(0, false);
    villain->CatchBesidePlayer();
    EXPECT_EQ(TileOf(*villain), (Tile{10, 7}));
    EXPECT_EQ(villain->GetFacing(), 1);

    // No current player, an empty seat, a player in no world: nobody moves.
    Mobile_AI outside;
    for (const int32_t seat : {4, 1, 2}) {
        world.currentSeat = seat;
        world.players[2] = &outside;
        villain->CatchBesidePlayer();
        EXPECT_EQ(TileOf(*villain), (Tile{10, 7}));
    }
    world.players[2] = nullptr;
}

// A villain whose walks are recorded rather than planned and followed.
class RecordingVillain : public Villian_AI {
public:
    bool WalkTo(const GamePoint3& target, int32_t* outX, int32_t* outY, bool retry) override
    {
        walks.push_back(std::to_string(target.x) + "," + std::to_string(target.y) + "," + std::to_string(target.z) +
                        (outX || outY ? " out" : "") + (retry ? " retry" : ""));
        return true;
    }
    void Step() override {}

    std::vector<std::string> walks;
};

TEST_F(VillainTest, TheChaseCircuitRunsItsFourLegs)
{
    RecordingVillain* runner = Add(new RecordingVillain(), 3 * kTile, 3 * kTile, VillainType());
    world.chaseCentre = {1000, 500};
    runner->SetVisible(true);
    runner->SetCurrentAction(Villian_AI::actionChaseCircuit);
    Tick(*runner);
    EXPECT_EQ(runner->walks, (std::vector<std::string>{"1473,404,0"}));
    EXPECT_EQ(runner->GetMotionState(), Base_AI::motionRun);
    EXPECT_EQ(runner->GetCurrentAnimationId(), 57 + runner->GetFacing() - 1);
    EXPECT_EQ(world.memory.villainCircuitLeg, 3);

    // Each leg ends within 16 pixels of its corner, and not before.
    struct Leg {
        int32_t x;
        int32_t y;
        const char* walk;
        int32_t next;
    };
    const Leg legs[] = {
        {1457, 388, "1473,724,0", 5},          {1457, 708, "616,724,0", 7},  {616 + 16, 724 + 16, "600,404,0", 1},
        {600 + 16, 404 + 16, "1464,404,0", 3}, {1457, 388, "1473,724,0", 5},
    };
    for (const Leg& leg : legs) {
        runner->walks.clear();
        runner->SetPosition(leg.x - (leg.next == 1 || leg.next == 3 ? -1 : 1), leg.y, 0);
        Tick(*runner);
        EXPECT_TRUE(runner->walks.empty()) << leg.walk;
        runner->SetPosition(leg.x, leg.y, 0);
        Tick(*runner);
        EXPECT_EQ(runner->walks, (std::vector<std::string>{leg.walk}));
        EXPECT_EQ(world.memory.villainCircuitLeg, leg.next);
    }
    // Not running: the circuit starts again from its first leg.
    runner->walks.clear();
    runner->SetMotionState(Base_AI::motionIdle, true);
    Tick(*runner);
    EXPECT_EQ(runner->walks, (std::vector<std::string>{"1473,404,0"}));
    EXPECT_EQ(world.memory.villainCircuitLeg, 3);
}

TEST_F(VillainTest, GoingHomeStandsAtTheReturnPoint)
{
    villain->SetReturnPoint(7 * kTile, 2 * kTile);
    villain->SetMotionState(Base_AI::motionRun, true);
    villain->SetCurrentAction(Villian_AI::actionChaseCircuit);
    villain->ReturnHome();
    EXPECT_EQ(TileOf(*villain), (Tile{7, 2}));
    EXPECT_EQ(villain->GetMotionState(), Base_AI::motionIdle);
    EXPECT_EQ(villain->GetCurrentAction(), Villian_AI::actionNone);
    EXPECT_EQ(villain->GetPathIndex(), -1);
    EXPECT_EQ(villain->GetWaypointX(), -1);
}

}  // namespace
