#pragma once

#include <cstdint>

#include "Gfx/NGfxImageDesc.h"
#include "Gfx/NGfxPaletteEntry.h"
#include "Gfx/NGfxPixelFormat.h"
#include "Gfx/NGfxRunData.h"
#include "Sys/NSysObject.h"
#include "Sys/NSysString.h"

class NGfxSurface;
class NSysFile;

// Where a draw lands after clipping: the destination in surface pixels and
// the source window inside the image.
struct NGfxImageClip {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t sourceX = 0;
    int32_t sourceY = 0;
    // The window is less than the whole image.
    bool clipped = false;
};

// A picture in memory: its description, the pixel bytes and, for 8-bit
// indexed pixels, a palette. Raw images hold rows of pitch bytes; the derived
// run-length classes replace the pixel operations for their run data. Drawing
// goes into locked surfaces of the image's own bit count.
//
// Result codes of the file readers: 0 done, -1 the path cannot be opened, -2
// data shorter than announced, -3 a bad or unsupported header, -4 not a raw
// image, -5 an image class that is not registered, -7 the image cannot be made.
class NGfxImage : public NSysObject {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGfxImage, NSysObject);

    static constexpr int32_t kShortData = -2;
    static constexpr int32_t kBadHeader = -3;
    static constexpr int32_t kNotRaw = -4;
    static constexpr int32_t kUnknownClass = -5;
    static constexpr int32_t kNoImage = -7;

    // Draw flags: bit 31 asks for colour keying with the native key colour.
    static constexpr uint32_t kColorKey = 0x80000000u;

    NGfxImage() noexcept;
    ~NGfxImage() override;
    NGfxImage(const NGfxImage&) = delete;
    NGfxImage& operator=(const NGfxImage&) = delete;

    // A raw copy of the surface's pixels (and its palette at 8 bits).
    virtual bool CreateFromSurface(NGfxSurface* surface);
    // Takes the description and both buffers with their owned marks. Raw
    // images get pitch and data size when they are 0, and without pixels a
    // buffer of data size bytes is made and owned. False without memory.
    virtual bool Create(const NGfxImageDesc& desc, uint8_t* pixels, bool pixelsOwned, NGfxPaletteEntry* palette,
                        bool paletteOwned);
    // Converts the pixels to another format; a pitch of 0 is computed. An
    // indexed target needs a 256-entry palette when the image is indexed.
    // False, with nothing changed, for an unknown format, a pitch narrower
    // than a row, or no memory.
    virtual bool ConvertFormat(uint32_t formatId, uint32_t pitch, const NGfxPaletteEntry* palette);
    // x and y from the hot spot; outside the image is transparent.
    virtual bool IsTransparentAt(int32_t x, int32_t y) const;
    // Draws the window (sourceX, sourceY, width, height) with the image's
    // top-left corner at (x, y) plus the hot spot, in the target's drawing
    // coordinates, clipped to its clip rectangle. -1 stands for the rest of
    // the image. With kColorKey in flags, pixels equal to the native colour
    // are skipped. Nothing when the target is not locked or has another bit
    // count.
    virtual void Draw(NGfxSurface* target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                      int32_t sourceY, uint32_t flags, uint32_t color) const;
    // The whole image at (x, y) plus the hot spot, unclipped: nothing unless
    // it lies inside the target's pixels.
    virtual void DrawAt(NGfxSurface* target, int32_t x, int32_t y, uint32_t flags, uint32_t color) const;
    // Puts the bytes inside each pixel in order when the file had them reversed.
    virtual void SwapByteOrder();

    // copy: an owned copy of count entries; otherwise the table is borrowed.
    void SetPalette(uint32_t count, const NGfxPaletteEntry* entries, bool copy);

    const NGfxImageDesc& GetDesc() const noexcept { return m_desc; }
    const uint8_t* GetPixels() const noexcept { return m_pixels; }
    uint8_t* GetPixels() noexcept { return m_pixels; }
    const NGfxPaletteEntry* GetPalette() const noexcept { return m_palette; }
    const NGfxPixelFormat& GetPixelFormat() const noexcept { return *m_pixelFormat; }
    int32_t GetWidth() const noexcept { return m_desc.width; }
    int32_t GetHeight() const noexcept { return m_desc.height; }
    int32_t GetBytesPerPixel() const noexcept { return int32_t(m_pixelFormat->BytesPerPixel()); }

    // The image class registry, by class name compared with case; it starts
    // with "NGfxImage".
    static void RegisterClass(const NSysClassInfo* record);
    static void RegisterClassAs(const char* name, const NSysClassInfo* record);
    static const NSysClassInfo* FindClass(const char* name);
    // The name files of this class are written under: its own when that is
    // registered to it, else a name that maps to it.
    static NSysString FileClassName(const NSysClassInfo* record);

    // Native image files (magic "NIMG", versions 0x100-0x400), on any file:
    // a host file, a pack entry or a memory file.
    static int32_t ReadHeader(NSysFile* file, uint32_t& version, const NSysClassInfo*& record, NGfxImageDesc& desc);
    static int32_t ReadBody(NGfxImage* image, NSysFile* file, uint32_t version, const NGfxImageDesc& desc);
    // A new image of the file's class from the pool; null on any error.
    static int32_t ReadFile(NGfxImage*& image, NSysFile* file, int32_t pool);
    // Writes the current version.
    static int32_t WriteFile(const NGfxImage* image, NSysFile* file);

    // The row size of raw pixels.
    static uint32_t DefaultPitch(uint32_t width, uint32_t bitsPerPixel) noexcept
    {
        return ((width * bitsPerPixel + 31) / 32) * 4;
    }

