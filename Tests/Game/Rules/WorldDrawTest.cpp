/*
 * Checks how the world chooses, orders and places objects for drawing. CollectVisible links the
 * objects inside a rectangle into a list and can sort it, FixDrawOrder then corrects the sorted
 * list for boxes that lie behind others, and Draw passes floors and the remaining objects to the
 * overlay separately. Place() makes typed objects with an animation and PlaceBox() makes bare
 * boxes, since the correction treats the two differently. DrawList() reads the linked list back in
 * drawing order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Rules/World.h"
#include "SamplePark/TypeCatalog.h"
#include "Support/TestMachine.h"
#include "World/RufkinObject.h"

namespace {

// Types of one 64 x 64 frame holding one box of the given size.
TypeDescription Animated(const std::string& name, int32_t sizeX, int32_t sizeY, int32_t sizeZ,
                         const char* className = "ClassTypeAnimatedObject", int16_t category = 0)
{
    AnimationDescription animation;
    animation.id = 0;
    animation.width = 64;
    animation.height = 64;
    animation.frames.push_back({-32, -48, {IsoBox{0, 0, 0, 0, sizeX, sizeY, sizeZ}}});
    return {name, className, category, {animation}, {}};
}

class WorldDraw : public ::testing::Test {
protected:
    WorldDraw()
    {
        World::RegisterObjectClasses();
        m.world->SetTypeSource(&catalog);
        m.world->SetVisibleRect(kEverything);
    }

    IsoObject* Place(const TypeDescription& type, int32_t x, int32_t y, int32_t z = 0)
    {
        // A type is added only under a new name. A second call with the same name but other sizes
        // would silently get the first type, so differing boxes need differing names.
        if (!catalog.Find(type.name))
            catalog.Add(type);
        ObjectTypeHandle* handle = catalog.GetBaseObject(type.name.c_str());
        IsoObject* object = m.world->CreateObject(handle);
        // Gives back the reference taken by GetBaseObject, whether or not an object was made.
        handle->Release();
        EXPECT_NE(object, nullptr);
        m.world->AddObject(object);
        object->SetPosition(x, y, z);
        return object;
    }

    IsoObject* PlaceBox(int32_t x, int32_t y, int32_t z)
    {
        auto* object = new RufkinObject;
        m.world->AddObject(object);
        // The size is set before the position, and a test may change it afterwards to get a box of
        // another shape.
        object->SetSize(16, 16, 16);
        object->SetPosition(x, y, z);
        return object;
    }

    std::vector<IsoObject*> DrawList() const
    {
        std::vector<IsoObject*> list;
        // Follows the links that the last collection or correction left, so it has to be read
        // before the next one relinks the objects.
        for (IsoObject* object = m.world->GetDrawHead(); object; object = object->GetNext())
            list.push_back(object);
        return list;
    }

    static constexpr PlatRect kEverything{-10000, -10000, 10000, 10000};
    TypeCatalog catalog;
    TestMachine m;
};

TEST_F(WorldDraw, SortedByBoxYThenXThenZEqualKeysInTheirOrder)
{
    IsoObject* far = PlaceBox(0, 50, 0);
    IsoObject* nearFirst = PlaceBox(0, 10, 0);
    IsoObject* middle = PlaceBox(0, 30, 0);
    IsoObject* nearSecond = PlaceBox(0, 10, 0);
    IsoObject* nearRight = PlaceBox(5, 10, 0);
    IsoObject* nearLow = PlaceBox(0, 10, -4);
    IsoObject* outside = PlaceBox(4000, 4000, 0);

    // Six of the seven boxes meet the rectangle; the one at 4000 is left out of both the count and
    // the list.
    EXPECT_EQ(m.world->CollectVisible({-200, -200, 200, 200}, true, false), 6);
    // Four boxes share y 10. The x of 0 puts three of them before the one at 5, the z of -4 puts
    // nearLow first, and the last two have equal keys and stay in the order they were added.
    EXPECT_EQ(DrawList(), (std::vector<IsoObject*>{nearLow, nearFirst, nearSecond, nearRight, middle, far}));
    // Without sorting, the list keeps the order in which the objects were added, whatever their
    // positions.
    m.world->CollectVisible(kEverything, false, false);
    EXPECT_EQ(DrawList(), (std::vector<IsoObject*>{far, nearFirst, middle, nearSecond, nearRight, nearLow, outside}));
    for (IsoObject* object : DrawList())
        EXPECT_EQ(object->GetRememberedPrevious(), IsoObject::kNoneLink);
}

TEST_F(WorldDraw, FloorsFirstThenTheRestWithoutHiddenTypes)
{
    IsoObject* thing = Place(Animated("thing", 16, 16, 16), 0, 0);
    // The floor is added after the thing, so drawing it first must come from its class and not
    // from the order of adding.
    IsoObject* floor = Place(Animated("floor", 32, 32, 0, "ClassTypeFloor"), 0, 0);
    Place(Animated("hidden", 16, 16, 16, "ClassTypeAnimatedObject", World::kHiddenCategory), 0, 0);
    Place(Animated("hiddenFloor", 16, 16, 16, "ClassTypeFloor", World::kHiddenCategory), 0, 0);

    m.world->Draw();
    // Floors and the rest are two draws, and each holds one object because the hidden category is
    // dropped from both.
    EXPECT_EQ(m.overlay->calls, (std::vector<std::string>{"SetRect 0,0,640,424", "Draw 1", "Draw 1"}));
    EXPECT_EQ(m.overlay->drawn, (std::vector<std::vector<IsoObject*>>{{floor}, {thing}}));
}

TEST_F(WorldDraw, ALaterAnimatedObjectBehindMovesInFront)
{
    // Sorted by y the long box comes first, yet the small one lies behind it.
    IsoObject* longBox = Place(Animated("long", 16, 64, 32), 32, 0);
    // The small box covers x 0 to 16 and the long one x 32 to 48, so the small one lies wholly
    // behind in x although its y of 16 sorts after 0.
    IsoObject* small = Place(Animated("small", 16, 16, 32), 0, 16);
    m.world->CollectVisible(kEverything, true, false);
    ASSERT_EQ(DrawList(), (std::vector<IsoObject*>{longBox, small}));
    m.world->FixDrawOrder();
    EXPECT_EQ(DrawList(), (std::vector<IsoObject*>{small, longBox}));

    // Boxes without animations keep the sorted order.
    m.world->ResetForLoad();
    IsoObject* plainLong = PlaceBox(32, 0, 0);
    // Given the same shapes as the two animated objects above, so that only the missing animation
    // can explain the different result.
    plainLong->SetSize(16, 64, 32);
    IsoObject* plainSmall = PlaceBox(0, 16, 0);
    plainSmall->SetSize(16, 16, 32);
    m.world->CollectVisible(kEverything, true, false);
    m.world->FixDrawOrder();
    EXPECT_EQ(DrawList(), (std::vector<IsoObject*>{plainLong, plainSmall}));
}

// Each of the three lies behind the next (one below, two beside), and the
// last pair shares one box: the correction still ends with every object once.
TEST_F(WorldDraw, CorrectionEndsOnInterpenetratingBoxes)
{
    std::vector<IsoObject*> placed{
        Place(Animated("a", 40, 16, 10), 0, 0, 0), Place(Animated("b", 10, 16, 10), 0, 0, 10),
        Place(Animated("c", 20, 16, 10), 0, 0, 5), Place(Animated("d", 16, 16, 16), 8, 4, 2),
        Place(Animated("d", 16, 16, 16), 8, 4, 2),
    };
    // Sorting by address on both sides compares the contents without the order, so a lost or
    // doubled object shows while the final order stays open.
    std::sort(placed.begin(), placed.end());
    // Repeated because the collection relinks the objects; links damaged by one correction would
    // surface in the next pass.
    for (int32_t pass = 0; pass < 3; ++pass) {
        m.world->CollectVisible(kEverything, true, false);
        m.world->FixDrawOrder();
        std::vector<IsoObject*> list = DrawList();
        std::sort(list.begin(), list.end());
        EXPECT_EQ(list, placed) << pass;
    }
}

TEST_F(WorldDraw, ScreenOriginCentresTheBoxTruncating)
{
    // Odd sizes make the halves inexact: 15 / 2 is 7 and 9 / 2 is 4.
    IsoObject* object = Place(Animated("odd", 15, 9, 4), -7, 3);
    const GamePoint origin = m.world->ScreenOriginFor(object, 101, 51);
    // cx = -7 + 7 = 0, cy = 3 + 4 = 7: (0 - 7 - 50, 7 / 2 - 25).
    EXPECT_EQ(origin.x, -57);
    EXPECT_EQ(origin.y, -22);
    int32_t x = 0;
    int32_t y = 0;
    // The same origin through output parameters, so both ways of asking must agree.
    m.world->WorldToScreen(object, 101, 51, x, y);
    EXPECT_EQ(x, -57);
    EXPECT_EQ(y, -22);
    // The negative odd sum tells the roundings apart: -19 / 2 is -9 toward zero and gives -34,
    // while rounding down would give -35.
    object->SetPosition(-30, 0, 0);
    // cx = -23, cy = 4: (-23 - 4 - 50, -19 / 2 - 25) with the half toward zero.
    EXPECT_EQ(m.world->ScreenOriginFor(object, 101, 51).y, -34);
}

}  // namespace
