/*
 * Checks which blitter ImageRLE16::Draw picks for a sprite and what it passes on, without drawing
 * the sprite. RecordingSet supplies functions that only append a Call to g_calls, and a table that
 * holds its own indexes, so a recorded entry tells which one was looked up. The fixture installs
 * the set and locks a 200 by 200 page clipped to 20..180; the table of cases then gives the one
 * call expected for each draw. The set, g_calls and g_memory outlive a test, so SetUp fills them
 * anew and TearDown takes the set out.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "Base/ImageRLE16.h"
#include "Gfx/NGfxSurface.h"
#include "Support/LogCapture.h"
#include "Support/MemSurfaces.h"
#include "Support/SpriteImages.h"

namespace {

// One blitter call as the recording set saw it; the destination as a byte
// offset into the page, the run data as a row of the sprite.
struct Call {
    int kind = 0;  // draw flags bits 0-2
    bool clipped = false;
    int64_t dest = 0;
    int32_t rows = 0;
    int32_t skip = 0;
    int32_t width = 0;
    uint32_t entry = 0;
    int32_t rowStep = 0;
    int32_t scale = 0;
    const uint8_t* runs = nullptr;
};

std::vector<Call> g_calls;
const uint8_t* g_memory = nullptr;
uint32_t g_table[ImageRLE16Abi::kTableSize];

// Only meaningful after SetUp has stored the address of the locked page in g_memory.
int64_t Offset(const uint16_t* dest)
{
    return reinterpret_cast<const uint8_t*>(dest) - g_memory;
}

// Each slot of the set gets its own instance, so a call through the wrong slot shows in
// Call::kind. The unclipped forms receive no skip or width and record 0 for both.
template <int Kind>
void Blit(const uint8_t* runs, uint16_t* dest, int32_t rows, int32_t, uint32_t entry)
{
    g_calls.push_back({Kind, false, Offset(dest), rows, 0, 0, entry, 0, 0, runs});
}
template <int Kind>
void BlitClip(const uint8_t* runs, uint16_t* dest, int32_t rows, int32_t, int32_t skip, int32_t width, uint32_t entry)
{
    g_calls.push_back({Kind, true, Offset(dest), rows, skip, width, entry, 0, 0, runs});
}
template <int Kind>
void Shear(const uint8_t* runs, uint16_t* dest, int32_t rows, int32_t, uint32_t entry, int32_t step, int32_t scale)
{
    g_calls.push_back({Kind, false, Offset(dest), rows, 0, 0, entry, step, scale, runs});
}
template <int Kind>
void ShearClip(const uint8_t* runs, uint16_t* dest, int32_t rows, int32_t, int32_t skip, int32_t width, uint32_t entry,
               int32_t step, int32_t scale)
{
    g_calls.push_back({Kind, true, Offset(dest), rows, skip, width, entry, step, scale, runs});
}

ImageRLE16Blitters RecordingSet()
{
    for (int32_t i = 0; i < ImageRLE16Abi::kTableSize; ++i)
        g_table[i] = uint32_t(i);
    ImageRLE16Blitters set;
    set.table = g_table;
    // The slot is the kind divided by two, and bit 0, the shear bit, chooses between the blit and
    // shear arrays: kind 6, half and mirrored, is blit[3], and kind 7 is shear[3].
    set.blit[0] = Blit<0>, set.blit[1] = Blit<2>, set.blit[2] = Blit<4>, set.blit[3] = Blit<6>;
    set.blitClip[0] = BlitClip<0>, set.blitClip[1] = BlitClip<2>, set.blitClip[2] = BlitClip<4>;
    set.blitClip[3] = BlitClip<6>;
    set.shear[0] = Shear<1>, set.shear[1] = Shear<3>, set.shear[2] = Shear<5>, set.shear[3] = Shear<7>;
    set.shearClip[0] = ShearClip<1>, set.shearClip[1] = ShearClip<3>, set.shearClip[2] = ShearClip<5>;
    set.shearClip[3] = ShearClip<7>;
    return set;
}

constexpr int32_t kPageWidth = 200;
constexpr int32_t kPitch = kPageWidth * 2;

struct DrawCase {
    const char* name;
    SpriteSpec sprite;
    int32_t x, y;
    uint32_t flags;
    // Expected: no call, or the call with its destination (x, y), first source row.
    bool drawn;
    int kind;
    bool clipped;
    int32_t destX, destY, rows, skip, width;
    // Table index: the effect number, plus 23 for a 565 sprite, 46 for a mirrored and 92 for a
    // half-size draw. Half, mirrored, effect 2 on 555 gives 92 + 46 + 2 = 140. Shearing does not
    // change it.
    uint32_t entry;
    // Rows cut at the top move this on: one row for a plain draw, three for each row of a shadow.
    int32_t firstRow;
    // Compared only for sheared kinds, where 0 stands for 1.
    int32_t scale = 0;
};

// GoogleTest finds this overload through the type's namespace and prints the name in place of the
// raw bytes of the struct.
void PrintTo(const DrawCase& c, std::ostream* out)
{
    *out << c.name;
}

class ImageRLE16DrawTest : public testing::TestWithParam<DrawCase> {
protected:
    void SetUp() override
    {
        ImageRLE16::SetBlitters(RecordingSet());
        ASSERT_TRUE(m_page->Lock());
        NGfxRect clip;
        clip.Set(20, 20, 180, 180);
        ASSERT_TRUE(m_page->SetClipRect(clip));
        // Taken while the page is locked, as the recorded destinations are measured from it.
        g_memory = m_page->GetDesc().GetMemory();
        g_calls.clear();
    }
    void TearDown() override
    {
        m_page->Unlock();
        ImageRLE16::SetBlitters({});
    }

    // Must stay above m_page, whose initializer uses it; members are also destroyed in reverse
    // order, so the page goes first.
    MemSurfaces m_surfaces;
    MemSurfaces::Surface m_page = m_surfaces.Make(kPageWidth, kPageWidth, NGfxPixelFormat::kRgb565);
};

const SpriteSpec k565{40, 30, NGfxPixelFormat::kRgb565};
const SpriteSpec k555{40, 30, NGfxPixelFormat::kRgb555};
// Mirrored, the hot spot becomes 40 - 10 - 40 = -10.
const SpriteSpec kHot10{40, 30, NGfxPixelFormat::kRgb565, 10, 0, 40};
// Odd hot spot; the mirrored one, FW - hx - W = -3, halves towards zero.
const SpriteSpec kOddHot{40, 30, NGfxPixelFormat::kRgb565, 5, 3, 42};
const SpriteSpec kOddWidth{41, 30, NGfxPixelFormat::kRgb565};

// The edges of the clip are 20 and 180, the latter exclusive. PlainLeftCut starts at 19, so one
// column is skipped and 39 remain; MirrorRightCut would end at 190, so 10 are skipped and the
// destination is 180. MirroredShadowBottomCut has its shadow rows at 172 to 181; the two past the
// clip are dropped, and the right edge moves from 90 to 88 with them. HalfOddHotSpot lands at 50 +
// 5 - 2 = 53, and its mirrored form has its left edge at 50 - 3 + 1 = 48 and its right edge at 68.
const DrawCase kCases[] = {
    {"PlainInside", k565, 50, 60, 0, true, 0, false, 50, 60, 30, 0, 0, 23, 0},
    {"Plain555", k555, 50, 60, 0, true, 0, false, 50, 60, 30, 0, 0, 0, 0},
    {"PlainLeftCut", k565, 19, 60, 0, true, 0, true, 20, 60, 30, 1, 39, 23, 0},
    {"PlainRightCut", k565, 141, 60, 0, true, 0, true, 141, 60, 30, 0, 39, 23, 0},
    // Rows alone do not make a plain draw clipped.
    {"PlainTopCut", k565, 50, 19, 0, true, 0, false, 50, 20, 29, 0, 0, 23, 1},
    {"PlainBottomCut", k565, 50, 151, 0, true, 0, false, 50, 151, 29, 0, 0, 23, 0},
    {"PlainAboveClip", k565, 50, -10, 0, false, 0, false, 0, 0, 0, 0, 0, 0, 0},
    {"MirrorAboveClip", k565, 50, -10, ImageRLE16::kMirror, false, 0, false, 0, 0, 0, 0, 0, 0, 0},
    {"PlainHotSpot", kHot10, 50, 60, 0, true, 0, false, 60, 60, 30, 0, 0, 23, 0},
    // Left edge at x - 10: the destination is the right edge.
    {"MirroredHotSpot", kHot10, 50, 60, ImageRLE16::kMirror, true, 4, false, 80, 60, 30, 0, 0, 69, 0},
    {"MirrorRightCut", k565, 150, 60, ImageRLE16::kMirror, true, 4, true, 180, 60, 30, 10, 30, 69, 0},
    {"MirrorLeftCut", k565, 10, 60, ImageRLE16::kMirror, true, 4, true, 50, 60, 30, 0, 30, 69, 0},
    // Ten rows from 20 below the top, 9 wider, 9 further left.
    {"Shadow", k565, 50, 60, ImageRLE16::kShear, true, 1, false, 41, 80, 10, 0, 0, 23, 0, 1},
    // Two shadow rows above the clip: six source rows and two columns go.
    {"ShadowTopCut", k565, 50, 20 - 22, ImageRLE16::kShear, true, 1, false, 43, 20, 8, 0, 0, 23, 6, 1},
    {"MirroredShadowBottomCut", k565, 50, 180 - 28, ImageRLE16::kShear | ImageRLE16::kMirror, true, 5, false, 88, 172,
     8, 0, 0, 69, 0, 1},
    {"Effect5", k565, 50, 60, ImageRLE16::kShear | (5u << 16), true, 1, false, 41, 80, 10, 0, 0, 28, 0, 1},
    {"HalfMirrorEffect2On555", k555, 50, 60, ImageRLE16::kHalf | ImageRLE16::kMirror | (2u << 16), true, 6, false, 70,
     60, 15, 0, 0, 140, 0},
    {"HalfOddHotSpot", kOddHot, 50, 60, ImageRLE16::kHalf, true, 2, false, 53, 62, 15, 0, 0, 115, 0},
    {"HalfMirroredOddHotSpot", kOddHot, 50, 60, ImageRLE16::kHalf | ImageRLE16::kMirror, true, 6, false, 68, 62, 15, 0,
     0, 161, 0},
    // The lone last column of an odd width is cut by the window.
    {"HalfOddWidth", kOddWidth, 50, 60, ImageRLE16::kHalf, true, 2, true, 50, 60, 15, 0, 20, 115, 0},
};

TEST_P(ImageRLE16DrawTest, CallsTheBlitterForTheWindow)
{
    const DrawCase& c = GetParam();
    ImageRLE16 image;
    ASSERT_TRUE(MakeSprite(image, PatternPixels(c.sprite.width, c.sprite.height), c.sprite));
    image.Draw(m_page.get(), c.x, c.y, -1, -1, 0, 0, c.flags, 0);
    if (!c.drawn) {
        EXPECT_TRUE(g_calls.empty());
        return;
    }
    ASSERT_EQ(g_calls.size(), 1u);
    const Call& call = g_calls[0];
    EXPECT_EQ(call.kind, c.kind);
    EXPECT_EQ(call.clipped, c.clipped);
    // Taken as a page without padding at the row ends: (50, 60) is byte 60 * 400 + 50 * 2 = 24100.
    EXPECT_EQ(call.dest, int64_t(c.destY) * kPitch + c.destX * 2)
        << "at " << call.dest % kPitch / 2 << ", " << call.dest / kPitch;
    EXPECT_EQ(call.rows, c.rows);
    if (c.clipped) {
        EXPECT_EQ(call.skip, c.skip);
        EXPECT_EQ(call.width, c.width);
    }
    EXPECT_EQ(call.entry, c.entry);
    // The blitter must be given the start of the first visible row inside the image's own data,
    // since runs have no fixed length and a row cannot be reached by multiplying.
    EXPECT_EQ(call.runs, NGfxImageTE::FindRow(image.GetPixels(), c.firstRow, 2));
    if (c.kind & ImageRLE16::kShear) {
        // A shadow row is made from every third source row, so 30 rows give 10.
        EXPECT_EQ(call.rowStep, 3);
        EXPECT_EQ(call.scale, c.scale ? c.scale : 1);
    }
}

// The names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, ImageRLE16DrawTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

TEST_F(ImageRLE16DrawTest, AnEffectPastTheTableDrawsPlainWithOneLine)
{
    ImageRLE16 image;
    ASSERT_TRUE(MakeSprite(image, PatternPixels(40, 30), k565));
    LogCapture log;
    // Two draws with effect 24 leave one line in the log, and effect 23, the first past the table,
    // leaves its own. Each of them uses entry 69, the mirrored 565 entry of effect 0.
    for (int i = 0; i < 2; ++i)
        image.Draw(m_page.get(), 50, 60, -1, -1, 0, 0, ImageRLE16::kMirror | (24u << 16), 0);
    image.Draw(m_page.get(), 50, 60, -1, -1, 0, 0, ImageRLE16::kMirror | (23u << 16), 0);
    ASSERT_EQ(g_calls.size(), 3u);
    for (const Call& call : g_calls)
        EXPECT_EQ(call.entry, 69u);
    EXPECT_EQ(log.Text(), "ImageRLE16: effect 24 is not in the blitter table; drawn plain.\n"
                          "ImageRLE16: effect 23 is not in the blitter table; drawn plain.\n");
}

TEST_F(ImageRLE16DrawTest, RawImagesDrawAsImages)
{
    NGfxImageDesc desc;
    desc.width = 2;
    desc.height = 1;
    desc.pixelFormatId = NGfxPixelFormat::kRgb565;
    desc.flags = NGfxImageDesc::kRaw;
    ImageRLE16 image;
    ASSERT_TRUE(image.Create(desc, nullptr, true, nullptr, false));
    // Only the first of the two pixels is set, low byte first. It is expected at x 30, where a
    // mirrored draw would have put the second one.
    image.GetPixels()[0] = 0x34, image.GetPixels()[1] = 0x12;
    image.Draw(m_page.get(), 30, 40, -1, -1, 0, 0, ImageRLE16::kMirror, 0);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(reinterpret_cast<const uint16_t*>(g_memory + 40 * kPitch)[30], 0x1234);
}

TEST_F(ImageRLE16DrawTest, NothingWithoutALocked16BitTargetOrBlitters)
{
    ImageRLE16 image;
    ASSERT_TRUE(MakeSprite(image, PatternPixels(40, 30), k565));
    m_page->Unlock();
    image.Draw(m_page.get(), 50, 60, -1, -1, 0, 0, 0, 0);
    // Locked again so that the next draws are refused for their own reason and TearDown has a lock
    // to undo.
    ASSERT_TRUE(m_page->Lock());
    MemSurfaces::Surface indexed = m_surfaces.Make(100, 100, NGfxPixelFormat::kIndexed8);
    ASSERT_TRUE(indexed->Lock());
    image.Draw(indexed.get(), 10, 10, -1, -1, 0, 0, 0, 0);
    indexed->Unlock();
    // No recorder can be reached from here on; what this step shows is that Draw returns without
    // calling through an empty set.
    ImageRLE16::SetBlitters({});
    image.Draw(m_page.get(), 50, 60, -1, -1, 0, 0, 0, 0);
    EXPECT_TRUE(g_calls.empty());
}

}  // namespace
