/*
 * Prepares a small fake world and places catalog types in it for tests.
 */
#include "Support/WorldFixture.h"

WorldFixture::WorldFixture()
{
    RegisterWorldObjectClasses();
    world.walkGrid.Build(&world, 0, 0, 320, 160);
}

ObjectTypeHandle* WorldFixture::Handle(const TypeDescription& type)
{
    if (!catalog.Find(type.name))
        catalog.Add(type);
    return catalog.GetBaseObject(type.name.c_str());
}

RufkinObject* WorldFixture::Place(const TypeDescription& type, int32_t x, int32_t y, int32_t z)
{
    ObjectTypeHandle* handle = Handle(type);
    IsoObject* object = world.CreateObject(handle);
    // Gives back the reference from Handle once the object is made.
    handle->Release();
    EXPECT_NE(object, nullptr) << type.name;
    // EXPECT_NE records a failure but goes on, so null must be stopped here.
    if (!object)
        return nullptr;
    world.AddObject(object);
    object->SetPosition(x, y, z);
    auto* placed = dynamic_cast<RufkinObject*>(object);
    EXPECT_NE(placed, nullptr) << type.name;
    return placed;
}
