#pragma once

#include <string>
#include <vector>

#include "Gfx/NGfxDX6Movie.h"
#include "Shell/MovieHost.h"
#include "Support/FakeInputDevice.h"
#include "Support/MemSurfaces.h"

// An application for movie players: a 640 x 480 RGB565 memory back page, a
// keyboard and a mouse fed by the test, the engine's film class, and the
// cursor and presentations recorded ("cursor on", "cursor off", "present").
class FakeMovieHost : public MovieHost {
public:
    FakeMovieHost();

    NGfxSurface* GetBackPage() override { return page.get(); }
    bool LockBackPage() override { return page->Lock(); }
    void UnlockBackPage() override { page->Unlock(); }
    void PresentFrame() override { calls.push_back("present"); }
    void ShowCursor(bool on) override;
    bool IsCursorShown() const override { return cursorShown; }
    NInpDevice* GetKeyboard() override { return &keyboard; }
    NInpDevice* GetMouse() override { return &mouse; }
    const NSysClassInfo* GetMovieClass() const override { return movieClass; }

    // A key event (down or up), or a character event, which goes down.
    void Key(uint32_t scanCode, bool down);
    void Character(char character);
    void MouseEvent(uint32_t message);

    MemSurfaces surfaces;
    MemSurfaces::Surface page;
    FakeInputDevice keyboard;
    FakeInputDevice mouse;
    const NSysClassInfo* movieClass = &NGfxDX6Movie::s_classRecord;
    bool cursorShown = true;
    std::vector<std::string> calls;
};
