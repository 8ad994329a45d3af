/*
 * Keeps the table of pixel layouts behind the small ids and converts single colours to and from
 * them. FindOrRegister turns channel masks into a record of maximum, shift and loss, and returns
 * the id of an equal record or appends a new one; Get turns the id back into the record. Records
 * are not removed or changed once registered, so ids and the pointers from Get hold for the run.
 * ToNative and ToColor move each channel by its shift and loss.
 */
#include "Gfx/NGfxPixelFormat.h"

#include <bit>
#include <deque>

namespace {

// flags, bits, maxima (r, g, b, a), then shift and loss per channel (r, g, b, a).
constexpr NGfxPixelFormat kBuiltIn[] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 8, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 16, 0x1F, 0x1F, 0x1F, 0, 10, 3, 5, 3, 0, 3, 0, 0},
    {0, 16, 0x1F, 0x3F, 0x1F, 0, 11, 3, 5, 2, 0, 3, 0, 0},
    {0, 24, 0xFF, 0xFF, 0xFF, 0, 16, 0, 8, 0, 0, 0, 0, 0},
    {0, 24, 0xFF, 0xFF, 0xFF, 0, 0, 0, 8, 0, 16, 0, 0, 0},
    {1, 32, 0xFF, 0xFF, 0xFF, 0xFF, 16, 0, 8, 0, 0, 0, 24, 0},
    {1, 32, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 8, 0, 16, 0, 24, 0},
    {1, 32, 0xFF, 0xFF, 0xFF, 0xFF, 24, 0, 16, 0, 8, 0, 0, 0},
    {1, 32, 0xFF, 0xFF, 0xFF, 0xFF, 8, 0, 16, 0, 24, 0, 0, 0},
    {0, 8, 7, 7, 3, 0, 5, 5, 2, 5, 0, 6, 0, 0},
    {1, 16, 0x1F, 0x1F, 0x1F, 1, 10, 3, 5, 3, 0, 3, 15, 7},
    {1, 16, 0xF, 0xF, 0xF, 0xF, 8, 4, 4, 4, 0, 4, 12, 4},
};
// The position in the table is the id, and the count must equal kFirstRegistered: one record more
// would hide the first registered layout behind a built-in id.
constexpr uint32_t kBuiltInCount = sizeof(kBuiltIn) / sizeof(kBuiltIn[0]);

// Registered layouts for the rest of the run; a deque keeps records in place.
std::deque<NGfxPixelFormat>& Registry()
{
    static std::deque<NGfxPixelFormat> registry;
    return registry;
}

void AnalyseMask(uint32_t mask, uint32_t& maximum, int32_t& shift, int32_t& loss)
{
    // An absent channel needs its own case: countr_zero of 0 is 32, and shifting a 32-bit value by
    // that is undefined.
    if (mask == 0) {
        maximum = 0;
        shift = 0;
        loss = 0;
        return;
    }
    // For mask 0x07E0 the shift is 5, the maximum 0x3F and the loss 8 - 6 = 2; a 10-bit channel
    // gets loss -2. Only the lowest run of ones is counted, so the loss equals 8 minus the width
    // just for masks without gaps.
    shift = std::countr_zero(mask);
    maximum = mask >> shift;
    loss = 8 - std::countr_one(maximum);
}

// Shifts left by a signed amount: a negative one shifts right. Amounts stay
// below 32 for every channel that fits a 32-bit pixel.
uint32_t ShiftBy(uint32_t value, int32_t amount) noexcept
{
    if (amount >= 32 || amount <= -32)
        return 0;
    return amount >= 0 ? value << amount : value >> -amount;
}

uint32_t ChannelToNative(uint32_t byte, uint32_t maximum, int32_t shift, int32_t loss) noexcept
{
    // Byte 0xFF in a 6-bit channel at shift 5: 255 >> 2 = 63, then 63 << 5 = 0x07E0.
    return ShiftBy(ShiftBy(byte, -loss) & maximum, shift);
}

