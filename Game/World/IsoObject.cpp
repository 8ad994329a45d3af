#include "World/IsoObject.h"

#include <algorithm>

#include "World/IsoFrames.h"
#include "World/ObjectType.h"
#include "World/ObjectTypeHandle.h"
#include "World/StreamFields.h"

namespace {

// Boxes with keys above this are not part of an object's box.
constexpr uint32_t kLastUnionKey = 100000;
// The union's start and size before the first box: the first box is taken
// whole, and a frame without boxes keeps these.
constexpr int32_t kUnionStart = 32767;
constexpr int32_t kUnionSize = -3276700;

void MergeAxis(int32_t& start, int32_t& size, int32_t boxStart, int32_t boxSize)
{
    const int32_t end = std::max(boxStart + boxSize, start + size);
    start = std::min(boxStart, start);
    size = end - start;
}

}  // namespace

IsoObject::~IsoObject()
{
    if (m_type)
        m_type->Release();
}

ObjectType* IsoObject::GetType() const
{
    return m_type ? m_type->GetLoaded() : nullptr;
}

void IsoObject::AttachBaseObject(ObjectTypeHandle* handle)
{
    handle->AddRef();
    if (m_type)
        m_type->Release();
    m_type = handle;
    m_x = m_y = m_z = 0;
    m_direction = 1;
    m_animation = nullptr;
    m_shownIndex = -1;
    const ObjectType* type = handle->GetLoaded();
    m_animated = type && type->GetAnimationCount() > 0;
    if (m_animated) {
        m_animationId = kNoAnimation;
        m_frame = kNoAnimation;
        SetAnimationFrame(0, 0);
    } else {
        m_sizeX = m_sizeY = m_sizeZ = 0;
        SetAnimationFrame(kUnchanged, kUnchanged);
    }
}

void IsoObject::SetSize(int32_t sizeX, int32_t sizeY, int32_t sizeZ)
{
    m_sizeX = sizeX;
    m_sizeY = sizeY;
    m_sizeZ = sizeZ;
    if (!m_animated)
        SetAnimationFrame(kUnchanged, kUnchanged);
}

// Box form: the box and its rectangle are rebuilt; 0.
// Animated form: a (unless kUnchanged) becomes the current id even when the
// type does not list it or it cannot be loaded (then the previous animation
// stays and the answer is -1); selecting the current id with f kUnchanged
// answers -1; a new animation with f kUnchanged answers its list index.
// Otherwise f, clamped to the frames, is shown and returned; -1 when there is
// no current animation or it has no frames.
int32_t IsoObject::SetAnimationFrame(int32_t a, int32_t f)
{
    if (!m_animated) {
        UpdateBox();
        SetBoxFormRect();
        return 0;
    }
    if (a == kCurrent)
        a = m_animationId;
    if (f == kCurrent)
        f = m_frame;
    if (a != kUnchanged) {
        if (a == m_animationId && f == kUnchanged)
            return -1;
        m_animationId = static_cast<uint16_t>(a);
        ObjectType* type = GetType();
        const int32_t index = type ? type->FindAnimation(m_animationId) : -1;
        IsoFrames* animation = index >= 0 ? type->GetAnimation(index) : nullptr;
        if (!animation)
            return -1;
        m_animation = animation;
        m_shownIndex = index;
        const int32_t count = animation->GetFrameCount();
        if (count <= 0) {
            // Nothing to show: the frame stays 0, box and rectangle stay.
            m_frame = 0;
            return -1;
        }
        if (m_frame >= count)
            m_frame = static_cast<uint16_t>(count - 1);
        if (f == kUnchanged)
            return index;
    }
    if (f == kUnchanged || !m_animation)
        return -1;
    const int32_t count = m_animation->GetFrameCount();
    if (count <= 0)
        return -1;
    m_frame = static_cast<uint16_t>(std::clamp(f, 0, count - 1));
    SetAnimatedRect();
    UpdateBox();
    OnFrameChanged();
    return m_frame;
}

IsoObject::Showing IsoObject::CurrentShowing() const noexcept
{
    return {m_animationId, m_shownIndex, m_frame, m_direction};
}

void IsoObject::ResumeShowing(const Showing& showing)
{
    if (!m_animated)
        return;
    ObjectType* type = GetType();
    const bool known = type && showing.shownIndex >= 0 && showing.shownIndex < type->GetAnimationCount();
    m_animationId = showing.animationId;
    m_animation = known ? type->GetAnimation(showing.shownIndex) : nullptr;
    m_shownIndex = m_animation ? showing.shownIndex : -1;
    m_frame = showing.frame;
    m_direction = showing.direction < 0 ? -1 : 1;
    if (m_animation && m_frame < m_animation->GetFrameCount()) {
        SetAnimatedRect();
        UpdateBox();
    }
}

void IsoObject::SetBoxFormRect()
{
    m_screenRect.left = m_x - (m_y + m_sizeY);
    m_screenRect.top = (m_x + m_sizeX + m_y) / 2 - (m_z + m_sizeZ);
    m_screenRect.right = m_x + m_sizeX - m_y;
    m_screenRect.bottom = (m_x + m_sizeX + m_y + m_sizeY) / 2 - m_z;
}

