#pragma once

#include <cstdint>

#include "Plat/PlatWindowMessage.h"

union SDL_Event;
class PlatMainWindow;

// The main thread's message queue: SDL's events become the window messages
// the engine serves, followed by the messages other threads posted. Input
// and focus events also go unchanged to the registered listeners (the input
// devices' feed). Main thread only, except PostMessage and Wake.
class PlatMessagePump {
public:
    using Listener = void (*)(const SDL_Event& event, void* context);

    // Registers a listener once; Remove takes it off again.
    static void AddListener(Listener listener, void* context);
    static void RemoveListener(Listener listener, void* context);

    // The next message for the window; false when none waits.
    static bool Peek(PlatMainWindow& window, PlatMessage& out);
    // Blocks until an event arrives or Wake is called.
    static void Wait();
    // Ends a Wait from any thread.
    static void Wake();
    // Queues a message from any thread and wakes the main thread.
    static void PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    // Forgets queued messages and listeners (tests and shutdown).
    static void Reset();
};
