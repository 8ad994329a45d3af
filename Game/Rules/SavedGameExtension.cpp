/*
 * Turns the record into bytes and back. Write gathers the fields in a buffer of their own first,
 * because the header in front of them needs their size. Read goes from tag to header to fields and
 * parses them in the order Write laid them down, with the version deciding how far to go. It fills
 * a local record and copies it out only after the last check, so a failed read leaves the caller's
 * record empty.
 */
#include "Rules/SavedGameExtension.h"

#include <algorithm>
#include <vector>

#include "AI/PieceFile.h"
#include "AI/Rufkin_AI.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysNoThrow.h"
#include "World/IsoObject.h"

namespace {

bool IsGood(const SavedGameExtension::Place& place) noexcept
{
    return IsAreaOrNone(place.area) && IsoObject::InLevelRange(place.x) && IsoObject::InLevelRange(place.y);
}

bool ReadRoute(PlatByteReader& in, AreaRoute& route)
{
    const uint8_t count = in.U8();
    if (count > AreaRoute::kMaxAreas)
        return false;
    for (uint8_t i = 0; i < count; ++i) {
        const int32_t area = in.I32();
        if (!IsArea(area) || !route.Add(area))
            return false;
    }
    return true;
}

// An animation base of a player's fidget timer: idle, or one of its fidgets.
constexpr int32_t kMostAnimationBase = 255;

void WriteIdle(PlatByteWriter& out, const IdleTimers& timers)
{
    out.I32(timers.idleMs);
    out.U8(timers.fidget.started);
    out.I32(timers.fidget.base);
    out.U8(timers.fidget.scheduled ? 1 : 0);
    out.I32(timers.fidget.dueInMs);
}

bool ReadIdle(PlatByteReader& in, IdleTimers& timers)
{
    timers.idleMs = in.I32();
    timers.fidget.started = in.U8();
    timers.fidget.base = in.I32();
    // The raw byte is kept for the range check below; a 2 would otherwise pass as false.
    const uint8_t scheduled = in.U8();
    timers.fidget.scheduled = scheduled == 1;
    timers.fidget.dueInMs = in.I32();
    return !in.Failed() && timers.idleMs >= -1 && timers.fidget.started <= 1 && timers.fidget.base >= 0 &&
           timers.fidget.base <= kMostAnimationBase && scheduled <= 1;
}

}  // namespace

bool SavedGameExtension::Write(NSysFile& file) const
{
    PlatByteWriter fields;
    // Clamped so that the range check in Read accepts it: -5 is written as 0, 70000 as 60000.
    fields.I32(std::clamp(frameMs, 0, kMostFrameMs));
    fields.I32(lastPhantomArea);
    for (const Place& place : places) {
        fields.I32(place.x);
        fields.I32(place.y);
        fields.I32(place.area);
    }
    fields.U8(kept ? 1 : 0);
    if (kept)
        kept->Write(fields);
    // The dog's two fields have a fixed place in the layout, so a record without a dog still
    // writes them, with the least follow distance and generator state 1. Routes and idle timers
    // get default values for the same reason.
    const Dog ownDog = dog.value_or(Dog{Rufkin_AI::kMinFollowDistance, 1});
    fields.U32(ownDog.followDistance);
    fields.U32(ownDog.random);
    if (kept && kept->dog) {
        kept->WriteDogFollow(fields);
        kept->WriteDogGait(fields);
    }
    if (kept)
        kept->WriteScenery(fields);
    for (const AreaRoute& route : routes.value_or(std::array<AreaRoute, kSeats>{})) {
        fields.U8(static_cast<uint8_t>(route.GetCount()));
        for (int32_t i = 0; i < route.GetCount(); ++i)
            fields.I32(route.At(i));
    }
    for (const IdleTimers& timers : idle.value_or(std::array<IdleTimers, kSeats>{}))
        WriteIdle(fields, timers);
    if (kept) {
        kept->WritePlayerAnimations(fields);
        kept->WriteOrder(fields);
    }
    PlatByteWriter out;
    out.U32(kTag);
    out.U16(kVersion);
    out.U16(static_cast<uint16_t>(fields.Size()));
    out.Bytes(fields.Bytes().data(), fields.Size());
    return PieceFile::Write(file, out);
}

