/*
 * Sets the answers of a scripted library and checks what the input system makes of them: how its
 * start ends, which joysticks it lists and which devices it creates, keeps and removes. The script
 * is made before the system, and answers about loading and listing are set before Init; the answer
 * for creating a device can change later. Depending on the step, a failure shows as false, a null
 * device or a thrown exception.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Inp/NInpDXSystem.h"
#include "Inp/NInpDeviceInfo.h"
#include "Inp/NInpException.h"
#include "Support/LogCapture.h"
#include "Support/ScriptedInput.h"

namespace {

constexpr char kLoading[] = "NORVO: Loading DirectInput...\n";

// Init's outcome: true, false, or the code it threw.
std::string InitOutcome(NInpDXSystem& system)
{
    try {
        return system.Init() ? "true" : "false";
    } catch (NSysException* e) {
        // The exception arrives as a pointer and the handler has to release it, so the code is
        // copied into text before Delete.
        auto* input = dynamic_cast<NInpException*>(e);
        const std::string text = input ? "code " + std::to_string(input->m_code) : "other";
        e->Delete();
        return text;
    }
}

}  // namespace

TEST(NInpDXSystem, InitFollowsTheLibrarysAnswers)
{
    struct Case {
        const char* name;
        std::function<void(ScriptedInputConfig&)> setUp;
        std::string outcome;
        std::vector<uint32_t> versions;
        uint32_t version;
        std::string log;
    };
    const std::string exception2 = "NORVO: Input: *** Exception ***\nNORVO: Input: Error code 2 (DirectInput).\n"
                                   "NORVO: Input: DirectInput: 80004005 (An undetermined error occurred inside the "
                                   "DirectInput subsystem. This value is equal to the E_FAIL standard COM return "
                                   "value. )\n";
    // Version 0x500 is asked for first, and 0x300 after a refusal. A library that won't load gives
    // false, a missing entry point or a failed listing gives code 3, and two refusals give code 2.
    // The version reads 0 unless the whole start succeeds: the failed listing leaves 0 although
    // 0x500 was accepted.
    const Case cases[] = {
        {"loads", [](ScriptedInputConfig&) {}, "true", {0x500}, 0x500, kLoading},
        {"no library",
         [](ScriptedInputConfig& c) { c.loads = false; },
         "false",
         {},
         0,
         std::string(kLoading) + "NORVO: Input: Couldn't load DirectInput.\n"},
        {"no entry", [](ScriptedInputConfig& c) { c.hasEntryPoint = false; }, "code 3", {}, 0, ""},
        {"0x500 refused",
         [](ScriptedInputConfig& c) { c.create5Result = 0x80004005; },
         "true",
         {0x500, 0x300},
         0x300,
         kLoading},
        {"both refused",
         [](ScriptedInputConfig& c) { c.create5Result = c.create3Result = 0x80004005; },
         "code 2",
         {0x500, 0x300},
         0,
         std::string(kLoading) + exception2},
        {"listing fails", [](ScriptedInputConfig& c) { c.enumerateResult = 0x80004005; }, "code 3", {0x500}, 0, ""},
    };
    for (const Case& c : cases) {
        ScriptedInput script;
        c.setUp(script.config);
        // A new capture for each case, so the text compared below holds that case's lines alone.
        LogCapture log;
        NInpDXSystem system;
        EXPECT_EQ(InitOutcome(system), c.outcome) << c.name;
        EXPECT_EQ(script.versionsAsked, c.versions) << c.name;
        EXPECT_EQ(system.GetVersion(), c.version) << c.name;
        EXPECT_EQ(system.IsInitialized(), c.outcome == "true") << c.name;
        // An empty text means the log is not compared, not that it must be empty.
        if (!c.log.empty()) {
            EXPECT_EQ(log.Text(), c.log) << c.name;
        }
        // Without the library no device can be made.
        if (c.outcome != "true") {
            EXPECT_EQ(system.CreateMouse(nullptr), nullptr) << c.name;
        }
    }
}

TEST(NInpDXSystem, JoysticksAreListedWithNamesSubtypesAndIdentifiers)
{
    ScriptedInput script;
    PlatJoystickInfo pad;
    pad.instanceName = "Pad 1";
    pad.productName = "Pad";
    pad.subtype = PlatJoystickInfo::Subtype::gamepad;
    // One identifier is marked in its first byte and the other in its last, so a swapped or
    // shortened copy would fail the comparison.
    pad.instance.bytes[0] = 1;
    pad.product.bytes[15] = 2;
    PlatJoystickInfo wheel;
    wheel.instanceName = "Wheel";
    wheel.subtype = PlatJoystickInfo::Subtype::wheel;
    script.config.joysticks = {pad, wheel};

    NInpDXSystem system;
    ASSERT_TRUE(system.Init());
    ASSERT_EQ(system.DeviceInfoCount(), 2);
    const NInpDeviceInfo* first = system.DeviceInfoAt(0);
    EXPECT_EQ(first->system, &system);
    EXPECT_STREQ(first->instanceName, "Pad 1");
    EXPECT_STREQ(first->productName, "Pad");
    EXPECT_TRUE(first->gamepad);
    // A subtype sets its own flag and leaves the others clear.
    EXPECT_FALSE(first->traditional || first->wheel || first->flightStick || first->rudder || first->headTracker);
    EXPECT_EQ(first->instance, pad.instance);
    EXPECT_EQ(first->product, pad.product);
    EXPECT_TRUE(system.DeviceInfoAt(1)->wheel);
    EXPECT_EQ(system.DeviceInfoAt(2), nullptr);
}

TEST(NInpDXSystem, DevicesAreListedInOrderAndRemovedOneByOne)
{
    ScriptedInput script;
    PlatJoystickInfo stick;
    script.config.joysticks = {stick};
    NInpDXSystem system;
    ASSERT_TRUE(system.Init());
    NInpDevice* mouse = system.CreateMouse(nullptr);
    NInpDevice* keyboard = system.CreateKeyboard(nullptr);
    NInpDevice* joystick = system.CreateJoystick(nullptr, nullptr);
    ASSERT_NE(joystick, nullptr);
    ASSERT_EQ(system.DeviceCount(), 3);
    EXPECT_EQ(system.DeviceAt(0), mouse);
    EXPECT_EQ(system.DeviceAt(2), joystick);
    EXPECT_EQ(system.DeviceAt(3), nullptr);
    // Removing null counts as success but removes nothing: the count below is three less the
    // keyboard.
    EXPECT_TRUE(system.RemoveDevice(nullptr));
    EXPECT_TRUE(system.RemoveDevice(keyboard));
    EXPECT_EQ(system.DeviceCount(), 2);
    // The list closes up, so the joystick moves from index 2 to 1.
    EXPECT_EQ(system.DeviceAt(1), joystick);
    // Removal also lets go of the library's own device.
    EXPECT_EQ(script.Device(PlatInputKind::keyboard), nullptr);
}

TEST(NInpDXSystem, AJoystickThatRefusesItsRangeIsNotKept)
{
    ScriptedInput script;
    script.config.joysticks = {PlatJoystickInfo{}};
    // The library refuses the axis range, so creation gives null, and neither the system nor the
    // library keeps a device.
    script.config.axisRangeResult = 0x80070057;
    NInpDXSystem system;
    ASSERT_TRUE(system.Init());
    EXPECT_EQ(system.CreateJoystick(nullptr, nullptr), nullptr);
    EXPECT_EQ(system.DeviceCount(), 0);
    EXPECT_EQ(script.Device(PlatInputKind::joystick), nullptr);
}

TEST(NInpDXSystem, ADeviceTheLibraryRefusesThrowsWithItsResult)
{
    ScriptedInput script;
    NInpDXSystem system;
    ASSERT_TRUE(system.Init());
    // Set after Init, so the start succeeds and the failure belongs to CreateKeyboard.
    script.config.createDeviceResult = 0x80040154;
    LogCapture log;
    try {
        system.CreateKeyboard(nullptr);
        FAIL() << "no throw";
    } catch (NSysException* e) {
        auto* input = dynamic_cast<NInpException*>(e);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->m_code, NInpException::none);
        // The library's result is kept beside the code, so it still tells the cause when the code
        // is none.
        EXPECT_EQ(input->m_result, 0x80040154u);
        e->Delete();
    }
    EXPECT_EQ(system.DeviceCount(), 0);
    EXPECT_NE(log.Text().find("Error code 0 (None)."), std::string::npos);
    // No joystick attached: none is made.
    script.config.createDeviceResult = 0;
    // The refusal was lifted above, so this null comes from the empty joystick list.
    EXPECT_EQ(system.CreateJoystick(nullptr, nullptr), nullptr);
}
