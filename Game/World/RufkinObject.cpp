/*
 * Ties a world object to its property list, its animation clock and the walk grid. Adding it to
 * the world derives a footprint in tiles from its box and marks its blocking bits on the grid;
 * bits that ApplyProperties adds reach the grid only when MarkFootprint next runs. The mark is
 * remembered with its grid and build number so that exactly those tiles can be cleared, and MoveTo
 * lifts and sets it around a change of position. Animation runs apart from this: StartAnimation
 * sets the frame time and period, and Animate turns the time elapsed into frame steps.
 */
#include "World/RufkinObject.h"

#include <algorithm>

#include "Sys/NSysGetTime.h"
#include "Sys/NSysLog.h"
#include "World/FrameSoundPlayer.h"
#include "World/GameWorld.h"
#include "World/IsoFrames.h"
#include "World/LightSources.h"
#include "World/WalkGrid.h"
#include "World/WorldContainer.h"
#include "World/WorldServices.h"

namespace {

constexpr int32_t kTile = WalkGrid::kTileSize;
// Key-3 boxes below this height are floor contact.
constexpr int32_t kFloorContactTop = 2;
constexpr int32_t kLastChaseSlot = 16;
constexpr int32_t kLastArea = 8;

// The first tile that a box starting at start touches, and the tile just
// beyond one ending at end, both truncating toward zero.
int32_t FirstTile(int32_t start)
{
    // A multiple of kTile keeps its tile and anything else goes one lower: kTile + 1 gives 0, and
    // -1 gives -1.
    return start / kTile - (start % kTile != 0 ? 1 : 0);
}
int32_t EndTile(int32_t end)
{
    // Rounds the other way: kTile + 1 gives 2. The result is used as an inclusive bound, so the
    // tile just beyond the box is tested too.
    return end / kTile + (end % kTile != 0 ? 1 : 0);
}

void MergeAxis(int32_t& start, int32_t& size, int32_t boxStart, int32_t boxSize)
{
    // The end is taken before start moves, since it depends on the old start. Merging start 2,
    // size 4 with start 5, size 6 gives end 11, start 2, size 9.
    const int32_t end = std::max(start + size, boxStart + boxSize);
    start = std::min(start, boxStart);
    size = end - start;
}

// Replaces every frame's key-0 box by the union of its key-3 boxes below
// height 2; frames without such boxes keep theirs.
void MergeFloorContact(IsoFrames& animation)
{
    for (int32_t frame = 0; frame < animation.GetFrameCount(); ++frame) {
        IsoBox merged{};
        bool found = false;
        for (int32_t i = 0; i < animation.GetBoxCount(frame); ++i) {
            const IsoBox& box = animation.GetBox(frame, i);
            if (box.key != 3 || box.z >= kFloorContactTop)
                continue;
            // The first match is copied whole; merging it into the zeroed box would stretch the
            // union to the origin.
            if (!found) {
                merged = box;
                found = true;
                continue;
            }
            MergeAxis(merged.x, merged.sizeX, box.x, box.sizeX);
            MergeAxis(merged.y, merged.sizeY, box.y, box.sizeY);
            MergeAxis(merged.z, merged.sizeZ, box.z, box.sizeZ);
        }
        if (found) {
            merged.key = 0;
            animation.SetBox(frame, merged);
        }
    }
}

}  // namespace

// Light parameters 301-303 of the property lists; an object with any of them
// is a light source.
struct RufkinObject::LightParameters {
    bool present = false;
    uint8_t p301 = 0;
    uint8_t p302 = 0;
    uint8_t p303 = 0;
};

// The clock starts at construction; from zero, the first Animate would owe steps for all the time
// before the object existed.
RufkinObject::RufkinObject() : m_frameTime(static_cast<uint32_t>(NSysGetTime())) {}

GameWorld* RufkinObject::GetWorld() const
{
    return GetOwner() ? GetOwner()->GetGameWorld() : nullptr;
}

WalkGrid* RufkinObject::GetWalkGrid() const
{
    GameWorld* world = GetWorld();
    return world ? world->GetWalkGrid() : nullptr;
}

bool RufkinObject::CurrentFrameHasBox(int32_t key) const
{
    const IsoFrames* animation = GetAnimation();
    // The frame is checked against the count before it is used to look up a box.
    return animation && GetFrame() < animation->GetFrameCount() && animation->FindBox(GetFrame(), key) >= 0;
}

