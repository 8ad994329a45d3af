#include "Shell/Lighting.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "Gfx/NGfxPixelFormat.h"
#include "Gfx/NGfxSurface.h"
#include "Shell/LightGrid.h"

namespace {

// Eight pixels, one cell row, at once: their bits, and signed lanes for the
// arithmetic (every value stays below 32768), so that comparisons and
// minimums are single instructions. Arithmetic wraps at 16 bits.
using Pixels = uint16_t __attribute__((vector_size(16)));
using Lanes = int16_t __attribute__((vector_size(16)));

constexpr int32_t kGroupCells = 4;
constexpr int32_t kScratchPitch = kGroupCells * kLightCell * 2;

struct Target {
    uint8_t* pixels = nullptr;
    ptrdiff_t pitch = 0;
    int32_t width = 0;
    int32_t height = 0;
    bool is555 = false;
    // Video-memory pages are read and written only by block copies.
    bool scratch = false;
};
Target g_target;

Lanes Least(Lanes a, Lanes b) noexcept
{
    return a < b ? a : b;
}
Lanes Most(Lanes a, Lanes b) noexcept
{
    return a > b ? a : b;
}

// The table's entry for each lane, computed: min(added + row * c, 1023) / 32
// with added = (row - 31)^2 above row 31 (row 32 adds 1, which the shift
// drops, as the table's formula gives).
Lanes Component(Lanes rows, Lanes added, Pixels component) noexcept
{
    return Least(added + rows * reinterpret_cast<Lanes>(component), Lanes{} + 1023) >> 5;
}

Pixels Shade(Pixels pixels, Lanes rows, bool is555) noexcept
{
    const Lanes over = Most(rows - 31, Lanes{});
    const Lanes added = over * over;
    if (is555) {
        const Lanes red = Component(rows, added, (pixels >> 10) & 31);
        const Lanes green = Component(rows, added, (pixels >> 5) & 31);
        const Lanes blue = Component(rows, added, pixels & 31);
        return reinterpret_cast<Pixels>(red << 10 | green << 5 | blue);
    }
    // 565: green keeps its upper 5 bits and loses the lowest.
    const Lanes red = Component(rows, added, pixels >> 11);
    const Lanes green = Component(rows, added, (pixels >> 6) & 31);
    const Lanes blue = Component(rows, added, pixels & 31);
    return reinterpret_cast<Pixels>(red << 11 | green << 6 | blue);
}

// One cell: the light at (x, y) is 64 L + 8x (R - L) + 8y (B - L) + xy (L + D - B - R)
// in 1/64 units, advanced row by row; its table row is that / 128.
void ShadeCell(uint8_t* cell, ptrdiff_t pitch, int32_t light, int32_t right, int32_t below, int32_t belowRight,
               bool flat, bool is555) noexcept
{
    constexpr Lanes kColumns = {0, 1, 2, 3, 4, 5, 6, 7};
    int32_t base = 64 * light;
    int32_t step = flat ? 0 : 8 * (right - light);
    const int32_t down = flat ? 0 : 8 * (below - light);
    const int32_t bend = flat ? 0 : light + belowRight - below - right;
    for (int32_t y = 0; y < kLightCell; ++y, cell += pitch) {
        const Lanes light64 = Lanes{} + static_cast<int16_t>(base) + kColumns * static_cast<int16_t>(step);
        // Values above 127 (not from a shade map) light as 127.
        const Lanes rows = Least(light64 >> 7, Lanes{} + 63);
        Pixels pixels;
        std::memcpy(&pixels, cell, sizeof pixels);
        pixels = Shade(pixels, rows, is555);
        std::memcpy(cell, &pixels, sizeof pixels);
        base += down;
        step += bend;
    }
}

}  // namespace

void BeginLighting(NGfxSurface* surface)
{
    g_target = {};
    if (!surface || surface->GetLockCount() <= 0 || surface->GetBitsPerPixel() != 16)
        return;
    const NGfxSurfaceDesc& desc = surface->GetDesc();
    if (!desc.GetMemory() || !desc.Has(NGfxSurfaceDesc::kPitch))
        return;
    g_target.pixels = desc.GetMemory();
    g_target.pitch = desc.pitch;
    g_target.width = surface->GetWidth();
    g_target.height = surface->GetHeight();
    g_target.is555 = desc.pixelFormatId == NGfxPixelFormat::kRgb555;
    g_target.scratch = (desc.caps & NGfxSurfaceDesc::kCapsVideoMemory) != 0;
}

void EndLighting()
{
    g_target = {};
}

void ApplyLighting(bool dialogCurrent)
{
    if (!g_target.pixels)
        return;
    // Every cell reads its right and lower neighbours: the ranges stay one
    // inside the grid.
    const int32_t columns = std::min(g_target.width / kLightCell, kLightGridSize - 1);
    const int32_t rows = std::min(g_target.height / kLightCell - 7, kLightGridSize - 1);
    const uint8_t* grid = GetLightGrid();
    alignas(16) uint8_t scratch[kScratchPitch * kLightCell];
    for (int32_t cy = 0; cy < rows; ++cy) {
        const uint8_t* line = grid + cy * kLightGridSize;
        const uint8_t* next = line + kLightGridSize;
        uint8_t* const top = g_target.pixels + ptrdiff_t{cy} * kLightCell * g_target.pitch;
        for (int32_t group = 0; group < columns; group += kGroupCells) {
            const int32_t end = std::min(group + kGroupCells, columns);
            const bool lit = std::any_of(line + group, line + end, [](uint8_t v) { return v != kLightNeutral; });
            if (!lit)
                continue;
            uint8_t* const first = top + ptrdiff_t{group} * kLightCell * 2;
            const size_t bytes = size_t(end - group) * kLightCell * 2;
            uint8_t* target = first;
            ptrdiff_t pitch = g_target.pitch;
            if (g_target.scratch) {
                for (int32_t y = 0; y < kLightCell; ++y)
                    std::memcpy(scratch + y * kScratchPitch, first + y * g_target.pitch, bytes);
                target = scratch;
                pitch = kScratchPitch;
            }
            for (int32_t cx = group; cx < end; ++cx) {
                if (line[cx] == kLightNeutral)
                    continue;
                ShadeCell(target + ptrdiff_t{cx - group} * kLightCell * 2, pitch, line[cx], line[cx + 1], next[cx],
                          next[cx + 1], dialogCurrent, g_target.is555);
            }
            if (g_target.scratch) {
                for (int32_t y = 0; y < kLightCell; ++y)
                    std::memcpy(first + y * g_target.pitch, scratch + y * kScratchPitch, bytes);
            }
        }
    }
}
