/*
 * Runs the input system on SDL itself instead of a scripted device. Events pushed by Pump reach
 * the feed, the devices read them as buffered records, and the tests compare the events drained at
 * the end. Devices can be acquired only after a focus event has been pumped, so that comes first.
 * A virtual SDL gamepad covers listing, creating and reading a joystick.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "Inp/NInpDXJoystick.h"
#include "Inp/NInpDXKeyboard.h"
#include "Inp/NInpDXMouse.h"
#include "Inp/NInpDXSystem.h"
#include "Inp/NInpDeviceInfo.h"
#include "InputFixture.h"
#include "Plat/PlatInputFeed.h"
#include "Support/LogCapture.h"
#include "Support/SdlInputEvents.h"

using namespace SdlInputEvents;

namespace {

// The real input system on SDL, its devices fed by pushed events.
struct SdlInputTest : ::testing::Test {
    SdlInputTest()
    {
        // Video must be up before the event queue is used. Flushing the queue and resetting the
        // feed drop what an earlier test left behind, and this has to happen before Init.
        EXPECT_TRUE(PlatVideo::Start());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        PlatInputFeed::Get().ResetForTest();
        EXPECT_TRUE(system.Init());
    }

    LogCapture log;
    NInpDXSystem system;
};

}  // namespace

TEST_F(SdlInputTest, AKeyPressAndAClickComeOutOfTheRealDevices)
{
    auto* mouse = dynamic_cast<NInpDXMouse*>(system.CreateMouse(nullptr));
    auto* keyboard = dynamic_cast<NInpDXKeyboard*>(system.CreateKeyboard(nullptr));
    ASSERT_TRUE(mouse && keyboard);
    // The dummy driver never gives focus: the pump's headless run pushes it.
    EXPECT_FALSE(mouse->Acquire());
    Pump({Focus(true)});
    ASSERT_TRUE(mouse->Acquire());
    ASSERT_TRUE(keyboard->Acquire());

    Pump({Motion(20, 30), Button(SDL_BUTTON_RIGHT, true, 20, 30), Button(SDL_BUTTON_RIGHT, false, 20, 30),
          Button(SDL_BUTTON_LEFT, true, 20, 30), Button(SDL_BUTTON_LEFT, false, 20, 30)});
    ASSERT_TRUE(mouse->ReadBuffered());
    // The point (20, 30) packed with y in the upper half: 30 * 65536 + 20 = 1966100.
    const uint32_t at = 30 << 16 | 20;
    // One motion yields two moves, one for the x record and one for the y record. The left click
    // carries 1 | 2 because the right button's state byte still holds its "went up" bit.
    EXPECT_EQ(Drain(*mouse), (std::vector<EventSeen>{{0x200, 0, at, 0, 0},
                                                     {0x200, 0, at, 0, 0},
                                                     {0x204, 2, at, 1, 1},
                                                     {0x205, 2, at, 1, 0},
                                                     {0x201, 1 | 2, at, 0, 1},
                                                     {0x202, 1 | 2, at, 0, 0}}));

    Pump({Key(SDL_SCANCODE_LSHIFT, true), Key(SDL_SCANCODE_A, true), Key(SDL_SCANCODE_A, true, true),
          Key(SDL_SCANCODE_A, false)});
    ASSERT_TRUE(keyboard->ReadBuffered());
    // Four key events go in, but the repeated press of A leaves no trace. Shift is held, so the
    // character is 65.
    EXPECT_EQ(Drain(*keyboard), (std::vector<EventSeen>{{0x100, 0x2A, 0x002A0001, 0x2A, 1},
                                                        {0x100, 0x1E, 0x001E0001, 0x1E, 1},
                                                        {0x102, 65, 0x001E0001, 0x1E, 1},
                                                        {0x101, 0x1E, 0x001E0001, 0x1E, 0}}));

    // Losing the focus takes the acquisition with it, and neither Acquire nor ReadBuffered
    // succeeds until it returns.
    Pump({Focus(false)});
    EXPECT_FALSE(keyboard->IsAcquired());
    EXPECT_FALSE(keyboard->Acquire());
    EXPECT_FALSE(mouse->ReadBuffered());
    Pump({Focus(true)});
    EXPECT_TRUE(keyboard->Acquire());
}

TEST_F(SdlInputTest, AVirtualGamepadIsListedAndRead)
{
    // SDL drops joystick input while no window has the focus unless this hint is set.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 2, 4, 1);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The fixture's system was initialised before the pad was attached, so a new one is needed to
    // list it.
    NInpDXSystem withPad;
    ASSERT_TRUE(withPad.Init());
    ASSERT_GE(withPad.DeviceInfoCount(), 1);
    const NInpDeviceInfo* info = withPad.DeviceInfoAt(withPad.DeviceInfoCount() - 1);
    EXPECT_TRUE(info->gamepad);
    auto* pad = dynamic_cast<NInpDXJoystick*>(withPad.CreateJoystick(nullptr, info));
    ASSERT_NE(pad, nullptr);
    Pump({Focus(true)});
    ASSERT_TRUE(pad->Acquire());

    // The attach call returns a device index, whereas open joysticks are looked up by instance ID.
    // SDL finds the joystick this way only once it is open, so a non-null result also shows that
    // the pad opened it.
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, 1, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(joystick, 0, 32767);
    SDL_JoystickSetVirtualHat(joystick, 0, SDL_HAT_RIGHT);
    // The virtual values become SDL events in this update; the empty Pump then passes them on to
    // the feed.
    SDL_JoystickUpdate();
    Pump({});
    ASSERT_TRUE(pad->ReadBuffered());
    std::vector<std::vector<int32_t>> seen;
    NInpJoystickEvent event;
    while (pad->GetEvent(&event))
        seen.push_back({static_cast<int32_t>(event.type), event.index, event.value});
    // SDL reports an axis's resting value before its first move.
    EXPECT_EQ(seen, (std::vector<std::vector<int32_t>>{{2, 0, 0}, {2, 0, 1000}, {0, 1, 1}, {8, 0, 9000}}));
    // The pad goes first, while the SDL joystick it holds is still attached.
    withPad.RemoveDevice(pad);
    SDL_JoystickDetachVirtual(index);
}
