/*
 * Keeps a list of short texts and writes them as seven-segment characters straight into a locked
 * 16-bit page. Add fills the first free slot, and Draw, meant for every frame, paints the used
 * slots in index order and frees those whose time is up. Each character is looked up as a byte of
 * segment bits, and each set bit lights its pixels within the cell. Remove and repainting items
 * hand their rectangle to the current GUI manager. Times come from the current shell host's
 * stopwatch, or read 0 without a host.
 */
#include "Shell/LEDText.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>

#include "Gfx/NGfxPixelFormat.h"
#include "Gfx/NGfxSurface.h"
#include "Shell/ShellHost.h"
#include "Sys/NSysGuiManagerSeam.h"

namespace {

// Segment bits; kPoint is the single pixel of '.'.
constexpr uint8_t kTop = 0x01;
constexpr uint8_t kMiddle = 0x02;
constexpr uint8_t kBottom = 0x04;
constexpr uint8_t kUpperLeft = 0x08;
constexpr uint8_t kUpperRight = 0x10;
constexpr uint8_t kLowerLeft = 0x20;
constexpr uint8_t kLowerRight = 0x40;
constexpr uint8_t kPoint = 0x80;

struct Pixel {
    uint8_t bit;
    int8_t column;
    int8_t row;
};
// Columns run 0 to 4 and rows 0 to 6 within a cell, so the sixth column stays blank as the gap.
// The corner pixels belong to no segment.
constexpr std::array<Pixel, 18> kSegmentPixels = {{
    {kTop, 1, 0},
    {kTop, 2, 0},
    {kTop, 3, 0},
    {kMiddle, 1, 3},
    {kMiddle, 2, 3},
    {kMiddle, 3, 3},
    {kBottom, 1, 6},
    {kBottom, 2, 6},
    {kBottom, 3, 6},
    {kUpperLeft, 0, 1},
    {kUpperLeft, 0, 2},
    {kUpperRight, 4, 1},
    {kUpperRight, 4, 2},
    {kLowerLeft, 0, 4},
    {kLowerLeft, 0, 5},
    {kLowerRight, 4, 4},
    {kLowerRight, 4, 5},
    {kPoint, 2, 6},
}};

// Every character not listed draws nothing but still takes its cell.
constexpr std::array<uint8_t, 256> MakeMasks()
{
    // Zero-filled first, so an unlisted character has no bits. A mask is the sum of its segments:
    // '2' is 0x37, which is top, middle, bottom, upper right and lower left (0x01 + 0x02 + 0x04 +
    // 0x10 + 0x20).
    std::array<uint8_t, 256> masks{};
    const auto set = [&masks](const char* characters, uint8_t mask) {
        // The cast keeps characters above 127 from becoming negative indices where char is signed.
        for (const char* c = characters; *c; ++c)
            masks[static_cast<unsigned char>(*c)] = mask;
    };
    set("0O", 0x7D);
    set("1I", 0x50);
    set("2", 0x37);
    set("3", 0x57);
    set("4", 0x5A);
    set("5S", 0x4F);
    set("6G", 0x6F);
    set("7", 0x51);
    set("8B", 0x7F);
    set("9", 0x5F);
    set("AR", 0x7B);
    set("-", 0x02);
    set("C", 0x2D);
    set("Dd", 0x76);
    set("E", 0x2F);
    set("F", 0x2B);
    set("H", 0x7A);
    set("J", 0x74);
    set("L", 0x2C);
    set("Nn", 0x62);
    set("P", 0x3B);
    set("U", 0x7C);
    set("Y", 0x5E);
    set("b", 0x6E);
    set("c", 0x26);
    set("o", 0x66);
    set("r", 0x22);
    set(".", kPoint);
    return masks;
}
constexpr std::array<uint8_t, 256> kMasks = MakeMasks();

// Owns the single LEDText. Get fills it again after Destroy, so a pointer from Get must not be
// kept across Destroy.
std::unique_ptr<LEDText>& Instance()
{
    static std::unique_ptr<LEDText> instance;
    return instance;
}

uint32_t StopwatchNow()
{
    const ShellHost* host = ShellHost::GetCurrent();
    return host ? host->StopwatchElapsed() : 0;
}

}  // namespace

LEDText* LEDText::Get()
{
    std::unique_ptr<LEDText>& instance = Instance();
    if (!instance)
        instance.reset(new (std::nothrow) LEDText);
    return instance.get();
}

void LEDText::Destroy()
{
    Instance().reset();
}

