/*
 * Checks how World turns a window point or an object into a pick, and how it finds the direction
 * between two objects. Hit marks the target, runs the hit test and leaves the stored pick, the
 * target, the played samples and the fakes' recorded calls for the test to read. PickKindAt
 * answers for the cursor and is checked to store and play nothing, while AIPickCheck takes an
 * object instead of a point and does store its pick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Rules/TurnEngine.h"
#include "Support/LogCapture.h"
#include "Support/PickArea.h"

namespace {

using Calls = std::vector<std::string>;

// An offset from the first object to the second and the direction expected for it, 1 to 8
// clockwise with y growing downwards: 2 is towards -y, 4 towards +x, 6 towards +y and 8 towards
// -x, with the odd numbers on the diagonals.
struct DirectionCase {
    int32_t dx;
    int32_t dy;
    int32_t direction;
};

// A point exactly on the edge between two sectors belongs to the one that comes first clockwise:
// (541, 1306) still gives 5 and one step more in y gives 6. Between 8 and 1 the edge goes to 8.
// Equal positions give 2.
TEST(WorldDirection, SectorsSplitAt541To1306)
{
    const DirectionCase cases[] = {
        {0, 0, 2},       {0, -5, 2},       {0, 5, 6},        {5, 0, 4},        {-5, 0, 8},       {541, 1306, 5},
        {541, 1307, 6},  {1306, 541, 4},   {1305, 541, 5},   {1306, -541, 3},  {1307, -541, 4},  {541, -1306, 2},
        {542, -1306, 3}, {-541, -1306, 1}, {-540, -1306, 2}, {-1306, -541, 8}, {-1305, -541, 1}, {-1306, 541, 7},
        {-1307, 541, 8}, {-541, 1306, 6},  {-542, 1306, 7},
    };
    for (const DirectionCase& c : cases) {
        IsoObject a;
        IsoObject b;
        a.SetPosition(1000, 1000, 0);
        b.SetPosition(1000 + c.dx, 1000 + c.dy, 0);
        EXPECT_EQ(World::DirectionBetween(a, b), c.direction) << c.dx << "," << c.dy;
    }
    IsoObject far;
    IsoObject away;
    // The x difference is 4,000,000,000, beyond the 2,147,483,647 that an int32_t holds, so the
    // subtraction needs the wider type as well; a wrapped difference would be negative and give 8
    // instead of 4.
    far.SetPosition(-2000000000, 0, 0);
    away.SetPosition(2000000000, 1, 0);
    EXPECT_EQ(World::DirectionBetween(far, away), 4) << "products in 64 bits";
}

class Picks : public PickArea {
protected:
    bool Hit(const GamePoint& point)
    {
        // The marker shows whether HitTest wrote a target: after a miss it must still be -1.
        target = {-1, -1, -1};
        return world().HitTest(point, target, true);
    }
    // The window point of a world-screen point with the view at the origin.
    GamePoint AtScreen(int32_t sx, int32_t sy)
    {
        // With left and top at 0, window and world-screen coordinates are equal, so sx and sy pass
        // through unchanged.
        world().SetVisibleRect({0, 0, 640, 424});
        return {sx, sy};
    }

    GamePoint3 target;
};

TEST_F(Picks, TheOutlineIsHitOnlyInside)
{
    // Interactive object 0's box spans x 96-128, y 0-32, z 0-32: its right
    // side projects to the screen column 128, from row 32 to 64.
    EXPECT_FALSE(Hit(AtScreen(128, 48)));
    EXPECT_EQ(world().Pick().kind, World::kNoPick);
    EXPECT_EQ(target.x, -1) << "the target stays";
    EXPECT_TRUE(m.sound.samples.empty());

    // Row 48 is halfway down that side, so the column alone decides: 127 is still inside and 128
    // is already out.
    EXPECT_TRUE(Hit(AtScreen(127, 48)));
    EXPECT_EQ(world().Pick().kind, World::kPickInteractive);
    EXPECT_EQ(world().Pick().index, 0);
    EXPECT_EQ(world().Pick().object, interactive[0]);
    EXPECT_EQ(target.x, 96);
    EXPECT_EQ(target.y, 0);
    EXPECT_EQ(m.sound.samples, std::vector<int32_t>{0});
}

TEST_F(Picks, FrameBoxesOfKindOneDecideAlone)
{
    // The middle of the box lies between the two pick boxes' outlines.
    EXPECT_FALSE(Hit(AimAt(*interactive[2])));
    const RufkinObject& o = *interactive[2];
    // Two points near opposite corners of the footprint, both at height 16: each hits, although
    // the middle between them does not.
    EXPECT_TRUE(Hit(Aim(o.GetX() + 28, o.GetY() + 4, 16)));
    EXPECT_EQ(world().Pick().index, 2);
    EXPECT_TRUE(Hit(Aim(o.GetX() + 4, o.GetY() + 28, 16)));
}

TEST_F(Picks, HiddenUnpickableAndEmptyObjectsAreSkipped)
{
    // Each reason for a miss is undone before the next is tried, so that a single cause is at
    // work. Taking the spot comes last because it is not undone; the rest uses other objects.
    const GamePoint point = AimAt(*interactive[0]);
    interactive[0]->SetVisible(false);
    EXPECT_FALSE(Hit(point)) << world().Pick().kind << " " << world().Pick().index;
    interactive[0]->SetVisible(true);
    interactive[0]->SetFlag(false, 1);
    EXPECT_FALSE(Hit(point));
    interactive[0]->SetFlag(true, 1);
    seeding().TakeSpot(0, area(), 0);
    EXPECT_FALSE(Hit(point)) << "nothing left to open";

    // Where two overlap, the first pickable wins.
    herrings[0]->SetPosition(interactive[1]->GetX(), interactive[1]->GetY(), 0);
    // The red herring stands on the same spot, but the interactive object is found first; once
    // that is hidden, the same aim reaches the herring.
    EXPECT_TRUE(Hit(AimAt(*interactive[1])));
    EXPECT_EQ(world().Pick().kind, World::kPickInteractive);
    interactive[1]->SetVisible(false);
    EXPECT_TRUE(Hit(AimAt(*interactive[1])));
    EXPECT_EQ(world().Pick().kind, World::kPickRedHerring);
    EXPECT_EQ(world().Pick().index, 0);
}

// The index is the object's place in its list for components and red herrings, and -1 for signs
// and the animated object, where the pick's object pointer alone tells which one was hit.
TEST_F(Picks, EachClassGivesItsPickAndTarget)
{
    struct Case {
        RufkinObject* object;
        int32_t kind;
        int32_t index;
        bool sample;
    };
    const Case cases[] = {
        {components[1], World::kPickTrapComponent, 1, false},
        {herrings[1], World::kPickRedHerring, 1, false},
        {signs[0], World::kPickAreaSign, -1, true},
        {animated, World::kPickAnimated, -1, true},
    };
    for (const Case& c : cases) {
        m.sound.samples.clear();
        ASSERT_TRUE(Hit(AimAt(*c.object))) << c.kind;
        EXPECT_EQ(world().Pick().kind, c.kind);
        EXPECT_EQ(world().Pick().index, c.index);
        EXPECT_EQ(world().Pick().object, c.object);
        EXPECT_EQ(target.x, c.object->GetX());
        EXPECT_EQ(m.sound.samples.size(), c.sample ? 1u : 0u) << c.kind;
    }
    components[1]->SetVisible(false);
    EXPECT_FALSE(Hit(AimAt(*components[1])));
}

TEST_F(Picks, ASuspectIsApproachedFromThePlayersSide)
{
    // The player at (16, 16) sees the suspect in direction 4.
    ASSERT_TRUE(Hit(AimAt(*suspect)));
    EXPECT_EQ(world().Pick().kind, World::kPickSuspect);
    EXPECT_EQ(world().Pick().object, suspect);
    // The target lies 32 units off the suspect on both axes, with signs chosen by the direction:
    // (+32, +32) for 4 and (-32, +32) for 2.
    EXPECT_EQ(target.x, suspect->GetX() + 32);
    EXPECT_EQ(target.y, suspect->GetY() + 32);
    EXPECT_TRUE(m.sound.samples.empty());
    // Standing on it counts as direction 2.
    player().SetPosition(suspect->GetX(), suspect->GetY(), 0);
    ASSERT_TRUE(Hit(AimAt(*suspect)));
    EXPECT_EQ(target.x, suspect->GetX() - 32);
    EXPECT_EQ(target.y, suspect->GetY() + 32);
    EXPECT_EQ(target.z, 0);
}

TEST_F(Picks, AManholeHitSendsThePlayerAndItsDogToTheApproach)
{
    world().SetDogOwner(0);
    auto* dog = static_cast<FakeWorldDog*>(world().Dog());
    dog->calls.clear();
    LogCapture log;
    ASSERT_TRUE(Hit(AimAt(*manhole)));
    EXPECT_EQ(world().Pick().kind, World::kPickManhole);
    EXPECT_EQ(target.x, 100);
    EXPECT_EQ(target.y, 200);
    EXPECT_EQ(player().calls, Calls{"SetGoingToManhole 100,200"});
    // A box-form hit leaves the dog where it is; kind-1 boxes send it along.
    EXPECT_TRUE(dog->calls.empty());
    EXPECT_EQ(log.Text(), "");

    const int32_t index = static_cast<int32_t>(
        std::find(world().AreaLists().pickables.begin(), world().AreaLists().pickables.end(), manhole) -
        world().AreaLists().pickables.begin());
    catalog.Find("Manhole")->Animation(0).SetBox(0, {1, 0, 0, 0, 32, 32, 32});
    manhole->SetPosition(manhole->GetX(), manhole->GetY(), 0);
    ASSERT_TRUE(world().HitTestBoxes(AimAt(*manhole), target, true, index));
    // Tiles are 16 units wide and rounded down: 100 / 16 gives 6 and 200 / 16 gives 12. The dog is
    // sent 40 units further on both axes, to 140,240, which is tile 8,15.
    EXPECT_EQ(log.Text(), "Picked Manhole\n"
                          "Player going to POINT 100,200\n"
                          "Player going to TILE  6,12\n"
                          "Rufkin going to POINT 140,240\n"
                          "Rufkin going to TILE 8,15\n"
                          "Rufkin going to POINT (2nd Check) 140,240\n");
    EXPECT_EQ(dog->calls, (Calls{"SetFollowTarget", "SetFollowTile 8,15", "PlanPathToFollowTile"}));
    EXPECT_TRUE(dog->goingToPoint);
    EXPECT_EQ(dog->GetMotionState(), Base_AI::motionWalk);
}

TEST_F(Picks, CursorKinds)
{
    EXPECT_EQ(world().PickKindAt(AimAt(*interactive[0])), World::kCursorUnopened);
    Seed(0, SeededSpot::kindClue, 4);
    EXPECT_EQ(world().PickKindAt(AimAt(*interactive[0])), World::kCursorOpenedClue);
    Seed(0, SeededSpot::kindSnack);
    EXPECT_EQ(world().PickKindAt(AimAt(*interactive[0])), World::kCursorOpenedOther);
    EXPECT_EQ(world().PickKindAt(AimAt(*suspect)), World::kPickSuspect);
    EXPECT_EQ(components[0]->GetId() % 3, 0) << "an area's rare piece comes first";
    EXPECT_EQ(world().PickKindAt(AimAt(*components[0])), World::kCursorRarePiece);
    EXPECT_EQ(world().PickKindAt(AimAt(*components[1])), World::kCursorCommonPiece);
    EXPECT_EQ(world().PickKindAt(AimAt(*herrings[0])), World::kPickRedHerring);
    EXPECT_EQ(world().PickKindAt(AimAt(*signs[1])), World::kPickAreaSign);
    EXPECT_EQ(world().PickKindAt(AimAt(*manhole)), World::kPickManhole);
    EXPECT_EQ(world().PickKindAt(AimAt(*animated)), World::kPickAnimated);
    EXPECT_EQ(world().PickKindAt(Aim(0, 400, 0)), World::kNoPick);
    EXPECT_TRUE(m.sound.samples.empty());
    EXPECT_EQ(world().Pick().kind, World::kNoPick) << "nothing stored";

    GamePoint point = AimAt(*interactive[0]);
    PlatRect shifted = world().VisibleRect();
    // Moves the view up until the object's point appears in window row 424: for a point in row 100
    // the top drops by 324, and 100 + 324 = 424.
    shifted.top -= 424 - point.y;
    world().SetVisibleRect(shifted);
    EXPECT_EQ(world().PickKindAt({point.x, 424}), World::kNoPick) << "over the bottom bar";
    m.ui.dialogCurrent = true;
    EXPECT_EQ(world().PickKindAt(AimAt(*interactive[0])), World::kNoPick);
}

TEST_F(Picks, AIPickCheckTakesOnlyPickablesThatCanBePicked)
{
    EXPECT_TRUE(world().AIPickCheck(components[0]));
    EXPECT_EQ(world().Pick().kind, World::kPickTrapComponent);
    EXPECT_EQ(world().Pick().index, 0);
    EXPECT_TRUE(world().AIPickCheck(suspect));
    EXPECT_EQ(world().Pick().kind, World::kPickSuspect);
    // Unlike the point hit test, which stores the suspect itself, this path sets the kind and
    // leaves the object null.
    EXPECT_EQ(world().Pick().object, nullptr);
    EXPECT_TRUE(world().AIPickCheck(manhole));
    EXPECT_EQ(world().Pick().kind, World::kPickManhole);

    herrings[0]->SetVisible(false);
    EXPECT_FALSE(world().AIPickCheck(herrings[0]));
    // A refused object also clears the pick left by the manhole before it.
    EXPECT_EQ(world().Pick().kind, World::kNoPick);
    EXPECT_FALSE(world().AIPickCheck(startTiles[0])) << "not a pickable";
    EXPECT_FALSE(world().AIPickCheck(nullptr));
}

TEST(WorldAIPickCheck, MultiTimedDecidingMachinePostsTheTimeFirst)
{
    TestMachine m;
    m.MakeNetworkGame(true, 0);
    m.SetSeats(GameInstance::kindHuman, GameInstance::kindHuman);
    m.StartEngine(GameInstance::variantMultiTimed);
    m.world->FakePlayer(0)->budget.timeLeft = 4321;
    // A null object picks nothing, yet the time left is sent, so the report does not depend on the
    // check's result.
    m.world->AIPickCheck(nullptr);
    ASSERT_EQ(m.session.sent.size(), 1u);
    EXPECT_EQ(m.session.sent[0].type, GameEvent::typePlayerTime);
    EXPECT_EQ(m.session.sent[0].a, 4321);
    EXPECT_EQ(m.world->EventQueue().GetCount(), 0) << "not run here";
}

}  // namespace
