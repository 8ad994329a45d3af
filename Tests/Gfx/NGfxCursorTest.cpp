/*
 * Checks how the cursor saves, draws and restores the pixels under a pointer, by comparing a whole
 * 16-bit surface with the picture it should hold. The fixture sets a mode on the display back end,
 * hands the interface and a patterned element to the cursor and makes it visible. A test paints a
 * known background with Paint, moves the cursor, calls Draw with some mix of restore, save and
 * draw, and asks Shows for the background with the pointer at one place or without it. Saved
 * pixels live in numbered records, which some tests copy, invalidate or ask for out of range.
 */
#include <cstdint>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "Gfx/NGfxCursor.h"
#include "Gfx/NGfxDX6Interface.h"
#include "Gfx/NGfxDX6System.h"
#include "Gfx/NGfxElement.h"
#include "Plat/PlatMainWindow.h"
#include "Support/NullPresenterCapture.h"

namespace {

constexpr int32_t kWidth = 8, kHeight = 6;
constexpr uint32_t kSaveDraw = NGfxCursor::kSave | NGfxCursor::kDraw;
// A full step for a moving pointer. The restore has to come before the save, or a move onto
// overlapping ground would save pixels of the old pointer as background.
constexpr uint32_t kAll = NGfxCursor::kRestore | kSaveDraw;

// Every pointer pixel differs from every other and from the background.
uint32_t PointerPixel(int32_t column, int32_t row)
{
    // Row in bits 4 to 7, column in bits 0 to 3: column 7 of row 5 is 0xF057. The top four bits
    // are set, which BackgroundPixel leaves clear, so a leftover pointer pixel cannot pass for
    // background.
    return 0xF000u | uint32_t(row) << 4 | uint32_t(column);
}

uint32_t BackgroundPixel(int32_t x, int32_t y)
{
    // The mask keeps the value out of the pointer's range: at (639, 479) the sum is 4312, which
    // wraps to 216.
    return uint32_t(x * 3 + y * 5) & 0x0FFFu;
}

// A pointer picture of kWidth x kHeight distinct pixels.
class PatternElement : public NGfxElement {
public:
    int32_t GetWidth() override { return kWidth; }
    int32_t GetHeight() override { return kHeight; }
    int32_t Update(NSysObject*) override { return ++updates; }
    // Takes no lock and clips nothing, so the surface must be locked by the caller: PutPixel
    // changes nothing on an unlocked display surface.
    void Draw(NGfxSurface* surface, int32_t x, int32_t y, NSysObject*) override
    {
        for (int32_t row = 0; row < kHeight; ++row) {
            for (int32_t column = 0; column < kWidth; ++column) {
                surface->SetColor(PointerPixel(column, row));
                surface->PutPixel(x + column, y + row);
            }
        }
    }
    int32_t updates = 0;
};

// The cursor over the display back end with null presenters.
class NGfxCursorTest : public ::testing::Test {
protected:
    // The mode has to be set before the image, because SetImage makes surfaces and answers false
    // while the interface has no mode.
    void SetUp() override
    {
        ASSERT_TRUE(system.Init());
        ASSERT_TRUE(window.Create("cursor test", PlatRect{0, 0, 640, 480}));
        videoInterface = static_cast<NGfxDX6Interface*>(system.CreateInterface(&window));
        ASSERT_EQ(SetMode(640, 480), 0);
        cursor.SetInterface(videoInterface);
        ASSERT_TRUE(cursor.SetImage(&element));
        cursor.SetVisible(true);
    }
    // Gives the cursor's surfaces back while the interface that made them still exists.
    void TearDown() override { cursor.SetImage(nullptr); }

