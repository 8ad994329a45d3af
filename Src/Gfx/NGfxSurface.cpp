/*
 * Turns drawing calls in view coordinates into clipped calls on surface pixels and hands them to a
 * raster table. Each primitive intersects its area with DrawableRect, maps the result through
 * PixelX and PixelY and calls the table that ActiveOps picks from the lock count. Origin, view and
 * clip are shared by all primitives, so changing one moves or cuts later drawing. A back end sets
 * the description, pixel format and raster tables before Reset, which derives the view, clip and
 * colour from them.
 */
#include "Gfx/NGfxSurface.h"

#include <algorithm>
#include <cstring>

#include "Gfx/NGfxClampInt32.h"
#include "Gfx/NGfxInterface.h"

namespace {

// The table of a surface before its back end picks one: draws nothing.
void InertSetColor(NGfxSurface*, uint32_t) {}
uint32_t InertGetPixel(NGfxSurface*, int32_t, int32_t)
{
    return 0;
}
void InertPoint(NGfxSurface*, int32_t, int32_t) {}
void InertFill(NGfxSurface*, int32_t, int32_t, int32_t, int32_t) {}
void InertBlit(NGfxSurface*, int32_t, int32_t, NGfxSurface*, int32_t, int32_t, int32_t, int32_t, int32_t) {}
void InertLine(NGfxSurface*, int32_t, int32_t, int32_t) {}
void InertStretch(uint8_t*, int32_t, int32_t, ptrdiff_t, const uint8_t*, int32_t, int32_t, ptrdiff_t) {}
// Failing without raising the lock count keeps a surface that has no back end on its unlocked
// table.
bool InertLock(NGfxSurface*)
{
    return false;
}
bool InertUnlock(NGfxSurface*)
{
    return true;
}

// InertLine stands in twice, for the horizontal and the vertical line, which share a signature.
const NGfxRasterOps kInert = {&InertSetColor, &InertGetPixel, &InertPoint,   &InertFill, &InertBlit,
                              &InertLine,     &InertLine,     &InertStretch, &InertLock, &InertUnlock};

}  // namespace

// Starting on the inert tables and the kNone format lets ActiveOps and GetPixelFormat dereference
// their pointers before a back end has set anything.
NGfxSurface::NGfxSurface(NGfxInterface* owner) noexcept
    : m_interface(owner), m_pixelFormat(NGfxPixelFormat::Get(NGfxPixelFormat::kNone)), m_unlockedOps(&kInert),
      m_lockedOps(&kInert)
{
}

NGfxSurface::~NGfxSurface()
{
    FreePalette();
}

void NGfxSurface::FreePalette() noexcept
{
    // A borrowed table is only forgotten, as it belongs to the caller. Clearing the fields makes a
    // second call harmless.
    if (m_paletteOwned)
        delete[] m_palette;
    m_palette = nullptr;
    m_paletteOwned = false;
    m_paletteCount = 0;
}

int32_t NGfxSurface::GetWidth() const noexcept
{
    // The field is unsigned and could exceed int32_t, hence the clamp. Without its flag the field
    // counts as unset and the size is 0.
    return m_desc.Has(NGfxSurfaceDesc::kWidth) ? NGfxClampInt32(m_desc.width) : 0;
}

int32_t NGfxSurface::GetHeight() const noexcept
{
    return m_desc.Has(NGfxSurfaceDesc::kHeight) ? NGfxClampInt32(m_desc.height) : 0;
}

void NGfxSurface::SetPixelFormatFromDesc()
{
    const NGfxPixelFormat* format =
        m_desc.Has(NGfxSurfaceDesc::kPixelFormat) ? NGfxPixelFormat::Get(m_desc.pixelFormatId) : nullptr;
    // A missing or unknown id falls back to the kNone record, because GetBitsPerPixel and the
    // colour conversions use the pointer without a test.
    m_pixelFormat = format ? format : NGfxPixelFormat::Get(NGfxPixelFormat::kNone);
}

bool NGfxSurface::Reset()
{
    // The lock count, palette and colour keys are left as they were.
    m_view.Set(0, 0, GetWidth(), GetHeight());
    m_clip = m_view;
    m_originX = 0;
    m_originY = 0;
    m_rasterOp = kGfxRopCopy;
    // White is every bit of the depth set; the mask keeps the 8- and 16-bit
    // patterns from taking bits of a wider value.
    const uint32_t bits = GetBitsPerPixel();
    // 8 bits give 0xFF and 16 give 0xFFFF. Depths of 24 and up take the constant, since shifting a
    // 32-bit value by 32 is undefined.
    const uint32_t white = bits >= 24 ? 0xFFFFFFu : (1u << bits) - 1;
    ActiveOps().SetColor(this, white);
    return true;
}