uint32_t ChannelToByte(uint32_t native, uint32_t maximum, int32_t shift, int32_t loss) noexcept
{
    // The way back gives 63 << 2 = 252, not 255, as the lost bits return as 0. The last mask keeps
    // the result in one byte, so ToColor can combine channels with OR.
    return ShiftBy(ShiftBy(native, -shift) & maximum, loss) & 0xFF;
}

}  // namespace

const NGfxPixelFormat* NGfxPixelFormat::Get(uint32_t id)
{
    if (id < kBuiltInCount)
        return &kBuiltIn[id];
    const auto& registry = Registry();
    // The id is at least 13 here, so the unsigned subtraction does not wrap.
    if (id - kFirstRegistered < registry.size())
        return &registry[id - kFirstRegistered];
    return nullptr;
}

uint32_t NGfxPixelFormat::FindOrRegister(uint32_t alphaFlag, uint32_t bitsPerPixel, uint32_t redMask,
                                         uint32_t greenMask, uint32_t blueMask, uint32_t alphaMask)
{
    NGfxPixelFormat format;
    format.flags = alphaFlag;
    format.bitsPerPixel = bitsPerPixel;
    AnalyseMask(redMask, format.redMax, format.redShift, format.redLoss);
    AnalyseMask(greenMask, format.greenMax, format.greenShift, format.greenLoss);
    AnalyseMask(blueMask, format.blueMax, format.blueShift, format.blueLoss);
    AnalyseMask(alphaMask, format.alphaMax, format.alphaShift, format.alphaLoss);

    // Without masks only the bit count decides: 16 gives id 2, 24 gives id 4 and 32 gives id 6. A
    // count that no built-in format has, such as 4, goes on and is registered with empty channels.
    if ((redMask | greenMask | blueMask | alphaMask) == 0) {
        for (uint32_t id = 1; id < kBuiltInCount; ++id) {
            if (kBuiltIn[id].bitsPerPixel == bitsPerPixel)
                return id;
        }
    }
    // Equality covers the flags too, so 32-bit masks that match id 6 but come with alpha flag 0
    // are a layout of their own.
    for (uint32_t id = 1; id < kBuiltInCount; ++id) {
        if (kBuiltIn[id] == format)
            return id;
    }
    auto& registry = Registry();
    for (uint32_t index = 0; index < registry.size(); ++index) {
        if (registry[index] == format)
            return kFirstRegistered + index;
    }
    registry.push_back(format);
    return kFirstRegistered + static_cast<uint32_t>(registry.size() - 1);
}

void NGfxPixelFormat::GetMasks(const NGfxPixelFormat& format, uint32_t& red, uint32_t& green, uint32_t& blue,
                               uint32_t& alpha)
{
    red = ShiftBy(format.redMax, format.redShift);
    green = ShiftBy(format.greenMax, format.greenShift);
    blue = ShiftBy(format.blueMax, format.blueShift);
    alpha = ShiftBy(format.alphaMax, format.alphaShift);
}

uint32_t NGfxPixelFormat::ToNative(uint32_t color) const noexcept
{
    return ChannelToNative(color & 0xFF, redMax, redShift, redLoss) |
           ChannelToNative((color >> 8) & 0xFF, greenMax, greenShift, greenLoss) |
           ChannelToNative((color >> 16) & 0xFF, blueMax, blueShift, blueLoss);
}

uint32_t NGfxPixelFormat::ToColor(uint32_t native) const noexcept
{
    // A layout without alpha has maximum 0 and yields alpha 0, not 255.
    return ChannelToByte(native, redMax, redShift, redLoss) |
           ChannelToByte(native, greenMax, greenShift, greenLoss) << 8 |
           ChannelToByte(native, blueMax, blueShift, blueLoss) << 16 |
           ChannelToByte(native, alphaMax, alphaShift, alphaLoss) << 24;
}
