/*
 * Packs 32-bit pixels into runs that share one alpha level, and converts, hit-tests and blends
 * those runs. The raw flag steers the overrides: while it is set they hand the work to NGfxImage,
 * and once Compress has replaced it with the runs flag the run code here takes over. Compress
 * leaves 32-bit ARGB runs, which the draws ignore, so ConvertFormat to 555, 1555 or 565 has to
 * follow before anything shows.
 */
#include "Gfx/NGfxImageAlphaTE.h"

#include "Gfx/NGfxAlphaBlend.h"
#include "Gfx/NGfxPixelConvert.h"
#include "Gfx/NGfxRunData.h"
#include "Gfx/NGfxSurface.h"

namespace {

// Applies at the right end of a row only: alpha 30 is dropped there, 31 is kept, and a faint pixel
// left of a stored one keeps its place in a run.
constexpr uint8_t kTrimAlpha = 30;  // trailing pixels this faint are not stored

uint8_t AlphaAt(const uint8_t* row, int32_t x) noexcept
{
    return row[x * 4 + 3];
}

using Blender = void (*)(const uint8_t*, uint8_t*, int32_t, int32_t) noexcept;
using ClipBlender = void (*)(const uint8_t*, uint8_t*, int32_t, int32_t, int32_t, int32_t, int32_t) noexcept;

bool Is555(uint32_t id)
{
    return id == NGfxPixelFormat::kRgb555 || id == NGfxPixelFormat::kArgb1555;
}

}  // namespace

// A visible run is a header byte, a level byte and four bytes per pixel; a run of level 0 is its
// header alone. The same walk counts and writes, so both passes agree on the size. A row of 300
// pixels at one visible level gives runs of 127, 127 and 46: 3 * 2 + 1200 + 1 for the row end =
// 1207 bytes.
uint64_t NGfxImageAlphaTE::EncodeRows(const uint8_t* source, int64_t sourcePitch, int32_t width, int32_t height,
                                      uint8_t* out) noexcept
{
    uint64_t size = 0;
    const auto put = [&](uint8_t byte) {
        if (out)
            out[size] = byte;
        ++size;
    };
    for (int32_t y = 0; y < height; ++y) {
        const uint8_t* row = source + y * sourcePitch;
        int32_t stored = width;
        while (stored > 0 && AlphaAt(row, stored - 1) <= kTrimAlpha)
            --stored;
        uint64_t header = 0;  // where the current run's header sits
        int32_t level = -1, count = 0;
        for (int32_t x = 0; x < stored; ++x) {
            const int32_t pixelLevel = NGfxAlphaRun::LevelOf(AlphaAt(row, x));
            if (pixelLevel != level || count == 127) {
                // The length is known only now, so it goes back into the header put down at the
                // run's start. Level -1 means that no run is open yet.
                if (level >= 0 && out)
                    out[header] |= uint8_t(count);
                header = size;
                level = pixelLevel;
                count = 0;
                if (level == 0) {
                    put(NGfxAlphaRun::kSkipFlag);
                } else {
                    put(0x00);
                    put(uint8_t(level));
                }
            }
            if (level != 0)
                for (int32_t i = 0; i < 4; ++i)
                    put(row[x * 4 + i]);
            ++count;
        }
        if (level >= 0 && out)
            out[header] |= uint8_t(count);
        put(NGfxAlphaRun::kRowEnd);
    }
    return size;
}

bool NGfxImageAlphaTE::Compress()
{
    if (!GetDesc().IsRaw() || GetPixelFormat().bitsPerPixel == 8)
        return false;
    // Taken before the conversion, which sets a format with alpha and would hide the answer.
    const bool hadAlpha = (GetPixelFormat().flags & NGfxPixelFormat::kAlphaFlag) != 0;
    if (!NGfxImage::ConvertFormat(NGfxPixelFormat::kArgb32, 0, nullptr))
        return false;
    const int32_t width = GetWidth(), height = GetHeight();
    const uint32_t pitch = GetDesc().pitch;
    // The fourth byte of each pixel is the alpha EncodeRows reads; left low, it would turn the
    // picture into skips.
    if (!hadAlpha)
        for (int32_t y = 0; y < height; ++y)
            for (int32_t x = 0; x < width; ++x)
                GetPixels()[size_t(y) * pitch + size_t(x) * 4 + 3] = 0xFF;
    const uint64_t size = EncodeRows(GetPixels(), pitch, width, height, nullptr);
    uint8_t* runs = Allocate(size);
    if (!runs)
        return false;
    EncodeRows(GetPixels(), pitch, width, height, runs);
    ReplacePixels(runs, uint32_t(size));
    // Assigned, not added: the raw flag has to go, or later calls would read the runs as rows.
    Desc().flags = NGfxImageDesc::kRuns;
    return true;
}

