/*
 * Each fake puts itself into WorldServices when constructed and puts the former one back when
 * destroyed. Calls in between end up in public members for the test to read.
 */
#include "Support/FakeWorldServices.h"

#include "World/WorldServices.h"

FakeFrameSounds::FakeFrameSounds() : m_previous(WorldServices::SetFrameSounds(this)) {}

FakeFrameSounds::~FakeFrameSounds()
{
    // Fakes of one kind that overlap must end in reverse order, or an older one would be put back
    // after its end.
    WorldServices::SetFrameSounds(m_previous);
}

void FakeFrameSounds::SetListener(int32_t x, int32_t y)
{
    listenerSet = true;
    listenerX = x;
    listenerY = y;
}

int32_t FakeFrameSounds::GetPositionalVolume(int32_t, int32_t, int32_t)
{
    return positionalVolume;
}

void FakeFrameSounds::Play(int32_t channel, FrameSound* sound, int32_t volume)
{
    plays.push_back({channel, sound, volume});
}

FakeLightSources::FakeLightSources() : m_previous(WorldServices::SetLightSources(this)) {}

FakeLightSources::~FakeLightSources()
{
    WorldServices::SetLightSources(m_previous);
}

void FakeLightSources::AddLight(RufkinObject* object, uint8_t p302, uint8_t p303, uint8_t p301)
{
    lights.push_back({object, p302, p303, p301});
}
