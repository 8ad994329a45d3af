/*
 * Checks how LEDText draws, times, stores and clips its texts, by drawing onto small surfaces in
 * memory and reading the pixels back. The fixture's Add fills in an item and returns its index,
 * and its Draw locks the surface around the drawing. Picture turns the pixels into rows of
 * characters, from which ReadMask recovers the segments of one 6 by 7 cell. Rectangles meant for
 * the GUI are caught by a recorder that takes the place of the current GUI manager for the length
 * of a test. Time comes from a fake clock together with the host's stopwatch, which can be paused.
 */
#include "Shell/LEDText.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Gfx/NGfxPixelFormat.h"
#include "Support/FakeClock.h"
#include "Support/FakeShellHost.h"
#include "Support/MemSurfaces.h"
#include "Support/PixelProbe.h"
#include "Sys/NSysGuiManagerSeam.h"

namespace {

// Collects the rectangles given to the GUI to repaint while it is current.
class DirtyRecorder : public NSysGuiManagerSeam {
public:
    // The old manager has to be read before this one takes its place, or the destructor would have
    // nothing to restore. Nested recorders must end in reverse order for the same reason.
    DirtyRecorder() : m_previous(GetCurrent()) { SetCurrent(this); }
    ~DirtyRecorder() override { SetCurrent(m_previous); }
    void AddDirty(const PlatRect& rect) override { rects.push_back(rect); }

    std::vector<PlatRect> rects;

private:
    NSysGuiManagerSeam* m_previous;
};

class LEDTextTest : public ::testing::Test {
protected:
    // The members are already built here, so the clock, the host and the recorder are in place
    // before LEDText is made anew.
    LEDTextTest()
    {
        LEDText::Destroy();
        texts = LEDText::Get();
    }
    // Runs before the members are destroyed, so LEDText goes while the recorder is still the
    // current GUI manager.
    ~LEDTextTest() override { LEDText::Destroy(); }

    int32_t Add(const char* text, int32_t x, int32_t y, uint32_t timeout = 0, bool repaint = false)
    {
        LEDTextItem item;
        item.x = x;
        item.y = y;
        item.text = text;
        item.color = kRed;
        item.timeout = timeout;
        item.repaint = repaint ? 1 : 0;
        return texts->Add(item);
    }

    // Draws every item on a locked surface.
    void Draw(NGfxSurface& surface)
    {
        EXPECT_TRUE(surface.Lock());
        texts->Draw(&surface);
        surface.Unlock();
    }

    // The surface as rows of '#' (the LED colour) and '.' (anything else).
    static std::vector<std::string> Picture(NGfxSurface& surface)
    {
        PixelProbe probe(surface);
        std::vector<std::string> rows;
        for (int32_t y = 0; y < surface.GetHeight(); ++y) {
            std::string row;
            for (int32_t x = 0; x < surface.GetWidth(); ++x)
                row += probe.At(x, y) == kRed ? '#' : '.';
            rows.push_back(row);
        }
        return rows;
    }

    // All 5 red bits of a 565 pixel: 31 << 11.
    static constexpr uint16_t kRed = 0xF800;