bool NGfxImageAlphaTE::ConvertFormat(uint32_t formatId, uint32_t pitch, const NGfxPaletteEntry* palette)
{
    if (GetDesc().IsRaw())
        return NGfxImage::ConvertFormat(formatId, pitch, palette);
    const uint32_t sourceId = GetDesc().pixelFormatId;
    if (formatId == sourceId)
        return true;
    const NGfxPixelFormat* target = NGfxPixelFormat::Get(formatId);
    if (!target || formatId == NGfxPixelFormat::kIndexed8 || target->bitsPerPixel == 0)
        return false;
    // Both formats take two bytes, so the runs keep their size and change in place. The 1 is the
    // level byte that precedes a run's pixels.
    if (sourceId == NGfxPixelFormat::kRgb565 && Is555(formatId)) {
        NGfxRun::Convert565To555(GetPixels(), GetHeight(), 1);
        SetFormat(formatId);
        return true;
    }
    const NGfxPixelFormat& source = GetPixelFormat();
    const int32_t sourceBytes = GetBytesPerPixel();
    const int32_t targetBytes = int32_t(target->BytesPerPixel());
    const bool converted = RewriteRuns(formatId, 1, [&](uint8_t* write, const uint8_t* read, int32_t count) {
        NGfxConvertPixels(*target, write, 0, count, 1, read, 0, source, sourceBytes, targetBytes);
    });
    if (!converted)
        return false;
    DropPaletteUnlessIndexed();
    return true;
}

bool NGfxImageAlphaTE::IsTransparentAt(int32_t x, int32_t y) const
{
    if (GetDesc().IsRaw())
        return NGfxImage::IsTransparentAt(x, y);
    // Back to image columns and rows: with a hot spot of 10, x = 12 is column 2, and x = 9 gives
    // -1, which is outside.
    x -= GetDesc().hotSpotX;
    y -= GetDesc().hotSpotY;
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight())
        return true;
    return NGfxRun::TransparentInRow(NGfxAlphaRun::SkipRows(GetPixels(), y, GetBytesPerPixel()), x, GetBytesPerPixel(),
                                     1);
}

void NGfxImageAlphaTE::Draw(NGfxSurface* target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                            int32_t sourceY, uint32_t flags, uint32_t color) const
{
    if (GetDesc().IsRaw()) {
        NGfxImage::Draw(target, x, y, width, height, sourceX, sourceY, flags, color);
        return;
    }
    const uint32_t id = GetDesc().pixelFormatId;
    if (!Is555(id) && id != NGfxPixelFormat::kRgb565)
        return;
    NGfxImageClip clip;
    if (!CanDrawInto(target, 16) || !ClipToSurface(*target, x, y, width, height, sourceX, sourceY, clip))
        return;
    uint8_t* dest = TargetPixel(*target, clip.x, clip.y);
    const int32_t pitch = int32_t(target->GetDesc().pitch);
    if (clip.clipped) {
        const ClipBlender blend = Is555(id) ? AlphaBlend555Clip : AlphaBlend565Clip;
        blend(GetPixels(), dest, clip.sourceX, clip.sourceY, clip.width, clip.height, pitch);
    } else {
        // The whole image is drawn, so no width is passed: each row of runs marks its own end.
        const Blender blend = Is555(id) ? AlphaBlend555 : AlphaBlend565;
        blend(GetPixels(), dest, GetHeight(), pitch);
    }
}

void NGfxImageAlphaTE::DrawAt(NGfxSurface* target, int32_t x, int32_t y, uint32_t flags, uint32_t color) const
{
    if (GetDesc().IsRaw()) {
        NGfxImage::DrawAt(target, x, y, flags, color);
        return;
    }
    const uint32_t id = GetDesc().pixelFormatId;
    NGfxImageClip clip;
    // PlaceInside comes last; the corner in clip counts only once it has returned true.
    if ((!Is555(id) && id != NGfxPixelFormat::kRgb565) || !CanDrawInto(target, 16) || !PlaceInside(*target, x, y, clip))
        return;
    const Blender blend = Is555(id) ? AlphaBlend555 : AlphaBlend565;
    blend(GetPixels(), TargetPixel(*target, clip.x, clip.y), GetHeight(), int32_t(target->GetDesc().pitch));
}

void NGfxImageAlphaTE::SwapByteOrder()
{
    if (GetDesc().IsRaw()) {
        NGfxImage::SwapByteOrder();
        return;
    }
    if (!(GetDesc().flags & NGfxImageDesc::kSwapped))
        return;
    const int32_t bytes = GetBytesPerPixel();
    if (bytes == 2 || bytes == 4)
        NGfxRun::SwapPixelBytes(GetPixels(), GetHeight(), bytes, 1);
    // With the flag gone a second call changes nothing: 0x82 becomes 0x02.
    Desc().flags &= uint8_t(~NGfxImageDesc::kSwapped);
}
