#include "Snd/NSndInterface.h"

#include <vector>

#include "Snd/NSndChannel.h"
#include "Snd/NSndSample.h"

NSndInterface::NSndInterface() = default;

NSndInterface::~NSndInterface() = default;

bool NSndInterface::AddSample(const char* name, NSndSample* sample)
{
    if (!m_open)
        return false;
    // A sample has one entry: one it had under another name goes.
    if (sample->m_owner == this)
        RemoveSample(sample);
    NSndSample*& entry = m_samples[name];
    // The sample that had the name is no longer the cache's to release.
    if (entry && entry != sample)
        entry->m_owner = nullptr;
    entry = sample;
    sample->m_name = name;
    sample->m_owner = this;
    return true;
}

void NSndInterface::StopAllChannels()
{
    if (!m_open)
        return;
    for (int32_t i = 0; i < m_channelCount; ++i)
        if (NSndChannel* channel = GetChannel(i))
            channel->Stop();
}

NSndSample* NSndInterface::FindSample(const char* name) const
{
    NSndSample* sample = nullptr;
    return m_samples.Lookup(name, sample) ? sample : nullptr;
}

void NSndInterface::RemoveSample(NSndSample* sample) noexcept
{
    if (FindSample(sample->m_name) == sample)
        m_samples.RemoveKey(sample->m_name);
}

void NSndInterface::ReleaseAllSamples()
{
    // Releasing edits the map: walk a copy.
    std::vector<NSndSample*> samples;
    auto pos = m_samples.GetStartPosition();
    while (pos) {
        NSysString name;
        NSndSample* sample = nullptr;
        m_samples.GetNextAssoc(pos, name, sample);
        samples.push_back(sample);
    }
    m_samples.RemoveAll();
    for (NSndSample* sample : samples) {
        sample->m_owner = nullptr;
        sample->Release();
    }
}
