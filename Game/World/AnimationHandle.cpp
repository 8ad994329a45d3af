/*
 * Gives typed access to a named animation resource, which Read fetches through the resource
 * manager.
 */
#include "World/AnimationHandle.h"

#include "World/ImageHandle.h"
#include "World/IsoAnimation.h"
#include "World/IsoImageRef.h"
#include "World/ResourceManager.h"

IsoAnimation* AnimationHandle::GetAnimation()
{
    return static_cast<IsoAnimation*>(GetLoaded());
}

void AnimationHandle::UnloadImages()
{
    // GetResource rather than GetLoaded, so that an animation that is not loaded is not read just
    // to drop its images.
    auto* animation = static_cast<IsoAnimation*>(GetResource());
    if (!animation)
        return;
    for (int32_t i = 0; i < animation->GetImageCount(); ++i) {
        if (ImageHandle* image = animation->GetIsoImageRef(i)->GetImageHandle())
            image->Unload();
    }
}

NSysObject* AnimationHandle::Read(int32_t& size)
{
    return Manager().LoadAnimation(GetName(), size);
}