void RufkinObject::PlayFrameSound()
{
    const IsoFrames* animation = GetAnimation();
    if (!IsAnimated() || !animation || GetFrame() >= animation->GetFrameCount())
        return;
    FrameSound* sound = animation->GetSound(GetFrame());
    FrameSoundPlayer* player = WorldServices::GetFrameSounds();
    if (!sound || !player || !player->IsEnabled())
        return;
    // The channel is found before the sample is loaded, so nothing is read from disk that could
    // not be played.
    const int32_t channel = player->GetFreeChannel();
    if (channel < 0) {
        if (IsSuspect())
            NSysLog("Can't get a free Channel for a Suspect AI VO.\n");
        return;
    }
    // Only suspects are heard by position, relative to the current player's object; the rest play
    // at full volume. Without a player object the listener stays where it was last set.
    int32_t volume = kFullVolume;
    if (IsSuspect()) {
        GameWorld* world = GetWorld();
        if (const RufkinObject* listener = world ? world->GetCurrentPlayerObject() : nullptr)
            player->SetListener(listener->GetX(), listener->GetY());
        volume = player->GetPositionalVolume(kFullVolume, GetX(), GetY());
    }
    if (!player->Load(sound)) {
        NSysLog(IsSuspect() ? "Couldn't load a sample off disk for a Suspect AI!\n"
                            : "Couldn't load the sample off disk for a RufkinObject!\n");
        return;
    }
    player->Play(channel, sound, volume);
}

void RufkinObject::ApplyProperties()
{
    // The three light parameters come as separate entries, so they are gathered over the whole
    // list and one light is added at the end. A parameter that is not listed stays 0.
    LightParameters light;
    ForEachProperty([&](const NSysKeyListEntry& entry) { ApplyProperty(entry, light); });
    if (LightSources* lights = WorldServices::GetLightSources(); lights && light.present)
        lights->AddLight(this, light.p302, light.p303, light.p301);
}

void RufkinObject::ApplyProperty(const NSysKeyListEntry& entry, LightParameters& light)
{
    GameWorld* world = GetWorld();
    // Tested before the type check, so key 901 works with an entry of any type.
    if (entry.key == 901) {
        SetSelectable(true);
        if (world) {
            world->AddPickable(this);
            m_listed = true;
        }
        return;
    }
    if (entry.type != NSysKeyListEntry::typeInteger)
        return;
    const int32_t value = entry.integer;
    switch (entry.key) {
    // For keys 0, 1 and 201 the value 0 sets the bit; other values change nothing and never clear
    // a bit set earlier.
    case 0:
        m_blockingBits |= value == 0 ? WalkGrid::kBlockAlways : 0;
        break;
    case 1:
        m_blockingBits |= value == 0 ? WalkGrid::kMarkOnly : 0;
        break;
    case 201:
        m_blockingBits |= value == 0 ? WalkGrid::kBlockOutsideChase : 0;
        break;
    case 100:
        m_voiceSample = value;
        break;
    case 200:
        if (!world)
            break;
        if (value == 0)
            world->SetChasePointB(GetX(), GetY());
        else if (value == 1)
            world->SetChasePointA(GetX(), GetY());
        else
            world->SetChaseStart(GetX(), GetY());
        break;
    case 202:
        if (world && value >= 0 && value <= kLastArea)
            world->AddChaseExit(value, GetX(), GetY());
        break;
    case 203:
        if (value == 0) {
            SetFollowsChase(1);
            m_visible = false;
        }
        break;
    case 204:
        // Zero is passed over without a message; other values outside 1-16 are logged.
        if (value == 0 || !world)
            break;
        if (value < 1 || value > kLastChaseSlot) {
            NSysLog("ERROR: World: chase slot %d of the object at X:%d Y:%d is not 1-16; ignored.\n", value, GetX(),
                    GetY());
            break;
        }
        world->SetChaseSlotObject(this, value);
        break;
    case 301:
    case 302:
    case 303: {
        // Only the low eight bits are kept: 300 becomes 44.
        const auto parameter = static_cast<uint8_t>(value);
        (entry.key == 301 ? light.p301 : entry.key == 302 ? light.p302 : light.p303) = parameter;
        light.present = true;
        break;
    }
    case 600:
    case 601:
        // The list gives thousandths: 1500 sets 1.5.
        SetSpeedSetting(entry.key, static_cast<float>(value) / 1000.0f);
        break;
    default:
        break;
    }
}

void RufkinObject::OnAddedToWorld()
{
    // An object that is not animated always blocks; an animated one does so only when its current
    // frame has a key-3 box.
    if (!IsAnimated() || CurrentFrameHasBox(3))
        m_blockingBits |= WalkGrid::kBlockAlways;
    // Must come before MarkFootprint, which marks nothing until a box has been taken here.
    ComputeFootprint();
    MarkFootprint();
}

