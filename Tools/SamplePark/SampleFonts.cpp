/*
 * Turns outline font faces into bitmap strips with FreeType, writes them as files and tests that
 * the engine can import them. Render loads every glyph first, because the strip's width is known
 * only once all glyph widths are summed, and then paints them from left to right. Write saves the
 * strip of each font in the table, and Check reads those files back, so Write has to come first.
 */
#include "SamplePark/SampleFonts.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "Gfx/NGfxBitmapFont.h"
#include "Gfx/NGfxBmp.h"
#include "Gfx/NGfxImage.h"
#include "SamplePark/SampleCanvas.h"
#include "SamplePark/SampleImageFiles.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysRef.h"

namespace {

// 32 + 224 = 256, so the last code is 255 and each one fits the unsigned char that Check passes
// on.
constexpr int32_t kFirstCode = 32;
constexpr int32_t kGlyphCount = 224;

// Windows-1252 codes 0x80-0x9F as Unicode; 0 where the code page leaves the
// code undefined (those get the face's missing-glyph box).
constexpr uint16_t kHighControls[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                        0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

uint32_t Unicode(int32_t code)
{
    // Code 0x80 takes entry 0 and becomes 0x20AC, while 0xE9 passes through unchanged because
    // Windows-1252 agrees with Unicode from 0xA0 up.
    return code >= 0x80 && code < 0xA0 ? kHighControls[code - 0x80] : uint32_t(code);
}

struct LibraryCloser {
    void operator()(FT_Library library) const { FT_Done_FreeType(library); }
};
struct FaceCloser {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

// One glyph's monochrome ink and where it sits in its columns.
struct Glyph {
    std::vector<uint8_t> ink;  // rows x columns, 1 = ink
    int32_t rows = 0;
    int32_t columns = 0;
    int32_t left = 0;  // of the ink inside the glyph's columns
    int32_t top = 0;   // of the ink below the baseline's top
    int32_t width = 1;
};

// Copies the ink out of the face's glyph slot, which the next load overwrites. A glyph that fails
// to load comes back without ink but 1 wide, so it keeps its place in the strip and later codes do
// not shift.
Glyph LoadGlyph(FT_Face face, int32_t code)
{
    Glyph glyph;
    const uint32_t unicode = Unicode(code);
    const FT_UInt index = unicode ? FT_Get_Char_Index(face, unicode) : 0;
    if (FT_Load_Glyph(face, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0)
        return glyph;
    const FT_GlyphSlot slot = face->glyph;
    const FT_Bitmap& bitmap = slot->bitmap;
    glyph.rows = int32_t(bitmap.rows);
    glyph.columns = int32_t(bitmap.width);
    glyph.ink.resize(size_t(glyph.rows) * size_t(glyph.columns));
    for (int32_t y = 0; y < glyph.rows; ++y) {
        // The pitch is the byte distance between rows, which can exceed the inked width and can be
        // negative, hence the signed arithmetic.
        const uint8_t* row = bitmap.buffer + ptrdiff_t(y) * bitmap.pitch;
        // Eight pixels share a byte, leftmost in the highest bit: x = 10 reads byte 1 shifted
        // right by 5.
        for (int32_t x = 0; x < glyph.columns; ++x)
            glyph.ink[size_t(y * glyph.columns + x)] = (row[x / 8] >> (7 - x % 8)) & 1;
    }
    // Ink that starts left of the pen moves right into the glyph's columns.
    glyph.left = std::max(slot->bitmap_left, 0);
    glyph.top = slot->bitmap_top;
    // FreeType gives the advance in 64ths of a pixel, so 448 becomes 7.
    const int32_t advance = int32_t(slot->advance.x >> 6);
    // The extra column leaves room for the shadow. With left 1, 7 columns and an advance of 8, the
    // ink needs 9 and the glyph becomes 9 wide. A blank glyph adds nothing here and keeps its
    // advance.
    const int32_t inkRight = glyph.columns > 0 ? glyph.left + glyph.columns + 1 : 0;
    glyph.width = std::max({advance, inkRight, 1});
    return glyph;
}

}  // namespace

// The caller owns the returned strip; Write holds it in an NSysRef.
NGfxImage* SampleFonts::Render(const Font& font)
{
    const std::string path = std::string(kFaceFolder) + "/" + font.face;
    FT_Library rawLibrary = nullptr;
    if (FT_Init_FreeType(&rawLibrary) != 0) {
        NSysLog("ERROR: Sample park: FreeType does not start.\n");
        return nullptr;
    }
    std::unique_ptr<FT_LibraryRec_, LibraryCloser> library(rawLibrary);
    FT_Face rawFace = nullptr;
    if (!std::filesystem::is_regular_file(path) || FT_New_Face(rawLibrary, path.c_str(), 0, &rawFace) != 0) {
        NSysLog("ERROR: Sample park: the font face %s is missing.\n", path.c_str());
        return nullptr;
    }
    // Declared after the library so that it is destroyed before it. FT_Done_FreeType also frees
    // the faces still open, and closing this one afterwards would free it twice.
    std::unique_ptr<FT_FaceRec_, FaceCloser> face(rawFace);
    FT_Set_Pixel_Sizes(rawFace, 0, FT_UInt(font.pixels));
    const int32_t ascent = int32_t(rawFace->size->metrics.ascender >> 6);
    // FreeType's descender is negative below the baseline, so the sign is turned to get a height.
    const int32_t descent = -int32_t(rawFace->size->metrics.descender >> 6);

    std::vector<Glyph> glyphs;
    // Starts at 1 for the separator column before the first glyph; each glyph adds its width and
    // one separator. Widths 4 and 5 give 12 columns, with marks at 0, 5 and 11.
    int32_t width = 1;
    for (int32_t i = 0; i < kGlyphCount; ++i) {
        glyphs.push_back(LoadGlyph(rawFace, kFirstCode + i));
        width += glyphs.back().width + 1;
    }
    // Marker row, the ink, and a row for the shadow under the descent.
    const int32_t height = 1 + ascent + descent + 1;
    SampleCanvas canvas(width, height);
    canvas.Fill(kBackground);
    const uint32_t ink = font.highlight ? kHighlightInk : kInk;
    canvas.FillRect(0, 0, 1, 1, kSeparator);
    int32_t x = 1;
    for (const Glyph& glyph : glyphs) {
        canvas.FillRect(x + glyph.width, 0, x + glyph.width + 1, 1, kSeparator);
        const int32_t baseline = 1 + ascent;
        // The shadow is painted first so that the ink covers it where they overlap. The shift
        // depends on comparing colours, so an ink colour equal to kShadow would be shifted too.
        for (const uint32_t color : {kShadow, ink}) {
            const int32_t shift = color == kShadow ? 1 : 0;
            for (int32_t gy = 0; gy < glyph.rows; ++gy) {
                for (int32_t gx = 0; gx < glyph.columns; ++gx) {
                    const int32_t px = x + glyph.left + gx + shift;
                    const int32_t py = baseline - glyph.top + gy + shift;
                    // Ink stays below the marker row and inside its columns.
                    if (glyph.ink[size_t(gy * glyph.columns + gx)] && py >= 1 && px < x + glyph.width)
                        canvas.FillRect(px, py, px + 1, py + 1, color);
                }
            }
        }
        x += glyph.width + 1;
    }
    return canvas.ToImage();
}

// Stops at the first font that fails; strips already written stay in the folder.
bool SampleFonts::Write(const std::string& park)
{
    const std::string folder = park + "/" + kFolder;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    for (const Font& font : kFonts) {
        NSysRef<NGfxImage> strip(Render(font));
        if (!strip)
            return false;
        if (!SampleImageFiles::WriteBmp(*strip, folder + "/" + font.file)) {
            NSysLog("ERROR: Sample park: the font %s cannot be written.\n", font.file);
            return false;
        }
    }
    return true;
}

std::vector<std::string> SampleFonts::Check(const std::string& park)
{
    std::vector<std::string> problems;
    for (const Font& font : kFonts) {
        const std::string path = park + "/" + kFolder + "/" + font.file;
        NSysRef<NGfxImage> strip(new NGfxImage);
        NSysRef<NGfxBitmapFont> bitmapFont(new NGfxBitmapFont);
        if (NGfxReadBmpFile(strip.Get(), path.c_str()) != 0 || !bitmapFont->Import(font.file, strip.Get(), nullptr)) {
            problems.push_back(std::string("the font ") + font.file + " does not load");
            continue;
        }
        int32_t glyphs = 0;
        for (int32_t code = kFirstCode; code < kFirstCode + kGlyphCount; ++code)
            glyphs += bitmapFont->GetGlyphWidth(static_cast<unsigned char>(code)) >= 1 ? 1 : 0;
        // The height is tested as well, but the message gives only the glyph count, so a line that
        // says 224 glyphs means the heights differ.
        if (glyphs != kGlyphCount || bitmapFont->GetHeight() != strip->GetHeight())
            problems.push_back(std::string("the font ") + font.file + " holds " + std::to_string(glyphs) + " glyphs");
    }
    return problems;
}
