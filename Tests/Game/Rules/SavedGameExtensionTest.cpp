#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Plat/PlatLittleEndian.h"
#include "Rules/SavedGameExtension.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysMemFile.h"

namespace {

// The dog's gait near the record's end: the ids and indexes asked for and
// showing, frame, direction, ms since its step, period, transition and last
// frame seen.
constexpr size_t kGaitSize = 27;
// After it, the kept area's scenery: here only its count, none.
constexpr size_t kNoScenery = 2;
// Then each seat's route: a count, and here one area for seat 2.
constexpr size_t kRoutesSize = kSeats + 4;
// Then each seat's idle timers, and (the area kept) the animations of the
// players it holds, none here, and the order of its characters, none here.
constexpr size_t kIdleSize = kSeats * 14;
constexpr size_t kVersion6Size = kIdleSize + 1;

// The record as version 5 wrote it: without what version 6 added at its end.
std::string Version5(const std::string& bytes)
{
    std::string version5 = bytes.substr(0, bytes.size() - kVersion6Size);
    auto* header = reinterpret_cast<uint8_t*>(version5.data() + 4);
    PlatLittleEndian::StoreU16(header, 5);
    PlatLittleEndian::StoreU16(header + 2, static_cast<uint16_t>(version5.size() - SavedGameExtension::kHeaderSize));
    return version5;
}

// A record saved where the hand-over kept the area with the dog in it,
// walking and in its start animation.
SavedGameExtension Sample()
{
    SavedGameExtension record;
    record.frameMs = 16;
    KeptArea& kept = record.kept.emplace();
    Mobile_AI::Walk walk;
    walk.position = {176, 144, 0};
    walk.facing = 3;
    walk.motion = Base_AI::motionWalk;
    walk.path = {{18, 31}, {17, 30}};
    walk.pathReady = true;
    walk.pathIndex = 1;
    kept.dog = walk;
    kept.dogTarget = 2;
    kept.dogFollow = WorldDog::Follow{nullptr, 18, 31, 400, false};
    kept.dogGait = WorldDog::Gait{{148, 10, {148, 10, 1, 1}, 24, 100}, true, false};
    record.dog = SavedGameExtension::Dog{9, 77};
    EXPECT_TRUE(record.routes.emplace()[2].Add(4));
    return record;
}

std::string Written(const SavedGameExtension& record)
{
    NSysMemFile file;
    EXPECT_TRUE(record.Write(file));
    return {reinterpret_cast<const char*>(file.GetData()), file.GetFileSize()};
}

bool Reads(const std::string& bytes, std::optional<SavedGameExtension>& record)
{
    NSysMemFile file;
    file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    file.Seek(0, NSysFile::begin);
    return SavedGameExtension::Read(file, record);
}

// The bytes with the header's version and size changed.
std::string WithHeader(std::string bytes, uint16_t version, size_t fields)
{
    auto* header = reinterpret_cast<uint8_t*>(bytes.data() + 4);
    PlatLittleEndian::StoreU16(header, version);
    PlatLittleEndian::StoreU16(header + 2, static_cast<uint16_t>(fields));
    return bytes;
}

// Bytes of a record and what they read as: empty when they are refused.
struct ReadCase {
    const char* name;
    std::string bytes;
    std::optional<SavedGameExtension> read;
};

void ExpectReads(std::span<const ReadCase> cases)
{
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<SavedGameExtension> read;
        EXPECT_EQ(Reads(c.bytes, read), c.read.has_value());
        if (c.read) {
            EXPECT_EQ(read, c.read);
        }
    }
}

}  // namespace

