/*
 * Checks that a world saved as a level loads back unchanged and that a damaged level is refused
 * with one log line. A level has three entries: /World.dat with the name and the list of types,
 * /Info.dat with a property list, and /Objects.dat with a count and records that refer to their
 * type by its index in that list. The byte helpers build these entries by hand, while LevelPack
 * supplies the writer and the drive that the world saves to and loads from. Further tests cover
 * the object limit and the class registry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Plat/PlatByteWriter.h"
#include "SamplePark/TypeCatalog.h"
#include "Support/LevelPack.h"
#include "Support/LogCapture.h"
#include "Sys/NSysMemFile.h"
#include "World/IsoObject.h"
#include "World/WorldContainer.h"

namespace {

const char* const kClasses[] = {"ClassTypeFloor",          "ClassTypeStationaryObject", "ClassTypeInteractiveObject",
                                "ClassTypeAnimatedObject", "ClassTypePickup",           "ClassTypeNonPickup"};

AnimationDescription ThreeFrames(uint16_t id)
{
    // The boxes are 16, 17 and 18 high, so the box of an object tells which frame it shows.
    AnimationDescription animation{id, IsoFrames::playLoop, 10, 24, 24, {}, false};
    for (int32_t i = 0; i < 3; ++i)
        animation.frames.push_back({-12, -20, {{0, 0, 0, 0, 16, 16, 16 + i}}, false});
    return animation;
}

// Box form: no animations; no properties of its own, so that loading alone
// adds nothing to what the level holds.
TypeDescription BoxType(const std::string& name, const char* className = "ClassTypeAnimatedObject")
{
    return {name, className, 0, {}, {}};
}

// The count is handed in apart from the names, so a test can let the two disagree. The name takes
// 64 bytes, so the count starts at offset 64.
std::vector<uint8_t> WorldBytes(const char* name, const std::vector<std::string>& types, uint32_t count)
{
    PlatByteWriter writer;
    writer.Name(name, 64);
    writer.U32(count);
    for (const std::string& type : types)
        writer.Name(type, 64);
    return writer.Take();
}

const std::vector<uint8_t> kEmptyInfo{0, 0, 0, 0};

// A box-form object record of type index type.
void PutBoxObject(PlatByteWriter& writer, uint16_t type, int16_t x)
{
    // A record is 2 + 6 * 2 + 1 + 4 = 19 bytes, which the numbering test uses as its stride. The
    // last four bytes are an empty property list.
    writer.U16(type);
    for (int16_t field : {x, int16_t(2), int16_t(3), int16_t(16), int16_t(16), int16_t(8)})
        writer.I16(field);
    writer.U8(0);
    writer.U32(0);
}

// Each x is the writer's size before its record goes in, 2 for the first object and 21 for the
// second. The count need not match the list.
std::vector<uint8_t> ObjectsBytes(uint16_t count, const std::vector<uint16_t>& types)
{
    PlatByteWriter writer;
    writer.U16(count);
    for (uint16_t type : types)
        PutBoxObject(writer, type, static_cast<int16_t>(writer.Size()));
    return writer.Take();
}

// An object as its level record shows it, with its class and type.
std::string Describe(IsoObject* object)
{
    NSysMemFile file;
    object->Write(&file);
    // The record holds neither class nor type, so they are put in front; otherwise two objects of
    // different types could compare equal.
    std::string text = std::string(object->GetClassName()) + " " + object->GetTypeHandle()->GetName() + " ";
    for (uint32_t i = 0; i < file.GetFileSize(); ++i)
        text += std::to_string(file.GetData()[i]) + ",";
    return text;
}

std::vector<std::string> Describe(const WorldContainer& world)
{
    std::vector<std::string> objects;
    for (int32_t i = 0; i < world.GetObjectCount(); ++i)
        objects.push_back(Describe(world.GetObject(i)));
    return objects;
}

class LevelFileTest : public ::testing::Test {
protected:
    LevelFileTest() { RegisterWorldObjectClasses(); }

    IsoObject* Add(WorldContainer& world, const std::string& type, int32_t x, int32_t y, int32_t z)
    {
        ObjectTypeHandle* handle = catalog.GetBaseObject(type.c_str());
        IsoObject* object = world.CreateObject(handle);
        handle->Release();
        world.AddObject(object);
        object->SetPosition(x, y, z);
        return object;
    }

    TypeCatalog catalog;
};

TEST_F(LevelFileTest, ALevelSavedLoadsBackToEqualObjectsAndSavesAgainByteForByte)
{
    std::vector<std::string> names;
    for (const char* className : kClasses) {
        names.push_back(std::string("objects\\") + className + "_anim.bobj");
        catalog.Add({names.back(), className, 0, {ThreeFrames(0), ThreeFrames(109)}, {}});
        names.push_back(std::string("objects\\") + className + "_box.bobj");
        catalog.Add(BoxType(names.back(), className));
    }
    WorldContainer world(&catalog);
    world.SetName("Harbour at night");
    world.GetInfo().SetInteger(3, 7);
    world.GetInfo().SetString(9, "fog");
    int32_t n = 0;
    for (const std::string& name : names) {
        // With n from 0 to 11, x runs from -100 to 307, y from 50 to -269 and z through -1, 0 and
        // 1, so both signs pass through the record's 16-bit fields.
        IsoObject* object = Add(world, name, -100 + 37 * n, 50 - 29 * n, n % 3 - 1);
        // Names alternate between animated and box types, so animated objects have even n: 0, 4
        // and 8 show animation 109, and 2, 6 and 10 show animation 0.
        if (object->IsAnimated())
            object->SetAnimationFrame(n % 4 == 0 ? 109 : 0, n % 3);
        else
            object->SetSize(n + 1, 2 * n, -n);
        if (n % 2 == 0)
            object->GetProperties().SetInteger(static_cast<uint16_t>(700 + n), -n);
        ++n;
    }
    std::vector<int32_t> progress;
    static std::vector<int32_t>* s_progress;
    s_progress = &progress;
    world.SetProgressCallback([](int32_t index, int32_t count) { s_progress->push_back(index * 100 + count); });

    LevelPack first;
    ASSERT_TRUE(world.SaveLevel(&first.Writer()));
    // Index 0 of 12 gives 0 * 100 + 12 and the last, 11 of 12, gives 1112, so the index reported
    // runs from 0 to count - 1.
    EXPECT_EQ(progress.front(), 12);
    EXPECT_EQ(progress.back(), 1112);

    WorldContainer loaded(&catalog);
    ASSERT_TRUE(loaded.LoadLevel(&first.Drive()));
    EXPECT_STREQ(loaded.GetName(), "Harbour at night");
    EXPECT_EQ(Describe(loaded), Describe(world));
    ASSERT_NE(loaded.GetInfo().Find(9), nullptr);
    EXPECT_STREQ(loaded.GetInfo().Find(9)->text, "fog");
    EXPECT_EQ(loaded.GetObject(3)->GetScreenRect(), world.GetObject(3)->GetScreenRect());
    // Object 2 was set to frame 2, whose box is 18 high, so this would fail if the frame were
    // lost.
    EXPECT_EQ(loaded.GetObject(2)->GetBox(), world.GetObject(2)->GetBox());

    LevelPack second;
    ASSERT_TRUE(loaded.SaveLevel(&second.Writer()));
    for (const char* entry : {"/World.dat", "/Info.dat", "/Objects.dat"}) {
        EXPECT_FALSE(first.Get(entry).empty()) << entry;
        EXPECT_EQ(second.Get(entry), first.Get(entry)) << entry;
    }

    // After loading, each type is held by its objects and the catalog alone.
    EXPECT_EQ(catalog.References(names[0]), 1 + 2);
}

TEST_F(LevelFileTest, TypesAreNumberedInTheOrderOfTheirNameMap)
{
    // By bucket of the 17: herring and tile share bucket 1 (the later one
    // first), lamp is in bucket 3.
    for (const char* name : {"objects\\lamp.bobj", "objects\\tile.bobj", "objects\\herring.bobj"})
        catalog.Add(BoxType(name));
    WorldContainer world(&catalog);
    world.SetName("Golden");
    for (const char* name : {"objects\\lamp.bobj", "objects\\tile.bobj", "objects\\lamp.bobj", "objects\\herring.bobj",
                             "objects\\tile.bobj"})
        Add(world, name, 0, 0, 0);
    LevelPack pack;
    ASSERT_TRUE(world.SaveLevel(&pack.Writer()));
    // Types are numbered by the order of the name map and not by first use, which would put lamp
    // first.
    EXPECT_EQ(pack.Get("/World.dat"),
              WorldBytes("Golden", {"objects\\herring.bobj", "objects\\tile.bobj", "objects\\lamp.bobj"}, 3));
    const std::vector<uint8_t> objects = pack.Get("/Objects.dat");
    ASSERT_EQ(objects.size(), 2 + 5 * 19u);
    std::vector<uint8_t> numbers;
    for (size_t at = 2; at < objects.size(); at += 19)
        numbers.push_back(objects[at]);
    EXPECT_EQ(numbers, (std::vector<uint8_t>{2, 1, 2, 0, 1}));
}

TEST_F(LevelFileTest, AnEmptyLevelLoads)
{
    LevelPack pack;
    // Entries with zero counts are complete and load, whereas an entry that is absent makes the
    // load fail.
    pack.Put("/World.dat", WorldBytes("Empty", {}, 0));
    pack.Put("/Info.dat", kEmptyInfo);
    pack.Put("/Objects.dat", {0, 0});
    WorldContainer world(&catalog);
    EXPECT_TRUE(world.LoadLevel(&pack.Drive()));
    EXPECT_EQ(world.GetObjectCount(), 0);
    EXPECT_STREQ(world.GetName(), "Empty");
}

// One damaged level and what loading it must leave behind. An empty byte vector leaves the entry
// out of the pack. The log is compared whole, so a second line would fail the case.
struct BadLevel {
    const char* what;
    std::vector<uint8_t> world;
    std::vector<uint8_t> info;
    std::vector<uint8_t> objects;
    // Objects that stay.
    int32_t kept;
    const char* log;
};

TEST_F(LevelFileTest, BadLevelsFailWithOneLogLine)
{
    catalog.Add(BoxType("crate"));
    catalog.Add(BoxType("stray", "ClassTypeNobodyRegistered"));
    catalog.Add(BoxType("broken"));
    catalog.SetLoadable("broken", false);
    // Asked for up front, so that the reference count of 1 + kept checked below also holds in the
    // cases that fail before a type is looked up.
    catalog.Handle("crate");
    // Index 0 loads, 1 has an unregistered class, 2 is set unloadable and 3 was not added to the
    // catalog. Cases whose objects use type 0 alone log nothing about the rest, so a bad type
    // matters once an object names it.
    const std::vector<uint8_t> world = WorldBytes("W", {"crate", "stray", "broken", "missing"}, 4);
    std::vector<uint8_t> oneObject = ObjectsBytes(2, {0});
    std::vector<uint8_t> halfObject = ObjectsBytes(2, {0, 0});
    // Leaves 13 of the second record's 19 bytes, so the record ends inside its last size field.
    halfObject.resize(halfObject.size() - 6);
    std::vector<uint8_t> badProperties = ObjectsBytes(1, {0});
    // Changes the low byte of the four that form the empty property list, which then announces
    // content where the entry ends.
    badProperties[badProperties.size() - 4] = 9;
    PlatByteWriter tooMany;
    // A bare count without records: the limit has to be tested before the first record is looked
    // for, or the log would say that the entry ends early.
    tooMany.U16(32768);

    // The 66-byte world ends two bytes into its count. Where a case keeps 1, object 0 was read in
    // full and stays in the world although the load failed.
    const BadLevel cases[] = {
        {"no world entry", {}, kEmptyInfo, ObjectsBytes(0, {}), 0, "ERROR: World: the level has no /World.dat.\n"},
        {"no info entry", world, {}, ObjectsBytes(0, {}), 0, "ERROR: World: the level has no /Info.dat.\n"},
        {"no objects entry", world, kEmptyInfo, {}, 0, "ERROR: World: the level has no /Objects.dat.\n"},
        {"world too short for a count", std::vector<uint8_t>(world.begin(), world.begin() + 66), kEmptyInfo,
         ObjectsBytes(0, {}), 0, "ERROR: World: /World.dat is too short for its 0 types.\n"},
        {"world lists more types than it holds", WorldBytes("W", {"crate"}, 2), kEmptyInfo, ObjectsBytes(0, {}), 0,
         "ERROR: World: /World.dat is too short for its 2 types.\n"},
        {"info not a key list",
         world,
         {40, 0, 0, 0, 0, 0, 1, 0},
         ObjectsBytes(0, {}),
         0,
         "ERROR: World: /Info.dat is not a property list.\n"},
        {"objects without a count", world, kEmptyInfo, {7}, 0, "ERROR: World: /Objects.dat has no object count.\n"},
        {"cut at a record", world, kEmptyInfo, oneObject, 1, "ERROR: World: /Objects.dat ends before object 1 of 2.\n"},
        {"cut inside a record", world, kEmptyInfo, halfObject, 1,
         "ERROR: World: object 1 of 2 in /Objects.dat is cut short or unsound.\n"},
        {"unsound properties", world, kEmptyInfo, badProperties, 0,
         "ERROR: World: object 0 of 1 in /Objects.dat is cut short or unsound.\n"},
        {"type index n", world, kEmptyInfo, ObjectsBytes(2, {0, 4}), 1,
         "ERROR: World: object 1 names type 4; the level lists 4 types.\n"},
        {"unregistered class", world, kEmptyInfo, ObjectsBytes(1, {1}), 0,
         "ERROR: World: object type stray has no registered class.\n"},
        {"unloadable type", world, kEmptyInfo, ObjectsBytes(1, {2}), 0,
         "ERROR: World: object type broken cannot be loaded.\n"},
        {"unknown type", world, kEmptyInfo, ObjectsBytes(1, {3}), 0,
         "ERROR: World: object type missing cannot be loaded.\n"},
        {"32768 objects", world, kEmptyInfo, tooMany.Take(), 0,
         "ERROR: World: /Objects.dat holds 32768 objects; at most 32767 fit a world.\n"},
    };
    for (const BadLevel& c : cases) {
        LevelPack pack;
        if (!c.world.empty())
            pack.Put("/World.dat", c.world);
        if (!c.info.empty())
            pack.Put("/Info.dat", c.info);
        if (!c.objects.empty())
            pack.Put("/Objects.dat", c.objects);
        // Made anew in each pass, so its objects are gone by the next one and the count on crate
        // starts from 1 again.
        WorldContainer loaded(&catalog);
        LogCapture log;
        EXPECT_FALSE(loaded.LoadLevel(&pack.Drive())) << c.what;
        EXPECT_EQ(log.Text(), c.log) << c.what;
        EXPECT_EQ(loaded.GetObjectCount(), c.kept) << c.what;
        // The level lets go of its types: only the objects hold them.
        EXPECT_EQ(catalog.References("crate"), 1 + c.kept) << c.what;
        EXPECT_LE(catalog.References("stray"), 1) << c.what;
    }
}

TEST_F(LevelFileTest, AWorldThatCannotBeDescribedIsNotSaved)
{
    catalog.Add(BoxType("crate"));
    WorldContainer world(&catalog);
    Add(world, "crate", 0, 0, 0);
    // The type turns unloadable after the object exists. The save must notice this before it
    // writes, as /World.dat is expected to be empty.
    catalog.SetLoadable("crate", false);
    LevelPack pack;
    LogCapture log;
    EXPECT_FALSE(world.SaveLevel(&pack.Writer()));
    EXPECT_EQ(log.Text(), "ERROR: World: object 0 has no loaded type; the level is not saved.\n");
    EXPECT_TRUE(pack.Get("/World.dat").empty());
}

TEST_F(LevelFileTest, NoWorldHoldsMoreThan32767Objects)
{
    catalog.Add(BoxType("grain"));
    WorldContainer world(&catalog);
    ObjectTypeHandle* handle = catalog.GetBaseObject("grain");
    for (int32_t i = 0; i < WorldContainer::kMaxObjects; ++i)
        ASSERT_EQ(world.AddObject(world.CreateObject(handle)), i);
    IsoObject* extra = world.CreateObject(handle);
    handle->Release();
    LogCapture log;
    EXPECT_EQ(world.AddObject(extra), -1);
    EXPECT_EQ(log.Text(), "ERROR: World: the world holds 32767 objects; no more fit.\n");
    EXPECT_EQ(extra->GetOwner(), nullptr);
    // A refused object gets no owner and stays with the caller, who has to delete it.
    delete extra;
    EXPECT_EQ(world.GetObject(32766)->GetIndex(), 32766);
}

TEST_F(LevelFileTest, TheClassRegistryMatchesNamesExactly)
{
    WorldContainer::RegisterObjectClass("ClassTypeTest", &IsoObject::s_classRecord);
    EXPECT_EQ(WorldContainer::FindObjectClass("ClassTypeTest"), &IsoObject::s_classRecord);
    EXPECT_EQ(WorldContainer::FindObjectClass("classtypetest"), nullptr);
    // Registering a known name again replaces its class. The check below relies on this: the name
    // now leads to a class that is no world object.
    WorldContainer::RegisterObjectClass("ClassTypeTest", &NSysObject::s_classRecord);
    EXPECT_EQ(WorldContainer::FindObjectClass("ClassTypeTest"), &NSysObject::s_classRecord);

    // A class that makes no world object is refused.
    catalog.Add(BoxType("odd", "ClassTypeTest"));
    WorldContainer world(&catalog);
    ObjectTypeHandle* handle = catalog.GetBaseObject("odd");
    LogCapture log;
    EXPECT_EQ(world.CreateObject(handle), nullptr);
    handle->Release();
    EXPECT_EQ(log.Text(), "ERROR: World: class NSysObject of object type odd makes no world object.\n");
}

}  // namespace