uint32_t NGfxSurface::GetPalette(NGfxPaletteEntry* out) const
{
    // The caller's buffer must hold the whole palette; calling with null first tells the count to
    // make room for.
    if (out && m_palette && m_paletteCount > 0)
        std::memcpy(out, m_palette, m_paletteCount * sizeof(NGfxPaletteEntry));
    return m_paletteCount;
}

bool NGfxSurface::SetPalette(uint32_t count, const NGfxPaletteEntry* entries, bool copy)
{
    FreePalette();
    if (copy) {
        // A count of 0 still allocates one entry, so an owned palette has a non-null pointer. With
        // null entries the new table keeps its default-initialised contents.
        m_palette = new NGfxPaletteEntry[count > 0 ? count : 1];
        if (entries && count > 0)
            std::copy(entries, entries + count, m_palette);
        m_paletteOwned = true;
    } else {
        // Borrowed: the caller's table must outlive its use here.
        m_palette = const_cast<NGfxPaletteEntry*>(entries);
    }
    m_paletteCount = count;
    return true;
}

void NGfxSurface::SetColorKey(uint32_t low, uint32_t high)
{
    if (high == 0xFFFFFFFFu)
        high = low;
    if (m_desc.Has(NGfxSurfaceDesc::kPixelFormat) && m_desc.pixelFormatId == NGfxPixelFormat::kIndexed8) {
        m_colorKeyLow = low;
        m_colorKeyHigh = high;
        return;
    }
    m_colorKeyLow = ToNative(low);
    m_colorKeyHigh = ToNative(high);
}

void NGfxSurface::Destroy()
{
    // The surface may be gone when this returns, so callers must drop their pointer. Without an
    // interface it deletes itself and must have come from new.
    if (m_interface)
        m_interface->DestroySurface(this);
    else
        delete this;
}

bool NGfxSurface::SetViewRect(const NGfxRect& rect)
{
    // The view is placed at the origin and cut to the surface, then only its size is kept. On a
    // 640 wide surface with origin x 600, a view from 0 to 100 covers 600 to 700, of which 40
    // pixels fit, so the view becomes 0 to 40.
    const NGfxRect placed{m_originX, m_originY, NGfxClampInt32(m_originX + rect.Width()),
                          NGfxClampInt32(m_originY + rect.Height())};
    NGfxRect inside;
    inside.Intersect(placed, NGfxRect{0, 0, GetWidth(), GetHeight()});
    m_view.Set(rect.left, rect.top, NGfxClampInt32(rect.left + inside.Width()),
               NGfxClampInt32(rect.top + inside.Height()));
    return true;
}

bool NGfxSurface::SetOrigin(int32_t x, int32_t y)
{
    if (x < 0 || y < 0 || x > GetWidth() || y > GetHeight())
        return false;
    m_originX = x;
    m_originY = y;
    // The view is passed as a copy because SetViewRect takes a reference and writes m_view. Moving
    // the origin can shrink the view; moving it back does not widen it again.
    SetViewRect(NGfxRect{m_view});
    return true;
}

bool NGfxSurface::SetClipRect(const NGfxRect& rect)
{
    // The clip is cut by the view of this moment. A later SetViewRect leaves it alone, which is
    // why DrawableRect intersects the two again.
    return m_clip.Intersect(rect, m_view);
}

void NGfxSurface::GetState(NGfxSurfaceState& out) const
{
    const int32_t values[10] = {m_originX,     m_originY,   m_view.left, m_view.top,   m_view.right,
                                m_view.bottom, m_clip.left, m_clip.top,  m_clip.right, m_clip.bottom};
    std::copy(std::begin(values), std::end(values), out.values);
}

void NGfxSurface::SetState(const NGfxSurfaceState& state)
{
    // The values are taken unchecked, in the order GetState wrote them. Raster op and colour are
    // not part of the state.
    const int32_t* v = state.values;
    m_originX = v[0];
    m_originY = v[1];
    m_view.Set(v[2], v[3], v[4], v[5]);
    m_clip.Set(v[6], v[7], v[8], v[9]);
}

NGfxRect NGfxSurface::DrawableRect() const noexcept
{
    // The surface's own pixels seen in drawing coordinates; a state restored
    // by SetState may place the clip beyond them.
    const NGfxRect pixels{NGfxClampInt32(int64_t{m_view.left} - m_originX),
                          NGfxClampInt32(int64_t{m_view.top} - m_originY),
                          NGfxClampInt32(int64_t{m_view.left} - m_originX + GetWidth()),
                          NGfxClampInt32(int64_t{m_view.top} - m_originY + GetHeight())};
    NGfxRect drawable;
    if (drawable.Intersect(m_clip, m_view))
        drawable.Intersect(drawable, pixels);
    return drawable;
}

