/*
 * Keeps what goes on in the loaded area (walks, animation phases, the suspect's errand, the dog's
 * state, the characters' order) so that it can continue after the area is built again. Capture and
 * NoteOrder copy it from the live cast, the Write methods turn it into bytes, the Read methods
 * check and rebuild it, and Resume and ResumeOrder put it back. The bytes carry no field names, so
 * each Read must match its Write step by step. Read has to come before ReadPlayerAnimations, which
 * depends on the players it found. A failed Read may leave the record partly filled.
 */
#include "Rules/KeptArea.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "AI/Rufkin_AI.h"
#include "AI/WorldDog.h"
#include "AI/WorldPlayer.h"
#include "AI/WorldVillain.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Rules/WorldCast.h"
#include "World/IsoObject.h"
#include "World/PathPointList.h"
#include "World/RufkinObject.h"
#include "World/WorldContainer.h"

namespace {

// Far beyond the most a walk carries from one frame to the next.
constexpr double kMostRemainder = 1e6;
constexpr int32_t kMostFacing = 8;
// A type lists its animations by 16-bit ids; the index of one is below that.
constexpr int32_t kMostAnimationIndex = 0xffff;
// The period of an animation of 1 frame per second.
constexpr int32_t kMostFramePeriod = 1000;

void WriteWalk(PlatByteWriter& out, const Mobile_AI::Walk& walk)
{
    out.I32(walk.position.x);
    out.I32(walk.position.y);
    out.I32(walk.position.z);
    out.I32(walk.facing);
    out.I32(walk.motion);
    out.U16(static_cast<uint16_t>(walk.path.size()));
    for (const GamePoint& point : walk.path) {
        out.I32(point.x);
        out.I32(point.y);
    }
    out.U8(walk.pathReady ? 1 : 0);
    out.I32(walk.waypointX);
    out.I32(walk.waypointY);
    out.I32(walk.pathIndex);
    // The double goes out as its 64 bits, so the value comes back exactly, with no rounding
    // through text or integers.
    out.U64(std::bit_cast<uint64_t>(walk.stepRemainder));
    out.U8(walk.visible ? 1 : 0);
}

// The readers take a flag as true only when it is 1, which would turn a 2 into false; this check
// makes such a byte fail the read instead.
bool IsFlag(uint8_t value) noexcept
{
    return value <= 1;
}

bool ReadWalk(PlatByteReader& in, Mobile_AI::Walk& walk)
{
    // Elements in braces are evaluated left to right, so x, y and z are read in the order they
    // were written. Plain function arguments would give no such order.
    walk.position = {in.I32(), in.I32(), in.I32()};
    walk.facing = in.I32();
    walk.motion = in.I32();
    const uint16_t count = in.U16();
    // The count is checked before any point is read, so a bad one cannot make the path grow past
    // kMaxPoints.
    if (in.Failed() || count > PathPointList::kMaxPoints)
        return false;
    walk.path.clear();
    for (uint16_t i = 0; i < count && !in.Failed(); ++i) {
        const GamePoint point{in.I32(), in.I32()};
        if (!IsoObject::InLevelRange(point.x) || !IsoObject::InLevelRange(point.y))
            return false;
        walk.path.push_back(point);
    }
    const uint8_t ready = in.U8();
    walk.pathReady = ready == 1;
    walk.waypointX = in.I32();
    walk.waypointY = in.I32();
    walk.pathIndex = in.I32();
    walk.stepRemainder = std::bit_cast<double>(in.U64());
    const uint8_t visible = in.U8();
    walk.visible = visible == 1;
    // The single fields are judged together here, after the last read. pathIndex may equal the
    // count: with 3 points, -1 to 3 pass and 4 fails. Any 64 bits can form a double, infinities
    // and NaN included, hence the finite test beside the limit.
    return !in.Failed() && IsFlag(ready) && IsFlag(visible) && IsoObject::InLevelRange(walk.position.x) &&
           IsoObject::InLevelRange(walk.position.y) && IsoObject::InLevelRange(walk.position.z) && walk.facing >= 0 &&
           walk.facing <= kMostFacing && walk.motion >= Base_AI::motionNone && walk.motion <= Base_AI::motionLast &&
           IsoObject::InLevelRange(walk.waypointX) && IsoObject::InLevelRange(walk.waypointY) && walk.pathIndex >= -1 &&
           walk.pathIndex <= count && std::isfinite(walk.stepRemainder) &&
           std::abs(walk.stepRemainder) <= kMostRemainder;
}

// Far above the scenery of any area.
constexpr uint16_t kMostScenery = 255;

// One that steps no more waits alike however long it has stood: the record
// does not depend on it.
RufkinObject::AnimationPhase PhaseOf(const RufkinObject& object)
{
    RufkinObject::AnimationPhase phase = object.CurrentAnimationPhase();
    if (!object.StepsOn())
        phase.sinceStep = 0;
    return phase;
}

void WritePhase(PlatByteWriter& out, const RufkinObject::AnimationPhase& phase)
{
    out.I32(phase.id);
    out.I32(phase.index);
    out.U16(phase.showing.animationId);
    out.I32(phase.showing.shownIndex);
    out.U16(phase.showing.frame);
    out.U8(phase.showing.direction < 0 ? 1 : 0);
    out.U32(phase.sinceStep);
    out.I32(phase.period);
}

// Any id: one its type lacks is kept as asked.
bool ReadPhase(PlatByteReader& in, RufkinObject::AnimationPhase& phase)
{
    phase.id = in.I32();
    phase.index = in.I32();
    phase.showing.animationId = in.U16();
    phase.showing.shownIndex = in.I32();
    phase.showing.frame = in.U16();
    const uint8_t backward = in.U8();
    phase.showing.direction = backward == 1 ? -1 : 1;
    phase.sinceStep = in.U32();
    phase.period = in.I32();
    // Both indexes and the period may be -1. The id, animationId, frame and sinceStep pass with
    // any value that was read.
    return !in.Failed() && IsFlag(backward) && phase.index >= -1 && phase.index <= kMostAnimationIndex &&
           phase.showing.shownIndex >= -1 && phase.showing.shownIndex <= kMostAnimationIndex && phase.period >= -1 &&
           phase.period <= kMostFramePeriod;
}

template <typename Value, typename WriteValue>
void WriteOptional(PlatByteWriter& out, const std::optional<Value>& value, WriteValue write)
{
    out.U8(value ? 1 : 0);
    if (value)
        write(*value);
}

// Undoes WriteOptional: a flag byte, then the value only if the flag is 1. An absent value is a
// success and leaves the optional empty; if reading the value fails, the optional stays filled
// with what was read so far.
template <typename Value, typename ReadValue>
bool ReadOptional(PlatByteReader& in, std::optional<Value>& value, ReadValue read)
{
    value.reset();
    const uint8_t present = in.U8();
    if (in.Failed() || !IsFlag(present))
        return false;
    if (present == 0)
        return true;
    value.emplace();
    return read(*value);
}

// The character a code of the order names, null when the cast lacks it.
IsoObject* Character(const WorldCast& cast, int32_t areaSuspect, uint8_t code)
{
    if (code < kSeats)
        return cast.players[code] ? cast.players[code]->Object() : nullptr;
    if (code == KeptArea::kDogCode)
        return cast.dog ? cast.dog->Object() : nullptr;
    // One code stands for whichever suspect the area has, so the same areaSuspect must be passed
    // when the order is noted and when it is resumed. With an areaSuspect out of range the result
    // is null.
    if (code == KeptArea::kSuspectCode)
        return areaSuspect >= 0 && areaSuspect < kSuspects && cast.suspects[static_cast<size_t>(areaSuspect)]
                   ? cast.suspects[static_cast<size_t>(areaSuspect)]->Object()
                   : nullptr;
    return code == KeptArea::kVillainCode && cast.villain ? cast.villain->Object() : nullptr;
}

}  // namespace

