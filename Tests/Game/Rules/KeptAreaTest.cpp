#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "AI/Rufkin_AI.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Plat/PlatLittleEndian.h"
#include "Rules/KeptArea.h"
#include "Rules/WorldCast.h"
#include "Support/FakeWorldPlayer.h"
#include "Support/HeroFixture.h"
#include "World/WalkGrid.h"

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

// The bytes with one field changed.
std::vector<uint8_t> With32(std::vector<uint8_t> bytes, size_t offset, uint32_t value)
{
    PlatLittleEndian::StoreU32(bytes.data() + offset, value);
    return bytes;
}
std::vector<uint8_t> With8(std::vector<uint8_t> bytes, size_t offset, uint8_t value)
{
    bytes[offset] = value;
    return bytes;
}

// A part of the record cut anywhere is refused by read (of a KeptArea and a
// reader).
template <typename Read>
void ExpectEveryCutRefused(const std::vector<uint8_t>& good, Read read)
{
    for (size_t size = 0; size < good.size(); ++size) {
        const std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
        PlatByteReader in(cut);
        KeptArea kept;
        EXPECT_FALSE(read(kept, in)) << "cut to " << size;
    }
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
    const auto with32 = [&](size_t offset, uint32_t value) { return With32(good, offset, value); };
    const auto with8 = [&](size_t offset, uint8_t value) { return With8(good, offset, value); };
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
    ExpectEveryCutRefused(good, [](KeptArea& kept, PlatByteReader& in) { return kept.Read(in); });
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
    const auto with32 = [&](size_t offset, uint32_t value) { return With32(good, offset, value); };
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
    ExpectEveryCutRefused(good, [](KeptArea& kept, PlatByteReader& in) { return kept.ReadDogFollow(in); });
}

// The dog's gait reads back; each field out of range, and the part cut
// anywhere, is refused.
TEST(KeptAreaTest, TheDogsGaitReadsBackAndRefusesEachBadField)
{
    KeptArea kept = Sample();
    // Asked for an id the type lacks: the previous animation stays showing.
    kept.dogGait = WorldDog::Gait{{999, -1, {999, 12, 3, -1}, 70000, 125}, true, false};
    PlatByteWriter out;
    kept.WriteDogGait(out);
    const std::vector<uint8_t> good = out.Take();
    KeptArea read;
    PlatByteReader in(good);
    ASSERT_TRUE(read.ReadDogGait(in));
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(read.dogGait, kept.dogGait);

    // Offsets: asked id, its index, selected id (16 bits), index showing,
    // frame (16 bits), backward, ms since the step, period, transition,
    // last frame seen.
    const auto with32 = [&](size_t offset, uint32_t value) { return With32(good, offset, value); };
    const auto with8 = [&](size_t offset, uint8_t value) { return With8(good, offset, value); };
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"index -2", with32(4, static_cast<uint32_t>(-2))},
        {"index beyond 16 bits", with32(4, 0x10000)},
        {"index showing -2", with32(10, static_cast<uint32_t>(-2))},
        {"index showing beyond 16 bits", with32(10, 0x10000)},
        {"backward 2", with8(16, 2)},
        {"period -2", with32(21, static_cast<uint32_t>(-2))},
        {"period beyond a frame a second", with32(21, 1001)},
        {"transition 2", with8(25, 2)},
        {"seen 2", with8(26, 2)},
    };
    for (const auto& c : cases) {
        PlatByteReader bad(c.bytes);
        EXPECT_FALSE(KeptArea{}.ReadDogGait(bad)) << c.name;
    }
    ExpectEveryCutRefused(good, [](KeptArea& kept, PlatByteReader& in) { return kept.ReadDogGait(in); });
}

namespace {

constexpr int32_t kTile = WalkGrid::kTileSize;
// Frames shorter than the dog's animation steps (100 ms), so that a step
// falls part-way between two frames.
constexpr int32_t kShortFrameMs = 40;
// An animation the dog's type does not have.
constexpr int32_t kLackingAnimation = 999;

// Where in its walk the dog is when the area is kept.
struct DogMoment {
    const char* name;
    bool transition;
    int32_t motion;
    // Frames played on once the dog is there.
    int32_t further;
    // Then asked for an animation its type lacks, the one before showing on.
    bool lacking;
};

void PrintTo(const DogMoment& moment, std::ostream* os)
{
    *os << moment.name;
}

// The player of seat 0 stands nine tiles ahead of the dog that follows it:
// the dog walks after it.
class KeptDogTest : public HeroFixture, public testing::WithParamInterface<DogMoment> {
protected:
    KeptDogTest()
    {
        world.frameMs = kShortFrameMs;
        world.currentSeat = 0;
        player = Add(new FakeWorldPlayer(0), 10 * kTile, 5 * kTile);
        world.players[0] = player;
        cast.players[0] = player;
        dog = Add(new Rufkin_AI(), 3 * kTile, 3 * kTile, DogType());
        cast.dog = dog;
        dog->SetFollowTarget(player);
        player->MoveTo(dog->GetX() + 9 * kTile, dog->GetY(), 0);
    }

