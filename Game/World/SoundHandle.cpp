#include "World/SoundHandle.h"

#include "Snd/NSndSample.h"
#include "World/ResourceManager.h"

NSndSample* SoundHandle::GetSample()
{
    // Only the manager's sound loader fills the handle.
    return static_cast<NSndSample*>(GetLoaded());
}

NSysObject* SoundHandle::Read(int32_t& size)
{
    return Manager().LoadSound(GetName(), size);
}
