/*
 * Builds character types by appending runs of look-alike animations to the base fixture's type,
 * and steps a character through time with the world's frame length and the fake clock's step kept
 * at one value.
 */
#include "Support/HeroFixture.h"

#include "World/IsoFrames.h"
#include "World/RufkinObject.h"
#include "World/WalkGrid.h"

namespace {

constexpr int32_t kFrameMs = 100;

}  // namespace

HeroFixture::HeroFixture()
{
    world.frameMs = kFrameMs;
}

TypeDescription HeroFixture::TypeWith(const std::string& name, const std::vector<Range>& ranges)
{
    TypeDescription type = CharacterType();
    type.name = name;
    const FrameDescription frame{0, 0, {{3, 0, 0, 0, 0, 0, 1}}, false};
    for (const Range& range : ranges) {
        // Both ends of a range count and each id gets its own animation: {138, 153, 4} appends 16
        // animations of four identical frames.
        for (uint16_t id = range.first; id <= range.last; ++id) {
            const std::vector<FrameDescription> frames(static_cast<size_t>(range.frames), frame);
            type.animations.push_back({id, IsoFrames::playLoop, 10, 32, 48, frames, false});
        }
    }
    return type;
}

TypeDescription HeroFixture::VillainType()
{
    return TypeWith("villain", {{110, 133, 2}});
}

TypeDescription HeroFixture::DogType()
{
    return TypeWith("dog", {{81, 88, 2}, {138, 153, 4}});
}

void HeroFixture::Tick(RufkinObject& character)
{
    // The clock moves before the update, so that the character's update already finds the frame's
    // time elapsed.
    clock.Advance(kFrameMs);
    character.Update();
}

HeroFixture::Tile HeroFixture::TileOf(const RufkinObject& object)
{
    return {object.TileX(), object.TileY()};
}

void HeroFixture::Block(Tile tile)
{
    world.walkGrid.AddBits(tile.x, tile.y, WalkGrid::kBlockAlways);
}

void HeroFixture::Unblock(Tile tile)
{
    world.walkGrid.RemoveBits(tile.x, tile.y, WalkGrid::kBlockAlways);
}
