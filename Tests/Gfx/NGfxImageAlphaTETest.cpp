/*
 * Checks an image that stores each row as runs of pixels sharing an alpha level, from the encoded
 * bytes to the blended result. A raw image is filled, Compress turns it into ARGB runs, and
 * ConvertFormat makes the 16-bit version that can be drawn. Clipped blends are compared with the
 * same blend on a larger surface, so no blended colour has to be written down here.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Gfx/NGfxImageAlphaTE.h"
#include "Gfx/NGfxPixelConvert.h"
#include "Gfx/NGfxSurface.h"
#include "Support/MemSurfaces.h"

namespace {

// A row of ARGB pixels with the given alphas; colour bytes 0x10 + x.
std::vector<uint8_t> ArgbRow(const std::vector<uint8_t>& alphas)
{
    // The three colour bytes are equal and follow the position, so 0x12 in the output came from
    // pixel 2.
    std::vector<uint8_t> row;
    for (size_t x = 0; x < alphas.size(); ++x)
        row.insert(row.end(), {uint8_t(0x10 + x), uint8_t(0x10 + x), uint8_t(0x10 + x), alphas[x]});
    return row;
}

std::vector<uint8_t> Encode(const std::vector<uint8_t>& row, int32_t width)
{
    // With a null output the call only returns the size needed; the second call writes the bytes.
    std::vector<uint8_t> out(NGfxImageAlphaTE::EncodeRows(row.data(), 0, width, 1, nullptr));
    NGfxImageAlphaTE::EncodeRows(row.data(), 0, width, 1, out.data());
    return out;
}

TEST(NGfxImageAlphaTETest, RowsEncodeByLevel)
{
    // 0x82 skips two pixels, then come one pixel at level 8 and one at level 4, each with its four
    // bytes, and 0x80 ends the row. Alpha 10 falls to level 0, and transparent pixels at the end
    // of a row are not written.
    const std::vector<uint8_t> row = ArgbRow({0, 0, 255, 128, 10});
    EXPECT_EQ(Encode(row, 5),
              (std::vector<uint8_t>{0x82, 0x01, 8, 0x12, 0x12, 0x12, 255, 0x01, 4, 0x13, 0x13, 0x13, 128, 0x80}));
    EXPECT_EQ(Encode(ArgbRow({0, 0, 20}), 3), (std::vector<uint8_t>{0x80}));

    // The high bit marks skips and the row end, so a run holds at most 127 pixels. 200 pixels
    // split into 127 and 73, with the second header at 2 + 127 * 4 = 510.
    const std::vector<uint8_t> full = Encode(ArgbRow(std::vector<uint8_t>(200, 255)), 200);
    ASSERT_EQ(full.size(), 2 + 127 * 4 + 2 + 73 * 4 + 1u);
    EXPECT_EQ(full[0], 127);
    EXPECT_EQ(full[1], 8);
    EXPECT_EQ(full[2 + 127 * 4], 73);
    EXPECT_EQ(full[3 + 127 * 4], 8);
    EXPECT_EQ(full.back(), 0x80);
}

NGfxImageAlphaTE* RawImage(int32_t width, int32_t height, uint32_t formatId)
{
    NGfxImageDesc desc;
    desc.width = uint16_t(width);
    desc.height = uint16_t(height);
    desc.pixelFormatId = uint16_t(formatId);
    desc.flags = NGfxImageDesc::kRaw;
    auto* image = new NGfxImageAlphaTE;
    EXPECT_TRUE(image->Create(desc, nullptr, true, nullptr, false));
    return image;
}

TEST(NGfxImageAlphaTETest, ASourceWithoutAlphaStaysVisible)
{
    NGfxImageAlphaTE* image = RawImage(2, 1, NGfxPixelFormat::kRgb24);
    // Compress has to supply alpha 0xFF here. 0x112233 comes out as 0x33, 0x22, 0x11, 0xFF, and
    // both pixels share one run of level 8.
    NGfxStorePixel(image->GetPixels(), 3, 0x112233);
    NGfxStorePixel(image->GetPixels() + 3, 3, 0x445566);
    ASSERT_TRUE(image->Compress());
    EXPECT_EQ(image->GetDesc().flags, NGfxImageDesc::kRuns);
    EXPECT_EQ(image->GetDesc().pixelFormatId, NGfxPixelFormat::kArgb32);
    const std::vector<uint8_t> data(image->GetPixels(), image->GetPixels() + image->GetDesc().dataSize);
    EXPECT_EQ(data, (std::vector<uint8_t>{0x02, 8, 0x33, 0x22, 0x11, 0xFF, 0x66, 0x55, 0x44, 0xFF, 0x80}));
    EXPECT_FALSE(image->IsTransparentAt(1, 0));
    delete image;

    NGfxImageAlphaTE* indexed = RawImage(2, 1, NGfxPixelFormat::kIndexed8);
    EXPECT_FALSE(indexed->Compress());
    delete indexed;
}

// A 40 x 6 soft sprite: alpha rises along x, so every level appears.
NGfxImageAlphaTE* SoftSprite()
{
    NGfxImageAlphaTE* image = RawImage(40, 6, NGfxPixelFormat::kArgb32);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 40; ++x) {
            // Alpha is 21 at 3, 0 and would be 298 at 39, 5, so it is capped to stay within its
            // byte. The colour changes along x, so a draw shifted sideways is noticed.
            const uint32_t alpha = x < 3 ? 0 : std::min(255, x * 7 + y * 5);
            NGfxStorePixel(image->GetPixels() + size_t(y) * image->GetDesc().pitch + size_t(x) * 4, 4,
                           alpha << 24 | uint32_t(0x203040 + x * 0x030201 + y));
        }
    EXPECT_TRUE(image->Compress());
    return image;
}

TEST(NGfxImageAlphaTETest, TransparencyByRun)
{
    NGfxImageAlphaTE* image = SoftSprite();
    EXPECT_TRUE(image->IsTransparentAt(2, 0));
    EXPECT_FALSE(image->IsTransparentAt(3, 0));  // alpha 21: level 1
    EXPECT_FALSE(image->IsTransparentAt(39, 5));
    // Column 40 is just past the width and counts as transparent.
    EXPECT_TRUE(image->IsTransparentAt(40, 5));
    delete image;
}

TEST(NGfxImageAlphaTETest, ClippedBlendsMatchTheUnclippedOnes)
{
    MemSurfaces surfaces;
    for (uint32_t id : {NGfxPixelFormat::kRgb565, NGfxPixelFormat::kRgb555}) {
        SCOPED_TRACE(testing::Message() << "format " << id);
        NGfxImageAlphaTE* image = SoftSprite();
        ASSERT_TRUE(image->ConvertFormat(id, 0, nullptr));
        // The first three draws cross the left, right and top edges; the last stays inside but
        // takes a 20 x 3 part of the source from 5, 2.
        const struct {
            int32_t x, y, sourceX, sourceY, width, height;
        } draws[] = {{-7, 0, 0, 0, -1, -1}, {30, 2, 0, 0, -1, -1}, {4, -3, 0, 0, -1, -1}, {2, 1, 5, 2, 20, 3}};
        for (const auto& d : draws) {
            SCOPED_TRACE(testing::Message() << "at " << d.x << "," << d.y);
            // The reference: the whole image blended onto a wider page, at
            // an offset that keeps it inside.
            const int32_t margin = 10;
            // A margin of 10 is enough: the largest overhang is 7 at the left, and at the right it
            // is 30 + 40 - 64 = 6.
            auto whole = surfaces.Make(64 + 2 * margin, 16 + 2 * margin, id);
            auto page = surfaces.Make(64, 16, id);
            ASSERT_TRUE(whole->Lock());
            ASSERT_TRUE(page->Lock());
            for (int32_t y = 0; y < 16 + 2 * margin; ++y)
                for (int32_t x = 0; x < 64 + 2 * margin; ++x) {
                    // Both surfaces get the same varied background at matching places, because a
                    // blend also depends on what lies beneath it.
                    whole->SetColor(uint32_t((x * 37 + y * 11) & 0xFFFF));
                    whole->PutPixel(x, y);
                    if (x >= margin && y >= margin && x < 64 + margin && y < 16 + margin) {
                        page->SetColor(uint32_t((x * 37 + y * 11) & 0xFFFF));
                        page->PutPixel(x - margin, y - margin);
                    }
                }
            image->Draw(whole.get(), d.x + margin, d.y + margin, d.width, d.height, d.sourceX, d.sourceY, 0, 0);
            image->Draw(page.get(), d.x, d.y, d.width, d.height, d.sourceX, d.sourceY, 0, 0);
            for (int32_t y = 0; y < 16; ++y)
                for (int32_t x = 0; x < 64; ++x)
                    ASSERT_EQ(page->GetPixel(x, y), whole->GetPixel(x + margin, y + margin)) << x << "," << y;
            whole->Unlock();
            page->Unlock();
        }
        delete image;
    }
}

TEST(NGfxImageAlphaTETest, DrawsOnlyFrom16BitFormatsInto16BitTargets)
{
    MemSurfaces surfaces;
    NGfxImageAlphaTE* image = SoftSprite();  // still ARGB
    auto page = surfaces.Make(48, 8, NGfxPixelFormat::kRgb565);
    auto page8 = surfaces.Make(48, 8, NGfxPixelFormat::kIndexed8);
    ASSERT_TRUE(page->Lock());
    ASSERT_TRUE(page8->Lock());
    page->SetColor(0);
    page->FillRect(0, 0, 48, 8);
    page8->SetColor(0);
    page8->FillRect(0, 0, 48, 8);
    image->Draw(page.get(), 0, 0, -1, -1, 0, 0, 0, 0);
    // This pixel has full alpha, so a blend would change it from 0. The last DrawAt does change
    // it, which shows that the zeros come from refused draws.
    EXPECT_EQ(page->GetPixel(39, 5), 0u);
    ASSERT_TRUE(image->ConvertFormat(NGfxPixelFormat::kRgb565, 0, nullptr));
    image->Draw(page8.get(), 0, 0, -1, -1, 0, 0, 0, 0);
    image->DrawAt(page8.get(), 0, 0, 0, 0);
    EXPECT_EQ(page8->GetPixel(39, 5), 0u);
    image->DrawAt(page.get(), 0, 0, 0, 0);
    EXPECT_NE(page->GetPixel(39, 5), 0u);
    page->Unlock();
    page8->Unlock();
    delete image;
}

}  // namespace