protected:
    // Clips a draw to the target: false when nothing remains. The window's
    // width and height of -1 stand for the rest of the image; larger values
    // are cut to it, and a negative source position draws nothing.
    bool ClipToSurface(const NGfxSurface& target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                       int32_t sourceY, NGfxImageClip& clip) const;
    // The destination in surface pixels of an unclipped draw of the whole
    // image; false unless it lies inside the target's pixels.
    bool PlaceInside(const NGfxSurface& target, int32_t x, int32_t y, NGfxImageClip& clip) const;
    // The locked target's pixel at (x, y).
    static uint8_t* TargetPixel(const NGfxSurface& target, int32_t x, int32_t y) noexcept;
    // Locked, and of the given bit count.
    static bool CanDrawInto(const NGfxSurface* target, uint32_t bitsPerPixel) noexcept;

    // Replaces the pixels (the old freed when owned); the new ones are owned.
    void ReplacePixels(uint8_t* pixels, uint32_t dataSize) noexcept;
    void SetFormat(uint32_t formatId) noexcept;
    // Drops the palette (count 0) when the format is not 8 bits.
    void DropPaletteUnlessIndexed() noexcept;
    NGfxImageDesc& Desc() noexcept { return m_desc; }

    // Run images: rewrites the runs with pixels of target (a known format),
    // each opaque run (after its levelBytes) through convert(out, in, count),
    // in place when the pixel sizes match; then sets the format. False when
    // no buffer can be had.
    template <class F>
    bool RewriteRuns(uint32_t target, int32_t levelBytes, F&& convert);

    // A new buffer, or null when it cannot be had.
    static uint8_t* Allocate(uint64_t size) noexcept;
    static void Free(uint8_t* pixels) noexcept;

private:
    void FreePixels() noexcept;
    void FreePalette() noexcept;

    NGfxImageDesc m_desc;
    uint8_t* m_pixels = nullptr;
    NGfxPaletteEntry* m_palette = nullptr;
    bool m_pixelsOwned = false;
    bool m_paletteOwned = false;
    const NGfxPixelFormat* m_pixelFormat;
};

template <class F>
bool NGfxImage::RewriteRuns(uint32_t target, int32_t levelBytes, F&& convert)
{
    const int32_t sourceBytes = GetBytesPerPixel();
    const int32_t targetBytes = int32_t(NGfxPixelFormat::Get(target)->BytesPerPixel());
    uint8_t* out = GetPixels();
    uint64_t size = GetDesc().dataSize;
    if (targetBytes != sourceBytes) {
        size = NGfxRun::SizeWith(GetPixels(), GetHeight(), sourceBytes, levelBytes, targetBytes);
        out = Allocate(size);
        if (!out)
            return false;
    }
    NGfxRun::Rewrite(GetPixels(), out, GetHeight(), sourceBytes, targetBytes, levelBytes, convert);
    if (out != GetPixels())
        ReplacePixels(out, uint32_t(size));
    SetFormat(target);
    return true;
}
