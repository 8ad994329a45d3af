/*
 * Sets up a surface over process memory and ties it to the software raster table of its depth.
 * Create checks the request, settles the pitch, finds or allocates the pixels, and only then sets
 * the format and calls Reset, which installs the table. A false result can leave the description
 * partly filled.
 */
#include "Gfx/NGfxMemSurface.h"

#include <cstdint>

#include "Gfx/NGfxSoftwareRaster.h"

namespace {

constexpr uint32_t kAllowedCaps = NGfxSurfaceDesc::kCapsFrontBuffer | NGfxSurfaceDesc::kCapsOffScreenPlain |
                                  NGfxSurfaceDesc::kCapsPalette | NGfxSurfaceDesc::kCapsSystemMemory |
                                  NGfxSurfaceDesc::kCapsVideoMemory | NGfxSurfaceDesc::kCapsWriteOnly |
                                  NGfxSurfaceDesc::kCapsAllocateOnLoad;
constexpr uint32_t kRefusedFields = NGfxSurfaceDesc::kAlphaBits | NGfxSurfaceDesc::kDestColorKey |
                                    NGfxSurfaceDesc::kMipMapCount | NGfxSurfaceDesc::kTextureStage;

}  // namespace

NGfxMemSurface::NGfxMemSurface(NGfxInterface* owner) noexcept : NGfxSurface(owner) {}

NGfxMemSurface::~NGfxMemSurface() = default;

bool NGfxMemSurface::Create(const NGfxSurfaceDesc& request)
{
    NGfxSurfaceDesc& desc = Desc();
    desc = request;
    if (desc.Has(NGfxSurfaceDesc::kCaps)) {
        if ((desc.caps & ~kAllowedCaps) != 0)
            return false;
        // A request for video memory is met from process memory, so the system memory flag is
        // added; the video flag stays set.
        if (desc.caps & NGfxSurfaceDesc::kCapsVideoMemory)
            desc.caps |= NGfxSurfaceDesc::kCapsSystemMemory;
    }
    if (!desc.Has(NGfxSurfaceDesc::kPixelFormat) || desc.Has(kRefusedFields))
        return false;
    const NGfxPixelFormat* format = NGfxPixelFormat::Get(desc.pixelFormatId);
    if (!format || !NGfxSoftwareRaster::ForDepth(format->bitsPerPixel))
        return false;

    // A size whose field flag is not set counts as 0, whatever the description holds.
    const uint64_t width = desc.Has(NGfxSurfaceDesc::kWidth) ? desc.width : 0;
    const uint64_t height = desc.Has(NGfxSurfaceDesc::kHeight) ? desc.height : 0;
    if (!desc.Has(NGfxSurfaceDesc::kPitch)) {
        desc.pitch = NGfxPixelStore::PaddedPitch(width, format->bitsPerPixel);
        desc.flags |= NGfxSurfaceDesc::kPitch;
    }
    // A row must fit its pitch, or drawing would run into the next row and
    // past the last one.
    if (!NGfxPixelStore::Fits(width, height, format->bitsPerPixel, desc.pitch))
        return false;
    // Memory given by the caller is used as it is and m_store stays empty, which is how OwnsMemory
    // tells the two apart. It must hold height rows of pitch bytes.
    uint8_t* memory = desc.GetMemory();
    if (!memory) {
        if (!m_store.Allocate(height, desc.pitch))
            return false;
        memory = m_store.Get();
    }
    SetMemory(memory, desc.pitch);
    // The pixels are published only by Lock.
    desc.memory = nullptr;
    desc.flags &= ~NGfxSurfaceDesc::kMemory;
    SetPixelFormatFromDesc();
    // Needs the pixel format set just above, since the key is stored as a native pixel. Low and
    // high are equal, so the key is a single colour.
    if (desc.Has(NGfxSurfaceDesc::kSourceColorKey))
        m_colorKeyLow = m_colorKeyHigh = GetPixelFormat().ToNative(desc.sourceColorKey);
    return Reset();
}

bool NGfxMemSurface::Reset()
{
    // Create has checked the depth already, but Reset can also be called by itself.
    const NGfxRasterOps* table = NGfxSoftwareRaster::ForDepth(GetBitsPerPixel());
    if (!table)
        return false;
    SetRasterTables(table, table);
    return NGfxSurface::Reset();
}