// The kept dog's gait and the scenery end the record from version 4 on: a
// record of version 3 has neither, and a version 4 record without the gait,
// or with a bad one, is refused.
TEST(SavedGameExtensionTest, TheKeptDogsGaitIsReadFromVersion4On)
{
    SavedGameExtension sample = Sample();
    sample.routes.reset();
    const std::string version5 = Version5(Written(Sample()));
    const std::string good = WithHeader(version5.substr(0, version5.size() - kRoutesSize), 4,
                                        version5.size() - kRoutesSize - SavedGameExtension::kHeaderSize);
    const size_t fields = good.size() - SavedGameExtension::kHeaderSize;
    const size_t gait = good.size() - kNoScenery - kGaitSize;
    const std::string version3Bytes = good.substr(0, gait);
    const std::string withoutGait = version3Bytes + good.substr(gait + kGaitSize);
    std::string transition2 = good;
    transition2[gait + kGaitSize - 2] = 2;
    SavedGameExtension version3 = sample;
    version3.kept->dogGait.reset();
    const ReadCase cases[] = {
        {"version 4", good, sample},
        {"version 3", WithHeader(version3Bytes, 3, fields - kGaitSize - kNoScenery), version3},
        {"version 4 without the gait", WithHeader(withoutGait, 4, fields - kGaitSize), std::nullopt},
        {"version 3 with the gait", WithHeader(good, 3, fields), std::nullopt},
        {"a transition flag of 2", transition2, std::nullopt},
    };
    ExpectReads(cases);
}

// Each seat's route ends the record from version 5 on: a record of version 4
// leaves every route empty, and a route of more than five areas or through
// an area that does not exist is refused.
TEST(SavedGameExtensionTest, TheRoutesAreReadFromVersion5On)
{
    const SavedGameExtension sample = Sample();
    const std::string good = Version5(Written(sample));
    const size_t routes = good.size() - kRoutesSize;
    SavedGameExtension version4 = sample;
    version4.routes.reset();
    std::string sixAreas = good;
    sixAreas[routes + 2] = 6;
    std::string area9 = good;
    area9[routes + 3] = 9;
    const ReadCase cases[] = {
        {"version 5", good, sample},
        {"version 4", WithHeader(good.substr(0, routes), 4, routes - SavedGameExtension::kHeaderSize), version4},
        {"a route of six areas", sixAreas, std::nullopt},
        {"a route through area 9", area9, std::nullopt},
        {"version 5 cut short",
         WithHeader(good.substr(0, good.size() - 1), 5, good.size() - 1 - SavedGameExtension::kHeaderSize),
         std::nullopt},
    };
    ExpectReads(cases);
}

// Each seat's idle timers follow from version 6 on, then (the area kept) the
// animations of the players it holds and the order in which its characters
// act: a record of version 5 has none of them, and a flag of 2, an
// animation base above 255 or an order that names a character twice or one
// that does not exist is refused.
TEST(SavedGameExtensionTest, TheIdleTimersAndTheCharactersOrderAreReadFromVersion6On)
{
    SavedGameExtension sample = Sample();
    std::array<IdleTimers, kSeats>& idle = sample.idle.emplace();
    idle[0] = IdleTimers{16000, {1, 25, false, 0}};
    idle[1] = IdleTimers{-1, {1, 1, true, -2500}};
    KeptArea& kept = *sample.kept;
    Mobile_AI::Walk standing;
    standing.position = {208, 96, 0};
    standing.motion = Base_AI::motionIdle;
    kept.players[2] = standing;
    kept.playerAnimations[2] = RufkinObject::AnimationPhase{29, 12, {29, 12, 3, 1}, 40, 100};
    kept.order = {2, KeptArea::kDogCode, KeptArea::kSuspectCode};
    const std::string good = Written(sample);
    const size_t order = good.size() - 4;
    const size_t animation = order - 25;
    const size_t timers = animation - kIdleSize;
    SavedGameExtension version5 = sample;
    version5.idle.reset();
    version5.kept->playerAnimations = {};
    version5.kept->order.clear();
    const std::string version5Bytes = WithHeader(good.substr(0, timers), 5, timers - SavedGameExtension::kHeaderSize);
    std::string scheduled2 = good;
    scheduled2[timers + 9] = 2;
    std::string base256 = good;
    base256[timers + 5] = 0;
    base256[timers + 6] = 1;
    std::string twice = good;
    twice[order + 2] = 2;
    std::string code7 = good;
    code7[order + 3] = 7;
    const ReadCase cases[] = {
        {"version 6", good, sample},
        {"version 5", version5Bytes, version5},
        {"a fidget scheduled flag of 2", scheduled2, std::nullopt},
        {"an animation base of 256", base256, std::nullopt},
        {"a character twice in the order", twice, std::nullopt},
        {"character 7 in the order", code7, std::nullopt},
        {"version 6 without the order", WithHeader(good.substr(0, order), 6, order - SavedGameExtension::kHeaderSize),
         std::nullopt},
    };
    ExpectReads(cases);
}
