/*
 * Checks the drawing kit behind the sample art, from single pixels to files on disk. Shapes and
 * text are drawn on small canvases and probed at chosen points, then a canvas is turned into a raw
 * image and a run image. The run image is drawn onto another canvas to show which pixels it leaves
 * out, and both kinds are written to a folder that the checker then reads.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <new>
#include <vector>

#include "Gfx/NGfxImageTE.h"
#include "Gfx/NGfxSurface.h"
#include "SamplePark/SampleCanvas.h"
#include "SamplePark/SampleImageFiles.h"
#include "SamplePark/SamplePixelFont.h"
#include "Support/TempFolder.h"

namespace {

constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kWhite = 0xFFFFFF;

TEST(SampleImageKitTest, ShapesCoverThePixelsInside)
{
    SampleCanvas canvas(32, 24);
    canvas.Fill(0);
    // An isometric face: a diamond 16 wide and 8 high around (16, 12).
    const SamplePoint diamond[] = {{8, 12}, {16, 8}, {24, 12}, {16, 16}};
    canvas.FillPolygon(diamond, kRed);
    // With half axes 8 and 4, (9, 12) gives 7/8 + 0 and lies inside, while (9, 9) and (23, 15)
    // give 7/8 + 3/4 and lie outside, though within the bounding box.
    EXPECT_EQ(canvas.PixelAt(16, 12), canvas.Native(kRed));
    EXPECT_EQ(canvas.PixelAt(9, 12), canvas.Native(kRed));
    EXPECT_EQ(canvas.PixelAt(9, 9), 0u);
    EXPECT_EQ(canvas.PixelAt(23, 15), 0u);
    canvas.Outline(diamond, kWhite);
    EXPECT_EQ(canvas.PixelAt(8, 12), canvas.Native(kWhite));
    // The middle of the edge from (16, 8) to (24, 12), so the sides are drawn and not just the
    // corners.
    EXPECT_EQ(canvas.PixelAt(20, 10), canvas.Native(kWhite));

    canvas.FillEllipse(5, 5, 4, 2, kBlue);
    EXPECT_EQ(canvas.PixelAt(5, 5), canvas.Native(kBlue));
    // The radius is inclusive: 5 - 4 = 1 is still filled. (1, 3) is the corner of the bounding box
    // and stays empty.
    EXPECT_EQ(canvas.PixelAt(1, 5), canvas.Native(kBlue));
    EXPECT_EQ(canvas.PixelAt(1, 3), 0u);
    // Drawing past the edges is clipped.
    canvas.FillEllipse(30, 22, 10, 10, kBlue);
    canvas.Text(28, 20, "HI", kWhite);
}

TEST(SampleImageKitTest, TextDrawsTheGlyphs)
{
    SampleCanvas canvas(16, 8);
    canvas.Fill(0);
    canvas.Text(1, 0, "L1", kWhite);
    for (int32_t row = 0; row < SamplePixelFont::kHeight; ++row)
        EXPECT_EQ(canvas.PixelAt(1, row), canvas.Native(kWhite)) << row;  // the stem of L
    EXPECT_EQ(canvas.PixelAt(5, 6), canvas.Native(kWhite));               // its foot
    EXPECT_EQ(canvas.PixelAt(5, 5), 0u);
    // The second glyph starts one advance after the first, at 1 + kAdvance; its stem is in column
    // 2.
    EXPECT_EQ(canvas.PixelAt(1 + SamplePixelFont::kAdvance + 2, 3), canvas.Native(kWhite));  // the 1
}

TEST(SampleImageKitTest, ACanvasTooLargeForItsPixelsThrowsAndLeavesNothingBehind)
{
    // The leak check of the sanitizer build fails this test if the surface outlives the throw.
    EXPECT_THROW(SampleCanvas(-1, 4), std::bad_alloc);
    EXPECT_THROW(SampleCanvas(4, -1), std::bad_alloc);
}

TEST(SampleImageKitTest, RunImagesDrawTheCanvasWithoutItsKey)
{
    SampleCanvas art(12, 6);
    art.Fill(kBlue);
    const SamplePoint triangle[] = {{2, 0}, {10, 3}, {2, 6}};
    art.FillPolygon(triangle, kRed);
    NGfxImageTE* sprite = art.ToRunImage(kBlue);
    ASSERT_NE(sprite, nullptr);

    SampleCanvas page(12, 6);
    page.Fill(kWhite);
    sprite->Draw(&page.Surface(), 0, 0, -1, -1, 0, 0, 0, 0);
    for (int32_t y = 0; y < 6; ++y)
        for (int32_t x = 0; x < 12; ++x) {
            // The art holds only red and its key blue, so a pixel that is not red must let the
            // white page show through.
            const bool red = art.PixelAt(x, y) == art.Native(kRed);
            EXPECT_EQ(page.PixelAt(x, y), page.Native(red ? kRed : kWhite)) << x << "," << y;
        }
    // The caller owns what ToRunImage and ToImage return.
    delete sprite;
}

TEST(SampleImageKitTest, WrittenImagesReadBackAndBrokenOnesAreReported)
{
    TempFolder folder;
    SampleCanvas art(8, 8);
    art.Fill(kBlue);
    art.FillRect(2, 2, 6, 6, kRed);
    NGfxImage* raw = art.ToImage();
    NGfxImageTE* runs = art.ToRunImage(kBlue);
    ASSERT_NE(raw, nullptr);
    ASSERT_NE(runs, nullptr);
    folder.MakeFolder("UI");
    EXPECT_TRUE(SampleImageFiles::WriteImg(*raw, folder.HostPath("UI/raw.img")));
    EXPECT_TRUE(SampleImageFiles::WriteImg(*runs, folder.HostPath("UI/runs.img")));
    EXPECT_TRUE(SampleImageFiles::WriteBmp(*raw, folder.HostPath("UI/raw.bmp")));
    EXPECT_EQ(SampleImageFiles::Check(folder.Path()), std::vector<std::string>{});

    folder.WriteFile("UI/broken.img", "NIMG");
    const std::vector<std::string> problems = SampleImageFiles::Check(folder.Path());
    // Exactly one problem: the three good files beside the broken one must still pass.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("broken.img"), std::string::npos);
    delete raw;
    delete runs;
}

}  // namespace
