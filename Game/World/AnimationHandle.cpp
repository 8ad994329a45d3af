#include "World/AnimationHandle.h"

#include "World/IsoAnimation.h"
#include "World/ResourceManager.h"

IsoAnimation* AnimationHandle::GetAnimation()
{
    return static_cast<IsoAnimation*>(GetLoaded());
}

NSysObject* AnimationHandle::Read(int32_t& size)
{
    return Manager().LoadAnimation(GetName(), size);
}
