/*
 * Drives a Rufkin_AI through single frames against a fake world and checks how it follows its
 * owner. Taking a follow target places the dog beside the owner and sets its follow tile; the
 * owner's planned walks move that tile, and the dog's Update then decides whether to search a path
 * and walk there. The fixture's walk grid, stopwatch and stored follow distance steer these
 * decisions, so tests set them before running a frame. Other tests cover the animations around a
 * walk, the voice lines and the places at a manhole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI/Rufkin_AI.h"
#include "Support/HeroFixture.h"
#include "Support/LogCapture.h"
#include "World/WalkGrid.h"

namespace {

constexpr int32_t kTile = WalkGrid::kTileSize;

// A grid of 41 by 31 tiles with the current player (seat 0) at tile
// (10, 5), facing south-east, and the dog at (3, 3), not following yet.
class DogTest : public HeroFixture {
protected:
    DogTest()
    {
        world.walkGrid.Build(&world, 0, 0, 640, 480);
        world.currentSeat = 0;
        player = AddAtTile(10, 5);
        world.players[0] = player;
        dog = Add(new Rufkin_AI(), 3 * kTile, 3 * kTile, DogType());
        world.stopwatch.SetElapsed(0);
    }

    // A frame at that application time.
    void Frame(uint32_t elapsed)
    {
        // Two times run here: this clock always moves 100 ms, while path tries are stamped with
        // the stopwatch value set next, however far that jumps.
        clock.Advance(100);
        world.stopwatch.SetElapsed(elapsed);
        dog->Update();
    }
    // The dog follows the player, who then stands (dx, dy) tiles from the dog.
    void FollowThenOwnerAt(int32_t dx, int32_t dy)
    {
        // The order matters: taking the target moves the dog beside the player, at (8, 7), and the
        // offset is then measured from there. MoveTo plans no walk, so the follow tile stays at
        // the player's old tile (10, 5).
        dog->SetFollowTarget(player);
        player->MoveTo(dog->GetX() + dx * kTile, dog->GetY() + dy * kTile, 0);
    }

    Mobile_AI* player = nullptr;
    Rufkin_AI* dog = nullptr;
};

TEST_F(DogTest, JoiningTheWorldLeavesTheWalkGridAlone)
{
    const std::vector<int32_t> before = Cells();
    Rufkin_AI* other = Add(new Rufkin_AI(), 6 * kTile, 6 * kTile, DogType());
    EXPECT_EQ(Cells(), before);
    EXPECT_EQ(other->GetBlockingBits() & WalkGrid::kBitMask, 0);
    // The fixture's own dog joined earlier, so these links show that the latest dog to join is the
    // one the world uses.
    EXPECT_EQ(world.worldDog, static_cast<WorldDog*>(other));
    EXPECT_EQ(world.CurrentDog(), static_cast<DogLink*>(other));
    EXPECT_STREQ(other->GetClassRecord()->name, "Rufkin_AI");
    EXPECT_TRUE(other->IsDogHero());
    EXPECT_FALSE(other->IsVisible());
}

TEST_F(DogTest, FollowingPlacesTheDogBesideItsOwnerOnce)
{
    // Seat 0 still holds the same player, so an owner of 2 cannot come from a search that stops at
    // the first seat with this player.
    world.currentSeat = 2;
    world.players[2] = player;
    dog->SetFollowTarget(player);
    EXPECT_EQ(TileOf(*dog), (Tile{8, 7}));
    EXPECT_TRUE(dog->IsVisible());
    EXPECT_TRUE(dog->IsFollowing());
    EXPECT_EQ(world.dogOwner, 2);
    // On taking the target the follow tile is the owner's own tile, not the free tile beside it
    // where the dog was put.
    EXPECT_EQ(dog->GetFollowTileX(), 10);
    EXPECT_EQ(dog->GetFollowTileY(), 5);

    // The same target again changes nothing.
    dog->MoveTo(20 * kTile, 20 * kTile, 0);
    // The dog was moved far off first, so a second placement would show as a jump back to the
    // owner.
    dog->SetFollowTarget(player);
    EXPECT_EQ(TileOf(*dog), (Tile{20, 20}));

    dog->SetFollowTarget(nullptr);
    EXPECT_FALSE(dog->IsVisible());
    EXPECT_FALSE(dog->IsFollowing());
    EXPECT_EQ(dog->GetFollowTarget(), nullptr);
    // Stopping when not following changes nothing.
    dog->SetVisible(true);
    dog->SetFollowTarget(nullptr);
    EXPECT_TRUE(dog->IsVisible());
}

TEST_F(DogTest, TheFreeTileBesideFollowsTheOwnersFacing)
{
    // The candidates lie two tiles from the owner: one side, the other side, then behind. Facing 3
    // looks toward +x and -y, so it tries (12, 7), (8, 3) and then (8, 7).
    dog->SetFollowTarget(player);
    const std::vector<std::vector<Tile>> candidates{
        {{12, 3}, {8, 7}, {12, 7}}, {{8, 5}, {12, 5}, {10, 7}}, {{12, 7}, {8, 3}, {8, 7}},  {{10, 7}, {10, 3}, {8, 5}},
        {{8, 7}, {12, 3}, {8, 3}},  {{8, 5}, {12, 5}, {10, 3}}, {{8, 3}, {12, 7}, {12, 3}}, {{10, 3}, {10, 7}, {12, 5}},
    };
    // Far from all candidates, so the fallback cannot be mistaken for one of them.
    world.nearestFree = {30 * kTile, 20 * kTile};
    for (int32_t facing = 1; facing <= 8; ++facing) {
        const std::vector<Tile>& tiles = candidates[size_t(facing - 1)];
        player->SetFacing(facing, false);
        // Block the first k candidates; with all three blocked the world's
        // nearest free tile to the pixel point of the tile is taken.
        for (size_t k = 0; k <= tiles.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "facing " << facing << " blocked " << k);
            for (size_t i = 0; i < k; ++i)
                Block(tiles[i]);
            world.nearestRequests.clear();
            Tile out{};
            dog->FreeTileBeside(10, 5, out.x, out.y);
            EXPECT_EQ(out, (k < tiles.size() ? tiles[k] : Tile{30, 20}));
            EXPECT_EQ(world.nearestRequests.size(), k < tiles.size() ? 0u : 1u);
            for (size_t i = 0; i < k; ++i)
                Unblock(tiles[i]);
        }
    }
    // The list is cleared before each search, so this is the last fallback of facing 8: tile (10,
    // 5) times 16 pixels gives 160,80.
    EXPECT_EQ(world.nearestRequests, (std::vector<std::string>{"160,80"}));

    // A facing outside 1-8, or no target at all, asks the world.
    Tile out{};
    player->SetFacing(9, false);
    dog->FreeTileBeside(4, 6, out.x, out.y);
    dog->SetFollowTarget(nullptr);
    dog->FreeTileBeside(5, 7, out.x, out.y);
    EXPECT_EQ(world.nearestRequests, (std::vector<std::string>{"160,80", "64,96", "80,112"}));
    EXPECT_EQ(out, (Tile{30, 20}));
}

TEST_F(DogTest, AWalkOfTheOwnerMovesTheFollowTile)
{
    dog->SetFollowTarget(player);
    ASSERT_TRUE(player->WalkTo({15 * kTile, 9 * kTile, 0}, nullptr, nullptr, false));
    // The follow tile is the first free one beside the walk's goal, not beside where the owner
    // stands: (15, 9) shifted by (-2, +2) gives (13, 11).
    EXPECT_EQ(dog->GetFollowTileX(), 13);
    EXPECT_EQ(dog->GetFollowTileY(), 11);
    Mobile_AI* other = AddAtTile(20, 20);
    ASSERT_TRUE(other->WalkTo({25 * kTile, 25 * kTile, 0}, nullptr, nullptr, false));
    // A walk by a mobile that is not the follow target leaves the tile as it was.
    EXPECT_EQ(dog->GetFollowTileX(), 13);
    EXPECT_EQ(dog->GetFollowTileY(), 11);
}

struct FollowCase {
    int32_t dx;
    int32_t dy;
    // The distance stored in the world's memory before the frame.
    uint32_t distance;
    bool walks;
    // The follow distance afterwards.
    uint32_t after;
};

void PrintTo(const FollowCase& c, std::ostream* os)
{
    *os << "owner at " << c.dx << "," << c.dy << " distance " << c.distance;
}

class DogFollowRule : public DogTest, public testing::WithParamInterface<FollowCase> {};

TEST_P(DogFollowRule, TheDogWalksOnlyWhenItsOwnerIsFarEnoughAhead)
{
    const FollowCase& c = GetParam();
    // The dog's own sequence draws 9 next from this state.
    world.memory.dogRandom = 9;
    world.memory.dogFollowDistance = c.distance;
    FollowThenOwnerAt(c.dx, c.dy);
    Frame(5000);
    EXPECT_EQ(dog->GetMotionState(), c.walks ? Base_AI::motionWalk : Base_AI::motionIdle);
    // Zero means that no search was tried at all, as opposed to one that failed.
    EXPECT_EQ(dog->GetLastPathTry(), c.walks ? 5000u : 0u);
    // A new distance is drawn when the dog sets off; a dog that stays keeps the old one.
    EXPECT_EQ(world.memory.dogFollowDistance, c.after);
}

// The larger of the two axis gaps counts, not their sum: (8, 8) at distance 8 does not start a
// walk, (9, 0) does. A small stored distance is not enough by itself: at distance 3 a gap of 8
// still holds the dog.
INSTANTIATE_TEST_SUITE_P(Distances, DogFollowRule,
                         testing::Values(FollowCase{8, 8, 8, false, 8}, FollowCase{9, 0, 8, true, 9},
                                         FollowCase{0, -9, 8, true, 9}, FollowCase{-8, 8, 3, false, 3},
                                         FollowCase{9, 9, 9, false, 9}, FollowCase{-10, 0, 9, true, 9}));

TEST_F(DogTest, PathTriesAreTwoSecondsApartAlsoAfterAFailure)
{
    FollowThenOwnerAt(12, 0);
    const Tile at = TileOf(*dog);
    // Walled in: no tile nearer the follow tile.
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            if (dx != 0 || dy != 0)
                Block({at.x + dx, at.y + dy});
        }
    }
    // The wait counts from a stamp of 0, so even the first try is held at 1999. The failed try at
    // 2000 is stamped too, which holds 3999 (1999 ms later) and lets 4000 through. Without that
    // stamp a walled-in dog would search on every frame.
    Frame(1999);
    EXPECT_EQ(dog->GetLastPathTry(), 0u);
    Frame(2000);
    EXPECT_EQ(dog->GetLastPathTry(), 2000u);
    Frame(3999);
    EXPECT_EQ(dog->GetLastPathTry(), 2000u);
    Frame(4000);
    EXPECT_EQ(dog->GetLastPathTry(), 4000u);
    EXPECT_EQ(dog->GetMotionState(), Base_AI::motionIdle);
}

TEST_F(DogTest, TheManholeIsLiftedForASecondSearch)
{
    // The dog at (3, 3) walled in but for the manhole at (4, 3).
    Mobile_AI* manhole = AddAtTile(4, 3);
    for (int32_t dy = -1; dy <= 1; ++dy) {
        for (int32_t dx = -1; dx <= 1; ++dx) {
            if ((dx != 0 || dy != 0) && !(dx == 1 && dy == 0))
                Block({3 + dx, 3 + dy});
        }
    }
    const std::vector<int32_t> before = Cells();
    dog->SetFollowTile(8, 3);
    world.stopwatch.SetElapsed(700);
    EXPECT_FALSE(dog->PlanPathToFollowTile());
    EXPECT_EQ(dog->GetLastPathTry(), 700u);
    // Once the world knows the blocker as its manhole, the search may pass it. Both calls run at
    // 700, so the two-second wait is not part of PlanPathToFollowTile itself.
    world.manhole = manhole;
    EXPECT_TRUE(dog->PlanPathToFollowTile());
    // Entry 0 of the path is its far end, the follow tile (8, 3).
    EXPECT_EQ(dog->GetPath().X(0), 8);
    // The manhole's mark must be back after the search, or others could walk through it.
    EXPECT_EQ(Cells(), before);
    // Standing on the follow tile there is nothing to plan.
    dog->SetFollowTile(3, 3);
    EXPECT_FALSE(dog->PlanPathToFollowTile());
}

TEST_F(DogTest, StartAndStopAnimationsFrameTheWalk)
{
    FollowThenOwnerAt(9, 0);
    struct Shown {
        int32_t id;
        int32_t x;
    };
    std::vector<Shown> shown;
    uint32_t elapsed = 5000;
    for (int32_t i = 0; i < 4; ++i) {
        Frame(elapsed += 100);
        shown.push_back({dog->GetCurrentAnimationId(), dog->GetX()});
    }
    // From (8, 7) to the owner's old tile (10, 5).
    const int32_t facing = dog->GetFacing();
    // The ids below are a base plus facing - 1, so facing 3 gives 148 for the start, 51 for the
    // walk, 140 for the stop and 3 for idle.
    ASSERT_EQ(facing, 3);
    const int32_t start = 8 * kTile;
    // The frame that starts the walk already steps; the start animation then
    // holds the dog until its last frame (frame 3), when the walk goes on.
    EXPECT_EQ(shown[0].id, 146 + facing - 1);
    EXPECT_GT(shown[0].x, start);
    EXPECT_EQ(shown[1].id, 146 + facing - 1);
    EXPECT_EQ(shown[1].x, shown[0].x);
    EXPECT_EQ(shown[2].x, shown[0].x);
    EXPECT_EQ(shown[3].id, 49 + facing - 1);
    EXPECT_GT(shown[3].x, shown[0].x);

    // At the follow tile: the stop animation, then idle.
    for (int32_t i = 0; i < 20 && dog->GetMotionState() != Base_AI::motionIdle; ++i)
        Frame(elapsed += 100);
    EXPECT_EQ(TileOf(*dog), (Tile{10, 5}));
    EXPECT_EQ(dog->GetCurrentAnimationId(), 138 + facing - 1);
    EXPECT_TRUE(dog->IsInTransition());
    for (int32_t i = 0; i < 4; ++i)
        Frame(elapsed += 100);
    EXPECT_EQ(dog->GetCurrentAnimationId(), 1 + facing - 1);
    EXPECT_FALSE(dog->IsInTransition());

    // Running and state 7 have no transitions.
    EXPECT_TRUE(dog->PlayAnimation(3, 2));
    EXPECT_EQ(dog->GetCurrentAnimationId(), 58);
    EXPECT_TRUE(dog->PlayAnimation(7, 2));
    EXPECT_EQ(dog->GetCurrentAnimationId(), 82);
    EXPECT_FALSE(dog->IsInTransition());
    // States outside the known range are refused with false.
    EXPECT_FALSE(dog->PlayAnimation(8, 2));
    EXPECT_FALSE(dog->PlayAnimation(-1, 2));
}

TEST_F(DogTest, AMissingStartAnimationHoldsNothing)
{
    Rufkin_AI* bare = Add(new Rufkin_AI(), 20 * kTile, 20 * kTile, TypeWith("bare dog", {}));
    LogCapture log;
    bare->SetFollowTarget(player);
    // Frame updates whatever this member points to, so the bare dog has to take its place.
    dog = bare;
    player->MoveTo(bare->GetX() + 12 * kTile, bare->GetY(), 0);
    Frame(5000);
    const int32_t x = bare->GetX();
    Frame(5100);
    EXPECT_GT(bare->GetX(), x);
    EXPECT_FALSE(bare->IsInTransition());
    // 148 is the start animation 146 + 3 - 1. Comparing the whole log also shows that the walk
    // animation, missing as well, adds no line of its own.
    const std::string line = "Rufkin_AI: animation 148 is missing or has no frames; its action ends at once\n";
    EXPECT_EQ(log.Text(), line);
}

TEST_F(DogTest, AWalkingOwnerAndItsDogLeaveOnlyTheOwnersMark)
{
    dog->SetFollowTarget(player);
    ASSERT_TRUE(player->WalkTo({30 * kTile, 12 * kTile, 0}, nullptr, nullptr, false));
    player->SetMotionState(Base_AI::motionWalk, true);
    bool dogWalked = false;
    uint32_t elapsed = 5000;
    for (int32_t i = 0; i < 120; ++i) {
        clock.Advance(100);
        world.stopwatch.SetElapsed(elapsed += 100);
        player->Update();
        dog->Update();
        dogWalked = dogWalked || dog->GetMotionState() == Base_AI::motionWalk;
        int32_t marked = 0;
        for (const int32_t cell : Cells())
            marked += cell != 0 ? 1 : 0;
        // Checked on each frame, so a mark that the dog set even briefly, or that its search left
        // behind, would be caught.
        ASSERT_EQ(marked, 1) << "frame " << i;
        ASSERT_TRUE(world.walkGrid.IsBlocked(player->TileX(), player->TileY()));
    }
    EXPECT_TRUE(dogWalked);
    EXPECT_EQ(TileOf(*player), (Tile{30, 12}));
}

TEST_F(DogTest, ATargetOutsideAnyWorldFreezesTheDog)
{
    Mobile_AI outside;
    outside.SetPosition(10 * kTile, 5 * kTile, 0);
    dog->SetFollowTarget(&outside);
    EXPECT_EQ(TileOf(*dog), (Tile{8, 7}));
    const int32_t frame = dog->GetFrame();
    for (uint32_t elapsed = 5000; elapsed < 5500; elapsed += 100)
        Frame(elapsed);
    // The dog is still placed beside such a target, but its Update neither animates nor searches a
    // path.
    EXPECT_EQ(dog->GetFrame(), frame);
    EXPECT_EQ(dog->GetLastPathTry(), 0u);
    dog->OnWalkPlanned(3, 3, &outside);
    // A planned walk still moves the follow tile: (3, 3) shifted by (-2, +2).
    EXPECT_EQ(dog->GetFollowTileX(), 1);
    EXPECT_EQ(dog->GetFollowTileY(), 5);
    // The target is a local that ends with this test while the fixture's dog lives on, so the dog
    // lets go of it first.
    dog->SetFollowTarget(nullptr);
}

TEST_F(DogTest, VoiceLinesByKind)
{
    struct Case {
        int32_t kind;
        int32_t draw;
        int32_t wave;
    };
    // The wave is the kind's first line plus the draw modulo its number of lines. Kind 6 has five
    // from 163: a draw of 4 gives 167 and 5 wraps to 163. Kinds outside the table, 13 and -1, give
    // 147 whatever is drawn.
    const Case cases[] = {
        {0, 2, 149}, {1, 0, 150}, {2, 1, 154}, {3, 2, 158},  {4, 0, 159},  {5, 7, 162},  {6, 4, 167},  {6, 5, 163},
        {7, 2, 168}, {8, 2, 170}, {9, 1, 172}, {10, 3, 174}, {11, 1, 176}, {12, 3, 178}, {13, 2, 147}, {-1, 2, 147},
    };
    for (const Case& c : cases) {
        rand.Push(c.draw);
        EXPECT_EQ(dog->VoiceSample(c.kind), c.wave) << c.kind;
    }
    // Every call draws once, single lines too.
    EXPECT_EQ(rand.Draws(), static_cast<int32_t>(std::size(cases)));
}

TEST_F(DogTest, ArrivingAtAPointEndsTheGoingAndHoldsTheFollowing)
{
    FollowThenOwnerAt(12, 0);
    dog->SetGoingToPoint(true);
    Frame(5000);
    // The owner is 12 tiles away and the wait is over, so it is the going to a point that holds
    // the search back.
    EXPECT_EQ(dog->GetLastPathTry(), 0u);
    dog->SetFinalPoint({2 * kTile, 20 * kTile, 0});
    // DoneMoving puts the dog exactly on the final point, and the next frame may search again.
    dog->DoneMoving();
    EXPECT_FALSE(dog->IsGoingToPoint());
    EXPECT_EQ(TileOf(*dog), (Tile{2, 20}));
    Frame(5100);
    EXPECT_EQ(dog->GetLastPathTry(), 5100u);
}

TEST_F(DogTest, ManholePlacesAndAnimations)
{
    GamePoint3 point{1, 2, 3};
    dog->ManholeApproachPoint(point);
    dog->ManholeExitPoint(point);
    // With no manhole in the world both calls leave the caller's point untouched.
    EXPECT_EQ(point.x, 1);
    EXPECT_EQ(point.y, 2);
    EXPECT_EQ(point.z, 3);
    EXPECT_EQ(dog->GetManholeDownAnimation(), 135);
    EXPECT_EQ(dog->GetManholeUpAnimation(), 137);

    RufkinObject manhole;
    manhole.SetPosition(200, 100, 4);
    world.manhole = &manhole;
    dog->ManholeApproachPoint(point);
    // The approach lies at (-47, -19) from the manhole and the exit at (+22, -22); both take the
    // manhole's z.
    EXPECT_EQ(point.x, 153);
    EXPECT_EQ(point.y, 81);
    EXPECT_EQ(point.z, 4);
    dog->ManholeExitPoint(point);
    EXPECT_EQ(point.x, 222);
    EXPECT_EQ(point.y, 78);
    EXPECT_EQ(point.z, 4);
}

}  // namespace
