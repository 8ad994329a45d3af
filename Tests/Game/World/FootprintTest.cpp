/*
 * Checks which tiles of the walk grid an object covers and how it blocks and frees them.
 * ComputeFootprint turns a box into a range of tiles relative to the object, and MarkFootprint
 * enters the object's blocking bits for that range in the grid. UnmarkFootprint takes the same
 * marks back, and MoveTo carries them to the new place. Several tests compare the raw cell values,
 * not just whether a tile is blocked, because overlapping marks must each be removable on their
 * own.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Support/WorldFixture.h"
#include "World/IsoFrames.h"
#include "World/RufkinObject.h"
#include "World/WalkGrid.h"

namespace {

// A type of one animation (id 0) of one frame with these boxes.
TypeDescription Standing(const std::string& name, std::vector<IsoBox> boxes)
{
    AnimationDescription animation{0, IsoFrames::playLoop, 0, 32, 32, {{0, 0, std::move(boxes), false}}, false};
    return {name, "ClassTypeAnimatedObject", 0, {animation}, {}};
}

// 32 x 32 footprint from the object's position.
const TypeDescription kBlock = Standing("block", {{0, 0, 0, 0, 32, 32, 16}});

class FootprintTest : public WorldFixture {
protected:
    // The order matters: marking uses both the blocking bits and the computed footprint, so each
    // has to be set before it.
    RufkinObject* Blocker(int32_t x, int32_t y, int32_t bits = WalkGrid::kBlockAlways)
    {
        RufkinObject* object = Place(kBlock, x, y);
        object->SetBlockingBits(bits);
        object->ComputeFootprint();
        object->MarkFootprint();
        return object;
    }

    // The cells of the grid, row by row.
    std::vector<int32_t> Cells()
    {
        std::vector<int32_t> cells;
        for (int32_t y = 0; y < world.walkGrid.GetHeight(); ++y) {
            for (int32_t x = 0; x < world.walkGrid.GetWidth(); ++x)
                cells.push_back(world.walkGrid.GetCell(x, y));
        }
        return cells;
    }
};

TEST_F(FootprintTest, TilesOfTheFootprintBox)
{
    struct Case {
        int32_t bx, size, x0, x1;
    };
    // Tiles are 16 units. An edge that is not on a multiple of 16 is moved out by one tile: for 20
    // to 28 the start is 1 - 1 = 0 and the end 1 + 1 = 2. For 16 to 32 both edges fit and give 1
    // and 2.
    const Case cases[] = {{20, 8, 0, 2}, {16, 16, 1, 2}, {-4, 8, -1, 1}, {-16, 16, -1, 0}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        // The name includes the position and size, so each case registers a type of its own.
        RufkinObject* object = Place(Standing("box" + std::to_string(c.bx) + "_" + std::to_string(c.size),
                                              {{0, c.bx, c.bx, 0, c.size, c.size, 4}}),
                                     64, 64);
        object->ComputeFootprint();
        const RufkinObject::Footprint& footprint = object->GetFootprint();
        EXPECT_EQ(footprint.x0, c.x0) << c.bx;
        EXPECT_EQ(footprint.x1, c.x1) << c.bx;
        EXPECT_EQ(footprint.y0, c.x0) << c.bx;
        EXPECT_EQ(footprint.y1, c.x1) << c.bx;
    }
}

TEST_F(FootprintTest, FloorContactBoxesBelowHeightTwoBecomeTheFootprintBox)
{
    AnimationDescription animation{0, IsoFrames::playLoop, 0, 32, 32, {}, false};
    // Frame 0: two low key-3 boxes and one at height 2; frame 1: a key-0
    // box and a high key-3 box only; frame 2: no boxes at all.
    animation.frames.push_back(
        {0, 0, {{3, 0, 0, 0, 16, 16, 1}, {3, 16, 4, 1, 16, 8, 1}, {3, -32, -32, 2, 8, 8, 8}}, false});
    animation.frames.push_back({0, 0, {{0, 1, 2, 3, 4, 5, 6}, {3, 0, 0, 2, 40, 40, 1}}, false});
    animation.frames.push_back({0, 0, {}, false});
    RufkinObject* object = Place({"contact", "ClassTypeAnimatedObject", 0, {animation}, {}}, 64, 64);
    object->ComputeFootprint();

    const IsoFrames* frames = object->GetAnimation();
    ASSERT_EQ(frames->FindBox(0, 0), 0);
    // The two low boxes are joined: x 0 to 32, y 0 to 16, z 0 to 2. The third starts at height 2
    // and is left out; with it the box would begin at -32.
    EXPECT_EQ(frames->GetBox(0, 0), (IsoBox{0, 0, 0, 0, 32, 16, 2}));
    // A key-0 box that is already there stays as it is, and the key-3 box at height 2 adds
    // nothing.
    EXPECT_EQ(frames->GetBox(1, frames->FindBox(1, 0)), (IsoBox{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(object->GetMarkedBox(), (IsoBox{0, 0, 0, 0, 32, 16, 2}));
    // 32 / 16 and 16 / 16 divide evenly, so the ends are 2 and 1 with no extra tile.
    EXPECT_EQ(object->GetFootprint().x1, 2);
    EXPECT_EQ(object->GetFootprint().y1, 1);

    // A frame without a footprint box stands on the object's own box; the
    // marked box stays the first one.
    object->SetFrame(2);
    const IsoBox own = object->GetBox();
    object->ComputeFootprint();
    // The same rounding as for boxes: one tile further out unless x is a multiple of 16.
    EXPECT_EQ(object->GetFootprint().x0, own.x / 16 - (own.x % 16 != 0));
    EXPECT_EQ(object->GetMarkedBox(), (IsoBox{0, 0, 0, 0, 32, 16, 2}));
}

TEST_F(FootprintTest, MovingOneBlockerKeepsTheOtherBlocked)
{
    const std::vector<int32_t> empty = Cells();
    Blocker(32, 32);
    const std::vector<int32_t> firstAlone = Cells();
    RufkinObject* second = Blocker(48, 48);
    // Marking covers tiles 2..4 and 3..5: they overlap on 3..4.
    EXPECT_TRUE(world.walkGrid.IsBlocked(5, 5));
    // MoveTo takes back the marks on 3..5 and sets them at the new tile, 200 / 16 = 12 and 96 / 16
    // = 6. Tiles 3 and 4 stay blocked through the first object.
    second->MoveTo(200, 96, 0);
    EXPECT_TRUE(world.walkGrid.IsBlocked(3, 3));
    EXPECT_TRUE(world.walkGrid.IsBlocked(4, 4));
    EXPECT_FALSE(world.walkGrid.IsBlocked(5, 5));
    EXPECT_TRUE(world.walkGrid.IsBlocked(12, 6));
    second->UnmarkFootprint();
    // Equal cell values, not just equal blocking, show that nothing of the second object is left
    // behind.
    EXPECT_EQ(Cells(), firstAlone);
    EXPECT_NE(firstAlone, empty);
}

TEST_F(FootprintTest, MarksAreTakenBackExactlyOnce)
{
    RufkinObject* object = Blocker(32, 32, WalkGrid::kBlockAlways | WalkGrid::kBlockOutsideChase);
    // Starts at column 4, which the first object also covers, so a mark taken back twice would
    // damage this one's.
    RufkinObject* neighbour = Blocker(64, 32);
    const std::vector<int32_t> both = Cells();
    // Marking an object that is already marked must not add to the cells again.
    object->MarkFootprint();
    EXPECT_EQ(Cells(), both);

    // Bits cleared after marking are still taken back.
    object->SetBlockingBits(0);
    // What is taken back is what was marked, not the current bits, which are now 0. The second
    // call finds nothing left to remove.
    object->UnmarkFootprint();
    object->UnmarkFootprint();
    neighbour->UnmarkFootprint();
    EXPECT_EQ(Cells(), std::vector<int32_t>(Cells().size(), 0));

    // No bits: no tile is touched.
    object->MarkFootprint();
    EXPECT_EQ(Cells(), std::vector<int32_t>(Cells().size(), 0));
}

TEST_F(FootprintTest, AMarkFromBeforeARebuildIsForgotten)
{
    RufkinObject* object = Blocker(32, 32);
    // Building the grid again drops the marks in it, while the object still stands where it was
    // marked.
    world.walkGrid.Build(&world, 0, 0, 320, 160);
    RufkinObject* other = Blocker(32, 32);
    const std::vector<int32_t> afterRebuild = Cells();
    // The other object now blocks the same tiles. Taking back the old mark here would remove marks
    // that belong to it.
    object->UnmarkFootprint();
    EXPECT_EQ(Cells(), afterRebuild);
    other->UnmarkFootprint();
    EXPECT_EQ(Cells(), std::vector<int32_t>(Cells().size(), 0));
}

TEST_F(FootprintTest, FootprintBlockedByTilesAndGridEdges)
{
    RufkinObject* object = Place(kBlock, 0, 0);
    object->ComputeFootprint();
    EXPECT_FALSE(object->IsFootprintBlocked(4, 4));
    // The footprint spans tiles 0 to 2 from the given one, so from column 19 it reaches past the
    // edge of the grid. A tile outside counts as blocked.
    EXPECT_TRUE(object->IsFootprintBlocked(19, 4));
    EXPECT_TRUE(object->IsFootprintBlocked(0, -1));
    // Covers tiles 6 to 8. The footprint tried at (4, 4) reaches 6, so the two share one tile.
    Blocker(96, 96);
    EXPECT_TRUE(object->IsFootprintBlocked(4, 4));
}

TEST_F(FootprintTest, TilesAreRelativeToTheGridAndTruncateTowardZero)
{
    world.walkGrid.Build(&world, -64, 32, 320, 160);
    RufkinObject* object = Place(kBlock, -20, 47);
    // -20 / 16 truncates to -1, not -2, and the grid starts at -64 / 16 = -4, so the tile is 3.
    EXPECT_EQ(object->TileX(), -1 - (-4));
    EXPECT_EQ(object->TileY(), 2 - 2);
}

TEST_F(FootprintTest, AddedToTheWorldBlocksWithoutAnimationsOrWithAFloorContactBox)
{
    RufkinObject* flat = Place({"flat", "ClassTypeAnimatedObject", 0, {}, {}}, 32, 32);
    // With no animation to supply a box, the footprint comes from this size.
    flat->SetSize(16, 16, 16);
    RufkinObject* contact = Place(Standing("touching", {{3, 0, 0, 0, 16, 16, 1}}), 96, 32);
    RufkinObject* floating = Place(Standing("floating", {{0, 0, 0, 0, 16, 16, 1}}), 160, 32);
    for (RufkinObject* object : {flat, contact, floating})
        object->OnAddedToWorld();
    EXPECT_EQ(flat->GetBlockingBits(), WalkGrid::kBlockAlways);
    EXPECT_EQ(contact->GetBlockingBits(), WalkGrid::kBlockAlways);
    // A key-0 box without a floor contact box does not make an object block, even though it sits
    // at height 0.
    EXPECT_EQ(floating->GetBlockingBits(), 0);
    EXPECT_TRUE(world.walkGrid.IsBlocked(2, 2));
    EXPECT_TRUE(world.walkGrid.IsBlocked(6, 2));
    EXPECT_FALSE(world.walkGrid.IsBlocked(10, 2));
}

}  // namespace