    int32_t SetMode(uint32_t width, uint32_t height) { return SetMode(*videoInterface, width, height); }
    static int32_t SetMode(NGfxInterface& on, uint32_t width, uint32_t height)
    {
        NGfxDisplayMode request;
        request.width = width;
        request.height = height;
        // Paint and Shows read and write pixels as uint16_t, so they depend on this depth.
        request.depth = 16;
        request.systemMemory = 1;
        return on.SetMode(request);
    }
    NGfxSurface* Surface(NGfxCursor::Target target) const
    {
        return target == NGfxCursor::kPrimary
                   ? videoInterface->GetPrimary()
                   : (target == NGfxCursor::kBackPage ? videoInterface->GetBackPage() : videoInterface->GetFrontPage());
    }
    static void Paint(NGfxSurface* surface)
    {
        // The memory pointer and the pitch are valid only under the lock. The pitch counts bytes,
        // so rows are stepped on the byte pointer before the cast to 16-bit pixels.
        ASSERT_TRUE(surface->Lock());
        uint8_t* base = surface->GetDesc().GetMemory();
        for (int32_t y = 0; y < surface->GetHeight(); ++y) {
            auto* row = reinterpret_cast<uint16_t*>(base + y * surface->GetDesc().pitch);
            for (int32_t x = 0; x < surface->GetWidth(); ++x)
                row[x] = static_cast<uint16_t>(BackgroundPixel(x, y));
        }
        surface->Unlock();
    }
    // The background with the pointer's top-left at (left, top), or alone.
    static ::testing::AssertionResult Shows(NGfxSurface* surface, std::optional<std::pair<int32_t, int32_t>> at)
    {
        if (!surface->Lock())
            return ::testing::AssertionFailure() << "no lock";
        const uint8_t* base = surface->GetDesc().GetMemory();
        std::string fault;
        // Stops at the first wrong pixel: the break leaves the row, the fault text ends the outer
        // loop, and the surface is still unlocked below.
        for (int32_t y = 0; y < surface->GetHeight() && fault.empty(); ++y) {
            const auto* row = reinterpret_cast<const uint16_t*>(base + y * surface->GetDesc().pitch);
            for (int32_t x = 0; x < surface->GetWidth(); ++x) {
                uint32_t expected = BackgroundPixel(x, y);
                // The far edges are exclusive. The box may hang over the surface: with the pointer
                // at (636, 477) on 640 x 480, only its first 4 columns and 3 rows are ever
                // compared.
                if (at && x >= at->first && x < at->first + kWidth && y >= at->second && y < at->second + kHeight)
                    expected = PointerPixel(x - at->first, y - at->second);
                if (row[x] != expected) {
                    fault = "(" + std::to_string(x) + ", " + std::to_string(y) + ") holds " + std::to_string(row[x]) +
                            ", expected " + std::to_string(expected);
                    break;
                }
            }
        }
        surface->Unlock();
        if (fault.empty())
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << fault;
    }