bool SavedGameExtension::Read(NSysFile& file, std::optional<SavedGameExtension>& record)
{
    record.reset();
    int32_t remaining = 0;
    if (!NSysNoThrow([&] {
            remaining = file.GetLength() - file.GetPosition();
            return true;
        }))
        return false;
    // Bytes after the fixed layout that are no record were always ignored.
    std::vector<uint8_t> header;
    // Too few bytes for a tag, a tag that cannot be read and a different tag all count as no
    // record: true, with record left empty.
    if (remaining < static_cast<int32_t>(sizeof kTag) || !PieceFile::Read(file, sizeof kTag, header) ||
        PlatByteReader(header).U32() != kTag)
        return true;
    // The remaining count was taken before the tag was read, so it is compared with the whole
    // header although only the rest of it is read here.
    if (remaining < static_cast<int32_t>(kHeaderSize) || !PieceFile::Read(file, kHeaderSize - sizeof kTag, header))
        return false;
    PlatByteReader in(header);
    const uint16_t version = in.U16();
    const uint16_t size = in.U16();
    std::vector<uint8_t> fields;
    // Header and fields are measured together against that same count: with 100 bytes left, a size
    // of 92 fits and 93 fails.
    if (static_cast<int32_t>(kHeaderSize + size) > remaining || !PieceFile::Read(file, size, fields))
        return false;
    // Tested only after the fields were read, so that an unknown version's record has been passed
    // over in the file.
    if (version < 1 || version > kVersion)
        return true;
    // Version 1 has exactly the fixed fields; each later version adds at least the byte that tells
    // whether an area was kept, so an equal size is too short for it.
    if (version == 1 ? size != kFieldsSize : size <= kFieldsSize)
        return false;
    PlatByteReader body(fields);
    SavedGameExtension read;
    read.frameMs = body.I32();
    read.lastPhantomArea = body.I32();
    for (Place& place : read.places) {
        place.x = body.I32();
        place.y = body.I32();
        place.area = body.I32();
    }
    if (version >= 2) {
        const uint8_t kept = body.U8();
        if (kept > 1 || (kept == 1 && !read.kept.emplace().Read(body)))
            return false;
    }
    if (version >= 3) {
        Dog& ownDog = read.dog.emplace(Dog{});
        ownDog.followDistance = body.U32();
        ownDog.random = body.U32();
        // The dog's following is in the file only when the kept area holds a dog, which is why the
        // kept area has to be parsed before this.
        if (ownDog.followDistance >= Rufkin_AI::kFollowDistanceDraws ||
            (read.kept && read.kept->dog && !read.kept->ReadDogFollow(body)))
            return false;
    }
    if (version >= 4 && read.kept && read.kept->dog && !read.kept->ReadDogGait(body))
        return false;
    if (version >= 4 && read.kept && !read.kept->ReadScenery(body))
        return false;
    if (version >= 5) {
        for (AreaRoute& route : read.routes.emplace()) {
            if (!ReadRoute(body, route))
                return false;
        }
    }
    if (version >= 6) {
        for (IdleTimers& timers : read.idle.emplace()) {
            if (!ReadIdle(body, timers))
                return false;
        }
        if (read.kept && (!read.kept->ReadPlayerAnimations(body) || !read.kept->ReadOrder(body)))
            return false;
    }
    // The announced size must match what the version's layout used up; a single byte left over
    // rejects the record.
    if (body.Remaining() != 0)
        return false;
    // The plain reads above go unchecked one by one, so Failed() answers for them here, before any
    // value leaves the function.
    if (body.Failed() || read.frameMs < 0 || read.frameMs > kMostFrameMs || !IsAreaOrNone(read.lastPhantomArea) ||
        !std::all_of(read.places.begin(), read.places.end(), IsGood))
        return false;
    record = read;
    return true;
}
