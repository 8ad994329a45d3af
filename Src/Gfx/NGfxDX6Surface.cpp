/*
 * Builds a display surface in system memory and chooses the raster tables it draws through. Create
 * settles the format, checks the size, allocates the store and ends in Reset, which installs the
 * display table for unlocked use and the software table for locked use. Loss is a flag alone:
 * SimulateLoss sets it, Restore clears it, and the pixels stay where they are.
 */
#include "Gfx/NGfxDX6Surface.h"

#include "Gfx/NGfxDX6Raster.h"
#include "Gfx/NGfxInterface.h"
#include "Gfx/NGfxSoftwareRaster.h"

NGfxDX6Surface::NGfxDX6Surface(NGfxInterface* owner) noexcept : NGfxSurface(owner) {}

NGfxDX6Surface::~NGfxDX6Surface() = default;

bool NGfxDX6Surface::Create(const NGfxSurfaceDesc& request)
{
    NGfxSurfaceDesc& desc = Desc();
    desc = request;
    if (!desc.Has(NGfxSurfaceDesc::kPixelFormat) && GetInterface()) {
        desc.pixelFormatId = GetInterface()->GetPixelFormatId();
        desc.flags |= NGfxSurfaceDesc::kPixelFormat;
    }
    const NGfxPixelFormat* format = NGfxPixelFormat::Get(desc.pixelFormatId);
    if (!format || !NGfxDX6Raster::ForDepth(format->bitsPerPixel))
        return false;
    // A size left out counts as 0 and goes through the same Fits check as a given one.
    const uint64_t width = desc.Has(NGfxSurfaceDesc::kWidth) ? desc.width : 0;
    const uint64_t height = desc.Has(NGfxSurfaceDesc::kHeight) ? desc.height : 0;
    // The memory is the surface's own, always in system memory.
    const ptrdiff_t pitch = NGfxPixelStore::PaddedPitch(width, format->bitsPerPixel);
    if (!NGfxPixelStore::Fits(width, height, format->bitsPerPixel, pitch) || !m_store.Allocate(height, pitch))
        return false;
    SetMemory(m_store.Get(), pitch);
    // Whatever the request held, memory and pitch read as absent until Lock publishes them.
    desc.flags = (desc.flags & ~(NGfxSurfaceDesc::kMemory | NGfxSurfaceDesc::kPitch)) | NGfxSurfaceDesc::kCaps;
    desc.memory = nullptr;
    desc.pitch = 0;
    desc.caps = (desc.caps & ~NGfxSurfaceDesc::kCapsVideoMemory) | NGfxSurfaceDesc::kCapsSystemMemory;
    SetPixelFormatFromDesc();
    // Low and high get the same value, so the key is one exact colour. It is converted after the
    // pixel format is set, since ToNative works from that format.
    if (desc.Has(NGfxSurfaceDesc::kSourceColorKey))
        m_colorKeyLow = m_colorKeyHigh = GetPixelFormat().ToNative(desc.sourceColorKey);
    return Reset();
}

bool NGfxDX6Surface::Reset()
{
    const uint32_t bits = GetBitsPerPixel();
    const NGfxRasterOps* unlocked = NGfxDX6Raster::ForDepth(bits);
    const NGfxRasterOps* locked = NGfxSoftwareRaster::ForDepth(bits);
    // Both tables must exist before either is set, so a failure leaves the old pair in place.
    if (!unlocked || !locked)
        return false;
    SetRasterTables(unlocked, locked);
    return NGfxSurface::Reset();
}

bool NGfxDX6Surface::Restore()
{
    if (m_restoreFails)
        return false;
    m_lost.store(false);
    return true;
}

void NGfxDX6Surface::SimulateLoss(bool restoreFails)
{
    m_lost.store(true);
    m_restoreFails = restoreFails;
}
