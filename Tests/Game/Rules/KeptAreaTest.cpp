#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Plat/PlatLittleEndian.h"
#include "Rules/KeptArea.h"

namespace {

// A suspect half-way along a path of two tiles, a player of seat 2 standing
// and the dog walking.
KeptArea Sample()
{
    KeptArea kept;
    kept.random = 0x12345678;
    kept.suspect = 4;
    Mobile_AI::Walk walk;
    walk.position = {274, 510, 0};
    walk.facing = 3;
    walk.motion = Base_AI::motionWalk;
    walk.path = {{18, 31}, {17, 30}};
    walk.pathReady = true;
    walk.waypointX = 17;
    walk.waypointY = 30;
    walk.pathIndex = 1;
    walk.stepRemainder = 0.4;
    kept.errand = {walk, true, false, false, 3};
    Mobile_AI::Walk standing;
    standing.position = {48, 464, 0};
    standing.facing = 8;
    standing.motion = Base_AI::motionIdle;
    kept.players[2] = standing;
    walk.position = {176, 144, 0};
    kept.dog = walk;
    kept.routeArea = 7;
    return kept;
}

std::vector<uint8_t> Written(const KeptArea& kept)
{
    PlatByteWriter out;
    kept.Write(out);
    return out.Take();
}

bool Reads(const std::vector<uint8_t>& bytes, KeptArea& kept)
{
    PlatByteReader in(bytes);
    return kept.Read(in) && in.Remaining() == 0;
}

}  // namespace

TEST(KeptAreaTest, ReadsBackWhatItWrites)
{
    for (const KeptArea& kept : {Sample(), KeptArea{}}) {
        KeptArea read;
        ASSERT_TRUE(Reads(Written(kept), read));
        EXPECT_EQ(read, kept);
    }
}

// Each field out of range, and the record cut anywhere, is refused.
TEST(KeptAreaTest, RefusesEachBadField)
{
    const std::vector<uint8_t> good = Written(Sample());
    // Offsets in the sample: random, suspect, then its walk: x, y, z, facing,
    // motion, tile count, two tiles, ready, waypoint, path index, remainder,
    // shown;
    // going, waiting, may act, go-to point; the seats' flags; last, the
    // route area.
    const auto with32 = [&](size_t offset, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        PlatLittleEndian::StoreU32(bytes.data() + offset, value);
        return bytes;
    };
    const auto with8 = [&](size_t offset, uint8_t value) {
        std::vector<uint8_t> bytes = good;
        bytes[offset] = value;
        return bytes;
    };
    const auto withRemainder = [&](double value) {
        std::vector<uint8_t> bytes = good;
        PlatLittleEndian::StoreU64(bytes.data() + 59, std::bit_cast<uint64_t>(value));
        return bytes;
    };
    std::vector<uint8_t> tooManyTiles = good;
    PlatLittleEndian::StoreU16(tooManyTiles.data() + 28, 257);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"suspect 7", with32(4, 7)},
        {"x beyond a level", with32(8, 0x8000)},
        {"facing 9", with32(20, 9)},
        {"motion 8", with32(24, 8)},
        {"257 tiles", tooManyTiles},
        {"a tile beyond a level", with32(30, 0x8000)},
        {"ready 2", with8(46, 2)},
        {"path index past the path", with32(55, 3)},
        {"remainder not a number", withRemainder(std::numeric_limits<double>::quiet_NaN())},
        {"remainder infinite", withRemainder(std::numeric_limits<double>::infinity())},
        {"shown 2", with8(67, 2)},
        {"going 2", with8(68, 2)},
        {"waiting 2", with8(69, 2)},
        {"may act 2", with8(70, 2)},
        {"go-to point -1", with32(71, static_cast<uint32_t>(-1))},
        {"a seat's flag 2", with8(75, 2)},
        {"route area 9", with32(good.size() - 4, 9)},
    };
    for (const auto& c : cases) {
        KeptArea read;
        EXPECT_FALSE(Reads(c.bytes, read)) << c.name;
    }
    for (size_t size = 0; size < good.size(); ++size) {
        KeptArea read;
        EXPECT_FALSE(Reads({good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size)}, read)) << size;
    }
}
