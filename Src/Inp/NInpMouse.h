#pragma once

#include <cstdint>

#include "Inp/NInpDevice.h"
#include "Inp/NInpEventPool.h"
#include "Plat/PlatRect.h"
#include "Sys/NSysMouseSeam.h"

struct NInpPoint {
    int32_t x = 0;
    int32_t y = 0;
    bool operator==(const NInpPoint&) const = default;
};

// A mouse: its position inside a clip rectangle, the state bytes of logical
// buttons 0-3 with the points where each last went down and up, and the map
// from physical to logical buttons. It posts NInpEvents in window message
// numbering.
class NInpMouse : public NInpDevice, public NSysMouseSeam {
public:
    NSYS_DECLARE_CLASS(NInpMouse, NInpDevice);

    static constexpr int32_t kButtons = 4;

    NInpMouse();

    // Flushes the events, clears the button states and points.
    void Reset() override;
    void AgeStates() override;

    // Clamps into the clip rectangle. True.
    virtual bool SetPosition(int32_t x, int32_t y);
    // Stores the flag; a device that reads the host applies it too.
    void SetExclusive(bool exclusive) override;
    void GetPosition(int32_t& x, int32_t& y) override;
    PlatRect GetClipRect() override;
    bool SetClipRect(const PlatRect& rect) override;
    // Swapped: physical 0 is logical 1 and physical 1 logical 0.
    void MapButtons(bool swapped);

    // Logical buttons 0-2 post their down or up message; 3 has none.
    void PostButtonEvent(int32_t button, bool down, int32_t x, int32_t y, uint32_t time);
    void PostMoveEvent(int32_t x, int32_t y, uint32_t time);

    bool IsExclusive();
    uint8_t ButtonState(int32_t logical);
    NInpPoint DownPoint(int32_t logical);
    NInpPoint UpPoint(int32_t logical);

protected:
    void CopyEvent(const void* event, void* out) override { NInpEventPool<NInpEvent>::Copy(event, out); }
    void FreeEvent(void* event) override;
    // 4 while shift and 8 while control is down; none without a host.
    virtual uint32_t ModifierFlags() { return 0; }

    // The mouse's state, guarded by the device lock.
    struct State {
        uint8_t buttons[kButtons] = {};
        NInpPoint down[kButtons];
        NInpPoint up[kButtons];
    };

    bool m_exclusive = false;
    State m_state;
    NInpPoint m_position;
    PlatRect m_clip;
    int32_t m_map[kButtons] = {0, 1, 2, 3};

private:
    void PostMouseEvent(uint32_t message, int32_t button, bool down, int32_t x, int32_t y, uint32_t time);
    uint32_t KeyFlags();

    NInpEventPool<NInpEvent> m_events;
};
