/*
 * Checks the list of objects the world builds for drawing. CollectInRect picks the objects whose
 * image touches a screen rectangle and links them, either sorted or in the order they were added.
 * CorrectDrawOrder then moves objects that lie behind others in front of them in the list, so it
 * needs a collection first. Listed reads the result and checks the links in both directions. The
 * last test covers the projection from world to screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/WorldFixture.h"
#include "World/IsoFrames.h"
#include "World/WorldContainer.h"

namespace {

// A type whose one frame is a 32 x 32 image centred on the projected
// position, with the given first box (or none).
TypeDescription Drawn(const std::string& name, std::vector<IsoBox> boxes)
{
    // Zero frames per second keeps the object on its single frame, so time plays no part in these
    // tests.
    AnimationDescription animation{0, IsoFrames::playLoop, 0, 32, 32, {{-16, -16, std::move(boxes), false}}, false};
    return {name, "ClassTypeAnimatedObject", 0, {animation}, {}};
}

// A box is a key, then x, y and z, then the three sizes. Key 0 is the one used for ordering here.
const TypeDescription kCube = Drawn("cube", {{0, 0, 0, 0, 8, 8, 8}});

class DrawOrderTest : public WorldFixture {
protected:
    std::vector<IsoObject*> Listed()
    {
        std::vector<IsoObject*> objects;
        for (IsoObject* object = world.GetDrawHead(); object; object = object->GetNext())
            objects.push_back(object);
        // The links agree both ways.
        std::vector<IsoObject*> backwards;
        for (IsoObject* object = world.GetDrawTail(); object; object = object->GetPrevious())
            backwards.insert(backwards.begin(), object);
        EXPECT_EQ(objects, backwards);
        return objects;
    }

    // Wide enough to take in every object these tests place.
    static constexpr PlatRect kEverything{-10000, -10000, 10000, 10000};
};

TEST_F(DrawOrderTest, SortedInsertionByYThenXThenZKeepsTiesInOrder)
{
    IsoObject* far = Place(kCube, 50, 10, 0);
    IsoObject* tieFirst = Place(kCube, 20, 30, 0);
    IsoObject* near = Place(kCube, 0, 60, 0);
    IsoObject* tieSecond = Place(kCube, 20, 30, 0);
    IsoObject* left = Place(kCube, 10, 30, 5);
    IsoObject* low = Place(kCube, 20, 30, -1);
    EXPECT_EQ(world.CollectInRect(kEverything, true), 6);
    // y decides first: 10, then the four at 30, then 60. Among the four, x 10 precedes x 20, then
    // z -1 precedes z 0, and the two equal ones keep the order in which they were added.
    EXPECT_EQ(Listed(), (std::vector<IsoObject*>{far, left, low, tieFirst, tieSecond, near}));
    EXPECT_EQ(world.GetDrawCount(), 6);
    // The object does have a predecessor in the list, but collecting alone does not fill in the
    // remembered link.
    EXPECT_EQ(near->GetRememberedPrevious(), IsoObject::kNoneLink);

    world.CollectInRect(kEverything, false);
    // Without sorting, the list follows the order of adding.
    EXPECT_EQ(Listed(), (std::vector<IsoObject*>{far, tieFirst, near, tieSecond, left, low}));
}

TEST_F(DrawOrderTest, RectangleQueryIsInclusiveOnAllFourEdges)
{
    // Its screen rectangle is (-16, -16) to (16, 16).
    Place(kCube, 0, 0, 0);
    struct Case {
        PlatRect rect;
        int32_t drawn;
    };
    // Each side is tried touching at 16 or -16, which counts as drawn, and one unit further out,
    // which does not.
    const Case cases[] = {
        {{16, 16, 40, 40}, 1},     {{17, 0, 40, 40}, 0},    {{0, 17, 40, 40}, 0},
        {{-40, -40, -16, -16}, 1}, {{-40, -40, -17, 0}, 0}, {{-40, -40, 0, -17}, 0},
    };
    for (const Case& c : cases) {
        // However many are drawn, the answer is the world's object count.
        EXPECT_EQ(world.CollectInRect(c.rect, true), 1);
        EXPECT_EQ(world.GetDrawCount(), c.drawn) << c.rect.left << "," << c.rect.top;
        EXPECT_EQ(Listed().size(), size_t(c.drawn));
    }
}

TEST_F(DrawOrderTest, AnObjectBehindAnotherMovesBeforeItOnce)
{
    // B is lower than A and starts left of A's far edge: it lies behind A.
    IsoObject* a = Place(Drawn("high", {{0, 0, 0, 10, 10, 32, 10}}), 0, 0, 0);
    // The first box spans x 0 to 10 and z 10 to 20, this one x 5 to 30 and z 0 to 10. Equal
    // positions make the sort a tie, so only the correction can put b first.
    IsoObject* b = Place(Drawn("low", {{0, 5, 0, 0, 25, 32, 10}}), 0, 0, 0);
    world.CollectInRect(kEverything, true);
    world.CorrectDrawOrder();
    EXPECT_EQ(Listed(), (std::vector<IsoObject*>{b, a}));
    // A second run must leave the corrected order alone and not swap the pair back.
    world.CorrectDrawOrder();
    EXPECT_EQ(Listed(), (std::vector<IsoObject*>{b, a}));
}

TEST_F(DrawOrderTest, AThreeObjectCycleEnds)
{
    // Each lies behind the one before it in the cycle a, b, c.
    IsoObject* a = Place(Drawn("a", {{0, 0, 0, 10, 10, 32, 10}}), 0, 0, 0);
    IsoObject* b = Place(Drawn("b", {{0, 5, 0, 0, 25, 32, 10}}), 0, 0, 0);
    IsoObject* c = Place(Drawn("c", {{0, 0, 0, 5, 20, 32, 10}}), 0, 0, 0);
    for (int32_t frame = 0; frame < 3; ++frame) {
        // Collecting again restores the order a, b, c, so every round starts alike and must end
        // alike.
        world.CollectInRect(kEverything, true);
        world.CorrectDrawOrder();
        EXPECT_EQ(Listed(), (std::vector<IsoObject*>{c, b, a}));
    }
}

TEST_F(DrawOrderTest, ObjectsWithoutAnimationsOrBoxesNeverMove)
{
    RufkinObject* plain = Place({"plain", "ClassTypeAnimatedObject", 0, {}, {}}, 0, 0, 0);
    // A size alone does not bring an object into the comparison; it takes a box from an animation.
    plain->SetSize(40, 40, 40);
    IsoObject* boxless = Place(Drawn("boxless", {}), 0, 0, 0);
    // The type has only animation 4, so its large box, from -50 to 49 on each axis, must not be
    // used for ordering.
    IsoObject* unlisted =
        Place({"unlisted",
               "ClassTypeAnimatedObject",
               0,
               {{4, IsoFrames::playLoop, 0, 32, 32, {{-16, -16, {{0, -50, -50, -50, 99, 99, 99}}, false}}, false}},
               {}},
              0, 0, 0);
    // Lowest of all, so it would move to the front if the others could be compared with it.
    IsoObject* low = Place(Drawn("below", {{0, 0, 0, -20, 4, 4, 4}}), 0, 0, 0);
    world.CollectInRect(kEverything, true);
    world.CorrectDrawOrder();
    EXPECT_EQ(Listed(), (std::vector<IsoObject*>{plain, boxless, unlisted, low}));
}

TEST_F(DrawOrderTest, RemovingAndDeletingObjectsLeavesASoundList)
{
    IsoObject* first = Place(kCube, 0, 0, 0);
    IsoObject* second = Place(kCube, 0, 10, 0);
    IsoObject* third = Place(kCube, 0, 20, 0);
    world.CollectInRect(kEverything, true);
    // Removal takes an index and closes the gap, so second and third move down to 0 and 1. The
    // object itself is not deleted.
    world.RemoveObject(0);
    EXPECT_EQ(first->GetIndex(), -1);
    EXPECT_EQ(first->GetOwner(), nullptr);
    EXPECT_EQ(second->GetIndex(), 0);
    EXPECT_EQ(third->GetIndex(), 1);
    EXPECT_EQ(Listed(), (std::vector<IsoObject*>{second, third}));
    EXPECT_EQ(world.GetDrawCount(), 2);
    // An object left out of the last query keeps stale links; removing it
    // leaves the list alone.
    world.CollectInRect({0, 0, 5, 5}, true);
    EXPECT_EQ(Listed(), (std::vector<IsoObject*>{second}));
    world.RemoveObject(1);
    EXPECT_EQ(Listed(), (std::vector<IsoObject*>{second}));
    // Removed objects no longer belong to the world, so the test deletes them itself.
    delete first;
    delete third;

    // Forgets the objects without deleting them, which is why second can be added again below.
    world.ClearObjectList();
    EXPECT_EQ(world.GetObjectCount(), 0);
    EXPECT_EQ(world.GetDrawHead(), nullptr);
    world.AddObject(second);
    world.CollectInRect(kEverything, true);
    world.DeleteAllObjects();
    EXPECT_EQ(world.GetDrawHead(), nullptr);
    EXPECT_EQ(world.GetDrawTail(), nullptr);
    EXPECT_EQ(world.GetDrawCount(), 0);
}

TEST_F(DrawOrderTest, ScreenPointCentredOnTheBox)
{
    RufkinObject* box = Place({"crate", "ClassTypeAnimatedObject", 0, {}, {}}, 100, 40, 9);
    box->SetSize(31, 15, 4);
    int32_t x = 0;
    int32_t y = 0;
    // cx 115, cy 47; z plays no part.
    world.WorldToScreen(box, 20, 11, x, y);
    // Half of size 31 is 15 and half of 15 is 7, which gives the centre. The screen x is the
    // difference of its coordinates less half the width 20: 58.
    EXPECT_EQ(x, 115 - 47 - 10);
    // The screen y is half the sum, 162 / 2 = 81, less half the height: 11 / 2 is 5, giving 76.
    EXPECT_EQ(y, 81 - 5);
    box->SetPosition(-100, 0, 0);
    world.WorldToScreen(box, 0, 0, x, y);
    // The centre is now (-85, 7). With no width or height to take off, y is -78 / 2 = -39.
    EXPECT_EQ(y, (-85 + 7) / 2);
}

}  // namespace