void RufkinObject::SetReachable(bool reachable)
{
    GameWorld* world = GetWorld();
    if (!reachable) {
        NSysLog("AI cannot find path to RufkinObject at X:%d Y:%d Area:%s\n", GetX(), GetY(),
                world ? world->GetAreaName() : "");
        if (world)
            world->SetNoPathObject(this);
    }
    m_reachable = reachable;
    // The pending pick is settled by either answer, so it is cleared in both cases.
    if (world)
        world->ClearPendingPick();
}

int32_t RufkinObject::StartAnimation(int32_t id)
{
    // Asking for the running animation does not restart it. The -1 returned here is also what an
    // id unknown to the type gives below.
    if (id == m_currentAnimationId)
        return -1;
    m_currentAnimationId = id;
    const ObjectType* type = GetType();
    m_animationIndex = type ? type->FindAnimation(id) : -1;
    SetAnimationFrame(id, 0);
    m_frameTime = static_cast<uint32_t>(NSysGetTime());
    const IsoFrames* animation = GetAnimation();
    const uint8_t fps = animation ? animation->GetFramesPerSecond() : 0;
    // The period is in milliseconds, so 25 frames per second give 40. At -1 Animate does not step
    // unless the animation shown has a rate by then.
    m_framePeriod = fps != 0 ? 1000 / fps : -1;
    return m_animationIndex;
}

RufkinObject::AnimationPhase RufkinObject::CurrentAnimationPhase() const
{
    // Unsigned difference: right across the clock's wrap. Not bounded: after
    // a long pause the steps owed decide the frame the next update shows.
    const uint32_t since = static_cast<uint32_t>(NSysGetTime()) - m_frameTime;
    return {m_currentAnimationId, m_animationIndex, CurrentShowing(), since, m_framePeriod};
}

void RufkinObject::ResumeAnimationPhase(const AnimationPhase& phase)
{
    m_currentAnimationId = phase.id;
    m_animationIndex = phase.index;
    ResumeShowing(phase.showing);
    // Sets the step time back by the time already elapsed, so a frame that had been shown for 30
    // ms continues from 30 ms. Unsigned arithmetic keeps this right across the clock's wrap.
    m_frameTime = static_cast<uint32_t>(NSysGetTime()) - phase.sinceStep;
    m_framePeriod = phase.period;
}

void RufkinObject::Animate()
{
    const IsoFrames* animation = GetAnimation();
    if (!IsAnimated() || !animation)
        return;
    // The rate is read anew at each update; a rate of 0 keeps the period set before.
    if (const uint8_t fps = animation->GetFramesPerSecond(); fps != 0)
        m_framePeriod = 1000 / fps;
    if (m_framePeriod <= 0)
        return;
    const uint32_t now = static_cast<uint32_t>(NSysGetTime());
    const uint32_t period = static_cast<uint32_t>(m_framePeriod);
    uint32_t steps = (now - m_frameTime) / period;
    if (steps == 0)
        return;
    // After a long pause whole cycles of the animation change nothing: they
    // are skipped, so one update never runs for long.
    const uint32_t count = static_cast<uint32_t>(std::max(animation->GetFrameCount(), 1));
    // Playing five frames forth and back takes 2 * 4 = 8 steps. A single frame would give 0, so
    // the floor of 1 keeps the remainder below from dividing by zero.
    const uint32_t cycle = animation->GetPlayMode() == IsoFrames::playPingPong ? std::max(2 * (count - 1), 1u) : count;
    // With a cycle of 8, 21 steps become 8 + 5 = 13: the same place in the cycle, with at least
    // one whole cycle still stepped.
    if (steps > cycle)
        steps = cycle + steps % cycle;
    for (uint32_t i = 0; i < steps; ++i) {
        if (NextFrame() < 0)
            break;
    }
    // Time beyond the last whole step is dropped: 50 ms at a period of 40 gives one step, and the
    // next is due 40 ms from now.
    m_frameTime = now;
}

bool RufkinObject::StepsOn() const
{
    const IsoFrames* animation = GetAnimation();
    // A play-once animation on its last frame has no step left; the other modes go on as long as
    // there are two or more frames.
    return IsAnimated() && animation && animation->GetFramesPerSecond() != 0 && animation->GetFrameCount() > 1 &&
           !(animation->GetPlayMode() == IsoFrames::playOnce && GetFrame() + 1 >= animation->GetFrameCount());
}

void RufkinObject::MoveTo(int32_t x, int32_t y, int32_t z)
{
    // Clears the tiles stored with the mark; MarkFootprint then works out new ones from the new
    // position.
    UnmarkFootprint();
    SetPosition(x, y, z);
    MarkFootprint();
}