void IsoObject::SetAnimatedRect()
{
    m_screenRect.left = m_x - m_y + m_animation->GetScreenDx(m_frame);
    m_screenRect.top = (m_x + m_y) / 2 - m_z + m_animation->GetScreenDy(m_frame);
    m_screenRect.right = m_screenRect.left + m_animation->GetFrameWidth();
    m_screenRect.bottom = m_screenRect.top + m_animation->GetFrameHeight();
}

void IsoObject::UpdateBox()
{
    if (!m_animated) {
        m_box = IsoBox{0, 0, 0, 0, m_sizeX, m_sizeY, m_sizeZ};
        return;
    }
    if (!m_animation || m_frame >= m_animation->GetFrameCount())
        return;
    m_box = IsoBox{-1, kUnionStart, kUnionStart, kUnionStart, kUnionSize, kUnionSize, kUnionSize};
    const int32_t boxes = m_animation->GetBoxCount(m_frame);
    for (int32_t i = 0; i < boxes; ++i) {
        const IsoBox& box = m_animation->GetBox(m_frame, i);
        if (static_cast<uint32_t>(box.key) > kLastUnionKey)
            break;
        MergeAxis(m_box.x, m_box.sizeX, box.x, box.sizeX);
        MergeAxis(m_box.y, m_box.sizeY, box.y, box.sizeY);
        MergeAxis(m_box.z, m_box.sizeZ, box.z, box.sizeZ);
    }
}

int32_t IsoObject::StepFrame(bool forward)
{
    if (!m_animated || !m_animation)
        return -1;
    const int32_t last = m_animation->GetFrameCount() - 1;
    if (last < 0)
        return -1;
    const int32_t frame = std::min<int32_t>(m_frame, last);
    int32_t next;
    switch (m_animation->GetPlayMode()) {
    case IsoFrames::playOnce:
        if (forward ? frame >= last : frame <= 0)
            return -1;
        next = forward ? frame + 1 : frame - 1;
        break;
    case IsoFrames::playLoop:
        if (forward)
            next = frame >= last ? 0 : frame + 1;
        else
            next = frame <= 0 ? last : frame - 1;
        break;
    case IsoFrames::playPingPong: {
        // NextFrame climbs while the direction is forward; PreviousFrame
        // mirrors it. Reaching either end turns the direction and steps back.
        const bool up = (m_direction == 1) == forward;
        const bool atEnd = up ? frame >= last : frame <= 0;
        if (atEnd)
            m_direction = static_cast<int8_t>(-m_direction);
        next = (up != atEnd) ? frame + 1 : frame - 1;
        if (last == 0)
            next = 0;
        break;
    }
    default:
        return -1;
    }
    return SetAnimationFrame(kUnchanged, next);
}

int32_t IsoObject::NextFrame()
{
    return StepFrame(true);
}

int32_t IsoObject::PreviousFrame()
{
    return StepFrame(false);
}

int32_t IsoObject::SetFrame(int32_t frame)
{
    if (!m_animated)
        return -1;
    return SetAnimationFrame(kUnchanged, frame);
}

void IsoObject::SetPosition(int32_t x, int32_t y, int32_t z)
{
    m_x = x;
    m_y = y;
    m_z = z;
    SetAnimationFrame(kUnchanged, kCurrent);
}

void IsoObject::MoveBy(int32_t dx, int32_t dy, int32_t dz)
{
    m_x += dx;
    m_y += dy;
    m_z += dz;
    SetAnimationFrame(kUnchanged, kCurrent);
}

bool IsoObject::Read(NSysFile* file)
{
    if (m_animated) {
        uint16_t animation, frame;
        if (!StreamFields::ReadU16(file, animation) || !StreamFields::ReadU16(file, frame))
            return false;
        SetAnimationFrame(animation, frame);
    }
    int16_t x, y, z;
    if (!StreamFields::ReadI16(file, x) || !StreamFields::ReadI16(file, y) || !StreamFields::ReadI16(file, z))
        return false;
    SetPosition(x, y, z);
    if (!m_animated) {
        int16_t sizeX, sizeY, sizeZ;
        if (!StreamFields::ReadI16(file, sizeX) || !StreamFields::ReadI16(file, sizeY) ||
            !StreamFields::ReadI16(file, sizeZ))
            return false;
        // The rectangle is rebuilt with the box, so the object is found by
        // rectangle queries before it first moves.
        SetSize(sizeX, sizeY, sizeZ);
    }
    uint8_t reserved;
    if (!StreamFields::ReadU8(file, reserved))
        return false;
    return m_properties.ReadBinary(file);
}

bool IsoObject::Write(NSysFile* file)
{
    bool written = true;
    if (m_animated)
        written = StreamFields::WriteU16(file, m_animationId) && StreamFields::WriteU16(file, m_frame);
    written = written && StreamFields::WriteI16(file, m_x) && StreamFields::WriteI16(file, m_y) &&
              StreamFields::WriteI16(file, m_z);
    if (!m_animated)
        written = written && StreamFields::WriteI16(file, m_sizeX) && StreamFields::WriteI16(file, m_sizeY) &&
                  StreamFields::WriteI16(file, m_sizeZ);
    return written && StreamFields::WriteU8(file, 0) && m_properties.WriteBinary(file);
}
