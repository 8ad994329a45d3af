/*
 * Checks what numbered properties do to world objects. An object is placed, gets integer
 * properties from its type and from its own list, and ApplyProperties turns them into object state
 * and calls on the world. The fake world records those calls as text, in order, and the tests
 * compare the whole record. Some effects come only later, from OnAddedToWorld or Update, so
 * several tests call these afterwards and look again.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Support/FakeWorldServices.h"
#include "Support/LogCapture.h"
#include "Support/WorldFixture.h"
#include "World/FloorObject.h"
#include "World/InteractiveObject.h"
#include "World/StationaryObject.h"
#include "World/WalkGrid.h"

namespace {

using Properties = std::vector<std::pair<uint16_t, int32_t>>;
using Calls = std::vector<std::string>;

// One object to build and the effects it must have. The type's entries take effect before the
// object's own, which shows in the order of the calls.
struct CodeCase {
    const char* what;
    Properties type;
    Properties own;
    Calls calls;
    // Cases that leave this out expect no blocking bits at all.
    int32_t bits = 0;
};

class PropertyCodeTest : public WorldFixture {
protected:
    // An object of the class at (32, 48) with the type's and its own
    // properties, after ApplyProperties.
    RufkinObject* Applied(const char* className, const Properties& type, const Properties& own)
    {
        // A counter gives each object a type name of its own, type0, type1 and so on, so no case
        // picks up the properties of an earlier type.
        const std::string name = "type" + std::to_string(m_types++);
        RufkinObject* object = Place({name, className, 0, {}, type}, 32, 48);
        // Own entries have to be set before ApplyProperties, which reads both lists.
        for (const auto& [key, value] : own)
            object->GetProperties().SetInteger(key, value);
        object->ApplyProperties();
        return object;
    }

    void Check(const char* className, const std::vector<CodeCase>& cases)
    {
        for (const CodeCase& c : cases) {
            // Drops the calls of the case before, and any made earlier. The full list is compared,
            // so an empty one means the world must not be called.
            world.calls.clear();
            RufkinObject* object = Applied(className, c.type, c.own);
            EXPECT_EQ(world.calls, c.calls) << c.what;
            EXPECT_EQ(object->GetBlockingBits(), c.bits) << c.what;
        }
    }

private:
    int32_t m_types = 0;
};

// The tables cover both ends of each range. Exits take 0 to 8 and slots 1 to 16, while 9, -1, 0
// and 17 yield no call. Key 901 ignores its value and adds the object once per entry, so having it
// in both lists gives two calls.
TEST_F(PropertyCodeTest, CodesOfEveryObject)
{
    Check("ClassTypeAnimatedObject",
          {
              {"bits are only ever added", {{0, 1}}, {{0, 0}}, {}, WalkGrid::kBlockAlways},
              {"bit 2", {{1, 0}}, {}, {}, WalkGrid::kMarkOnly},
              {"bit 4", {}, {{201, 0}}, {}, WalkGrid::kBlockOutsideChase},
              {"other values add nothing", {{0, 2}, {1, 1}, {201, -1}}, {}, {}, 0},
              {"chase point B", {{200, 0}}, {}, {"SetChasePointB 32,48"}},
              {"chase point A", {{200, 1}}, {}, {"SetChasePointA 32,48"}},
              {"spare point", {{200, 7}}, {}, {"SetChaseStart 32,48"}},
              {"chase exits 0-8 only", {{202, 8}}, {{202, 0}}, {"AddChaseExit 8,32,48", "AddChaseExit 0,32,48"}},
              {"exit area out of range", {{202, 9}}, {{202, -1}}, {}},
              {"chase slots 1-16 only", {{204, 1}}, {{204, 16}}, {"SetChaseSlotObject 1", "SetChaseSlotObject 16"}},
              {"no chase slot", {{204, 0}}, {{204, 17}}, {}},
              {"pickable each time", {{901, 0}}, {{901, 5}}, {"AddPickable", "AddPickable"}},
          });
}

TEST_F(PropertyCodeTest, ObjectStateFromCodes)
{
    RufkinObject* plain = Applied("ClassTypeAnimatedObject", {}, {});
    EXPECT_EQ(plain->GetVoiceSample(), 2);
    EXPECT_TRUE(plain->IsVisible());
    EXPECT_FALSE(plain->IsSelectable());
    EXPECT_FALSE(plain->IsListed());

    // The own 41 is applied after the type's 40 and replaces it. Key 203 hides the object only
    // with value 0; with 1 it stays visible, as the check below shows.
    RufkinObject* coded = Applied("ClassTypeAnimatedObject", {{100, 40}, {203, 0}}, {{100, 41}, {901, 0}});
    EXPECT_EQ(coded->GetVoiceSample(), 41);
    EXPECT_FALSE(coded->IsVisible());
    EXPECT_TRUE(coded->IsSelectable());
    EXPECT_TRUE(coded->IsListed());
    EXPECT_TRUE(Applied("ClassTypeAnimatedObject", {{203, 1}}, {})->IsVisible());

    // The code sets only the initial visibility; a later SetVisible overrides it.
    coded->SetVisible(true);
    EXPECT_TRUE(coded->IsVisible());
}

TEST_F(PropertyCodeTest, EntriesOfOtherValueTypesHaveNoEffectButOn901)
{
    RufkinObject* object = Place({"typed", "ClassTypeStationaryObject", 0, {}, {}}, 32, 48);
    // As integers, several of these zeros would act: key 0 would add a blocking bit and key 200
    // would set a chase point. Stored as reals they must be passed over.
    for (uint16_t key : {0, 100, 200, 203, 204, 703, 800})
        object->GetProperties().SetReal(key, 0.0f);
    // Key 901 counts by its presence alone, so even a string entry makes the object pickable.
    object->GetProperties().SetString(901, "any");
    object->ApplyProperties();
    EXPECT_EQ(world.calls, Calls{"AddPickable"});
    EXPECT_EQ(object->GetBlockingBits(), 0);
    EXPECT_EQ(object->GetVoiceSample(), 2);
    EXPECT_TRUE(object->IsVisible());
    EXPECT_TRUE(object->IsListed());
    EXPECT_FALSE(static_cast<StationaryObject*>(object)->GetFirstFlag());
}

TEST_F(PropertyCodeTest, AChaseSlotOutOfRangeIsLoggedAndIgnored)
{
    LogCapture log;
    // One bad slot in each list gives one message each, the type's first. The position in the text
    // is the one Applied places objects at.
    Applied("ClassTypeAnimatedObject", {{204, 17}}, {{204, -3}});
    EXPECT_EQ(log.Text(), "ERROR: World: chase slot 17 of the object at X:32 Y:48 is not 1-16; ignored.\n"
                          "ERROR: World: chase slot -3 of the object at X:32 Y:48 is not 1-16; ignored.\n");
}

TEST_F(PropertyCodeTest, LightParametersRegisterTheObjectOnce)
{
    // Applied before there is a light list. It is applied again further down, with the list
    // present, and must still add no light, since it has no light keys.
    RufkinObject* dark = Applied("ClassTypeAnimatedObject", {{0, 0}}, {});
    {
        FakeLightSources lights;
        // Four entries over both lists make one light, with the last value winning: 302 ends as
        // 21, not 20.
        RufkinObject* lamp = Applied("ClassTypeAnimatedObject", {{301, 10}, {302, 20}}, {{303, 0x130}, {302, 21}});
        dark->ApplyProperties();
        ASSERT_EQ(lights.lights.size(), 1u);
        EXPECT_EQ(lights.lights[0].object, lamp);
        EXPECT_EQ(lights.lights[0].p302, 21);
        // Only the low byte of 303 is kept: 0x130 becomes 0x30.
        EXPECT_EQ(lights.lights[0].p303, 0x30);
        EXPECT_EQ(lights.lights[0].p301, 10);
    }
    // Without a light list nothing is registered, and nothing breaks.
    Applied("ClassTypeAnimatedObject", {{301, 1}}, {});
}

// A moving character keeps its speed settings.
class Walker : public RufkinObject {
public:
    // Records each setting in order of arrival, so the test can see the converted values.
    void SetSpeedSetting(uint16_t key, float value) override { speeds.emplace_back(key, value); }
    std::vector<std::pair<uint16_t, float>> speeds;
};

TEST_F(PropertyCodeTest, SpeedSettingsReachOnlyMovingCharacters)
{
    // The class name in the type would not create a Walker, so one is made by hand and passed to
    // Adopt with its type.
    Walker* walker = Adopt(new Walker, {"walker", "ClassTypeAnimatedObject", 0, {}, {{600, 1500}, {601, -250}}}, 0, 0);
    walker->ApplyProperties();
    // Settings are stored in thousandths: 1500 arrives as 1.5 and -250 as -0.25. Both are exact in
    // binary, so comparing for equality works.
    EXPECT_EQ(walker->speeds, (std::vector<std::pair<uint16_t, float>>{{600, 1.5f}, {601, -0.25f}}));
    // Any other object ignores them.
    Applied("ClassTypeAnimatedObject", {{600, 1500}}, {{601, 10}});
    EXPECT_TRUE(world.calls.empty());
}

// The area is the key less 700, so 703 gives area 3. The same sign in both lists makes one entry,
// and 700 together with 708 gives area 0 only.
TEST_F(PropertyCodeTest, StationaryObjectCodes)
{
    Check("ClassTypeStationaryObject",
          {
              {"an area sign in both lists is listed once", {{703, 0}}, {{703, 0}}, {"AddPickable", "AddAreaSign 3"}},
              {"signs to areas 0 and 8", {{700, 1}, {708, 1}}, {}, {"AddPickable", "AddAreaSign 0"}},
              {"codes of every object follow", {{800, 0}, {0, 0}}, {{802, 0}}, {}, WalkGrid::kBlockAlways},
          });
    auto* sign = static_cast<StationaryObject*>(Applied("ClassTypeStationaryObject", {{705, 0}}, {}));
    EXPECT_TRUE(sign->IsSelectable());
    EXPECT_TRUE(world.HasAreaSign(sign));

    // Both keys mark a manhole through the first flag, but applying them does not make it
    // selectable. The calls to the world and the selection wait for OnAddedToWorld.
    for (uint16_t key : {800, 801}) {
        world.calls.clear();
        auto* manhole = static_cast<StationaryObject*>(Applied("ClassTypeStationaryObject", {}, {{key, 1}}));
        EXPECT_TRUE(manhole->GetFirstFlag());
        EXPECT_FALSE(manhole->IsSelectable());
        manhole->OnAddedToWorld();
        EXPECT_EQ(world.calls, (Calls{"SetManhole", "AddPickable"}));
        EXPECT_TRUE(manhole->IsSelectable());
    }
    world.calls.clear();
    // Key 802 sets the second flag instead, and entering the world then makes no call.
    auto* second = static_cast<StationaryObject*>(Applied("ClassTypeStationaryObject", {{802, 0}}, {}));
    second->OnAddedToWorld();
    EXPECT_TRUE(second->GetSecondFlag());
    EXPECT_FALSE(second->GetFirstFlag());
    EXPECT_TRUE(world.calls.empty());
}

// Keys 450 to 459 name a start tile by their last digit, and 405 is another way to ask for tile 9.
TEST_F(PropertyCodeTest, FloorObjectCodes)
{
    Check("ClassTypeFloor", {
                                {"go-to point", {{403, 0}}, {}, {"AddGoToPoint 32,48,0"}},
                                {"suspect start", {{404, 0}}, {}, {"SetSuspectStartTile"}},
                                {"generic start tiles", {{405, 0}}, {{459, 0}}, {"AddStartTile 9", "AddStartTile 9"}},
                                {"entry tiles", {{450, 0}}, {{458, 0}}, {"AddStartTile 0", "AddStartTile 8"}},
                                {"red herring start", {{900, 0}}, {}, {"AddRedHerringStartTile"}},
                                {"own codes first",
                                 {{0, 0}, {403, 0}},
                                 {{202, 3}},
                                 {"AddGoToPoint 32,48,0", "AddChaseExit 3,32,48"},
                                 WalkGrid::kBlockAlways},
                            });
    // Trap keys count through a 4 by 4 block, row by row: key = 500 + 4 * row + column. So 506 is
    // row 1, column 2, and 515 is row 3, column 3.
    struct Trap {
        uint16_t key;
        int32_t row, column;
    };
    for (const Trap& t : {Trap{500, 0, 0}, Trap{503, 0, 3}, Trap{506, 1, 2}, Trap{515, 3, 3}}) {
        world.calls.clear();
        auto* tile = static_cast<FloorObject*>(Applied("ClassTypeFloor", {{t.key, 0}}, {}));
        EXPECT_EQ(world.calls, Calls{"AddTrapStartTile"}) << t.key;
        EXPECT_EQ(tile->GetRow(), t.row) << t.key;
        EXPECT_EQ(tile->GetColumn(), t.column) << t.key;
    }
}

TEST_F(PropertyCodeTest, AHiddenFloorObjectShowsOnlyDuringTheChase)
{
    // On a floor object, value 0 for key 203 hides it and also ties it to the chase.
    auto* tile = static_cast<FloorObject*>(Applied("ClassTypeFloor", {{203, 0}}, {}));
    EXPECT_TRUE(tile->FollowsChase());
    EXPECT_FALSE(tile->IsVisible());
    world.chaseRunning = true;
    // Visibility changes in Update, so it has to run after the chase starts or stops.
    tile->Update();
    EXPECT_TRUE(tile->IsVisible());
    world.chaseRunning = false;
    tile->Update();
    EXPECT_FALSE(tile->IsVisible());

    // Other objects keep their visibility through updates.
    RufkinObject* hidden = Applied("ClassTypeAnimatedObject", {{203, 0}}, {});
    world.chaseRunning = true;
    hidden->Update();
    EXPECT_FALSE(hidden->IsVisible());
}

TEST_F(PropertyCodeTest, ObjectsThatEnterThemselvesWhenAdded)
{
    // The cast relies on the class name passed to Applied; the two must be changed together.
    auto* box = static_cast<InteractiveObject*>(Applied("ClassTypeInteractiveObject", {}, {}));
    EXPECT_FALSE(box->IsSelectable());
    box->OnAddedToWorld();
    EXPECT_EQ(world.calls, (Calls{"AddInteractiveObject", "AddPickable"}));
    EXPECT_TRUE(box->GetFirstFlag());
    EXPECT_TRUE(box->IsSelectable());
    // Selection follows the flags. Clearing flag 1, which OnAddedToWorld had set, ends it, and
    // setting flag 2 brings it back.
    box->SetFlag(false, 1);
    EXPECT_FALSE(box->IsSelectable());
    box->SetFlag(true, 2);
    EXPECT_TRUE(box->GetSecondFlag());
    EXPECT_TRUE(box->IsSelectable());

    // Both kinds of piece become selectable on entry without a call to the world.
    for (const char* className : {"ClassTypePickup", "ClassTypeNonPickup"}) {
        world.calls.clear();
        RufkinObject* piece = Applied(className, {}, {});
        piece->OnAddedToWorld();
        EXPECT_TRUE(piece->IsSelectable()) << className;
        EXPECT_TRUE(world.calls.empty()) << className;
    }
}

TEST_F(PropertyCodeTest, AnUnreachableObjectIsReportedToTheWorld)
{
    RufkinObject* object = Applied("ClassTypeAnimatedObject", {}, {});
    world.areaName = "Harbour";
    EXPECT_TRUE(object->IsActive());
    {
        LogCapture log;
        // Three effects are expected: a log line with position and area, the object stored as the
        // world's no-path object, and the pending pick cleared, in that order for the two calls.
        object->SetReachable(false);
        EXPECT_EQ(log.Text(), "AI cannot find path to RufkinObject at X:32 Y:48 Area:Harbour\n");
    }
    EXPECT_FALSE(object->IsActive());
    EXPECT_EQ(world.noPathObject, object);
    EXPECT_EQ(world.calls, (Calls{"SetNoPathObject", "ClearPendingPick"}));
    world.calls.clear();
    // Becoming reachable again clears the pending pick too, but does not report a no-path object.
    object->SetReachable(true);
    EXPECT_TRUE(object->IsActive());
    EXPECT_EQ(world.calls, Calls{"ClearPendingPick"});
}

TEST_F(PropertyCodeTest, APlainContainerTakesNothing)
{
    // A container that is not a world leaves GetWorld null. The three codes of this type would
    // each call the world, so every step below has to cope without one.
    WorldContainer plain(&catalog);
    ObjectTypeHandle* handle = Handle({"lonely", "ClassTypeFloor", 0, {}, {{403, 0}, {901, 0}, {204, 3}}});
    IsoObject* made = plain.CreateObject(handle);
    // Gives up the reference obtained from Handle. The type's properties still work afterwards, as
    // 901 shows below.
    handle->Release();
    plain.AddObject(made);
    auto* object = static_cast<FloorObject*>(made);
    object->ApplyProperties();
    object->OnAddedToWorld();
    object->SetReachable(false);
    object->Update();
    EXPECT_EQ(object->GetWorld(), nullptr);
    // Key 901 still makes the object selectable, but with no world there is no list to enter.
    EXPECT_TRUE(object->IsSelectable());
    EXPECT_FALSE(object->IsListed());
    EXPECT_EQ(object->TileX(), 0);
    // Without a world the tile reads as 0 and a footprint counts as blocked.
    EXPECT_TRUE(object->IsFootprintBlocked(0, 0));
}

}  // namespace
