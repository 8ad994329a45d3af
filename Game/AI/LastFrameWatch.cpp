#include "AI/LastFrameWatch.h"

#include "Sys/NSysLog.h"
#include "World/IsoFrames.h"
#include "World/ObjectType.h"
#include "World/RufkinObject.h"

namespace {

// The animation the object shows for its current id, loaded when it is not;
// null when the type lacks the id, cannot load it or it has no frames. The
// object's own animation pointer stays on the last one found, so it is only
// trusted when it is the id's.
const IsoFrames* ShownAnimation(const RufkinObject& object)
{
    ObjectType* type = object.GetType();
    const int32_t index = type ? type->FindAnimation(object.GetCurrentAnimationId()) : -1;
    const IsoFrames* animation = index >= 0 ? type->GetAnimation(index) : nullptr;
    if (!animation || animation != object.GetAnimation() || animation->GetFrameCount() <= 0)
        return nullptr;
    return animation;
}

}  // namespace

void LastFrameWatch::OnFrameChanged(const RufkinObject& object) noexcept
{
    const IsoFrames* animation = object.GetAnimation();
    if (animation && object.GetFrame() == animation->GetFrameCount() - 1)
        m_seen = true;
}

bool LastFrameWatch::HasEnded(const RufkinObject& object, const char* who)
{
    if (ShownAnimation(object))
        return m_seen;
    if (!m_reported) {
        NSysLog("%s: animation %d is missing or has no frames; its action ends at once\n", who,
                object.GetCurrentAnimationId());
        m_reported = true;
    }
    return true;
}
