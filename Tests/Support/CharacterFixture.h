#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "AI/Mobile_AI.h"
#include "SamplePark/TypeCatalog.h"
#include "Support/FakeCharacterWorld.h"

// A fake character world of 0..320 x 0..160 world pixels (21 x 11 walk
// tiles) and a character type whose footprint is one tile: idle animations
// 1-8 and walking and running 49-64, two frames each at 10 frames a second,
// every frame standing on a floor-contact box, so characters block their
// tile.
class CharacterFixture : public ::testing::Test {
protected:
    CharacterFixture();

    static TypeDescription CharacterType();

    // Gives the character the type (the character type unless told),
    // puts it in the world at (x, y), plays its idle animation and lets it
    // take its place on the walk grid.
    template <typename T>
    T* Add(T* character, int32_t x, int32_t y, const TypeDescription& type = CharacterType())
    {
        Enter(character, x, y, type);
        return character;
    }
    // A character of plain Mobile_AI at the pixel point of a tile.
    Mobile_AI* AddAtTile(int32_t tileX, int32_t tileY);
    // The cells of the walk grid, row by row.
    std::vector<int32_t> Cells() const;
    // The walk grid's blocked tiles as rows of text ('#' blocked).
    std::vector<std::string> Picture() const;

    TypeCatalog catalog;
    FakeCharacterWorld world{&catalog};

private:
    void Enter(Mobile_AI* character, int32_t x, int32_t y, const TypeDescription& type);
};
