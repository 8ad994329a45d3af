#include "World/InterfaceSampleLoader.h"

#include "Snd/NSndInterface.h"
#include "Snd/NSndSample.h"

NSndSample* InterfaceSampleLoader::LoadSample(const char* name, NSysFile* file)
{
    // A new sample's one reference is the cache's, let go when the interface
    // closes; a cached one comes with a further reference, which is dropped,
    // so that the handle's own is the only one it takes.
    const bool cached = m_sound.FindSample(name) != nullptr;
    NSndSample* sample = m_sound.LoadSample(name, file);
    if (sample && cached)
        sample->Release();
    return sample;
}
