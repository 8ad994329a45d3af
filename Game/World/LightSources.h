#pragma once

#include <cstdint>

class RufkinObject;

// The list of light sources that level objects register through their
// light properties.
class LightSources {
public:
    virtual void AddLight(RufkinObject* object, uint8_t p302, uint8_t p303, uint8_t p301) = 0;

protected:
    ~LightSources() = default;
};
