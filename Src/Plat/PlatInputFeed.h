#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

union SDL_Event;
struct SDL_Window;
class PlatInputDevice;

// Turns the SDL input and focus events that the main thread's pump hands it
// into the records, immediate states and focus of the devices that SDL's
// input library made. Also keeps what other threads read of the input at any
// moment: the pointer (logical coordinates, clamped to the logical screen),
// the modifier keys and the table of keys down. One per process.
class PlatInputFeed {
public:
    static constexpr int32_t kDefaultWidth = 640;
    static constexpr int32_t kDefaultHeight = 480;

    static PlatInputFeed& Get();

    // Main thread: takes one event; true when it was an input or focus event
    // (the pump may still pass it on).
    bool Feed(const SDL_Event& event);
    // The logical screen that the pointer moves in (the display's mode).
    void SetLogicalSize(int32_t width, int32_t height);

    // Any thread.
    void Pointer(int32_t& x, int32_t& y) const;
    int32_t LogicalWidth() const { return m_width.load(); }
    int32_t LogicalHeight() const { return m_height.load(); }
    // 4 while a shift key is down, 8 while a control key is.
    uint32_t ModifierFlags() const;
    // Whether the key of a scan code is down (56 and 184 are the Alt keys).
    bool KeyDown(uint8_t scanCode) const;
    bool Focused() const { return m_focused.load(); }

    // The devices that SDL's library made. A joystick names its SDL
    // instance id; others pass -1.
    void Register(PlatInputDevice* device, int32_t joystickId);
    void Unregister(PlatInputDevice* device);
    // An exclusive mouse holds the pointer inside the window while it is
    // acquired. Applied at once on the main thread, else at the next Feed.
    void RequestGrab(SDL_Window* window, bool grab);

    // Forgets focus, pointer and keys (tests start from a fresh feed).
    void ResetForTest();

private:
    struct Registered {
        PlatInputDevice* device;
        int32_t joystickId;
    };

    PlatInputFeed() = default;

    void Focus(bool focused);
    void Motion(int32_t x, int32_t y, uint32_t time);
    void Button(uint8_t sdlButton, bool down, int32_t x, int32_t y, uint32_t time);
    void Wheel(int32_t y, uint32_t time);
    void Key(int32_t sdlScancode, bool down, uint32_t time);
    void JoystickRecord(int32_t id, uint32_t offset, int32_t rawAxis, uint32_t data, bool axis, uint32_t time);
    void ApplyGrab();
    // Calls each device of kind (a joystick only by id) with the feed's lock held.
    template <typename Action>
    void ForEach(int kind, int32_t joystickId, Action action);

    std::mutex m_lock;
    std::vector<Registered> m_devices;
    std::atomic<bool> m_focused{false};
    std::atomic<int32_t> m_width{kDefaultWidth};
    std::atomic<int32_t> m_height{kDefaultHeight};
    // Both halves in one word, so a reader never sees half a move.
    std::atomic<uint64_t> m_pointer{0};
    std::array<std::atomic<uint8_t>, 256> m_keys{};
    std::atomic<SDL_Window*> m_grabWindow{nullptr};
    // -1 nothing asked, else 0 or 1.
    std::atomic<int> m_grabWanted{-1};
};
