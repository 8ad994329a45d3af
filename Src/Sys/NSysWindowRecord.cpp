#include "Sys/NSysWindowRecord.h"

#include <cstdint>
#include <cstring>

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"

bool NSysWindowRecord::Usable(int32_t screenWidth, int32_t screenHeight) const noexcept
{
    // A record of no size, or of a size no window can have, would pass the
    // screen test and make every start fail at window creation, never to be
    // rewritten.
    constexpr int64_t kLargest = INT32_MAX;
    return valid != 0 && rect.Width() > 0 && rect.Height() > 0 && rect.Width() <= kLargest &&
           rect.Height() <= kLargest && rect.right > 0 && rect.bottom > 0 && rect.left < screenWidth &&
           rect.top < screenHeight;
}

void NSysWindowRecord::Write(uint8_t (&bytes)[kSize]) const
{
    PlatByteWriter out;
    out.U8(valid);
    out.I32(rect.left);
    out.I32(rect.top);
    out.I32(rect.right);
    out.I32(rect.bottom);
    std::memcpy(bytes, out.Bytes().data(), kSize);
}

NSysWindowRecord NSysWindowRecord::Read(const uint8_t (&bytes)[kSize]) noexcept
{
    PlatByteReader in(bytes, kSize);
    NSysWindowRecord record;
    record.valid = in.U8();
    record.rect.left = in.I32();
    record.rect.top = in.I32();
    record.rect.right = in.I32();
    record.rect.bottom = in.I32();
    return record;
}