int32_t LEDText::Add(const LEDTextItem& item)
{
    LEDTextItem copy = item;
    copy.used = 1;
    if (copy.timeout != 0)
        copy.start = StopwatchNow();
    // The lowest free slot is taken before the list grows, so indices of live items never move. An
    // index kept after its item has left may later name a different item.
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (!m_items[i].used) {
            m_items[i] = std::move(copy);
            return static_cast<int32_t>(i);
        }
    }
    m_items.push_back(std::move(copy));
    return static_cast<int32_t>(m_items.size() - 1);
}

const LEDTextItem* LEDText::GetItem(int32_t index) const
{
    if (index < 0 || static_cast<size_t>(index) >= m_items.size() || !m_items[size_t(index)].used)
        return nullptr;
    return &m_items[size_t(index)];
}

void LEDText::SetText(int32_t index, const char* text)
{
    if (GetItem(index))
        m_items[size_t(index)].text = text;
}

void LEDText::Remove(int32_t index)
{
    if (!GetItem(index))
        return;
    // The rectangle is taken from the text's length, so it must be handed over before the slot is
    // cleared. This happens whether or not the item has repaint set.
    AddDirty(m_items[size_t(index)]);
    m_items[size_t(index)] = LEDTextItem{};
}

void LEDText::AddDirty(const LEDTextItem& item)
{
    NSysGuiManagerSeam* manager = NSysGuiManagerSeam::GetCurrent();
    if (!manager)
        return;
    // Summed in 64 bits and capped, so a text placed far to the right cannot overflow. At x 10,
    // the seven characters of "SHADE 0" reach 10 + 7 * 6 = 52.
    const int64_t right = int64_t{item.x} + int64_t{kCellWidth} * item.text.GetLength();
    manager->AddDirty(
        PlatRect{item.x, item.y, static_cast<int32_t>(std::min<int64_t>(right, INT32_MAX)), item.y + kCellHeight});
}

void LEDText::Draw(NGfxSurface* surface)
{
    // Pixels are written directly as two bytes each, so the page must already be locked by the
    // caller and have its memory mapped.
    if (!surface || surface->GetLockCount() <= 0 || surface->GetBitsPerPixel() != 16 || !surface->GetDesc().GetMemory())
        return;
    const NGfxSurfaceDesc& desc = surface->GetDesc();
    m_pitch = desc.Has(NGfxSurfaceDesc::kPitch) ? static_cast<int32_t>(desc.pitch) : 0;
    const uint32_t now = StopwatchNow();
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (!m_items[i].used)
            continue;
        DrawItem(surface, m_items[i]);
        // Checked after drawing, so an expiring item is still painted once in this frame. The
        // unsigned difference stays right when the stopwatch wraps: a start of 0xFFFFFF00 read at
        // 0x64 gives 356 milliseconds. Removal only clears the slot, so the loop's indices stay
        // valid.
        if (m_items[i].timeout != 0 && now - m_items[i].start >= m_items[i].timeout)
            Remove(static_cast<int32_t>(i));
    }
}

void LEDText::DrawItem(NGfxSurface* surface, const LEDTextItem& item)
{
    uint8_t* const memory = surface->GetDesc().GetMemory();
    const int64_t width = surface->GetWidth();
    const int64_t height = surface->GetHeight();
    // Texts are placed by their callers and a long message starts left of
    // the page: every pixel is clipped to it.
    const auto put = [&](int64_t x, int64_t y) {
        if (x < 0 || y < 0 || x >= width || y >= height)
            return;
        std::memcpy(memory + y * m_pitch + x * 2, &item.color, sizeof item.color);
    };
    const char* text = item.text;
    const int32_t length = item.text.GetLength();
    for (int32_t i = 0; i < length; ++i) {
        const uint8_t mask = kMasks[static_cast<unsigned char>(text[i])];
        if (!mask)
            continue;
        // Cells advance for blank characters too, so a space moves the next character 6 pixels on.
        const int64_t cellX = int64_t{item.x} + int64_t{kCellWidth} * i;
        for (const Pixel& pixel : kSegmentPixels) {
            if (mask & pixel.bit)
                put(cellX + pixel.column, int64_t{item.y} + pixel.row);
        }
    }
    // Asked for after each draw, so the background is fresh before the text is painted again.
    if (item.repaint)
        AddDirty(item);
}

uint16_t LEDText::DefaultColor()
{
    const ShellHost* host = ShellHost::GetCurrent();
    switch (host ? host->PixelFormatId() : 0) {
    case NGfxPixelFormat::kRgb555:
        return 0x7C00;
    case NGfxPixelFormat::kRgb565:
        return 0xF800;
    default:
        return 255;
    }
}