// Copies the state of the cast and of the objects, the latter in the order of the list given. The
// fields order and routeArea are not set here; NoteOrder fills the first.
KeptArea KeptArea::Capture(uint32_t random, const WorldCast& cast, int32_t areaSuspect,
                           const std::array<bool, kSeats>& inArea, const std::vector<RufkinObject*>& objects)
{
    KeptArea kept;
    kept.random = random;
    for (const RufkinObject* object : objects)
        kept.scenery.push_back(PhaseOf(*object));
    if (areaSuspect >= 0 && areaSuspect < kSuspects && cast.suspects[static_cast<size_t>(areaSuspect)]) {
        if (const auto errand = cast.suspects[static_cast<size_t>(areaSuspect)]->CurrentErrand()) {
            kept.suspect = areaSuspect;
            kept.errand = *errand;
        }
    }
    for (size_t seat = 0; seat < kSeats; ++seat) {
        if (inArea[seat] && cast.players[seat]) {
            kept.players[seat] = cast.players[seat]->Mobile()->CurrentWalk();
            kept.playerAnimations[seat] = PhaseOf(*cast.players[seat]->Object());
        }
    }
    if (cast.dog) {
        kept.dog = cast.dog->Mobile()->CurrentWalk();
        // The target is a pointer, which means nothing in a file or in a later build of the area,
        // so it is turned into the seat of the player it points to.
        WorldDog::Follow follow = cast.dog->CurrentFollow();
        for (size_t seat = 0; seat < kSeats; ++seat) {
            if (follow.target && cast.players[seat] && cast.players[seat]->Object() == follow.target)
                kept.dogTarget = static_cast<int32_t>(seat);
        }
        // A player the area does not hold is followed by nobody after a load.
        follow.target = nullptr;
        kept.dogFollow = follow;
        kept.dogGait = cast.dog->CurrentGait();
    }
    return kept;
}

