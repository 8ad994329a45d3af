#pragma once

#include <cstdint>

#include "ImageRLE16/ImageRLE16Abi.h"

// The sprite blitters in use: the module's table and its 16 entry points, by
// draw flags bits 1-2 (half size, mirror). All null until loaded; tests put
// in a recording set of their own.
struct ImageRLE16Blitters {
    const uint32_t* table = nullptr;
    ImageRLE16Abi::Blit blit[4] = {};
    ImageRLE16Abi::BlitClip blitClip[4] = {};
    ImageRLE16Abi::ShearBlit shear[4] = {};
    ImageRLE16Abi::ShearBlitClip shearClip[4] = {};

    bool IsLoaded() const noexcept { return table != nullptr; }
};
