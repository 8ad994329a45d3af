/*
 * Stores an image as rows of pixels with an optional palette, converts it between pixel formats
 * and copies it onto surfaces. Each of the two buffers has an owned flag that decides whether it
 * is deleted or merely forgotten. Draw and DrawAt check the target, work out a rectangle in
 * surface pixels and pass it to CopyPixels, which converts nothing; so the image must be brought
 * to the target's format beforehand, and the caller must already hold the target's lock.
 */
#include "Gfx/NGfxImage.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "Gfx/NGfxPixelConvert.h"
#include "Gfx/NGfxQuantizeToPalette.h"
#include "Gfx/NGfxSurface.h"

namespace {

// Copies rows of pixels of one size; with a key, pixels equal to it keep the
// destination's value. Each keyed pixel is chosen, not branched on, so that
// the compiler can turn the row into vector selects.
template <typename Pixel>
void CopyRows(uint8_t* dest, ptrdiff_t destPitch, const uint8_t* source, ptrdiff_t sourcePitch, int32_t width,
              int32_t height, bool keyed, uint32_t key) noexcept
{
    constexpr size_t kBytes = sizeof(Pixel);
    const Pixel k = Pixel(key);
    for (int32_t row = 0; row < height; ++row, dest += destPitch, source += sourcePitch) {
        if (!keyed) {
            std::memcpy(dest, source, size_t(width) * kBytes);
            continue;
        }
        for (int32_t x = 0; x < width; ++x) {
            Pixel s, d;
            std::memcpy(&s, source + x * kBytes, kBytes);
            std::memcpy(&d, dest + x * kBytes, kBytes);
            // With key 5, source pixels 5 7 5 over 1 2 3 give 1 7 3. Pixels go through memcpy
            // because a row need not be aligned to the pixel size.
            const Pixel r = s == k ? d : s;
            std::memcpy(dest + x * kBytes, &r, kBytes);
        }
    }
}

// Three-byte pixels compare their bytes in order.
void CopyRows24(uint8_t* dest, ptrdiff_t destPitch, const uint8_t* source, ptrdiff_t sourcePitch, int32_t width,
                int32_t height, bool keyed, uint32_t key) noexcept
{
    for (int32_t row = 0; row < height; ++row, dest += destPitch, source += sourcePitch) {
        if (!keyed) {
            std::memcpy(dest, source, size_t(width) * 3);
            continue;
        }
        for (int32_t x = 0; x < width; ++x) {
            const uint8_t* in = source + x * 3;
            // Exactly three bytes are written, as a fourth would belong to the next pixel.
            if (NGfxLoadPixel(in, 3) != key)
                std::memcpy(dest + x * 3, in, 3);
        }
    }
}

// The key compared with a pixel at each depth; at 32 bits only the low 24
// bits, so a pixel with a non-zero top byte is never skipped.
uint32_t KeyOf(uint32_t key, int32_t bytes) noexcept
{
    // A key of 0x123456 is compared as 0x56 with one-byte pixels and as 0x3456 with two-byte ones.
    switch (bytes) {
    case 1:
        return key & 0xFF;
    case 2:
        return key & 0xFFFF;
    default:
        return key & 0xFFFFFF;
    }
}

void CopyPixels(int32_t bytes, uint8_t* dest, ptrdiff_t destPitch, const uint8_t* source, ptrdiff_t sourcePitch,
                int32_t width, int32_t height, uint32_t key) noexcept
{
    // The flags and the key colour arrive in one word, so the flag is read before KeyOf masks the
    // word.
    const bool keyed = (key & NGfxImage::kColorKey) != 0;
    key = KeyOf(key, bytes);
    switch (bytes) {
    case 1:
        CopyRows<uint8_t>(dest, destPitch, source, sourcePitch, width, height, keyed, key);
        break;
    case 2:
        CopyRows<uint16_t>(dest, destPitch, source, sourcePitch, width, height, keyed, key);
        break;
    case 3:
        CopyRows24(dest, destPitch, source, sourcePitch, width, height, keyed, key);
        break;
    case 4:
        CopyRows<uint32_t>(dest, destPitch, source, sourcePitch, width, height, keyed, key);
        break;
    default:
        break;
    }
}

}  // namespace

