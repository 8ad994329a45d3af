/*
 * Checks how channel masks are turned into format ids, and how pixels convert between a format's
 * native layout and a common colour layout with red in the low byte. FindOrRegister gives a
 * built-in id when the masks fit one and registers a new format otherwise; Get then finds the
 * record by id. The tests go through both directions, masks to id and back, and colour to native
 * and back.
 */
#include <gtest/gtest.h>

#include "Gfx/NGfxPixelFormat.h"

namespace {

struct MaskCase {
    const char* name;
    uint32_t alpha;
    uint32_t bits;
    uint32_t red, green, blue, alphaMask;
    // 0: a registered id is expected.
    uint32_t id;
};

// All-zero masks select a default by bit count alone: 555 at 16 bits, indexed at 8, argb at 32.
// There is none for 12 bits, so that row is registered. The row without alpha has the colour masks
// of argb but must not be taken for it.
const MaskCase kMaskCases[] = {
    {"565", 0, 16, 0xF800, 0x7E0, 0x1F, 0, NGfxPixelFormat::kRgb565},
    {"555", 0, 16, 0x7C00, 0x3E0, 0x1F, 0, NGfxPixelFormat::kRgb555},
    {"argb", 1, 32, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, NGfxPixelFormat::kArgb32},
    {"bgr24", 0, 24, 0xFF, 0xFF00, 0xFF0000, 0, NGfxPixelFormat::kBgr24},
    {"zero16", 0, 16, 0, 0, 0, 0, NGfxPixelFormat::kRgb555},
    {"zero8", 0, 8, 0, 0, 0, 0, NGfxPixelFormat::kIndexed8},
    {"zero32", 0, 32, 0, 0, 0, 0, NGfxPixelFormat::kArgb32},
    {"rgb32 without alpha", 0, 32, 0xFF0000, 0xFF00, 0xFF, 0, 0},
    {"zero12", 0, 12, 0, 0, 0, 0, 0},
    {"ten-bit channels", 0, 32, 0x3FF00000, 0xFFC00, 0x3FF, 0, 0},
};

TEST(NGfxPixelFormat, MasksNameBuiltInOrRegisteredFormats)
{
    for (const MaskCase& c : kMaskCases) {
        SCOPED_TRACE(c.name);
        const uint32_t id = NGfxPixelFormat::FindOrRegister(c.alpha, c.bits, c.red, c.green, c.blue, c.alphaMask);
        if (c.id != 0) {
            EXPECT_EQ(id, c.id);
            continue;
        }
        EXPECT_GE(id, NGfxPixelFormat::kFirstRegistered);
        EXPECT_EQ(NGfxPixelFormat::FindOrRegister(c.alpha, c.bits, c.red, c.green, c.blue, c.alphaMask), id)
            << "the same masks registered twice give one id";
        const NGfxPixelFormat* format = NGfxPixelFormat::Get(id);
        ASSERT_NE(format, nullptr);
        EXPECT_EQ(format->bitsPerPixel, c.bits);
        uint32_t red, green, blue, alpha;
        // The record has to hold enough to rebuild the very masks it was registered with.
        NGfxPixelFormat::GetMasks(*format, red, green, blue, alpha);
        EXPECT_EQ(red, c.red);
        EXPECT_EQ(green, c.green);
        EXPECT_EQ(blue, c.blue);
        EXPECT_EQ(alpha, c.alphaMask);
    }
}

TEST(NGfxPixelFormat, TenBitChannelsConvertWithoutUndefinedShifts)
{
    const uint32_t id = NGfxPixelFormat::FindOrRegister(0, 32, 0x3FF00000, 0xFFC00, 0x3FF, 0);
    const NGfxPixelFormat& format = *NGfxPixelFormat::Get(id);
    // The loss is 8 minus the channel's width, so a ten-bit channel has -2 and its value shifts
    // the other way. Red 0xFF becomes 0x3FC, which at bit 20 gives 0x3FC00000.
    EXPECT_EQ(format.redLoss, -2);
    EXPECT_EQ(format.ToNative(0x0000FF), 0x3FC00000u);
    // The colour's low byte 0x20 is red and its high byte 0x80 is blue. Each moves 2 bits above
    // the start of its channel: blue from 0 to 2, green from 10 to 12, red from 20 to 22.
    EXPECT_EQ(format.ToNative(0x804020), (0x80u << 2) | (0x40u << 12) | (0x20u << 22));
    EXPECT_EQ(format.ToColor(0x3FFFFFFF), 0x00FFFFFFu);
    EXPECT_EQ(format.ToColor(format.ToNative(0x123456)), 0x123456u);
}

TEST(NGfxPixelFormat, GetMasksRebuildsEveryBuiltInFormat)
{
    for (uint32_t id = 1; id < NGfxPixelFormat::kFirstRegistered; ++id) {
        SCOPED_TRACE(id);
        const NGfxPixelFormat& format = *NGfxPixelFormat::Get(id);
        uint32_t red, green, blue, alpha;
        NGfxPixelFormat::GetMasks(format, red, green, blue, alpha);
        EXPECT_EQ(NGfxPixelFormat::FindOrRegister(format.flags, format.bitsPerPixel, red, green, blue, alpha), id);
    }
}

TEST(NGfxPixelFormat, ColoursRoundTripAtEachFormatsPrecision)
{
    // Channels of full and half precision: the top bits survive any loss.
    const uint32_t colors[] = {0x000000, 0xFFFFFF, 0x0000FF, 0x00FF00, 0xFF0000, 0x80C040};
    for (uint32_t id = 2; id < NGfxPixelFormat::kFirstRegistered; ++id) {
        const NGfxPixelFormat& format = *NGfxPixelFormat::Get(id);
        for (uint32_t color : colors) {
            SCOPED_TRACE(testing::Message() << "format " << id << " colour " << std::hex << color);
            uint32_t kept = 0;
            // The order follows the colour's bytes from the low end, so channel 0 is red.
            const int32_t losses[] = {format.redLoss, format.greenLoss, format.blueLoss};
            for (int channel = 0; channel < 3; ++channel) {
                // A loss of 3 gives the mask 0xF8, so 0xFF comes back as 0xF8 while 0x80 and 0xC0
                // come back whole. The shift needs a loss that is not negative.
                const uint32_t mask = (0xFFu << losses[channel]) & 0xFF;
                kept |= ((color >> (8 * channel)) & mask) << (8 * channel);
            }
            // The top byte is left out because it carries alpha in some formats, as the argb line
            // below the loop shows.
            EXPECT_EQ(format.ToColor(format.ToNative(color)) & 0xFFFFFF, kept);
        }
    }
    EXPECT_EQ(NGfxPixelFormat::Get(NGfxPixelFormat::kRgb565)->ToNative(0x0000FF), 0xF800u);
    EXPECT_EQ(NGfxPixelFormat::Get(NGfxPixelFormat::kArgb32)->ToColor(0x80112233), 0x80332211u);
}

TEST(NGfxPixelFormat, UnknownIdsHaveNoRecord)
{
    EXPECT_EQ(NGfxPixelFormat::Get(1000000), nullptr);
    // Id 0 has a record, so a null result cannot be used to detect it.
    EXPECT_NE(NGfxPixelFormat::Get(0), nullptr);
}

}  // namespace