int32_t RufkinObject::TileX() const
{
    const WalkGrid* grid = GetWalkGrid();
    // Without a grid the origin counts as 0, which leaves the tile relative to the world.
    return GetX() / kTile - (grid ? grid->GetOriginX() : 0);
}

int32_t RufkinObject::TileY() const
{
    const WalkGrid* grid = GetWalkGrid();
    return GetY() / kTile - (grid ? grid->GetOriginY() : 0);
}

bool RufkinObject::IsFootprintBlocked(int32_t tx, int32_t ty) const
{
    const WalkGrid* grid = GetWalkGrid();
    // With no grid to test, the tile counts as blocked, so a caller does not take it for free
    // ground.
    if (!grid)
        return true;
    for (int32_t j = ty + m_footprint.y0; j <= ty + m_footprint.y1; ++j) {
        for (int32_t i = tx + m_footprint.x0; i <= tx + m_footprint.x1; ++i) {
            if (grid->IsBlocked(i, j))
                return true;
        }
    }
    return false;
}

void RufkinObject::ComputeFootprint()
{
    IsoBox box = GetBox();
    if (IsAnimated()) {
        ObjectType* type = GetType();
        for (int32_t i = 0; type && i < type->GetAnimationCount(); ++i) {
            // Goes through all the type's animations, not just the current one, so that a later
            // frame of any of them finds its merged key-0 box.
            if (IsoFrames* animation = type->GetAnimation(i))
                MergeFloorContact(*animation);
        }
        const IsoFrames* animation = GetAnimation();
        // Returning here leaves the previous footprint and marked box unchanged.
        if (!animation || GetFrame() >= animation->GetFrameCount())
            return;
        // A frame without a footprint box stands on the object's own box.
        if (const int32_t i = animation->FindBox(GetFrame(), 0); i >= 0)
            box = animation->GetBox(GetFrame(), i);
    }
    // The box to mark is taken once, by the first call that gets this far. Later calls can change
    // the footprint used for walking but not the area marked on the grid.
    if (!m_markedBoxTaken) {
        m_markedBox = box;
        m_markedBoxTaken = true;
    }
    m_footprint.x0 = FirstTile(box.x);
    m_footprint.y0 = FirstTile(box.y);
    m_footprint.x1 = EndTile(box.x + box.sizeX);
    m_footprint.y1 = EndTile(box.y + box.sizeY);
}

void RufkinObject::MarkFootprint()
{
    // Lifting the old mark first keeps one mark per object and also clears it when the checks
    // below end the call.
    UnmarkFootprint();
    const int32_t bits = m_blockingBits & WalkGrid::kBitMask;
    WalkGrid* grid = GetWalkGrid();
    if (bits == 0 || !m_markedBoxTaken || !grid)
        return;
    const int32_t left = GetX() + m_markedBox.x;
    const int32_t top = GetY() + m_markedBox.y;
    // The bounds are inclusive and clipped to the grid. A box wholly outside gives an empty range:
    // at tile 12 of a grid 10 wide, x0 is 12 and x1 is 9, so the loops mark nothing.
    Mark mark{grid,
              grid->GetBuildNumber(),
              bits,
              std::max(left / kTile - grid->GetOriginX(), 0),
              std::max(top / kTile - grid->GetOriginY(), 0),
              std::min((left + m_markedBox.sizeX) / kTile - grid->GetOriginX(), grid->GetWidth() - 1),
              std::min((top + m_markedBox.sizeY) / kTile - grid->GetOriginY(), grid->GetHeight() - 1)};
    for (int32_t j = mark.y0; j <= mark.y1; ++j) {
        for (int32_t i = mark.x0; i <= mark.x1; ++i)
            grid->AddBits(i, j, bits);
    }
    // Stores the clipped tiles and the bits as set, so later changes to the position or to
    // m_blockingBits do not affect what is removed.
    m_mark = mark;
}

void RufkinObject::UnmarkFootprint()
{
    // Cleared before any check, so a second call does nothing. Below, the grid pointer is compared
    // with the current grid before it is followed, since the marked grid may no longer exist.
    const Mark mark = m_mark;
    m_mark = Mark{};
    // Only the grid the object's world still has, in the build it was marked
    // in, holds the mark; any other has forgotten it.
    if (mark.bits == 0 || mark.grid != GetWalkGrid() || mark.grid->GetBuildNumber() != mark.build)
        return;
    for (int32_t j = mark.y0; j <= mark.y1; ++j) {
        for (int32_t i = mark.x0; i <= mark.x1; ++i)
            mark.grid->RemoveBits(i, j, mark.bits);
    }
}