    void Frame(std::initializer_list<Rufkin_AI*> dogs)
    {
        clock.Advance(kShortFrameMs);
        world.stopwatch.SetElapsed(m_elapsed += kShortFrameMs);
        for (Rufkin_AI* each : dogs)
            each->Update();
    }

    FakeWorldPlayer* player = nullptr;
    Rufkin_AI* dog = nullptr;
    WorldCast cast;

private:
    uint32_t m_elapsed = 5000;
};

}  // namespace

// A dog kept with its area at any moment of a walk, carried through the
// record's bytes and taken up by the dog of an area built afresh (which
// stands idle), goes on as the kept dog: the same walk and animation every
// frame after. A walking dog does not play its start animation again, one in
// its start or stop animation ends it when the kept dog does, and one asked
// for an animation its type lacks shows on the one before.
TEST_P(KeptDogTest, ADogTakenUpGoesOnAsTheKeptDog)
{
    const DogMoment& moment = GetParam();
    int32_t frames = 0;
    while (frames < 200 && !(dog->IsInTransition() == moment.transition && dog->GetMotionState() == moment.motion)) {
        Frame({dog});
        ++frames;
    }
    for (int32_t i = 0; i < moment.further; ++i)
        Frame({dog});
    ASSERT_EQ(dog->IsInTransition(), moment.transition);
    ASSERT_EQ(dog->GetMotionState(), moment.motion);
    if (moment.lacking)
        dog->StartAnimation(kLackingAnimation);

    const KeptArea kept = KeptArea::Capture(0, cast, kNoSuspect, {}, {});
    PlatByteWriter out;
    kept.Write(out);
    kept.WriteDogFollow(out);
    kept.WriteDogGait(out);
    const std::vector<uint8_t> bytes = out.Take();
    KeptArea read;
    PlatByteReader in(bytes);
    ASSERT_TRUE(read.Read(in) && read.ReadDogFollow(in) && read.ReadDogGait(in));

    Rufkin_AI* taken = Add(new Rufkin_AI(), 20 * kTile, 20 * kTile, DogType());
    WorldCast built = cast;
    built.dog = taken;
    read.Resume(built, {});
    for (int32_t frame = 0; frame < 40; ++frame) {
        Frame({dog, taken});
        ASSERT_EQ(taken->CurrentWalk(), dog->CurrentWalk()) << "frame " << frame;
        ASSERT_EQ(taken->CurrentGait(), dog->CurrentGait()) << "frame " << frame;
        ASSERT_EQ(taken->GetScreenRect(), dog->GetScreenRect()) << "frame " << frame;
    }
}

// The scenery's animations read back; each field out of range, and the part
// cut anywhere, is refused.
TEST(KeptAreaTest, TheSceneryReadsBackAndRefusesEachBadField)
{
    KeptArea kept;
    // An open sign at its last frame, a flag waving backwards.
    kept.scenery = {{109, 3, {109, 3, 1, 1}, 0, 100}, {0, 0, {0, 0, 3, -1}, 40, 125}};
    PlatByteWriter out;
    kept.WriteScenery(out);
    const std::vector<uint8_t> good = out.Take();
    KeptArea read;
    PlatByteReader in(good);
    ASSERT_TRUE(read.ReadScenery(in));
    EXPECT_EQ(in.Remaining(), 0u);
    EXPECT_EQ(read.scenery, kept.scenery);

    // Offsets: the count, then per object the id and index asked for, the
    // id and index showing, frame, backward, ms since its step and period.
    std::vector<uint8_t> tooMany = good;
    PlatLittleEndian::StoreU16(tooMany.data(), 256);
    std::vector<uint8_t> shownBelowNone = good;
    PlatLittleEndian::StoreU32(shownBelowNone.data() + 12, static_cast<uint32_t>(-2));
    std::vector<uint8_t> backward2 = good;
    backward2[18] = 2;
    std::vector<uint8_t> slowPeriod = good;
    PlatLittleEndian::StoreU32(slowPeriod.data() + 23, 1001);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"256 objects", tooMany},
        {"a shown index below none", shownBelowNone},
        {"backward 2", backward2},
        {"a frame period over a second", slowPeriod},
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

INSTANTIATE_TEST_SUITE_P(Moments, KeptDogTest,
                         testing::Values(DogMoment{"in its start animation", true, Base_AI::motionWalk, 1, false},
                                         DogMoment{"walking", false, Base_AI::motionWalk, 2, false},
                                         DogMoment{"in its stop animation", true, Base_AI::motionIdle, 1, false},
                                         DogMoment{"asked for an animation it lacks", false, Base_AI::motionWalk, 2,
                                                   true}));
