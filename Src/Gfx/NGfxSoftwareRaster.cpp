/*
 * Draws into surface memory for pixels of 1 to 4 bytes and bundles the routines of each size into
 * a table of function pointers. NGfxSurface clips first and passes surface pixel coordinates, so
 * nothing here checks them against the surface size. The routines share the surface's RasterState
 * and description: the colour setters prepare the colour and fill pattern that later draws read,
 * and LockMemory publishes the address that drawing starts from. Without a published address the
 * surface routines return without drawing.
 */
#include "Gfx/NGfxSoftwareRaster.h"

#include "Gfx/NGfxRasterKernels.h"
#include "Gfx/NGfxSurface.h"

namespace {

namespace K = NGfxRasterKernels;

// Bytes must match the surface's real pixel size, since it alone scales x: pixel 10 starts 30
// bytes into its row at 3 bytes per pixel. The pitch scales y, so rows may be padded.
template <int Bytes>
uint8_t* PixelAddress(NGfxSurface* surface, int32_t x, int32_t y)
{
    uint8_t* base = surface->GetDesc().GetMemory();
    if (!base)
        return nullptr;
    return base + y * surface->GetDesc().pitch + ptrdiff_t{x} * Bytes;
}

template <int Bytes>
uint32_t GetPixel(NGfxSurface* surface, int32_t x, int32_t y)
{
    const uint8_t* pixel = PixelAddress<Bytes>(surface, x, y);
    // The 0 for missing memory looks the same as a pixel whose value is 0; a caller that must tell
    // them apart has to check the lock first.
    return pixel ? K::Load<Bytes>(pixel) : 0;
}

// An op other than xor, or, and replaces the pixel, so kGfxRopCopy needs no case of its own.
// PutPixel is the one routine here that applies the raster op; fills and lines write the colour as
// it is.
uint32_t Combine(uint32_t op, uint32_t pixel, uint32_t color)
{
    switch (op) {
    case kGfxRopXor:
        return pixel ^ color;
    case kGfxRopOr:
        return pixel | color;
    case kGfxRopAnd:
        return pixel & color;
    default:
        return color;
    }
}

template <int Bytes>
void PutPixel(NGfxSurface* surface, int32_t x, int32_t y)
{
    uint8_t* pixel = PixelAddress<Bytes>(surface, x, y);
    if (!pixel)
        return;
    const uint32_t color = surface->GetNativeColor();
    const uint32_t op = surface->GetRasterOp();
    // The combination works byte by byte at every depth alike.
    K::Store<Bytes>(pixel, Combine(op, K::Load<Bytes>(pixel), color));
}

template <int Bytes>
void FillRect(NGfxSurface* surface, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    uint8_t* base = surface->GetDesc().GetMemory();
    if (!base)
        return;
    // The kernel gets both forms of the colour, which the SetColor routines keep in step. Writing
    // nativeColor alone would leave fills with the old pattern.
    const auto& raster = surface->Raster();
    K::FillRect<Bytes>(base, surface->GetDesc().pitch, left, top, right, bottom, raster.nativeColor,
                       raster.fillPattern);
}

template <int Bytes>
void Blit(NGfxSurface* surface, int32_t x, int32_t y, NGfxSurface* source, int32_t sourceX, int32_t sourceY,
          int32_t width, int32_t height, int32_t key)
{
    uint8_t* destination = PixelAddress<Bytes>(surface, x, y);
    const uint8_t* from = source ? PixelAddress<Bytes>(source, sourceX, sourceY) : nullptr;
    // A null source leaves from null, so the test stops before source is dereferenced. Both
    // surfaces need published memory, and their depths must agree because one Bytes value
    // addresses both.
    if (!destination || !from || source->GetBitsPerPixel() != surface->GetBitsPerPixel() || width <= 0 || height <= 0)
        return;
    const ptrdiff_t pitch = surface->GetDesc().pitch;
    const ptrdiff_t sourcePitch = source->GetDesc().pitch;
    if (key >= 0) {
        K::CopyBlock<Bytes>(destination, pitch, from, sourcePitch, width, height);
        return;
    }
    // A 32-bit pixel is keyed on its colour bytes: any top byte keeps it.
    const uint32_t keyValue = static_cast<uint32_t>(key) & (Bytes == 4 ? 0xFFFFFFu : K::PixelMask<Bytes>());
    K::CopyKeyed<Bytes>(destination, pitch, from, sourcePitch, width, height,
                        [keyValue](uint32_t value) { return value == keyValue; });
}

template <int Bytes>
void HLine(NGfxSurface* surface, int32_t x, int32_t y, int32_t length)
{
    uint8_t* row = PixelAddress<Bytes>(surface, x, y);
    if (!row)
        return;
    K::FillRow<Bytes>(row, length, surface->GetNativeColor(), surface->Raster().fillPattern);
}

template <int Bytes>
void VLine(NGfxSurface* surface, int32_t x, int32_t y, int32_t length)
{
    uint8_t* pixel = PixelAddress<Bytes>(surface, x, y);
    if (!pixel)
        return;
    // Pixels of a column lie a whole pitch apart, so each is stored singly from the native colour
    // and the 32-bit pattern is of no use. A length of 0 or less stores nothing.
    const ptrdiff_t pitch = surface->GetDesc().pitch;
    const uint32_t color = surface->GetNativeColor();
    for (int32_t i = 0; i < length; ++i, pixel += pitch)
        K::Store<Bytes>(pixel, color);
}

template <int Bytes>
constexpr NGfxRasterOps MakeTable(void (*setColor)(NGfxSurface*, uint32_t))
{
    // The entries are matched by position to the members of NGfxRasterOps. HLine and VLine share a
    // signature, as do lock and unlock, so swapping them would still compile.
    return {setColor,
            &GetPixel<Bytes>,
            &PutPixel<Bytes>,
            &FillRect<Bytes>,
            &Blit<Bytes>,
            &HLine<Bytes>,
            &VLine<Bytes>,
            &K::StretchBlit<Bytes>,
            &NGfxSoftwareRaster::LockMemory,
            &NGfxSoftwareRaster::UnlockMemory};
}

const NGfxRasterOps kSoftware8 = MakeTable<1>(&NGfxSoftwareRaster::SetColor8);
const NGfxRasterOps kSoftware16 = MakeTable<2>(&NGfxSoftwareRaster::SetColor16);
const NGfxRasterOps kSoftware24 = MakeTable<3>(&NGfxSoftwareRaster::SetColor24Or32);
const NGfxRasterOps kSoftware32 = MakeTable<4>(&NGfxSoftwareRaster::SetColor24Or32);

}  // namespace

