#pragma once

#include "Inp/NInpDevice.h"
#include "Inp/NInpEvent.h"

// An input device whose queue a test fills by hand.
class FakeInputDevice : public NInpDevice {
public:
    ~FakeInputDevice() override { FlushEvents(); }

    void Post(const NInpEvent& event) { PostEvent(new NInpEvent(event), event.time); }

protected:
    void CopyEvent(const void* event, void* out) override
    {
        *static_cast<NInpEvent*>(out) = *static_cast<const NInpEvent*>(event);
    }
    void FreeEvent(void* event) override { delete static_cast<NInpEvent*>(event); }
};
