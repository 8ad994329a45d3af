/*
 * Draws, hit-tests and converts images whose rows are stored as runs of skipped and opaque pixels.
 * Each virtual method first checks the raw flag and hands a raw image to NGfxImage; otherwise it
 * works on the run data. Draw and DrawAt settle the placement first, then pass the runs to a
 * blitter picked by bytes per pixel. ConvertFormat rewrites the runs first and touches the palette
 * only once that has worked.
 */
#include "Gfx/NGfxImageTE.h"

#include <algorithm>

#include "Gfx/NGfxPixelConvert.h"
#include "Gfx/NGfxRunBlit.h"
#include "Gfx/NGfxRunData.h"
#include "Gfx/NGfxSurface.h"

namespace {

// Draws whole rows from the first one, so dest must have room for the full image. A pixel size
// other than 1 to 4 bytes draws nothing.
void BlitRows(int32_t bytes, const uint8_t* runs, uint8_t* dest, int32_t rows, ptrdiff_t pitch) noexcept
{
    switch (bytes) {
    case 1:
        RleBlit8(runs, dest, rows, int32_t(pitch));
        break;
    case 2:
        RleBlit16(runs, dest, rows, int32_t(pitch));
        break;
    case 3:
        RleBlit24(runs, dest, rows, int32_t(pitch));
        break;
    case 4:
        RleBlit32(runs, dest, rows, int32_t(pitch));
        break;
    default:
        break;
    }
}

// Takes the run data from its start, not from the window's corner: the blitter itself passes over
// sourceY rows and sourceX pixels, while dest already points at the first visible pixel.
void BlitWindow(int32_t bytes, const uint8_t* runs, uint8_t* dest, const NGfxImageClip& c, ptrdiff_t pitch) noexcept
{
    switch (bytes) {
    case 1:
        RleBlit8Clip(runs, dest, c.sourceX, c.sourceY, c.width, c.height, int32_t(pitch));
        break;
    case 2:
        RleBlit16Clip(runs, dest, c.sourceX, c.sourceY, c.width, c.height, int32_t(pitch));
        break;
    case 3:
        RleBlit24Clip(runs, dest, c.sourceX, c.sourceY, c.width, c.height, int32_t(pitch));
        break;
    case 4:
        RleBlit32Clip(runs, dest, c.sourceX, c.sourceY, c.width, c.height, int32_t(pitch));
        break;
    default:
        break;
    }
}

}  // namespace

// The length of a row depends on its runs, so its start cannot be had by multiplying; the rows
// before it have to be stepped over. The pixel size matters because opaque pixels lie between the
// counts. Any size other than 1, 2 or 3 is read as 4.
const uint8_t* NGfxImageTE::FindRow(const uint8_t* data, int32_t row, int32_t bytesPerPixel) noexcept
{
    switch (bytesPerPixel) {
    case 1:
        return NGfxRun::SkipRows<1>(data, row);
    case 2:
        return NGfxRun::SkipRows<2>(data, row);
    case 3:
        return NGfxRun::SkipRows<3>(data, row);
    default:
        return NGfxRun::SkipRows<4>(data, row);
    }
}

void NGfxImageTE::Convert565To555(uint8_t* data, int32_t rows) noexcept
{
    NGfxRun::Convert565To555(data, rows, 0);
}

bool NGfxImageTE::IsTransparentAt(int32_t x, int32_t y) const
{
    if (GetDesc().IsRaw())
        return NGfxImage::IsTransparentAt(x, y);
    // The point is given in the hot spot's coordinates. With hotSpotX 4, x = 3 becomes -1, which
    // is outside the image and so counts as transparent. The range check must come before FindRow,
    // which has no row limit of its own.
    x -= GetDesc().hotSpotX;
    y -= GetDesc().hotSpotY;
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return true;
    const int32_t bytes = GetBytesPerPixel();
    return NGfxRun::TransparentInRow(FindRow(GetPixels(), y, bytes), x, bytes, 0);
}

void NGfxImageTE::Draw(NGfxSurface* target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                       int32_t sourceY, uint32_t flags, uint32_t color) const
{
    if (GetDesc().IsRaw()) {
        NGfxImage::Draw(target, x, y, width, height, sourceX, sourceY, flags, color);
        return;
    }
    NGfxImageClip clip;
    if (!CanDrawInto(target, GetPixelFormat().bitsPerPixel) ||
        !ClipToSurface(*target, x, y, width, height, sourceX, sourceY, clip))
        return;
    uint8_t* dest = TargetPixel(*target, clip.x, clip.y);
    const ptrdiff_t pitch = target->GetDesc().pitch;
    if (clip.clipped)
        BlitWindow(GetBytesPerPixel(), GetPixels(), dest, clip, pitch);
    else
        BlitRows(GetBytesPerPixel(), GetPixels(), dest, GetHeight(), pitch);
}

