#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "SamplePark/TypeCatalog.h"
#include "Support/FakeGameWorld.h"
#include "World/RufkinObject.h"

// A fake game world of 0..320 x 0..160 world pixels (21 x 11 walk tiles)
// over a type catalog, with the world's object classes registered.
class WorldFixture : public ::testing::Test {
protected:
    WorldFixture();

    // A type of that description, added to the catalog unless it is there.
    ObjectTypeHandle* Handle(const TypeDescription& type);
    // A new object of the type, in the world, at (x, y, z).
    RufkinObject* Place(const TypeDescription& type, int32_t x, int32_t y, int32_t z = 0);
    // An object of a class made by the test, given the type and put in the world.
    template <typename T>
    T* Adopt(T* object, const TypeDescription& type, int32_t x, int32_t y, int32_t z = 0)
    {
        ObjectTypeHandle* handle = Handle(type);
        object->AttachBaseObject(handle);
        handle->Release();
        world.AddObject(object);
        object->SetPosition(x, y, z);
        return object;
    }

    TypeCatalog catalog;
    FakeGameWorld world{&catalog};
};