NGfxImage::NGfxImage() noexcept : m_pixelFormat(NGfxPixelFormat::Get(NGfxPixelFormat::kNone)) {}

NGfxImage::~NGfxImage()
{
    FreePixels();
    FreePalette();
}

uint8_t* NGfxImage::Allocate(uint64_t size) noexcept
{
    // The descriptor keeps data sizes in 32 bits, so larger requests are refused. A size of 0
    // still gets one byte, which leaves null to mean failure only.
    if (size > UINT32_MAX)
        return nullptr;
    return new (std::nothrow) uint8_t[size_t(size) ? size_t(size) : 1];
}

void NGfxImage::Free(uint8_t* pixels) noexcept
{
    delete[] pixels;
}

void NGfxImage::FreePixels() noexcept
{
    // A borrowed buffer is forgotten, not deleted. The descriptor is left alone, so a caller that
    // installs new pixels also sets dataSize.
    if (m_pixelsOwned)
        Free(m_pixels);
    m_pixels = nullptr;
    m_pixelsOwned = false;
}

void NGfxImage::FreePalette() noexcept
{
    if (m_paletteOwned)
        delete[] m_palette;
    m_palette = nullptr;
    m_paletteOwned = false;
}

void NGfxImage::SetFormat(uint32_t formatId) noexcept
{
    m_desc.pixelFormatId = uint16_t(formatId);
    const NGfxPixelFormat* format = NGfxPixelFormat::Get(formatId);
    // An unknown id falls back to kNone, since other methods read m_pixelFormat without a null
    // test.
    m_pixelFormat = format ? format : NGfxPixelFormat::Get(NGfxPixelFormat::kNone);
}

bool NGfxImage::Create(const NGfxImageDesc& desc, uint8_t* pixels, bool pixelsOwned, NGfxPaletteEntry* palette,
                       bool paletteOwned)
{
    // The old buffers go first, so the arguments must not point at memory this image owns.
    FreePixels();
    FreePalette();
    m_desc = desc;
    m_pixels = pixels;
    m_pixelsOwned = pixelsOwned;
    m_palette = palette;
    m_paletteOwned = paletteOwned;
    SetFormat(desc.pixelFormatId);
    // For a raw image, a pitch or data size of 0 asks for it to be worked out: height 50 at pitch
    // 200 gives 10000 bytes. SetFormat has to run before this, as the default pitch depends on the
    // bits per pixel.
    if (m_desc.IsRaw()) {
        if (m_desc.pitch == 0)
            m_desc.pitch = DefaultPitch(m_desc.width, m_pixelFormat->bitsPerPixel);
        if (m_desc.dataSize == 0) {
            const uint64_t size = uint64_t(m_desc.height) * m_desc.pitch;
            if (size > UINT32_MAX)
                return false;
            m_desc.dataSize = uint32_t(size);
        }
    }
    // With no buffer from the caller, one is allocated and owned whatever pixelsOwned said. Its
    // contents are not initialised.
    if (!m_pixels && m_desc.dataSize != 0) {
        m_pixels = Allocate(m_desc.dataSize);
        if (!m_pixels)
            return false;
        m_pixelsOwned = true;
    }
    if (m_desc.fullWidth == 0) {
        m_desc.fullWidth = m_desc.width;
        m_desc.fullHeight = m_desc.height;
    }
    return true;
}

bool NGfxImage::CreateFromSurface(NGfxSurface* surface)
{
    if (!surface->Lock())
        return false;
    const NGfxSurfaceDesc& surfaceDesc = surface->GetDesc();
    NGfxImageDesc desc;
    desc.width = uint16_t(surfaceDesc.width);
    desc.height = uint16_t(surfaceDesc.height);
    desc.pixelFormatId = uint16_t(surfaceDesc.pixelFormatId);
    desc.flags = NGfxImageDesc::kRaw;
    desc.pitch = uint32_t(surfaceDesc.pitch);
    // The data size was left 0, so Create derives it from the surface's pitch and allocates the
    // buffer. A failed Create still passes through the Unlock below.
    bool made = Create(desc, nullptr, true, nullptr, false);
    const uint8_t* memory = surfaceDesc.GetMemory();
    if (made && memory) {
        for (uint32_t row = 0; row < m_desc.height; ++row)
            std::memcpy(m_pixels + size_t(row) * m_desc.pitch, memory + ptrdiff_t(row) * surfaceDesc.pitch,
                        m_desc.pitch);
    }
    surface->Unlock();
    if (made && m_pixelFormat->bitsPerPixel == 8) {
        // The table starts zeroed and is 256 long, so every 8-bit index has an entry even if the
        // surface supplies only 16.
        NGfxPaletteEntry table[256] = {};
        if (const NGfxPaletteEntry* entries = surface->GetPaletteEntries())
            std::copy_n(entries, std::min<uint32_t>(surface->GetPaletteCount(), 256), table);
        SetPalette(256, table, true);
    }
    return made;
}