    NullPresenterCapture presenters;
    PlatMainWindow window;
    NGfxDX6System system;
    NGfxDX6Interface* videoInterface = nullptr;
    PatternElement element;
    // Declared last, so it is destroyed before the element, system and window it works with.
    NGfxCursor cursor;
};

// An interface that tells how many surfaces made through it still live.
class TrackingInterface : public NGfxDX6Interface {
public:
    using NGfxDX6Interface::NGfxDX6Interface;
    size_t Tracked() const { return m_surfaces.size(); }
};

TEST_F(NGfxCursorTest, AnImageGetsThreeSurfacesThatNoImageFrees)
{
    TrackingInterface tracking(&system, &window);
    // The count is still 0 after this, so the mode's own pages are not among the tracked surfaces.
    ASSERT_EQ(SetMode(tracking, 640, 480), 0);
    NGfxCursor own;
    own.SetInterface(&tracking);
    EXPECT_EQ(tracking.Tracked(), 0u);
    ASSERT_TRUE(own.SetImage(&element));
    EXPECT_EQ(tracking.Tracked(), 3u);
    // Setting the same element again also builds anew; had the old surfaces been kept, the count
    // would be 6.
    ASSERT_TRUE(own.SetImage(&element));
    EXPECT_EQ(tracking.Tracked(), 3u) << "the old ones are freed first";
    EXPECT_TRUE(own.SetImage(nullptr));
    EXPECT_EQ(tracking.Tracked(), 0u);
}

TEST_F(NGfxCursorTest, DrawThenRestoreLeavesEachTargetAsItWas)
{
    // All three targets share record 0, which works because each is restored before the next one
    // is saved.
    for (NGfxCursor::Target target : {NGfxCursor::kPrimary, NGfxCursor::kFrontPage, NGfxCursor::kBackPage}) {
        SCOPED_TRACE(target);
        NGfxSurface* surface = Surface(target);
        Paint(surface);
        cursor.SetPosition(100, 50);
        cursor.Draw(target, kSaveDraw, 0);
        EXPECT_TRUE(Shows(surface, std::pair{100, 50}));
        cursor.Draw(target, NGfxCursor::kRestore, 0);
        EXPECT_TRUE(Shows(surface, std::nullopt));
    }
    EXPECT_GT(element.updates, 0);
}

TEST_F(NGfxCursorTest, MovesShowThePointerOnlyAtItsNewPlace)
{
    // Small moves take one blit of the union; a move of a whole width or
    // height does not, and must give the same picture.
    const struct {
        // Moves add up from (200, 100). The second, (-7, 5), leaves a single pixel shared by the
        // old and new place; (8, 0) and (0, -6) make the two places touch without sharing any.
        int32_t dx, dy;
    } moves[] = {{3, -2}, {-kWidth + 1, kHeight - 1}, {0, 1}, {kWidth, 0}, {0, -kHeight}, {40, 40}, {-1, -1}};
    NGfxSurface* primary = Surface(NGfxCursor::kPrimary);
    Paint(primary);
    int32_t x = 200, y = 100;
    cursor.SetPosition(x, y);
    cursor.Draw(NGfxCursor::kPrimary, kAll, 0);
    for (const auto& move : moves) {
        x += move.dx;
        y += move.dy;
        SCOPED_TRACE(std::to_string(move.dx) + ", " + std::to_string(move.dy));
        cursor.SetPosition(x, y);
        cursor.Draw(NGfxCursor::kPrimary, kAll, 0);
        // Stops the test at once, since each move starts from the picture the last one left.
        ASSERT_TRUE(Shows(primary, std::pair{x, y}));
    }
    cursor.Draw(NGfxCursor::kPrimary, NGfxCursor::kRestore, 0);
    EXPECT_TRUE(Shows(primary, std::nullopt));
}

TEST_F(NGfxCursorTest, ThePointerIsCutAtTheEdgesOfTheMode)
{
    NGfxSurface* primary = Surface(NGfxCursor::kPrimary);
    Paint(primary);
    // Puts the top-left one pixel left of and above the position, hence the differences of one
    // below.
    cursor.SetHotSpot(1, 1);
    // At (-5, -5) only the part inside the page is saved and drawn.
    cursor.SetPosition(-5, -5);
    cursor.Draw(NGfxCursor::kPrimary, kAll, 0);
    EXPECT_TRUE(Shows(primary, std::pair{-6, -6}));
    // Near the bottom-right corner, then a small move back inside.
    cursor.SetPosition(637, 478);
    cursor.Draw(NGfxCursor::kPrimary, kAll, 0);
    EXPECT_TRUE(Shows(primary, std::pair{636, 477}));
    // Overlaps the old place and is still cut: column 640 and row 480 fall outside, so 7 columns
    // and 5 rows show.
    cursor.SetPosition(634, 476);
    cursor.Draw(NGfxCursor::kPrimary, kAll, 0);
    EXPECT_TRUE(Shows(primary, std::pair{633, 475}));
    // Entirely outside: the old place is restored, nothing is drawn.
    cursor.SetPosition(700, 100);
    cursor.Draw(NGfxCursor::kPrimary, kAll, 0);
    EXPECT_TRUE(Shows(primary, std::nullopt));
}

TEST_F(NGfxCursorTest, AHiddenOrImagelessCursorDrawsNothing)
{
    NGfxSurface* primary = Surface(NGfxCursor::kPrimary);
    Paint(primary);
    cursor.SetPosition(10, 10);
    cursor.Draw(NGfxCursor::kPrimary, kAll, 0);
    cursor.SetVisible(false);
    cursor.SetPosition(300, 300);
    // Not even the restore: the old pointer stays.
    cursor.Draw(NGfxCursor::kPrimary, kAll, 0);
    EXPECT_TRUE(Shows(primary, std::pair{10, 10}));
    // Targets that are not the interface's, and records that do not exist.
    cursor.SetVisible(true);
    // The position is still (300, 300), so a draw that got through to the primary would disturb
    // the pointer at (10, 10).
    cursor.Draw(static_cast<NGfxCursor::Target>(3), kAll, 0);
    cursor.Draw(NGfxCursor::kPrimary, kAll, 2);
    cursor.Draw(static_cast<NSysObject*>(&element), kAll, 0);
    EXPECT_TRUE(Shows(primary, std::pair{10, 10}));

    EXPECT_TRUE(cursor.SetImage(nullptr));
    EXPECT_FALSE(cursor.IsVisible());
    EXPECT_EQ(cursor.GetWidth(), 0);
    // Visible again, so that only the lack of an image can stop the draw.
    cursor.SetVisible(true);
    cursor.Draw(NGfxCursor::kPrimary, kAll, 0);
    EXPECT_TRUE(Shows(primary, std::pair{10, 10}));
}

TEST_F(NGfxCursorTest, ARecordCopiedToAnotherRestoresWhatTheFirstSaved)
{
    // As presentation does: save under the back page's pointer in record 1,
    // present, carry it to record 0, restore from record 0.
    NGfxSurface* back = Surface(NGfxCursor::kBackPage);
    Paint(back);
    cursor.SetPosition(320, 200);
    cursor.Draw(back, kSaveDraw, 1);
    EXPECT_TRUE(Shows(back, std::pair{320, 200}));
    // The source comes first: record 0 now holds what record 1 saved, and keeps it when record 1
    // is invalidated.
    cursor.CopyPage(1, 0);
    cursor.InvalidatePage(1);
    cursor.Draw(back, NGfxCursor::kRestore, 1);
    EXPECT_TRUE(Shows(back, std::pair{320, 200})) << "an invalid record restores nothing";
    cursor.Draw(back, NGfxCursor::kRestore, 0);
    EXPECT_TRUE(Shows(back, std::nullopt));
}

TEST_F(NGfxCursorTest, TheBoundsFollowTheModeOfEachRebuild)
{
    // Bound before any mode, as at start-up: no surfaces until a rebuild.
    cursor.ReleaseSurfaces();
    ASSERT_TRUE(videoInterface->Close());
    // Fails for want of a mode, yet the element is kept: the later Rebuild calls make its surfaces
    // without another SetImage.
    EXPECT_FALSE(cursor.SetImage(&element));
    ASSERT_EQ(SetMode(640, 480), 0);
    cursor.Rebuild();
    cursor.ReleaseSurfaces();
    ASSERT_EQ(SetMode(800, 600), 0);
    cursor.Rebuild();
    cursor.SetVisible(true);
    NGfxSurface* primary = Surface(NGfxCursor::kPrimary);
    Paint(primary);
    // Outside 640 x 480 but inside 800 x 600, so bounds left over from the first mode would cut
    // the pointer away.
    cursor.SetPosition(700, 500);
    cursor.Draw(NGfxCursor::kPrimary, kAll, 0);
    EXPECT_TRUE(Shows(primary, std::pair{700, 500}));
}

}  // namespace
