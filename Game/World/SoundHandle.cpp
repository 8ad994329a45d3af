#include "World/SoundHandle.h"

#include "World/ResourceManager.h"

NSysObject* SoundHandle::Read(int32_t& size)
{
    return Manager().LoadSound(GetName(), size);
}
