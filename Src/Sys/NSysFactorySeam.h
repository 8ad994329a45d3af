#pragma once

#include <cstdint>

// The graphics factory as the frame tells it the display's pixel format
// after each mode change.
class NSysFactorySeam {
public:
    virtual ~NSysFactorySeam() = default;

    virtual void SetDisplayFormat(uint32_t pixelFormatId) = 0;
};
