/*
 * Enters the object in the world's lists and makes it selectable when it is added, and sends the
 * one-shot animation back to animation 0 when it ends.
 */
#include "World/InteractiveObject.h"

#include "World/GameWorld.h"
#include "World/IsoFrames.h"

void InteractiveObject::OnAddedToWorld()
{
    if (GameWorld* world = GetWorld()) {
        world->AddInteractiveObject(this);
        world->AddPickable(this);
    }
    SetFlag(true, 1);
    RufkinObject::OnAddedToWorld();
}

void InteractiveObject::Update()
{
    const IsoFrames* animation = GetAnimation();
    // Frames count from 0: with 12 frames, the switch comes when frame 11 is current.
    if (GetCurrentAnimationId() == kReturnAnimation && animation && GetFrame() + 1 == animation->GetFrameCount())
        StartAnimation(0);
    Animate();
}

void InteractiveObject::SetFlag(bool value, int32_t which)
{
    (which == 1 ? m_firstFlag : m_secondFlag) = value;
}