void NGfxImageTE::DrawAt(NGfxSurface* target, int32_t x, int32_t y, uint32_t flags, uint32_t color) const
{
    if (GetDesc().IsRaw()) {
        NGfxImage::DrawAt(target, x, y, flags, color);
        return;
    }
    NGfxImageClip clip;
    // There is no clipped path here: when PlaceInside refuses the position, nothing is drawn,
    // because BlitRows would write every row in full.
    if (!CanDrawInto(target, GetPixelFormat().bitsPerPixel) || !PlaceInside(*target, x, y, clip))
        return;
    BlitRows(GetBytesPerPixel(), GetPixels(), TargetPixel(*target, clip.x, clip.y), GetHeight(),
             target->GetDesc().pitch);
}

void NGfxImageTE::SwapByteOrder()
{
    if (GetDesc().IsRaw()) {
        NGfxImage::SwapByteOrder();
        return;
    }
    // The flag guards against a second swap, which would undo the first; it is cleared below once
    // the pixels have been swapped.
    if (!(GetDesc().flags & NGfxImageDesc::kSwapped))
        return;
    NGfxRun::SwapPixelBytes(GetPixels(), GetHeight(), GetBytesPerPixel(), 0);
    Desc().flags &= uint8_t(~NGfxImageDesc::kSwapped);
}

bool NGfxImageTE::ConvertFormat(uint32_t formatId, uint32_t pitch, const NGfxPaletteEntry* palette)
{
    if (GetDesc().IsRaw())
        return NGfxImage::ConvertFormat(formatId, pitch, palette);
    const uint32_t sourceId = GetDesc().pixelFormatId;
    const NGfxPixelFormat* target = NGfxPixelFormat::Get(formatId);
    // Tested before the null check on target, so asking for the current format succeeds without
    // any work, even when a palette is passed. The pitch is not used for run data.
    if (formatId == sourceId)
        return true;
    // Run pixels have no quantized form, and an indexed target needs its palette.
    if (!target || (formatId == NGfxPixelFormat::kIndexed8 && (sourceId != NGfxPixelFormat::kIndexed8 || !palette)))
        return false;
    // Both formats take two bytes per pixel, so the runs keep their length and can be changed
    // where they are, without RewriteRuns.
    if (sourceId == NGfxPixelFormat::kRgb565 &&
        (formatId == NGfxPixelFormat::kRgb555 || formatId == NGfxPixelFormat::kArgb1555)) {
        Convert565To555(GetPixels(), GetHeight());
        SetFormat(formatId);
        return true;
    }

    const NGfxPixelFormat& source = GetPixelFormat();
    const int32_t sourceBytes = GetBytesPerPixel();
    const int32_t targetBytes = int32_t(target->BytesPerPixel());

    // One entry for each value an index byte can take. It holds new palette indices when the
    // target is indexed too, and native pixels of the target format otherwise.
    uint32_t table[256];
    const bool indexed = sourceId == NGfxPixelFormat::kIndexed8;
    if (indexed) {
        NGfxPaletteEntry own[256];
        NGfxPadPalette(GetPalette(), GetDesc().paletteCount, own);
        if (formatId == NGfxPixelFormat::kIndexed8) {
            uint8_t map[256];
            NGfxMatchPalette(own, palette, map);
            std::copy(map, map + 256, table);
        } else {
            NGfxNativePalette(own, *target, table);
        }
    }
    const bool converted = RewriteRuns(formatId, 0, [&](uint8_t* write, const uint8_t* read, int32_t count) {
        if (indexed)
            NGfxMapIndexedPixels(table, write, 0, targetBytes, read, 0, count, 1);
        else
            NGfxConvertPixels(*target, write, 0, count, 1, read, 0, source, sourceBytes, targetBytes);
    });
    // On failure the method leaves before the palette is replaced or dropped.
    if (!converted)
        return false;
    // The rewritten indices refer to the new palette, so it has to replace the old one, from which
    // the table was built.
    if (indexed && formatId == NGfxPixelFormat::kIndexed8)
        SetPalette(256, palette, true);
    DropPaletteUnlessIndexed();
    return true;
}
