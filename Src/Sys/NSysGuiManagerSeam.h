#pragma once

// The GUI window manager as the application frame sees it: one per process,
// made at start-up unless the program made it first, deleted by the exit.
// Its process-wide pointer lives here, below the GUI library.
class NSysGuiManagerSeam {
public:
    virtual ~NSysGuiManagerSeam() = default;

    static NSysGuiManagerSeam* GetCurrent() noexcept { return s_current; }
    static void SetCurrent(NSysGuiManagerSeam* manager) noexcept { s_current = manager; }

private:
    static inline NSysGuiManagerSeam* s_current = nullptr;
};
