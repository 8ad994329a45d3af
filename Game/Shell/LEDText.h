#pragma once

#include <cstdint>
#include <vector>

#include "Shell/LEDTextItem.h"

class NGfxSurface;

// Short texts drawn every frame as seven-segment characters straight into the
// locked back page, each optionally leaving after a time. An item's index is
// its handle; freed slots are reused first.
class LEDText {
public:
    // Character cells are 6 pixels wide (5 drawn, 1 gap) and 7 rows high.
    static constexpr int32_t kCellWidth = 6;
    static constexpr int32_t kCellHeight = 7;

    // Made on first use; null when it cannot be made.
    static LEDText* Get();
    static void Destroy();

    // Stores a copy as used, stamped with the stopwatch when it has a
    // timeout; its index.
    int32_t Add(const LEDTextItem& item);
    // A free or unknown index does nothing.
    void SetText(int32_t index, const char* text);
    // Gives the item's rectangle to the GUI to repaint and frees the slot; a
    // free or unknown index does nothing.
    void Remove(int32_t index);
    // Draws every item on a locked 16-bit surface (nothing on any other),
    // then removes those whose time has run out.
    void Draw(NGfxSurface* surface);
    // The item's characters, each pixel clipped to the surface.
    void DrawItem(NGfxSurface* surface, const LEDTextItem& item);

    // Pure red in the video interface's pixel format.
    static uint16_t DefaultColor();

    // The item at index, null for a free or unknown one.
    const LEDTextItem* GetItem(int32_t index) const;

private:
    static void AddDirty(const LEDTextItem& item);

    // Bytes per row of the surface being drawn.
    int32_t m_pitch = 0;
    std::vector<LEDTextItem> m_items;
};
