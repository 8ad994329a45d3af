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

// The dog's following reads back; each field out of range, and the part cut
// anywhere, is refused.
TEST(KeptAreaTest, TheDogsFollowingReadsBackAndRefusesEachBadField)
{
    KeptArea kept = Sample();
    kept.dogTarget = 2;
    kept.dogFollow = WorldDog::Follow{nullptr, 11, 23, 1500, true};
    PlatByteWriter out;
    kept.WriteDogFollow(out);
    const std::vector<uint8_t> good = out.Take();
    KeptArea read;
    PlatByteReader in(good);
    ASSERT_TRUE(read.ReadDogFollow(in));
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(read.dogTarget, 2);
    EXPECT_EQ(read.dogFollow, kept.dogFollow);

    // Offsets: seat, tile x, tile y, ms since the last try, going.
    const auto with32 = [&](size_t offset, uint32_t value) {
        std::vector<uint8_t> bytes = good;
        PlatLittleEndian::StoreU32(bytes.data() + offset, value);
        return bytes;
    };
    std::vector<uint8_t> going2 = good;
    going2[16] = 2;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"seat 5", with32(0, 5)},
        {"seat -1", with32(0, static_cast<uint32_t>(-1))},
        {"tile beyond a level", with32(4, 0x8000)},
        {"a try further back than the retry time", with32(12, 2001)},
        {"going 2", going2},
    };
    for (const auto& c : cases) {
        PlatByteReader bad(c.bytes);
        EXPECT_FALSE(KeptArea{}.ReadDogFollow(bad)) << c.name;
    }
    for (size_t size = 0; size < good.size(); ++size) {
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        PlatByteReader bad(cut);
        EXPECT_FALSE(KeptArea{}.ReadDogFollow(bad)) << size;
    }
}

// The scenery's animations read back; each field out of range, and the part
// cut anywhere, is refused.
TEST(KeptAreaTest, TheSceneryReadsBackAndRefusesEachBadField)
{
    KeptArea kept;
    // An open sign at its last frame, a flag waving backwards.
    kept.scenery = {{109, 1, 1, 0}, {0, 3, -1, 40}};
    PlatByteWriter out;
    kept.WriteScenery(out);
    const std::vector<uint8_t> good = out.Take();
    KeptArea read;
    PlatByteReader in(good);
    ASSERT_TRUE(read.ReadScenery(in));
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(read.scenery, kept.scenery);

    // Offsets: count, then per object id, frame, forward, ms since its step.
    std::vector<uint8_t> tooMany = good;
    PlatLittleEndian::StoreU16(tooMany.data(), 256);
    std::vector<uint8_t> forward2 = good;
    forward2[6] = 2;
    std::vector<uint8_t> longSince = good;
    PlatLittleEndian::StoreU32(longSince.data() + 7, 60001);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"256 objects", tooMany},
        {"forward 2", forward2},
        {"a step further back than a minute", longSince},
    };
    for (const auto& c : cases) {
        PlatByteReader bad(c.bytes);
        EXPECT_FALSE(KeptArea{}.ReadScenery(bad)) << c.name;
    }
    for (size_t size = 0; size < good.size(); ++size) {
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        PlatByteReader bad(cut);
        EXPECT_FALSE(KeptArea{}.ReadScenery(bad)) << size;
    }
}