void NGfxImage::SetPalette(uint32_t count, const NGfxPaletteEntry* entries, bool copy)
{
    // The old palette is freed before entries is read, so entries must not point into a palette
    // this image owns.
    FreePalette();
    m_desc.paletteCount = uint16_t(count);
    if (!copy || !entries) {
        // A palette that is not copied stays the caller's and must outlive its use here;
        // FreePalette has cleared the owned flag, so the image will not delete it.
        m_palette = const_cast<NGfxPaletteEntry*>(entries);
        return;
    }
    m_palette = new NGfxPaletteEntry[count ? count : 1];
    std::copy(entries, entries + count, m_palette);
    m_paletteOwned = true;
}

void NGfxImage::ReplacePixels(uint8_t* pixels, uint32_t dataSize) noexcept
{
    // Ownership passes to the image, so pixels must come from Allocate and must not be the owned
    // buffer being freed here.
    FreePixels();
    m_pixels = pixels;
    m_pixelsOwned = true;
    m_desc.dataSize = dataSize;
}

void NGfxImage::DropPaletteUnlessIndexed() noexcept
{
    if (m_pixelFormat->bitsPerPixel == 8)
        return;
    FreePalette();
    m_desc.paletteCount = 0;
}

bool NGfxImage::ConvertFormat(uint32_t formatId, uint32_t pitch, const NGfxPaletteEntry* palette)
{
    const NGfxPixelFormat* target = NGfxPixelFormat::Get(formatId);
    if (!target)
        return false;
    if (pitch == 0)
        pitch = DefaultPitch(m_desc.width, target->bitsPerPixel);
    if (pitch == m_desc.pitch && formatId == m_desc.pixelFormatId)
        return true;
    // A row must hold all its pixels: 100 pixels of 3 bytes need a pitch of at least 300.
    if (uint64_t(pitch) < uint64_t(m_desc.width) * target->BytesPerPixel())
        return false;
    const bool indexed = m_desc.pixelFormatId == NGfxPixelFormat::kIndexed8;
    const bool toIndexed = formatId == NGfxPixelFormat::kIndexed8;
    if (indexed && toIndexed && !palette)
        return false;

    const int32_t width = m_desc.width, height = m_desc.height;
    const int32_t sourceBytes = GetBytesPerPixel();
    const int32_t targetBytes = int32_t(target->BytesPerPixel());
    uint8_t* out = m_pixels;
    // Conversion runs in place only if pixel size and pitch both stay the same, as between two
    // 16-bit formats. Otherwise pixels change position, so a second buffer is used, and the image
    // is still unchanged if allocating it fails.
    const bool fresh = target->bitsPerPixel != m_pixelFormat->bitsPerPixel || pitch != m_desc.pitch;
    if (fresh) {
        out = Allocate(uint64_t(pitch) * height);
        if (!out)
            return false;
    }

    // Both indexed cases come down to a 256-entry table from old index to output value: a position
    // in the new palette when staying indexed, a native colour otherwise.
    if (indexed) {
        NGfxPaletteEntry own[256];
        NGfxPadPalette(m_palette, m_desc.paletteCount, own);
        uint32_t table[256];
        if (toIndexed) {
            uint8_t map[256];
            NGfxMatchPalette(own, palette, map);
            std::copy(map, map + 256, table);
        } else {
            NGfxNativePalette(own, *target, table);
        }
        NGfxMapIndexedPixels(table, out, pitch, targetBytes, m_pixels, m_desc.pitch, width, height);
        if (toIndexed)
            SetPalette(256, palette, true);
    } else if (toIndexed) {
        // Quantizing writes the indices and a new palette together; the image takes over that
        // table once the pixels are done.
        auto* table = new NGfxPaletteEntry[256];
        // Fails only for fewer entries than the octree's colours; 256 is enough.
        static_cast<void>(NGfxQuantizeToPalette(*target, out, pitch, table, 256, *m_pixelFormat, m_pixels, m_desc.pitch,
                                                sourceBytes, width, height));
        FreePalette();
        m_palette = table;
        m_paletteOwned = true;
        m_desc.paletteCount = 256;
    } else {
        NGfxConvertPixels(*target, out, pitch, width, height, m_pixels, m_desc.pitch, *m_pixelFormat, sourceBytes,
                          targetBytes);
    }

    // The old buffer was the source of the conversion, so it can be freed only now.
    if (fresh)
        ReplacePixels(out, uint32_t(uint64_t(pitch) * height));
    else
        m_desc.dataSize = uint32_t(uint64_t(pitch) * height);
    m_desc.pitch = pitch;
    // SetFormat waits until the conversion has read m_pixelFormat as the source format, and comes
    // before the palette check, which tests the new one.
    SetFormat(formatId);
    DropPaletteUnlessIndexed();
    return true;
}