// Depths without a table, 15 among them, give null. Test the result before handing it to
// SetRasterTables, because ActiveOps dereferences the stored pointers unchecked.
const NGfxRasterOps* NGfxSoftwareRaster::ForDepth(uint32_t bitsPerPixel) noexcept
{
    switch (bitsPerPixel) {
    case 8:
        return &kSoftware8;
    case 16:
        return &kSoftware16;
    case 24:
        return &kSoftware24;
    case 32:
        return &kSoftware32;
    default:
        return nullptr;
    }
}

void NGfxSoftwareRaster::SetColor8(NGfxSurface* surface, uint32_t native)
{
    auto& raster = surface->Raster();
    raster.nativeColor = native;
    // The multiplication copies the low byte into all four: 0xAB becomes 0xABABABAB. The mask
    // stops higher bits of native from spilling into the neighbouring copies.
    raster.fillPattern = (native & 0xFF) * 0x01010101u;
}

void NGfxSoftwareRaster::SetColor16(NGfxSurface* surface, uint32_t native)
{
    auto& raster = surface->Raster();
    raster.nativeColor = native;
    // The low 16 bits fill both halves: 0x1234 becomes 0x12341234.
    raster.fillPattern = (native & 0xFFFF) * 0x00010001u;
}

void NGfxSoftwareRaster::SetColor24Or32(NGfxSurface* surface, uint32_t native)
{
    auto& raster = surface->Raster();
    raster.nativeColor = native;
    // Three-byte pixels do not repeat evenly in 32 bits and a four-byte pixel already fills them,
    // so the colour serves as its own pattern.
    raster.fillPattern = native;
}

bool NGfxSoftwareRaster::LockMemory(NGfxSurface* surface)
{
    // Nested locks publish the same way again. The lock counts and succeeds even when the surface
    // has no memory; the cleared flag then makes the drawing routines return early.
    ++surface->Raster().lockCount;
    NGfxSurfaceDesc& desc = surface->Desc();
    desc.memory = surface->GetMemory();
    if (desc.memory)
        desc.flags |= NGfxSurfaceDesc::kMemory;
    else
        desc.flags &= ~NGfxSurfaceDesc::kMemory;
    return true;
}

bool NGfxSoftwareRaster::UnlockMemory(NGfxSurface* surface)
{
    // An unlock beyond the locks is ignored, as the display's is, so that
    // the next lock is a first one again.
    if (surface->Raster().lockCount <= 0)
        return true;
    // After two locks the first unlock only lowers the count to 1 and the memory stays published.
    // The surface's own memory pointer is untouched, so a later lock can publish it again.
    if (--surface->Raster().lockCount == 0) {
        NGfxSurfaceDesc& desc = surface->Desc();
        desc.memory = nullptr;
        desc.flags &= ~NGfxSurfaceDesc::kMemory;
    }
    return true;
}
