/*
 * Checks how buffered joystick records and immediate device state turn into events, axis values
 * and button bytes. The fixture configures one scripted joystick, then creates and acquires it
 * through a system of its own. Tests push raw offset and data pairs into the scripted device and
 * compare what comes out of the joystick's event queue.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Inp/NInpDXJoystick.h"
#include "InputFixture.h"

namespace {

struct JoySeen {
    uint32_t type;
    int32_t index;
    int32_t value;
    bool operator==(const JoySeen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const JoySeen& e)
{
    return out << "{" << e.type << ", " << e.index << ", " << e.value << "}";
}

struct JoystickTest : InputFixture {
    JoystickTest()
    {
        // The joystick must be in the configuration before Init, which is why this fixture brings
        // a second system.
        script.config.joysticks = {PlatJoystickInfo{}};
        EXPECT_TRUE(other.Init());
        joystick = dynamic_cast<NInpDXJoystick*>(other.CreateJoystick(nullptr, nullptr));
        EXPECT_NE(joystick, nullptr);
        EXPECT_TRUE(joystick->Acquire());
    }

    // Feeds the records, converts them in one ReadBuffered and empties the queue, so a later call
    // sees just its own events. Negative data passes through the unsigned cast bit for bit and
    // comes back as the same signed value.
    std::vector<JoySeen> Read(const std::vector<std::pair<uint32_t, int32_t>>& records)
    {
        for (auto [offset, data] : records)
            DeviceOf(PlatInputKind::joystick).Add(offset, static_cast<uint32_t>(data));
        EXPECT_TRUE(joystick->ReadBuffered());
        std::vector<JoySeen> seen;
        NInpJoystickEvent event;
        while (joystick->GetEvent(&event))
            seen.push_back(JoySeen{event.type, event.index, event.value});
        return seen;
    }

    // A system made after the joystick is configured.
    NInpDXSystem other;
    NInpDXJoystick* joystick = nullptr;
};

}  // namespace

TEST_F(JoystickTest, RecordsBecomeEventsByOffset)
{
    EXPECT_TRUE(joystick->HasExtended());
    // Buttons start at offset 48, so 48 becomes button 0 pressed; offset 0 is the first axis,
    // whose value is passed on unchanged.
    EXPECT_EQ(Read({{48, 0x80}, {0, 500}}), (std::vector<JoySeen>{{0, 0, 1}, {2, 0, 500}}));
    EXPECT_EQ(joystick->ButtonState(0), 0xC0);
    EXPECT_EQ(Read({{4, -3}, {20, 9}, {24, 7}, {28, 8}}),
              (std::vector<JoySeen>{{3, 0, -3}, {7, 0, 9}, {9, 0, 7}, {9, 4, 8}}));
    // The index of a hat is its byte distance from offset 32: 36 gives 4 and 44 gives 12.
    EXPECT_EQ(Read({{32, 0}, {36, 9000}, {40, 18000}, {44, -1}}),
              (std::vector<JoySeen>{{8, 0, 0}, {8, 4, 9000}, {8, 8, 18000}, {8, 12, -1}}));
    // Buttons beyond 31 and other offsets are skipped.
    EXPECT_EQ(Read({{79, 0x80}, {80, 0x80}, {2, 1}}), (std::vector<JoySeen>{{0, 31, 1}}));
}

TEST_F(JoystickTest, AxisRangeEmptyIsRefusedAndTheDeviceStaysAcquired)
{
    EXPECT_FALSE(joystick->SetAxisRange(5, 5));
    EXPECT_TRUE(joystick->IsAcquired());
    EXPECT_TRUE(joystick->SetAxisRange(0, 100));
    EXPECT_TRUE(joystick->IsAcquired());
    // The ends of the raw axis range land on the ends of the range just set, 32767 on 100 and
    // -32768 on 0.
    EXPECT_EQ(DeviceOf(PlatInputKind::joystick).ScaleAxis(0, 32767), 100);
    EXPECT_EQ(DeviceOf(PlatInputKind::joystick).ScaleAxis(0, -32768), 0);
}

TEST_F(JoystickTest, ReadStateTakesButtonsAxesAndSeenBits)
{
    ScriptedInputDevice& device = DeviceOf(PlatInputKind::joystick);
    device.SetState32(0, static_cast<uint32_t>(-1000));
    device.SetState32(28, 44);
    const uint8_t down = 0x80;
    device.SetStateBytes(48 + 100, {&down, 1});
    ASSERT_TRUE(joystick->ReadState());
    EXPECT_EQ(joystick->Axis(0), -1000);
    // Axes are numbered by offset / 4, so 28 is axis 7 and the first hat at 32 is axis 8.
    EXPECT_EQ(joystick->Axis(7), 44);
    // Hats start centred.
    EXPECT_EQ(joystick->Axis(8), -1);
    // The 32-button limit applies to events; the immediate state covers button 100 as well.
    EXPECT_EQ(joystick->ButtonState(100), 0x80);
    EXPECT_TRUE(joystick->ButtonSeen(100));
    EXPECT_FALSE(joystick->ButtonSeen(99));

    // With the poll reporting lost input, the read fails even though a record is waiting.
    device.SetResult(ScriptedInputDevice::Call::poll, PlatInputResult::kInputLost);
    device.Add(48, 0x80);
    EXPECT_FALSE(joystick->ReadBuffered());
}
