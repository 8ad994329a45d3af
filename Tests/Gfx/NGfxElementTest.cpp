/*
 * Runs page elements against small in-memory 565 surfaces and checks how they step, draw and get
 * created. The helpers build the input: raw images go into a one-layer animation, and script
 * tables go through NGfxElement::CreateFromKeyList, which picks the class by its type string and
 * imports the parameters. Stepping tests drive the time with a FakeClock and call Start after
 * SetAnimation, because setting an animation stops the element. Drawing tests begin with a page
 * filled with P, so a pixel that should be untouched must still equal P.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "Gfx/NGfxAnimFrame.h"
#include "Gfx/NGfxAnimation.h"
#include "Gfx/NGfxDefaultFactory.h"
#include "Gfx/NGfxElementAnimation.h"
#include "Gfx/NGfxElementImage.h"
#include "Gfx/NGfxElementImageFrame.h"
#include "Gfx/NGfxElementSolidRectangle.h"
#include "Gfx/NGfxElementSurface.h"
#include "Gfx/NGfxImage.h"
#include "Gfx/NGfxPixelConvert.h"
#include "Support/FakeClock.h"
#include "Support/MemSurfaces.h"
#include "Support/PixelProbe.h"
#include "Support/TempFolder.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysGetTime.h"
#include "Sys/NSysRef.h"
#include "Sys/NSysScriptValue.h"

namespace {

constexpr uint32_t P = 0x0841;  // the page before drawing

// A raw 565 image from rows of pixel values.
NGfxImage* MakeImage(const std::vector<std::vector<uint32_t>>& rows)
{
    // The width comes from the first row, so there must be at least one row and none longer than
    // the first. Rows are placed by pitch, which need not equal width * 2. The caller owns the
    // result.
    auto* image = new NGfxImage;
    NGfxImageDesc desc;
    desc.width = uint16_t(rows[0].size());
    desc.height = uint16_t(rows.size());
    desc.pixelFormatId = NGfxPixelFormat::kRgb565;
    desc.flags = NGfxImageDesc::kRaw;
    EXPECT_TRUE(image->Create(desc, nullptr, true, nullptr, false));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x)
            NGfxStorePixel(image->GetPixels() + y * image->GetDesc().pitch + x * 2, 2, rows[y][x]);
    return image;
}

NGfxImage* MakeSolid(int32_t width, int32_t height, uint32_t pixel)
{
    return MakeImage(std::vector<std::vector<uint32_t>>(size_t(height), std::vector<uint32_t>(size_t(width), pixel)));
}

// One layer; frame i shows images[i] (null leaves the frame without one).
NGfxAnimation* MakeAnimation(const std::vector<NGfxImage*>& images, uint8_t rate = 10,
                             uint8_t mode = NGfxAnimation::kLoop)
{
    // The number of images sets the number of frames. Stepping tests pass null images, since
    // stepping depends on the count, rate and mode and not on pictures.
    auto* animation = new NGfxAnimation;
    animation->SetRate(rate);
    animation->SetPlayMode(mode);
    animation->SetFrameCount(int32_t(images.size()));
    animation->AddLayer(0, -1);
    for (size_t i = 0; i < images.size(); ++i) {
        // Image indices count only the non-null entries: {a, null, b} stores 0, -1 and 1.
        int16_t index = -1;
        if (images[i]) {
            index = int16_t(animation->AddImage("piece", -1));
            animation->GetImageRef(index)->SetImage(images[i]);
        }
        NGfxAnimFrame{index, 0, 0, 0}.Store(animation->GetFrame(0, int32_t(i)));
    }
    return animation;
}

// Template tables.
void AddInts(NSysScriptValue& table, const char* name, std::initializer_list<int32_t> values)
{
    NSysScriptValue* entry = table.AppendChild();
    entry->SetName(name);
    entry->SetTable();
    for (int32_t v : values)
        entry->AppendChild()->SetInteger(v);
}

void AddString(NSysScriptValue& table, const char* name, const char* text)
{
    NSysScriptValue* entry = table.AppendChild();
    entry->SetName(name);
    entry->SetString(text);
}

// A template as CreateFromKeyList takes it: the first child of root is the type string, the second
// the parameter table. parameters points into root, so it must not outlive the Definition.
struct Definition {
    NSysScriptValue root;
    NSysScriptValue* parameters;
    explicit Definition(const char* type)
    {
        root.AppendChild()->SetString(type);
        parameters = root.AppendChild();
        parameters->SetTable();
    }
};

// surfaces is declared before surface because members are built in that order and surface is made
// from it. The constructor leaves the surface locked for the drawing that follows. SetColor takes
// a native 565 value, while Native converts a colour with red in its low byte, so 0xFF0000 is
// blue.
struct Page {
    MemSurfaces surfaces;
    MemSurfaces::Surface surface;
    Page(int32_t width, int32_t height) : surface(surfaces.Make(width, height, NGfxPixelFormat::kRgb565))
    {
        EXPECT_TRUE(surface->Lock());
        surface->SetColor(P);
        surface->FillRect(0, 0, width, height);
    }
    uint32_t At(int32_t x, int32_t y) { return PixelProbe(*surface).At(x, y); }
    uint32_t Native(uint32_t color) const { return surface->ToNative(color); }
};

// gtest builds the fixture anew for each test, so the standard types are registered repeatedly and
// a repeated name has to be accepted.
class ElementTest : public ::testing::Test {
protected:
    ElementTest() { NGfxElement::RegisterStandardTypes(); }
};

// ---- Animation stepping -------------------------------------------------

struct StepCase {
    const char* name;
    uint8_t rate;
    int32_t frames;
    int32_t firstFrame;
    uint8_t mode;
    int32_t startFrame;
    uint64_t elapsed;
    int32_t frame;
    // What Update returns; 0 means that no step was taken.
    int32_t answer;
    uint64_t carried;  // ms of the elapsed time kept for the next update
};

TEST(ElementAnimationTest, StepsByTheClockAndKeepsTheRemainder)
{
    using A = NGfxElementAnimation;
    // At rate 10 a step lasts 100 ms, so 350 ms makes three steps and keeps 50. Six loop steps
    // from frame 1 visit 2, 3, 0, 1, 2, 3; the wrap on the way is not reported. The three cases
    // that cannot step still use up their 500 ms, so a later update does not catch up on them.
    const StepCase cases[] = {
        {"loop, three frames and 50 ms kept", 10, 10, 0, NGfxAnimation::kLoop, 0, 350, 3, A::kStepped, 50},
        {"loop, 6 steps over 4 frames", 10, 4, 0, NGfxAnimation::kLoop, 1, 600, 3, A::kStepped, 0},
        {"loop wraps to the first frame", 10, 4, 1, NGfxAnimation::kLoop, 3, 100, 1, A::kWrapped, 0},
        {"under one period", 10, 4, 0, NGfxAnimation::kLoop, 0, 99, 0, 0, 99},
        {"once advances", 10, 5, 0, NGfxAnimation::kOnce, 1, 200, 3, A::kStepped, 0},
        {"once held on its last frame", 10, 5, 0, NGfxAnimation::kOnce, 4, 100, 4, A::kHeld, 0},
        {"once after a long gap", 10, 5, 0, NGfxAnimation::kOnce, 1, 12'300, 4, A::kHeld, 0},
        {"ping-pong turns at the end", 10, 4, 0, NGfxAnimation::kPingPong, 3, 100, 2, A::kTurned, 0},
        {"ping-pong one frame stays", 10, 1, 0, NGfxAnimation::kPingPong, 0, 300, 0, A::kStepped, 0},
        {"no frames", 10, 0, 0, NGfxAnimation::kLoop, 0, 500, 0, 0, 0},
        {"first frame at the count", 10, 3, 3, NGfxAnimation::kLoop, 0, 500, 0, 0, 0},
        {"unknown play mode", 10, 3, 0, 7, 0, 500, 0, 0, 0},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock clock(1000);
        std::vector<NGfxImage*> images(size_t(c.frames), nullptr);
        NSysRef<NGfxElementAnimation> element(new NGfxElementAnimation);
        NSysRef<NGfxAnimation> animation(MakeAnimation(images, c.rate, c.mode));
        // SetAnimation stops the element, so Start comes last, once the frame is in place. It also
        // sets the time from which the elapsed time counts.
        element->SetAnimation(animation.Get());
        element->SetFirstFrame(c.firstFrame);
        element->SetFrame(c.startFrame);
        element->Start(0);
        clock.Advance(c.elapsed);
        EXPECT_EQ(element->Update(nullptr), c.answer);
        EXPECT_EQ(element->GetFrame(), c.frame);
        // After 350 ms the last step time stands at 1300 while the clock reads 1350, which leaves
        // the 50 ms carried.
        EXPECT_EQ(NSysGetTime() - element->GetLastStepTime(), c.carried);
    }
}

TEST(ElementAnimationTest, PingPongTurnsForwardAtTheFirstFrame)
{
    FakeClock clock(1000);
    NSysRef<NGfxElementAnimation> element(new NGfxElementAnimation);
    NSysRef<NGfxAnimation> animation(MakeAnimation(std::vector<NGfxImage*>(6), 10, NGfxAnimation::kPingPong));
    element->SetAnimation(animation.Get());
    element->SetFrame(5);
    element->Start(0);
    clock.Advance(500);  // 5 -> 4 (turn), 3, 2, 1, 0
    // The turn was the first of the five steps and is still reported when the update ends.
    EXPECT_EQ(element->Update(nullptr), NGfxElementAnimation::kTurned);
    EXPECT_EQ(element->GetFrame(), 0);
    // Reaching frame 0 does not turn by itself: the direction stays -1 until the next step, which
    // goes to frame 1.
    EXPECT_EQ(element->GetDirection(), -1);
    clock.Advance(100);
    EXPECT_EQ(element->Update(nullptr), NGfxElementAnimation::kTurned);
    EXPECT_EQ(element->GetFrame(), 1);
    EXPECT_EQ(element->GetDirection(), 1);
}

TEST(ElementAnimationTest, StoppedOrWithoutRateNothingChanges)
{
    FakeClock clock(1000);
    NSysRef<NGfxElementAnimation> element(new NGfxElementAnimation);
    NSysRef<NGfxAnimation> animation(MakeAnimation(std::vector<NGfxImage*>(3), 10));
    element->SetAnimation(animation.Get());  // stops
    clock.Advance(500);
    EXPECT_EQ(element->Update(nullptr), 0);
    // The rate is read from the shared animation, so changing it after SetAnimation takes effect.
    // Rate 0 gives no step length, and even a started element has to stay on its frame.
    animation->SetRate(0);
    element->Start(0);
    clock.Advance(500);
    EXPECT_EQ(element->Update(nullptr), 0);
    EXPECT_EQ(element->GetFrame(), 0);
}

TEST(ElementAnimationTest, DrawsTheCurrentFrameOfEveryLayerAtItsOffset)
{
    Page page(8, 4);
    NSysRef<NGfxImage> red(MakeSolid(1, 1, 0xF800));
    NSysRef<NGfxImage> green(MakeSolid(1, 1, 0x07E0));
    NSysRef<NGfxAnimation> animation(MakeAnimation({red.Get(), green.Get()}));
    // Replaces the entry for frame 1 with the same image at offset 2, 1. Drawn at 3, 1 the green
    // pixel lands on 5, 2, and 3, 1 must stay P.
    NGfxAnimFrame{1, 2, 1, 0}.Store(animation->GetFrame(0, 1));
    NSysRef<NGfxElementAnimation> element(new NGfxElementAnimation);
    element->SetAnimation(animation.Get());
    element->SetFrame(1);
    element->Draw(page.surface.get(), 3, 1, nullptr);
    EXPECT_EQ(page.At(5, 2), 0x07E0u);
    EXPECT_EQ(page.At(3, 1), P);
}

// ---- Drawing ------------------------------------------------------------

TEST_F(ElementTest, SolidRectangleHasAWhiteBorderAndRestoresTheColour)
{
    // The template names no border colour, so white is the default. The 6 x 4 rectangle at 2, 1
    // covers columns 2 to 7 and rows 1 to 4.
    Page page(12, 8);
    Definition definition("SolidRectangle");
    AddInts(*definition.parameters, "FillColor", {0, 0, 0x1FF});  // masked to 255
    AddInts(*definition.parameters, "Size", {6, 4});
    NSysRef<NGfxElement> element(NGfxElement::CreateFromKeyList(&definition.root));
    ASSERT_TRUE(element);
    EXPECT_EQ(element->GetWidth(), 6);
    // A colour the rectangle does not use, so a Draw that fails to put the previous colour back is
    // noticed.
    page.surface->SetColor(0x1234);
    element->Draw(page.surface.get(), 2, 1, nullptr);
    EXPECT_EQ(page.surface->GetNativeColor(), 0x1234u);

    const uint32_t white = page.Native(0xFFFFFF);
    const uint32_t blue = page.Native(0xFF0000);
    PixelProbe probe(*page.surface);
    // Rectangles are left, top, right, bottom, the last two exclusive. The row probes reach one
    // pixel past each side to catch a rectangle that is too wide.
    EXPECT_TRUE(probe.Holds({1, 1, 9, 2}, {P, white, white, white, white, white, white, P}));
    EXPECT_TRUE(probe.Holds({1, 2, 9, 3}, {P, white, blue, blue, blue, blue, white, P}));
    EXPECT_TRUE(probe.IsFilled({2, 4, 8, 5}, white));
    EXPECT_TRUE(probe.IsFilled({0, 5, 12, 8}, P));
}

TEST_F(ElementTest, SolidRectangleWithoutSizeDrawsNothing)
{
    // Size is optional, unlike FillColor: creation succeeds, and with no area even the given
    // border must not appear.
    Page page(6, 6);
    Definition definition("SolidRectangle");
    AddInts(*definition.parameters, "FillColor", {255, 0, 0});
    AddInts(*definition.parameters, "FillBorderColor", {0, 255, 0});
    NSysRef<NGfxElement> element(NGfxElement::CreateFromKeyList(&definition.root));
    ASSERT_TRUE(element);
    element->Draw(page.surface.get(), 1, 1, nullptr);
    EXPECT_TRUE(PixelProbe(*page.surface).IsFilled({0, 0, 6, 6}, P));
}

TEST_F(ElementTest, NegativeSizesAndMarginsFromATemplateCountAsZero)
{
    // Each component is limited on its own: Size {-5, 7} gives 0 by 7 and InteriorMargin {3, -2}
    // gives 3 and 0.
    Definition definition("SolidRectangle");
    AddInts(*definition.parameters, "FillColor", {1, 2, 3});
    AddInts(*definition.parameters, "Size", {-5, 7});
    AddInts(*definition.parameters, "InteriorMargin", {3, -2});
    NSysRef<NGfxElement> element(NGfxElement::CreateFromKeyList(&definition.root));
    ASSERT_TRUE(element);
    // Starting at -1 makes a margin that was never written differ from both expected values.
    int32_t x = -1;
    int32_t y = -1;
    element->GetInteriorMargin(x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(element->GetWidth(), 0);
    EXPECT_EQ(element->GetHeight(), 7);
}

// Image files are written through the host path of a temporary folder and loaded back through
// drive E, which is mapped to it. A test must call Write before it creates the element that loads
// the file.
class ImageElementTest : public ElementTest {
protected:
    ImageElementTest() { m_folder.MapAsDrive('E'); }
    // Takes ownership: the image is deleted once written, so callers pass a fresh one and must not
    // use it again.
    void Write(const char* name, NGfxImage* image)
    {
        NSysFile file(m_folder.HostPath(name).c_str(), NSysFile::modeCreate | NSysFile::modeWrite);
        EXPECT_EQ(NGfxImage::WriteFile(image, &file), 0);
        delete image;
    }
    NSysRef<NGfxElement> Make(const char* file, int32_t mode)
    {
        Definition definition("Image");
        AddString(*definition.parameters, "Filename", file);
        NSysRef<NGfxElement> element(NGfxElement::CreateFromKeyList(&definition.root));
        EXPECT_TRUE(element);
        if (element)
            element->SetDrawMode(mode);
        return element;
    }

    TempFolder m_folder;
    NGfxDefaultFactory m_factory;
};

TEST_F(ImageElementTest, TransparentColourLeavesThosePixelsUntouched)
{
    Page page(4, 2);
    // The image holds native pixels while TransparentColor is given in 8-bit components, so the
    // two match only after conversion.
    const uint32_t magenta = page.Native(0xFF00FF);
    Write("thumb.img", MakeImage({{magenta, 0x07E0, magenta}}));
    Definition definition("Image");
    // The case differs from the written thumb.img, so the lookup on the mapped drive has to ignore
    // case.
    AddString(*definition.parameters, "Filename", "E:\\Thumb.img");
    AddInts(*definition.parameters, "TransparentColor", {255, 0, 255});
    NSysRef<NGfxElement> element(NGfxElement::CreateFromKeyList(&definition.root));
    ASSERT_TRUE(element);
    EXPECT_EQ(element->GetWidth(), 3);
    element->Draw(page.surface.get(), 0, 0, nullptr);
    EXPECT_TRUE(PixelProbe(*page.surface).Holds({0, 0, 4, 1}, {P, 0x07E0, P, P}));
}

TEST_F(ImageElementTest, TilingCoversExactlyTheClipRectangle)
{
    Page page(12, 8);
    constexpr uint32_t A = 0xF800;
    constexpr uint32_t B = 0x001F;
    Write("tile.img", MakeImage({{A, B, B}, {B, B, B}}));
    NSysRef<NGfxElement> element = Make("E:\\tile.img", NGfxElement::kTile);
    // The clip starts at 2, 1, inside a 3 x 2 tile, so tiles are cut at the left and top. Its
    // right and bottom edges, 9 and 6, fall on tile boundaries.
    page.surface->SetClipRect({2, 1, 9, 6});
    element->Draw(page.surface.get(), 0, 0, nullptr);
    page.surface->SetClipRect({0, 0, 12, 8});

    PixelProbe probe(*page.surface);
    EXPECT_TRUE(probe.IsFilled({0, 0, 12, 1}, P));
    EXPECT_TRUE(probe.IsFilled({0, 6, 12, 8}, P));
    EXPECT_TRUE(probe.IsFilled({0, 1, 2, 6}, P));
    EXPECT_TRUE(probe.IsFilled({9, 1, 12, 6}, P));
    // Tiles lie on multiples of the image size: A starts each one.
    EXPECT_TRUE(probe.Holds({2, 1, 9, 3}, {B, B, B, B, B, B, B, B, A, B, B, A, B, B}));
    // Row 4 is even and shows image row 0 again, with A at the multiples of 3 inside the clip.
    EXPECT_EQ(probe.At(3, 4), A);
    EXPECT_EQ(probe.At(6, 4), A);
}

TEST_F(ImageElementTest, CentringUsesTheViewRectangle)
{
    Page page(12, 8);
    // The 4 x 2 box starts at (12 - 4) / 2 = 4 across and (8 - 2) / 2 = 3 down. No view rectangle
    // is set, so the surface's initial one applies.
    Write("box.img", MakeSolid(4, 2, 0x07E0));
    NSysRef<NGfxElement> element = Make("E:\\box.img", NGfxElement::kCentre);
    element->Draw(page.surface.get(), 0, 0, nullptr);
    PixelProbe probe(*page.surface);
    EXPECT_TRUE(probe.IsFilled({4, 3, 8, 5}, 0x07E0));
    EXPECT_EQ(probe.At(3, 3), P);
    EXPECT_EQ(probe.At(8, 4), P);
}

TEST_F(ImageElementTest, AnImageThatDoesNotLoadLeavesAnEmptyElement)
{
    Page page(4, 4);
    // Unlike a missing Filename entry, a missing file still gives an element, only without an
    // image. Tiling matters here because stepping by a width of 0 would never reach the edge.
    NSysRef<NGfxElement> element = Make("E:\\absent.img", NGfxElement::kTile);
    ASSERT_TRUE(element);
    EXPECT_EQ(element->GetWidth(), 0);
    element->Draw(page.surface.get(), 0, 0, nullptr);
    EXPECT_TRUE(PixelProbe(*page.surface).IsFilled({0, 0, 4, 4}, P));
}

// ---- Nine-piece frames --------------------------------------------------

// Piece colours: frame i is drawn in kPiece[i].
constexpr uint32_t kPiece[9] = {0x0001, 0x0011, 0x0022, 0x0033, 0x0044, 0x0055, 0x0066, 0x0077, 0x0088};

// The panel's pieces: a 16 x 16 interior, 8 x 8 corners, 16 x 8 top and
// bottom edges, 8 x 16 side edges; the first count frames of them.
NGfxAnimation* MakePanel(int32_t count)
{
    // The interior comes first, then the frame row by row: top left, top, top right, left, right,
    // bottom left, bottom, bottom right.
    const int32_t sizes[9][2] = {{16, 16}, {8, 8}, {16, 8}, {8, 8}, {8, 16}, {8, 16}, {8, 8}, {16, 8}, {8, 8}};
    // Keeps the images alive until the animation has them. These references end on return, so the
    // animation has to hold its own.
    std::vector<NSysRef<NGfxImage>> held;
    std::vector<NGfxImage*> images;
    for (int32_t i = 0; i < count; ++i) {
        held.emplace_back(MakeSolid(sizes[i][0], sizes[i][1], kPiece[i]));
        images.push_back(held.back().Get());
    }
    return MakeAnimation(images);
}

TEST(ElementImageFrameTest, NinePiecesFrameTheRectangle)
{
    Page page(100, 50);
    NSysRef<NGfxElementImageFrame> element(new NGfxElementImageFrame);
    NSysRef<NGfxAnimation> panel(MakePanel(9));
    element->SetAnimation(panel.Get());
    // Between the corners lie 84 x 34 pixels, which 16 pixel pieces do not divide evenly: five
    // cover 80 and 4 remain. Edges and interior must fill that rest without running over the
    // corners.
    element->SetSize(100, 50);
    element->Draw(page.surface.get(), 0, 0, nullptr);

    PixelProbe probe(*page.surface);
    EXPECT_TRUE(probe.IsFilled({0, 0, 8, 8}, kPiece[1]));
    EXPECT_TRUE(probe.IsFilled({8, 0, 92, 8}, kPiece[2]));
    EXPECT_TRUE(probe.IsFilled({92, 0, 100, 8}, kPiece[3]));
    EXPECT_TRUE(probe.IsFilled({0, 8, 8, 42}, kPiece[4]));
    EXPECT_TRUE(probe.IsFilled({92, 8, 100, 42}, kPiece[5]));
    EXPECT_TRUE(probe.IsFilled({0, 42, 8, 50}, kPiece[6]));
    EXPECT_TRUE(probe.IsFilled({8, 42, 92, 50}, kPiece[7]));
    EXPECT_TRUE(probe.IsFilled({92, 42, 100, 50}, kPiece[8]));
    EXPECT_TRUE(probe.IsFilled({8, 8, 92, 42}, kPiece[0]));
}

TEST(ElementImageFrameTest, MissingPiecesAreSkippedAndOneFrameIsInteriorOnly)
{
    {
        SCOPED_TRACE("three frames");
        Page page(40, 30);
        NSysRef<NGfxElementImageFrame> element(new NGfxElementImageFrame);
        // Only the interior, top left corner and top edge exist. The missing right and bottom
        // pieces take no room, so the interior reaches 40 and 30 instead of stopping at 32 and 22.
        NSysRef<NGfxAnimation> panel(MakePanel(3));
        element->SetAnimation(panel.Get());
        element->SetSize(40, 30);
        element->Draw(page.surface.get(), 0, 0, nullptr);
        PixelProbe probe(*page.surface);
        EXPECT_TRUE(probe.IsFilled({0, 0, 8, 8}, kPiece[1]));
        EXPECT_TRUE(probe.IsFilled({8, 0, 32, 8}, kPiece[2]));
        EXPECT_TRUE(probe.IsFilled({32, 8, 40, 30}, kPiece[0]));
    }
    {
        SCOPED_TRACE("one frame");
        Page page(40, 30);
        NSysRef<NGfxElementImageFrame> element(new NGfxElementImageFrame);
        NSysRef<NGfxAnimation> panel(MakePanel(1));
        element->SetAnimation(panel.Get());
        element->SetSize(40, 30);
        // The inset applies on both sides: the interior runs from 2 to 40 - 2 = 38 across and from
        // 3 to 30 - 3 = 27 down.
        element->SetInset(2, 3);
        element->Draw(page.surface.get(), 0, 0, nullptr);
        PixelProbe probe(*page.surface);
        EXPECT_TRUE(probe.IsFilled({2, 3, 38, 27}, kPiece[0]));
        EXPECT_TRUE(probe.IsFilled({0, 0, 40, 3}, P));
        EXPECT_TRUE(probe.IsFilled({0, 3, 2, 27}, P));
    }
    {
        SCOPED_TRACE("a layer that is not there");
        Page page(10, 10);
        NSysRef<NGfxElementImageFrame> element(new NGfxElementImageFrame);
        NSysRef<NGfxAnimation> panel(MakePanel(9));
        element->SetAnimation(panel.Get());
        // MakeAnimation adds a single layer, so index 1 is just past the last one and nothing may
        // be drawn.
        element->DrawFrame(page.surface.get(), 1, 0, 0, 10, 10);
        EXPECT_TRUE(PixelProbe(*page.surface).IsFilled({0, 0, 10, 10}, P));
    }
}

TEST(ElementSurfaceTest, BlitsTheWholeSurfaceAndLocksTheSourceForIt)
{
    Page page(8, 6);
    MemSurfaces sources;
    MemSurfaces::Surface source = sources.Make(3, 2, NGfxPixelFormat::kRgb565);
    EXPECT_TRUE(source->Lock());
    source->SetColor(0xF800);
    source->FillRect(0, 0, 3, 2);
    // The lock count is 0 again before Draw, so the 0 expected afterwards means that Draw released
    // each lock it took.
    source->Unlock();
    NSysRef<NGfxElementSurface> element(new NGfxElementSurface);
    element->SetSurface(source.get(), false);
    EXPECT_EQ(element->GetWidth(), 3);
    element->Draw(page.surface.get(), 4, 3, nullptr);
    EXPECT_EQ(source->GetLockCount(), 0);
    PixelProbe probe(*page.surface);
    EXPECT_TRUE(probe.IsFilled({4, 3, 7, 5}, 0xF800));
    EXPECT_EQ(probe.At(3, 3), P);
    element->SetSurface(nullptr, false);
}

// ---- Creation from templates --------------------------------------------

int32_t g_failingDeleted = 0;

// An element of the type with an empty parameter table.
NGfxElement* CreateEmpty(const char* type)
{
    // Meant for creations that must fail: callers only compare the result with null and release
    // nothing.
    Definition definition(type);
    return NGfxElement::CreateFromKeyList(&definition.root);
}

// Import always refuses and the destructor counts, so a test can see that CreateFromKeyList
// destroys an element it could not import.
class FailingElement : public NGfxElement {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FailingElement, NGfxElement);
    ~FailingElement() override { ++g_failingDeleted; }
    bool Import(const NSysScriptValue*) override { return false; }
};

TEST_F(ElementTest, CreationFailsWithoutAnElement)
{
    NGfxElement::RegisterClass("Failing", &FailingElement::s_classRecord);
    // The counter is global, so it is cleared first; a count of 1 then proves that the element was
    // both made and destroyed.
    g_failingDeleted = 0;
    EXPECT_EQ(CreateEmpty("Failing"), nullptr);
    EXPECT_EQ(g_failingDeleted, 1);

    EXPECT_EQ(CreateEmpty("NoSuchType"), nullptr);
    EXPECT_EQ(CreateEmpty("image"), nullptr);  // names keep their case
    EXPECT_EQ(CreateEmpty("Surface"), nullptr);
    EXPECT_EQ(CreateEmpty("SolidRectangle"), nullptr);  // no FillColor
    EXPECT_EQ(CreateEmpty("Image"), nullptr);           // no Filename
    EXPECT_EQ(NGfxElement::CreateFromKeyList(nullptr), nullptr);

    // The list ends after the type. Movie does import with a table in the next test, so the
    // missing table is what fails here.
    NSysScriptValue typeOnly;
    typeOnly.AppendChild()->SetString("Movie");
    EXPECT_EQ(NGfxElement::CreateFromKeyList(&typeOnly), nullptr);
    NSysScriptValue numberType;
    // The table is present, so only the type being a number can make this fail.
    numberType.AppendChild()->SetInteger(4);
    numberType.AppendChild()->SetTable();
    EXPECT_EQ(NGfxElement::CreateFromKeyList(&numberType), nullptr);

    // A colour needs three components; two are refused and not filled up with zero.
    Definition badColor("SolidRectangle");
    AddInts(*badColor.parameters, "FillColor", {1, 2});
    EXPECT_EQ(NGfxElement::CreateFromKeyList(&badColor.root), nullptr);
}

TEST_F(ElementTest, ARegisteredNameIsReplacedAndTheInertMovieImports)
{
    NGfxElement::RegisterClass("Frame", &NGfxElementSolidRectangle::s_classRecord);
    // The later registration of a name wins, so FindClass must give this record.
    NGfxElement::RegisterClass("Frame", &NGfxElementImageFrame::s_classRecord);
    EXPECT_EQ(NGfxElement::FindClass("Frame"), &NGfxElementImageFrame::s_classRecord);

    Definition movie("Movie");
    // No file of this name is provided: the import accepts the entry, and the element has no size
    // and never steps.
    AddString(*movie.parameters, "Filename", "Intro.avi");
    NSysRef<NGfxElement> element(NGfxElement::CreateFromKeyList(&movie.root));
    ASSERT_TRUE(element);
    EXPECT_EQ(element->Update(nullptr), 0);
    EXPECT_EQ(element->GetWidth(), 0);

    // An animation without a file still plays from its import.
    Definition animation("Animation");
    NSysRef<NGfxElement> empty(NGfxElement::CreateFromKeyList(&animation.root));
    ASSERT_TRUE(empty);
    // Import itself starts the playing, with no call to Start. The cast relies on the type name
    // Animation creating an NGfxElementAnimation.
    EXPECT_TRUE(static_cast<NGfxElementAnimation*>(empty.Get())->IsPlaying());
}

}  // namespace