void NGfxSurface::Blit(int32_t x, int32_t y, NGfxSurface* source, const NGfxRect& sourceRect, int32_t key)
{
    if (!source)
        return;
    NGfxRect from;
    if (!from.Intersect(sourceRect, source->DrawableRect()))
        return;
    // Where the clipped source lands, then cut by this surface's clip; the
    // source start moves by the same cut so that the right pixels are copied.
    const int64_t landLeft = int64_t{x} + (int64_t{from.left} - sourceRect.left);
    const int64_t landTop = int64_t{y} + (int64_t{from.top} - sourceRect.top);
    const NGfxRect drawable = DrawableRect();
    const int64_t left = std::max<int64_t>(landLeft, drawable.left);
    const int64_t top = std::max<int64_t>(landTop, drawable.top);
    const int64_t right = std::min<int64_t>(landLeft + from.Width(), drawable.right);
    const int64_t bottom = std::min<int64_t>(landTop + from.Height(), drawable.bottom);
    if (right <= left || bottom <= top)
        return;
    // With x 10, a source rectangle from 0 and its drawable part from 5, the copy lands at 15. If
    // this surface's drawable area starts at 20, five more columns go and reading starts at source
    // column 10.
    const int64_t sourceLeft = from.left + (left - landLeft);
    const int64_t sourceTop = from.top + (top - landTop);
    ActiveOps().Blit(this, static_cast<int32_t>(PixelX(left)), static_cast<int32_t>(PixelY(top)), source,
                     static_cast<int32_t>(source->PixelX(sourceLeft)), static_cast<int32_t>(source->PixelY(sourceTop)),
                     static_cast<int32_t>(right - left), static_cast<int32_t>(bottom - top), key);
}

void NGfxSurface::SetColor(uint32_t native)
{
    ActiveOps().SetColor(this, native);
}

void NGfxSurface::FillRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    NGfxRect area;
    if (!area.Intersect(NGfxRect{left, top, right, bottom}, DrawableRect()))
        return;
    ActiveOps().FillRect(this, static_cast<int32_t>(PixelX(area.left)), static_cast<int32_t>(PixelY(area.top)),
                         static_cast<int32_t>(PixelX(area.right)), static_cast<int32_t>(PixelY(area.bottom)));
}

void NGfxSurface::HLine(int32_t x1, int32_t x2, int32_t y)
{
    NGfxRect area;
    // The line is a rectangle one row high, so x2 itself is not drawn. The 64-bit sum and clamp
    // keep y + 1 from overflowing at the largest y.
    if (!area.Intersect(NGfxRect{x1, y, x2, NGfxClampInt32(int64_t{y} + 1)}, DrawableRect()))
        return;
    ActiveOps().HLine(this, static_cast<int32_t>(PixelX(area.left)), static_cast<int32_t>(PixelY(area.top)),
                      static_cast<int32_t>(area.Width()));
}

void NGfxSurface::VLine(int32_t x, int32_t y1, int32_t y2)
{
    NGfxRect area;
    if (!area.Intersect(NGfxRect{x, y1, NGfxClampInt32(int64_t{x} + 1), y2}, DrawableRect()))
        return;
    ActiveOps().VLine(this, static_cast<int32_t>(PixelX(area.left)), static_cast<int32_t>(PixelY(area.top)),
                      static_cast<int32_t>(area.Height()));
}

void NGfxSurface::PutPixel(int32_t x, int32_t y)
{
    if (DrawableRect().Contains(x, y))
        ActiveOps().PutPixel(this, static_cast<int32_t>(PixelX(x)), static_cast<int32_t>(PixelY(y)));
}

uint32_t NGfxSurface::GetPixel(int32_t x, int32_t y)
{
    if (!DrawableRect().Contains(x, y))
        return 0;
    return ActiveOps().GetPixel(this, static_cast<int32_t>(PixelX(x)), static_cast<int32_t>(PixelY(y)));
}

bool NGfxSurface::Lock()
{
    // Lock and Unlock both use the unlocked table whatever the count. Going through ActiveOps
    // would switch tables after the first lock, so a pair could be handled by different routines.
    return m_unlockedOps->Lock(this);
}

bool NGfxSurface::Unlock()
{
    return m_unlockedOps->Unlock(this);
}
