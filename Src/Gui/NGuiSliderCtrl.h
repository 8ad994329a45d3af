#pragma once

#include "Gfx/NGfxElement.h"
#include "Gui/NGuiWindow.h"
#include "Sys/NSysRef.h"

// Trackbar message numbers: 0x10000 + (the TBM_ value - 0x400).
namespace NGuiSliderMessage {
constexpr uint32_t kGetPos = 0x10000;
constexpr uint32_t kGetRangeMin = 0x10001;
constexpr uint32_t kGetRangeMax = 0x10002;
constexpr uint32_t kSetPos = 0x10005;
// lParam: the minimum in the low and the maximum in the high 16 bits, signed.
constexpr uint32_t kSetRange = 0x10006;
constexpr uint32_t kSetRangeMin = 0x10007;
constexpr uint32_t kSetRangeMax = 0x10008;
constexpr uint32_t kSetPageSize = 0x10015;
constexpr uint32_t kGetPageSize = 0x10016;
constexpr uint32_t kSetLineSize = 0x10017;
constexpr uint32_t kGetLineSize = 0x10018;
// lParam: an NGfxRect to fill.
constexpr uint32_t kGetThumbRect = 0x10019;
constexpr uint32_t kGetChannelRect = 0x1001A;
constexpr uint32_t kGetThumbLength = 0x1001C;
}  // namespace NGuiSliderMessage

// WM_HSCROLL / WM_VSCROLL codes of the slider.
namespace NGuiSliderNotify {
constexpr uint32_t kLineUp = 0;
constexpr uint32_t kLineDown = 1;
constexpr uint32_t kPageUp = 2;
constexpr uint32_t kPageDown = 3;
constexpr uint32_t kThumbPosition = 4;
constexpr uint32_t kThumbTrack = 5;
constexpr uint32_t kTop = 6;
constexpr uint32_t kBottom = 7;
}  // namespace NGuiSliderNotify

// A horizontal (or, with style 0x2, vertical) slider: a thumb element moved
// along a track by keys, paging clicks and dragging, reporting to its owner
// with WM_HSCROLL or WM_VSCROLL. A range with the minimum at or above the
// maximum, or a track shorter than a pixel, keeps the thumb at the track's
// start and every value at the minimum.
class NGuiSliderCtrl : public NGuiWindow {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NGuiSliderCtrl, NGuiWindow);

    static constexpr uint32_t kVertical = 0x2;  // TBS_VERT

    // The window's attributes, then "Thumb", "MinRange", "MaxRange" (100
    // when absent), "LineSize", "PageSize", "Position".
    bool Import(const NSysScriptValue& table) override;
    void Draw(NGfxSurface* surface) override;
    intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override;
    intptr_t OnCreate(NGuiCreateRecord* record) override;
    void OnKeyDown(uintptr_t key, int32_t repeat, int32_t flags) override;
    void OnKeyUp(uintptr_t key, int32_t repeat, int32_t flags) override;
    void OnLButtonDown(uintptr_t keys, int32_t x, int32_t y) override;
    void OnLButtonUp(uintptr_t keys, int32_t x, int32_t y) override;
    void OnMouseMove(uintptr_t keys, int32_t x, int32_t y) override;

    // Each one message; the redraw flags are ignored: the slider always
    // invalidates.
    int32_t GetPos();
    void SetPos(int32_t position);
    int32_t GetRangeMin();
    int32_t GetRangeMax();
    void SetRangeMin(int32_t value, bool redraw);
    void SetRangeMax(int32_t value, bool redraw);
    void SetLineSize(int32_t size);
    int32_t GetPageSize();
    void SetPageSize(int32_t size);
    void GetThumbRect(NGfxRect& out);
    void SetThumb(NGfxElement* element);

    // Client coordinates.
    NGfxRect TrackRect() const;
    NGfxRect ThumbRect() const;
    // Pixel along the track for a value, and back (rounded half up).
    int32_t ValueToPixel(int32_t value) const;
    int32_t PixelToValue(int32_t pixel) const;

private:
    bool IsVertical() const noexcept { return (GetStyle() & kVertical) != 0; }
    int32_t ThumbSize() const;
    int32_t TrackLength() const;
    bool Degenerate() const;
    int32_t Clamp(int64_t value) const;
    void Notify(uint32_t code);
    intptr_t Send(uint32_t message, uintptr_t wParam, intptr_t lParam);

    NSysRef<NGfxElement> m_thumb;
    int32_t m_min = 0;
    int32_t m_max = 0;
    int32_t m_position = 0;
    int32_t m_lineSize = 1;
    int32_t m_pageSize = 1;
    // Where the thumb was grabbed, from its top-left.
    int32_t m_grabX = 0;
    int32_t m_grabY = 0;
};
