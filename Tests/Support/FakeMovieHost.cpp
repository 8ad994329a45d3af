/*
 * Feeds movie players input by posting hand-built events to the two device queues, and logs cursor
 * changes.
 */
#include "Support/FakeMovieHost.h"

#include "Gfx/NGfxPixelFormat.h"

// surfaces must stay declared before page, which is made from it.
FakeMovieHost::FakeMovieHost() : page(surfaces.Make(640, 480, NGfxPixelFormat::kRgb565)) {}

void FakeMovieHost::ShowCursor(bool on)
{
    cursorShown = on;
    calls.push_back(on ? "cursor on" : "cursor off");
}

void FakeMovieHost::Key(uint32_t scanCode, bool down)
{
    NInpEvent event;
    event.message = down ? 0x100 : 0x101;
    event.wParam = scanCode;
    event.buttonOrKey = static_cast<int32_t>(scanCode);
    event.down = down ? 1 : 0;
    keyboard.Post(event);
}

void FakeMovieHost::Character(char character)
{
    NInpEvent event;
    event.message = 0x102;
    // Goes through unsigned char so that a byte such as 0xE9 is not sign-extended.
    event.wParam = static_cast<unsigned char>(character);
    event.down = 1;
    keyboard.Post(event);
}

void FakeMovieHost::MouseEvent(uint32_t message)
{
    NInpEvent event;
    event.message = message;
    mouse.Post(event);
}