// Puts the record onto a cast that has been built again; parts that either side lacks are skipped.
// Walks come before animations, and the dog's follow state comes between its walk and its gait.
void KeptArea::Resume(const WorldCast& cast, const std::vector<RufkinObject*>& objects) const
{
    // Phases are matched by position alone, so the list must be in the order Capture saw. If the
    // counts differ, no phase is resumed, rather than some on the wrong objects.
    if (objects.size() == scenery.size()) {
        for (size_t i = 0; i < objects.size(); ++i)
            objects[i]->ResumeAnimationPhase(scenery[i]);
    }
    if (suspect != kNoSuspect && cast.suspects[static_cast<size_t>(suspect)])
        cast.suspects[static_cast<size_t>(suspect)]->ResumeErrand(errand);
    for (size_t seat = 0; seat < kSeats; ++seat) {
        if (players[seat] && cast.players[seat])
            cast.players[seat]->Mobile()->ResumeWalk(*players[seat]);
        // After the walk, whose resumption starts its animation afresh.
        if (playerAnimations[seat] && cast.players[seat])
            cast.players[seat]->Object()->ResumeAnimationPhase(*playerAnimations[seat]);
    }
    if (dog && cast.dog)
        cast.dog->Mobile()->ResumeWalk(*dog);
    if (dogFollow && cast.dog) {
        WorldDog::Follow follow = *dogFollow;
        // The seat becomes a pointer again, now to the new player's object. Without a player in
        // that seat the target stays as kept, and Capture left it null.
        if (dogTarget != kNoPlayer && cast.players[static_cast<size_t>(dogTarget)])
            follow.target = cast.players[static_cast<size_t>(dogTarget)]->Object();
        cast.dog->ResumeFollow(follow);
    }
    // After the walk, whose resumption starts its animation afresh: the
    // build's dog stood, so it would play its start animation and hold still
    // for frames that the kept dog walked.
    if (dogGait && cast.dog)
        cast.dog->ResumeGait(*dogGait);
}

void KeptArea::Write(PlatByteWriter& out) const
{
    out.U32(random);
    out.I32(suspect);
    if (suspect != kNoSuspect) {
        WriteWalk(out, errand.walk);
        out.U8(errand.going ? 1 : 0);
        out.U8(errand.waiting ? 1 : 0);
        out.U8(errand.mayAct ? 1 : 0);
        out.I32(errand.goToPoint);
    }
    for (const std::optional<Mobile_AI::Walk>& player : players)
        WriteOptional(out, player, [&](const Mobile_AI::Walk& walk) { WriteWalk(out, walk); });
    WriteOptional(out, dog, [&](const Mobile_AI::Walk& walk) { WriteWalk(out, walk); });
    out.I32(routeArea);
}

bool KeptArea::Read(PlatByteReader& in)
{
    random = in.U32();
    suspect = in.I32();
    if (in.Failed() || suspect < 0 || suspect > kNoSuspect)
        return false;
    if (suspect != kNoSuspect) {
        if (!ReadWalk(in, errand.walk))
            return false;
        const uint8_t going = in.U8();
        const uint8_t waiting = in.U8();
        const uint8_t mayAct = in.U8();
        errand.going = going == 1;
        errand.waiting = waiting == 1;
        errand.mayAct = mayAct == 1;
        errand.goToPoint = in.I32();
        // A go-to point the area does not have sends the suspect nowhere.
        if (in.Failed() || !IsFlag(going) || !IsFlag(waiting) || !IsFlag(mayAct) || errand.goToPoint < 0)
            return false;
    }
    for (std::optional<Mobile_AI::Walk>& player : players) {
        if (!ReadOptional(in, player, [&](Mobile_AI::Walk& walk) { return ReadWalk(in, walk); }))
            return false;
    }
    if (!ReadOptional(in, dog, [&](Mobile_AI::Walk& walk) { return ReadWalk(in, walk); }))
        return false;
    routeArea = in.I32();
    return !in.Failed() && IsAreaOrNone(routeArea);
}

void KeptArea::WriteDogFollow(PlatByteWriter& out) const
{
    // A record without a follow state writes a default one, so the fields are the same with and
    // without a dog. After reading, dogFollow is always filled, and it is the cast that tells
    // Resume whether there is a dog.
    const WorldDog::Follow follow = dogFollow.value_or(WorldDog::Follow{});
    out.I32(dogTarget);
    out.I32(follow.tileX);
    out.I32(follow.tileY);
    out.U32(follow.sinceTry);
    out.U8(follow.goingToPoint ? 1 : 0);
}