bool NGfxImage::IsTransparentAt(int32_t x, int32_t y) const
{
    // Drawing adds the hot spot to the position, so it is taken off here: with a hot spot of 4, x
    // 10 is column 6. Points outside the image count as transparent.
    x -= m_desc.hotSpotX;
    y -= m_desc.hotSpotY;
    if (x < 0 || y < 0 || x >= m_desc.width || y >= m_desc.height)
        return true;
    const int32_t bytes = GetBytesPerPixel();
    const uint32_t pixel = NGfxLoadPixel(m_pixels + size_t(y) * m_desc.pitch + size_t(x) * bytes, bytes);
    // One-byte pixels compare the transparent colour as a palette index. Deeper ones need it in
    // native form, cut to 24 bits for three-byte pixels because the loaded value has no top byte.
    if (bytes == 1)
        return pixel == m_desc.transparentColor;
    const uint32_t native = m_pixelFormat->ToNative(m_desc.transparentColor);
    return pixel == (bytes == 3 ? native & 0xFFFFFF : native);
}

bool NGfxImage::CanDrawInto(const NGfxSurface* target, uint32_t bitsPerPixel) noexcept
{
    // Bits are copied as they are, so the depths must be equal; a target that fails any of these
    // tests is silently not drawn to.
    return target && target->GetLockCount() > 0 && target->GetDesc().GetMemory() &&
           target->GetBitsPerPixel() == bitsPerPixel;
}

uint8_t* NGfxImage::TargetPixel(const NGfxSurface& target, int32_t x, int32_t y) noexcept
{
    // x and y are surface pixels, as ClipToSurface and PlaceInside produce them, not drawing
    // coordinates.
    const NGfxSurfaceDesc& desc = target.GetDesc();
    return desc.GetMemory() + ptrdiff_t(y) * desc.pitch + ptrdiff_t(x) * target.GetPixelFormat().BytesPerPixel();
}

bool NGfxImage::ClipToSurface(const NGfxSurface& target, int32_t x, int32_t y, int32_t width, int32_t height,
                              int32_t sourceX, int32_t sourceY, NGfxImageClip& clip) const
{
    // The window stays inside the image: -1 is the rest of it from the source
    // position, and a wider window is cut to that.
    if (sourceX < 0 || sourceY < 0)
        return false;
    // An image 64 wide with sourceX 16 has 48 columns left. A source position past the image makes
    // the rest negative, which the empty-rectangle tests below reject.
    const int32_t restWidth = m_desc.width - sourceX, restHeight = m_desc.height - sourceY;
    if (width < 0 || width > restWidth)
        width = restWidth;
    if (height < 0 || height > restHeight)
        height = restHeight;
    clip.clipped = width < m_desc.width || height < m_desc.height;

    int64_t left = int64_t(x) + m_desc.hotSpotX, top = int64_t(y) + m_desc.hotSpotY;
    int64_t right = left + width, bottom = top + height;
    const NGfxRect& c = target.GetClipRect();
    if (top >= c.bottom || bottom <= c.top || left >= c.right || right <= c.left)
        return false;
    // Rows cut off at the top, like columns at the left further down, also move the source start:
    // an image 64 wide at x -10 with the clip at 0 begins at source column 10 and is 54 wide.
    if (top < c.top) {
        sourceY += int32_t(c.top - top);
        top = c.top;
        clip.clipped = true;
    }
    if (bottom > c.bottom) {
        bottom = c.bottom;
        clip.clipped = true;
    }
    if (bottom <= top)
        return false;
    if (right > c.right) {
        right = c.right;
        clip.clipped = true;
    }
    if (left < c.left) {
        sourceX += int32_t(c.left - left);
        left = c.left;
        clip.clipped = true;
    }
    if (right <= left)
        return false;

    const NGfxRect& view = target.GetViewRect();
    // Drawing coordinates become surface pixels here: left 30 with a view starting at 20 and an
    // origin of 100 lands at 110.
    clip.x = int32_t(left - view.left + target.GetOriginX());
    clip.y = int32_t(top - view.top + target.GetOriginY());
    clip.width = int32_t(right - left);
    clip.height = int32_t(bottom - top);
    clip.sourceX = sourceX;
    clip.sourceY = sourceY;
    return true;
}

