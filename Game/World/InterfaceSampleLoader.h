#pragma once

#include "World/SampleLoader.h"

class NSndInterface;

// The game's samples made by its sound interface, which caches them by name.
class InterfaceSampleLoader final : public SampleLoader {
public:
    explicit InterfaceSampleLoader(NSndInterface& sound) noexcept : m_sound(sound) {}

    NSndSample* LoadSample(const char* name, NSysFile* file) override;

private:
    NSndInterface& m_sound;
};