bool KeptArea::ReadDogFollow(PlatByteReader& in)
{
    WorldDog::Follow& follow = dogFollow.emplace();
    dogTarget = in.I32();
    follow.tileX = in.I32();
    follow.tileY = in.I32();
    follow.sinceTry = in.U32();
    const uint8_t going = in.U8();
    follow.goingToPoint = going == 1;
    return !in.Failed() && IsFlag(going) && dogTarget >= 0 && dogTarget <= kNoPlayer &&
           IsoObject::InLevelRange(follow.tileX) && IsoObject::InLevelRange(follow.tileY) &&
           follow.sinceTry <= Rufkin_AI::kPathRetryMs;
}

void KeptArea::WriteDogGait(PlatByteWriter& out) const
{
    const WorldDog::Gait gait = dogGait.value_or(WorldDog::Gait{});
    WritePhase(out, gait.animation);
    out.U8(gait.transition ? 1 : 0);
    out.U8(gait.lastFrameSeen ? 1 : 0);
}

bool KeptArea::ReadDogGait(PlatByteReader& in)
{
    WorldDog::Gait& gait = dogGait.emplace();
    // The result is held back so that both flags are still read; the return then judges all of it.
    const bool phase = ReadPhase(in, gait.animation);
    const uint8_t transition = in.U8();
    const uint8_t seen = in.U8();
    gait.transition = transition == 1;
    gait.lastFrameSeen = seen == 1;
    return phase && !in.Failed() && IsFlag(transition) && IsFlag(seen);
}

void KeptArea::WriteScenery(PlatByteWriter& out) const
{
    out.U16(static_cast<uint16_t>(scenery.size()));
    for (const RufkinObject::AnimationPhase& phase : scenery)
        WritePhase(out, phase);
}

bool KeptArea::ReadScenery(PlatByteReader& in)
{
    const uint16_t count = in.U16();
    // The count is judged before the list is sized: 255 phases pass, 256 fail.
    if (in.Failed() || count > kMostScenery)
        return false;
    scenery.assign(count, {});
    for (RufkinObject::AnimationPhase& phase : scenery) {
        if (!ReadPhase(in, phase))
            return false;
    }
    return true;
}

// No flag marks which seats are present. With walks in seats 0 and 2, two phases go out, and the
// reader can place them only because Read has already filled those two players.
void KeptArea::WritePlayerAnimations(PlatByteWriter& out) const
{
    for (size_t seat = 0; seat < kSeats; ++seat) {
        if (players[seat])
            WritePhase(out, playerAnimations[seat].value_or(RufkinObject::AnimationPhase{}));
    }
}

bool KeptArea::ReadPlayerAnimations(PlatByteReader& in)
{
    for (size_t seat = 0; seat < kSeats; ++seat) {
        if (players[seat] && !ReadPhase(in, playerAnimations[seat].emplace()))
            return false;
    }
    return true;
}

// Records codes in the world's object order; objects that are no character add nothing. With a
// lamp, the player of seat 1 and the dog in the world, order becomes 1, kDogCode.
void KeptArea::NoteOrder(const WorldCast& cast, int32_t areaSuspect, const WorldContainer& world)
{
    order.clear();
    for (int32_t i = 0; i < world.GetObjectCount(); ++i) {
        const IsoObject* object = world.GetObject(i);
        for (uint8_t code = 0; code <= kVillainCode; ++code) {
            if (object == Character(cast, areaSuspect, code))
                order.push_back(code);
        }
    }
}

void KeptArea::ResumeOrder(const WorldCast& cast, int32_t areaSuspect, WorldContainer& world) const
{
    std::vector<IsoObject*> characters;
    for (const uint8_t code : order)
        characters.push_back(Character(cast, areaSuspect, code));
    world.Reorder(characters);
}

void KeptArea::WriteOrder(PlatByteWriter& out) const
{
    out.U8(static_cast<uint8_t>(order.size()));
    for (const uint8_t code : order)
        out.U8(code);
}

bool KeptArea::ReadOrder(PlatByteReader& in)
{
    const uint8_t count = in.U8();
    // Codes run from 0 to kVillainCode, so kVillainCode + 1 entries are enough to hold each of
    // them once.
    if (in.Failed() || count > kVillainCode + 1)
        return false;
    order.clear();
    for (uint8_t i = 0; i < count; ++i) {
        const uint8_t code = in.U8();
        // A character can stand only once in the order: 2, 0, 2 fails at the third code.
        if (in.Failed() || code > kVillainCode || std::find(order.begin(), order.end(), code) != order.end())
            return false;
        order.push_back(code);
    }
    return true;
}