bool NGfxImage::PlaceInside(const NGfxSurface& target, int32_t x, int32_t y, NGfxImageClip& clip) const
{
    const NGfxRect& view = target.GetViewRect();
    const int64_t left = int64_t(x) + m_desc.hotSpotX - view.left + target.GetOriginX();
    const int64_t top = int64_t(y) + m_desc.hotSpotY - view.top + target.GetOriginY();
    // All or nothing: an image 32 wide on a surface 640 wide fits up to left 608 and is refused at
    // 609. The test uses the whole surface, so DrawAt does not heed the clip rectangle.
    if (left < 0 || top < 0 || left + m_desc.width > target.GetWidth() || top + m_desc.height > target.GetHeight())
        return false;
    clip = {int32_t(left), int32_t(top), m_desc.width, m_desc.height, 0, 0, false};
    return true;
}

void NGfxImage::Draw(NGfxSurface* target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
                     int32_t sourceY, uint32_t flags, uint32_t color) const
{
    NGfxImageClip clip;
    if (!CanDrawInto(target, m_pixelFormat->bitsPerPixel) ||
        !ClipToSurface(*target, x, y, width, height, sourceX, sourceY, clip))
        return;
    const int32_t bytes = GetBytesPerPixel();
    // The source pointer starts at the first row and column left after clipping. The colour is cut
    // to 24 bits to keep its top byte out of the flags it is combined with.
    CopyPixels(bytes, TargetPixel(*target, clip.x, clip.y), target->GetDesc().pitch,
               m_pixels + size_t(clip.sourceY) * m_desc.pitch + size_t(clip.sourceX) * bytes, m_desc.pitch, clip.width,
               clip.height, flags | (color & 0xFFFFFF));
}

void NGfxImage::DrawAt(NGfxSurface* target, int32_t x, int32_t y, uint32_t flags, uint32_t color) const
{
    NGfxImageClip clip;
    if (!CanDrawInto(target, m_pixelFormat->bitsPerPixel) || !PlaceInside(*target, x, y, clip))
        return;
    CopyPixels(GetBytesPerPixel(), TargetPixel(*target, clip.x, clip.y), target->GetDesc().pitch, m_pixels,
               m_desc.pitch, clip.width, clip.height, flags | (color & 0xFFFFFF));
}

void NGfxImage::SwapByteOrder()
{
    // The flag makes this a one-time step, so a second call cannot swap the bytes back.
    if (!(m_desc.flags & NGfxImageDesc::kSwapped))
        return;
    const int32_t bytes = GetBytesPerPixel();
    if (bytes > 1) {
        // Bytes are reversed within each pixel, so 12 34 becomes 34 12; padding after the last
        // pixel of a row is not touched.
        for (int32_t row = 0; row < m_desc.height; ++row) {
            uint8_t* p = m_pixels + size_t(row) * m_desc.pitch;
            for (int32_t x = 0; x < m_desc.width; ++x, p += bytes)
                std::reverse(p, p + bytes);
        }
    }
    // Cleared for one-byte pixels too, which have no byte order to change.
    m_desc.flags &= uint8_t(~NGfxImageDesc::kSwapped);
}
