#pragma once

#include <atomic>
#include <cstdint>
#include <string>

#include "Plat/PlatRect.h"

struct SDL_Window;

// The program's one top-level window, made by SDL. Main thread only, with
// video started (PlatVideo::Start).
class PlatMainWindow {
public:
    PlatMainWindow() = default;
    PlatMainWindow(const PlatMainWindow&) = delete;
    PlatMainWindow& operator=(const PlatMainWindow&) = delete;
    ~PlatMainWindow();

    // Creates the window hidden, with `caption` (UTF-8), its client area at
    // `client` in screen pixels. False when video is not started, the size
    // is not positive or beyond an int, or SDL fails (ErrorNumber).
    bool Create(const char* caption, const PlatRect& client);
    void Destroy();

    bool Exists() const noexcept { return m_window != nullptr; }
    SDL_Window* Handle() const noexcept { return m_window; }

    // Whether the window is shown; false without a window.
    bool Visible() const;

    // The caption (UTF-8); empty without a window.
    std::string Caption() const;

    // The client area in screen pixels; empty without a window.
    PlatRect ClientRect() const;

    void Show();
    void Hide();
    // Desktop full screen: the window covers the screen and the page is
    // scaled into it. False when SDL refuses.
    bool SetFullScreen(bool fullScreen);
    bool IsFullScreen() const;
    bool IsMinimized() const;
    // Gives a maximised window its former size back.
    void RestoreFromMaximized();
    // The client area's size, and its top-left in screen pixels.
    void SetClientSize(int32_t width, int32_t height);
    void SetPosition(int32_t x, int32_t y);
    void Raise();
    // The system's pointer over the window; idempotent.
    void ShowSystemCursor(bool visible);

    // The pointer's last position in client coordinates (of the shown
    // frame, however the window is scaled), (-1, -1) once it has left the
    // window; the pump keeps it. Any thread.
    void GetPointer(int32_t& x, int32_t& y) const noexcept;
    void SetPointer(int32_t x, int32_t y) noexcept;

    // Queue a message for the window and wake its pump; any thread.
    static void PostMessage(uint32_t message, uintptr_t wParam, intptr_t lParam);
    static void Wake();

    // errno at the last failure, or -1 when it gave none.
    int ErrorNumber() const noexcept { return m_errorNumber; }

private:
    // Both coordinates in one word, so that a reader never sees half a move.
    std::atomic<uint64_t> m_pointer{0};
    SDL_Window* m_window = nullptr;
    int m_errorNumber = -1;
};
