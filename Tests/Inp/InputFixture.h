/*
 * Gives input tests a started input system on a scripted library, and turns queued events into
 * values that compare and print. Drain empties a device's queue, so a second call returns just
 * what has arrived since.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "Inp/NInpDXSystem.h"
#include "Inp/NInpEvent.h"
#include "Support/FakeClock.h"
#include "Support/LogCapture.h"
#include "Support/ScriptedInput.h"
#include "Support/ScriptedInputDevice.h"

// The parts of an event that tests compare (the time aside).
struct EventSeen {
    uint32_t message;
    uint32_t wParam;
    uint32_t lParam;
    int32_t buttonOrKey;
    uint8_t down;
    bool operator==(const EventSeen&) const = default;
};

// gtest prints mismatches through this; down is widened to int because a uint8_t would come out as
// a character.
inline std::ostream& operator<<(std::ostream& out, const EventSeen& e)
{
    return out << std::hex << "{0x" << e.message << ", 0x" << e.wParam << ", 0x" << e.lParam << ", " << std::dec
               << e.buttonOrKey << ", " << int{e.down} << "}";
}

inline std::vector<EventSeen> Drain(NInpDevice& device)
{
    std::vector<EventSeen> seen;
    NInpEvent event;
    while (device.GetEvent(&event))
        seen.push_back(EventSeen{event.message, event.wParam, event.lParam, event.buttonOrKey, event.down});
    return seen;
}

// An input system on the scripted library, initialised, with the log and
// the clock caught.
struct InputFixture : ::testing::Test {
    InputFixture() { EXPECT_TRUE(system.Init()); }

    ScriptedInputDevice& DeviceOf(PlatInputKind kind)
    {
        ScriptedInputDevice* device = script.Device(kind);
        EXPECT_NE(device, nullptr);
        return *device;
    }

    // The clock, log and script stand before the system, so they are in place when it is built and
    // outlast it.
    FakeClock clock{1000};
    LogCapture log;
    ScriptedInput script;
    NInpDXSystem system;
};
