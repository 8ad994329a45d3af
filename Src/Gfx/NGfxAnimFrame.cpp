/*
 * Converts the ten base bytes of a frame record to and from a struct, leaving the bytes after them
 * in a longer record untouched.
 */
#include "Gfx/NGfxAnimFrame.h"

#include "Plat/PlatLittleEndian.h"

NGfxAnimFrame NGfxAnimFrame::Load(const uint8_t* record) noexcept
{
    using namespace PlatLittleEndian;
    return {LoadI16(record), LoadI16(record + 2), LoadI16(record + 4), LoadI32(record + 6)};
}

void NGfxAnimFrame::Store(uint8_t* record) const noexcept
{
    using namespace PlatLittleEndian;
    StoreI16(record, image);
    StoreI16(record + 2, x);
    StoreI16(record + 4, y);
    StoreI32(record + 6, flags);
}
