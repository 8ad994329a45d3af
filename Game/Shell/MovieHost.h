#pragma once

#include <cstdint>

class NGfxSurface;
class NInpDevice;
struct NSysClassInfo;

// What a movie player needs of the application: the page films play into,
// the frame presented, the software cursor, the devices whose keys and
// buttons skip a film, and the film class the application names.
class MovieHost {
public:
    virtual ~MovieHost() = default;

    // The back page; null without a display mode.
    virtual NGfxSurface* GetBackPage() = 0;
    // False when the back page cannot be locked.
    [[nodiscard]] virtual bool LockBackPage() = 0;
    virtual void UnlockBackPage() = 0;
    virtual void PresentFrame() = 0;
    virtual void ShowCursor(bool on) = 0;
    virtual bool IsCursorShown() const = 0;
    // Null when the program runs without input.
    virtual NInpDevice* GetKeyboard() = 0;
    virtual NInpDevice* GetMouse() = 0;
    // The class film objects are made from; null for none.
    virtual const NSysClassInfo* GetMovieClass() const = 0;
};