    FakeClock clock{1000};
    FakeShellHost host;
    DirtyRecorder dirty;
    MemSurfaces surfaces;
    LEDText* texts = nullptr;
};

TEST_F(LEDTextTest, DrawsSevenSegmentCharactersWithThePointAsOnePixel)
{
    using Cell = std::vector<std::string>;
    // Each cell is 6 wide and 7 high. A character uses columns 0 to 4, and column 5 stays empty as
    // the gap to the next one.
    const Cell f = {".###..", "#.....", "#.....", ".###..", "#.....", "#.....", "......"};
    const Cell p = {".###..", "#...#.", "#...#.", ".###..", "#.....", "#.....", "......"};
    const Cell s = {".###..", "#.....", "#.....", ".###..", "....#.", "....#.", ".###.."};
    const Cell blank = {"......", "......", "......", "......", "......", "......", "......"};
    const Cell nine = {".###..", "#...#.", "#...#.", ".###..", "....#.", "....#.", ".###.."};
    const Cell point = {"......", "......", "......", "......", "......", "......", "..#..."};
    const Cell eight = {".###..", "#...#.", "#...#.", ".###..", "#...#.", "#...#.", ".###.."};
    std::vector<std::string> expected(7);
    for (const Cell* cell : {&f, &p, &s, &blank, &s, &nine, &point, &eight}) {
        for (size_t row = 0; row < expected.size(); ++row)
            expected[row] += (*cell)[row];
    }

    // Eight characters of 6 pixels fill the 48 columns exactly. The point takes a full cell as
    // well, so it counts as one of the eight.
    auto page = surfaces.Make(48, 7, NGfxPixelFormat::kRgb565);
    Add("FPS 59.8", 0, 0);
    Draw(*page);
    EXPECT_EQ(Picture(*page), expected);
}

// The segments of one drawn cell as their bits (0x80 for the point).
uint8_t ReadMask(const std::vector<std::string>& picture, int32_t cellX)
{
    struct Segment {
        uint8_t bit;
        int32_t column;
        int32_t row;
    };
    // One pixel of each segment suffices: the golden picture checks their shapes.
    const Segment segments[] = {{0x01, 2, 0}, {0x02, 2, 3}, {0x04, 1, 6}, {0x08, 0, 1},
                                {0x10, 4, 1}, {0x20, 0, 4}, {0x40, 4, 4}};
    // For example, a drawn 3 has the pixels of bits 0x01, 0x02, 0x04, 0x10 and 0x40, which add up
    // to 0x57.
    uint8_t mask = 0;
    for (const Segment& segment : segments) {
        if (picture[size_t(segment.row)][size_t(cellX + segment.column)] == '#')
            mask |= segment.bit;
    }
    // The point and the bottom segment share the pixel at column 2 of row 6. The bottom segment
    // also covers column 1, which set bit 0x04 above, so the pixel means a point only when that
    // bit is clear.
    if (picture[6][size_t(cellX + 2)] == '#' && !(mask & 0x04))
        mask |= 0x80;
    return mask;
}

TEST_F(LEDTextTest, EveryCharacterHasItsMaskAndOthersTakeABlankCell)
{
    struct Case {
        char character;
        uint8_t mask;
    };
    const Case cases[] = {
        {'0', 0x7D}, {'O', 0x7D}, {'1', 0x50}, {'I', 0x50}, {'2', 0x37}, {'3', 0x57}, {'4', 0x5A}, {'5', 0x4F},
        {'S', 0x4F}, {'6', 0x6F}, {'G', 0x6F}, {'7', 0x51}, {'8', 0x7F}, {'B', 0x7F}, {'9', 0x5F}, {'A', 0x7B},
        {'R', 0x7B}, {'-', 0x02}, {'C', 0x2D}, {'D', 0x76}, {'d', 0x76}, {'E', 0x2F}, {'F', 0x2B}, {'H', 0x7A},
        {'J', 0x74}, {'L', 0x2C}, {'N', 0x62}, {'n', 0x62}, {'P', 0x3B}, {'U', 0x7C}, {'Y', 0x5E}, {'b', 0x6E},
        {'c', 0x26}, {'o', 0x66}, {'r', 0x22}, {'.', 0x80}, {'M', 0},    {'W', 0},    {'X', 0},    {'a', 0},
        {'e', 0},    {'s', 0},    {'z', 0},    {' ', 0},    {':', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("character '") + c.character + "'");
        // Three cells of 6 pixels. Each case gets its own page, so no pixels remain from the
        // character before.
        auto page = surfaces.Make(18, 7, NGfxPixelFormat::kRgb565);
        // The character between two eights: its cell keeps their places.
        const char text[] = {'8', c.character, '8', 0};
        const int32_t index = Add(text, 0, 0);
        Draw(*page);
        // Without this the next case would draw this text under its own, and the masks would mix.
        texts->Remove(index);
        const std::vector<std::string> picture = Picture(*page);
        EXPECT_EQ(ReadMask(picture, 0), 0x7F);
        // A character without segments gives 0 here, while the second eight still has to start at
        // x 12.
        EXPECT_EQ(ReadMask(picture, 6), c.mask);
        EXPECT_EQ(ReadMask(picture, 12), 0x7F);
    }
}

TEST_F(LEDTextTest, TheColourFollowsThePixelFormat)
{
    // Red is 31 << 10 in 555 and 31 << 11 in 565. The format id 0 is neither of them and takes the
    // fallback, 255.
    const std::pair<uint32_t, uint16_t> cases[] = {
        {NGfxPixelFormat::kRgb555, 0x7C00}, {NGfxPixelFormat::kRgb565, 0xF800}, {0, 255}};
    for (const auto& [format, color] : cases) {
        host.formatId = format;
        EXPECT_EQ(LEDText::DefaultColor(), color) << "format " << format;
    }
}

TEST_F(LEDTextTest, ATimedItemLeavesAfterItsApplicationTime)
{
    auto page = surfaces.Make(20, 8, NGfxPixelFormat::kRgb565);
    const int32_t index = Add("8", 0, 0, 3500);
    clock.Advance(1000);
    // Time while the application is inactive does not count.
    host.stopwatch.Pause();
    clock.Advance(10000);
    host.stopwatch.Resume();
    // The time that counts is now 1000 + 2499 = 3499 ms, one short of the limit, although the
    // clock itself has moved 13499 ms.
    clock.Advance(2499);
    Draw(*page);
    EXPECT_NE(texts->GetItem(index), nullptr);
    clock.Advance(1);
    Draw(*page);
    EXPECT_EQ(texts->GetItem(index), nullptr);
    // It is drawn once more in the frame in which it leaves.
    EXPECT_EQ(PixelProbe(*page).At(2, 0), kRed);
}

TEST_F(LEDTextTest, FreedSlotsAreReusedFirst)
{
    EXPECT_EQ(Add("A", 0, 0), 0);
    EXPECT_EQ(Add("B", 0, 0), 1);
    EXPECT_EQ(Add("C", 0, 0), 2);
    texts->Remove(1);
    // Slot 1 is the only free one, so D takes it. With no gap left, E extends the list at index 3.
    EXPECT_EQ(Add("D", 0, 0), 1);
    EXPECT_EQ(Add("E", 0, 0), 3);
    EXPECT_EQ(static_cast<const char*>(texts->GetItem(1)->text), std::string("D"));
}

TEST_F(LEDTextTest, FreeAndUnknownIndicesAreIgnored)
{
    Add("A", 0, 0);
    texts->Remove(0);
    // One index below the range, one that was just freed and one that was never given out.
    for (int32_t index : {-1, 0, 5}) {
        texts->SetText(index, "X");
        texts->Remove(index);
        EXPECT_EQ(texts->GetItem(index), nullptr);
    }
    // The single rectangle comes from removing A. The calls in the loop must not add another.
    EXPECT_EQ(dirty.rects.size(), 1u);
}

TEST_F(LEDTextTest, RepaintRectanglesGoToTheGui)
{
    auto page = surfaces.Make(64, 16, NGfxPixelFormat::kRgb565);
    const int32_t still = Add("AB", 3, 4);
    const int32_t repainted = Add("ABC", 10, 5, 0, true);
    Draw(*page);
    ASSERT_EQ(dirty.rects.size(), 1u);
    // The right and bottom edges are exclusive: 10 + 3 x 6 = 28 and 5 + 7 = 12. The text without
    // repaint sends nothing when drawn.
    EXPECT_EQ(dirty.rects[0], (PlatRect{10, 5, 28, 12}));
    dirty.rects.clear();
    texts->Remove(still);
    texts->Remove(repainted);
    // Removal reports both texts, whatever their repaint flag, because the area they covered has
    // to be painted over.
    EXPECT_EQ(dirty.rects, (std::vector<PlatRect>{{3, 4, 15, 11}, {10, 5, 28, 12}}));
}

TEST_F(LEDTextTest, TextsAreClippedToThePage)
{
    auto page = surfaces.Make(20, 10, NGfxPixelFormat::kRgb565);
    // At x -9 the cells start at -9, -3, 3 and 9, so the second is cut at the left edge. The 40
    // characters run on to x 231, far past the page.
    Add("8888888888888888888888888888888888888888", -9, 0);
    // Its 24 columns end at x -6, so no part of it reaches the page.
    Add("8888", -30, -4);
    // Only columns 15 to 19 and rows 8 and 9 lie on the page; this keeps clear of the cell read
    // below.
    Add("8888", 15, 8);
    Add("8", 100000, 100000);
    Add("8", -100000, 5);
    Draw(*page);
    // The long text's fourth cell starts at x 9 inside the page.
    EXPECT_EQ(ReadMask(Picture(*page), 9), 0x7F);
}

TEST_F(LEDTextTest, OnlyLockedSixteenBitSurfacesAreDrawn)
{
    Add("8", 0, 0);
    auto unlocked = surfaces.Make(6, 7, NGfxPixelFormat::kRgb565);
    texts->Draw(unlocked.get());
    // Pixel (0, 1) belongs to the upper left segment of the eight, so it would be red if anything
    // had been drawn.
    EXPECT_EQ(PixelProbe(*unlocked).At(0, 1), 0u);
    auto wide = surfaces.Make(6, 7, NGfxPixelFormat::kArgb32);
    Draw(*wide);
    EXPECT_EQ(PixelProbe(*wide).At(0, 1), 0u);
}

}  // namespace
