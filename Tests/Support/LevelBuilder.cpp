/*
 * Builds a level from a few plain object types. The constructor puts the types missing from the
 * catalog into it and lays the ground; the placing methods then choose a type and a property code
 * and go through Add, which creates the object in the level container. Write saves whatever has
 * been placed so far.
 */
#include "Support/LevelBuilder.h"

#include <gtest/gtest.h>

#include "SamplePark/TypeCatalog.h"
#include "Sys/NSysDataDrive.h"
#include "World/RufkinObject.h"

namespace {

// A type of animation 0 whose one frame has a box of that key and size; a
// floor-contact box (key 3) makes its object block the ground.
TypeDescription Type(const char* name, const char* className, int32_t key, int32_t size)
{
    // The size is the offset of the far edge, so a ground of side 320 passes 319 and a 64-pixel
    // mark passes 63.
    const FrameDescription frame{0, 0, {{key, 0, 0, 0, size, size, 0}}, false};
    TypeDescription type{name, className, 0, {}, {}};
    type.animations.push_back({0, IsoFrames::playLoop, 10, 64, 64, {frame}, false});
    return type;
}

}  // namespace

LevelBuilder::LevelBuilder(TypeCatalog& catalog, int32_t side) : m_catalog(catalog), m_level(&catalog)
{
    m_level.SetName("Level");
    // Looked up first, so several builders can share one catalog.
    if (!catalog.Find("level_ground"))
        catalog.Add(Type("level_ground", "ClassTypeFloor", 0, side - 1));
    // A mark covers the 4 x 4 tiles of its square.
    const struct {
        const char* name;
        const char* className;
    } types[] = {
        {"level_mark", "ClassTypeFloor"},
        {"level_sign", "ClassTypeStationaryObject"},
        {"level_interactive", "ClassTypeInteractiveObject"},
    };
    for (const auto& type : types) {
        if (!catalog.Find(type.name))
            catalog.Add(Type(type.name, type.className, 0, 63));
    }
    Add("level_ground", 0, 0, 0);
}

RufkinObject* LevelBuilder::Add(const char* type, int32_t code, int32_t x, int32_t y)
{
    ObjectTypeHandle* handle = m_catalog.GetBaseObject(type);
    auto* object = static_cast<RufkinObject*>(m_level.CreateObject(handle));
    handle->Release();
    EXPECT_NE(object, nullptr) << type;
    // Code 0 means no property; any other code is itself the property's id, set to 1.
    if (code != 0)
        object->GetProperties().SetInteger(static_cast<uint16_t>(code), 1);
    m_level.AddObject(object);
    object->SetPosition(x, y, 0);
    return object;
}

RufkinObject* LevelBuilder::Mark(int32_t code, int32_t x, int32_t y)
{
    return Add("level_mark", code, x, y);
}

RufkinObject* LevelBuilder::TrapStart(int32_t column, int32_t row, int32_t x, int32_t y)
{
    // Counts along the rows of a 4 x 4 square: column 2, row 1 gives 500 + 6 = 506. With both from
    // 0 to 3 the codes run from 500 to 515.
    return Mark(kTrapStartFirst + row * 4 + column, x, y);
}

RufkinObject* LevelBuilder::Sign(int32_t toArea, int32_t x, int32_t y)
{
    // Area 3 gives code 703. Areas must stay below 100, as 800 is the manhole's code on the same
    // object type.
    return Add("level_sign", kAreaSignFirst + toArea, x, y);
}

RufkinObject* LevelBuilder::Manhole(int32_t x, int32_t y)
{
    return Add("level_sign", kManhole, x, y);
}

RufkinObject* LevelBuilder::Interactive(int32_t x, int32_t y)
{
    return Add("level_interactive", 0, x, y);
}

RufkinObject* LevelBuilder::Blocker(int32_t x, int32_t y, int32_t size)
{
    // The size is part of the name, so each size gets its own type and equal sizes share one.
    const std::string name = "level_blocker_" + std::to_string(size);
    if (!m_catalog.Find(name))
        m_catalog.Add(Type(name.c_str(), "ClassTypeAnimatedObject", 3, size - 1));
    return Add(name.c_str(), 0, x, y);
}

void LevelBuilder::Write(const std::string& path)
{
    NSysDataDrive pack;
    ASSERT_TRUE(pack.Create(path.c_str())) << path;
    ASSERT_TRUE(m_level.SaveLevel(&pack));
    ASSERT_TRUE(pack.Close());
}
