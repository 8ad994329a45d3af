/*
 * Checks the mouse from scripted device records to positioned, flagged events, with the pointer,
 * clip rectangle, button order and exclusive mode varied. Outside exclusive mode the position
 * comes from the system pointer and records merely trigger events; in exclusive mode the deltas in
 * the records are summed. Further cases cover the remembered button states and points, buffer
 * overflow, lost input, and a failed change of mode.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Inp/NInpDXMouse.h"
#include "InputFixture.h"
#include "Plat/PlatInputRecord.h"
#include "Sys/NSysException.h"

namespace {

constexpr uint32_t kDown = 0x80;
constexpr uint32_t kX = PlatInputLayout::kMouseX;
constexpr uint32_t kY = PlatInputLayout::kMouseY;
constexpr uint32_t kLeft = PlatInputLayout::kMouseButton0;

// Packs a point as events carry it, y in the upper 16 bits and x in the lower: (30, 40) gives 40 *
// 65536 + 30 = 2621470. Neither coordinate may be negative, as a negative x would fill the upper
// half with ones.
uint32_t Point(int32_t x, int32_t y)
{
    return static_cast<uint32_t>(y) << 16 | static_cast<uint32_t>(x);
}

struct Record {
    uint32_t offset;
    int32_t data;
};

struct MouseTest : InputFixture {
    // Kept out of the constructor so that a test can change the script's configuration before the
    // mouse is created.
    void Make()
    {
        mouse = dynamic_cast<NInpDXMouse*>(system.CreateMouse(nullptr));
        ASSERT_NE(mouse, nullptr);
        ASSERT_TRUE(mouse->Acquire());
    }

    void Add(const std::vector<Record>& records)
    {
        for (const Record& r : records)
            DeviceOf(PlatInputKind::mouse).Add(r.offset, static_cast<uint32_t>(r.data));
    }

    NInpDXMouse* mouse = nullptr;
};

}  // namespace

TEST_F(MouseTest, SetPositionKeepsInsideTheClipRectangle)
{
    Make();
    EXPECT_EQ(mouse->GetClipRect(), (PlatRect{0, 0, 640, 480}));
    EXPECT_TRUE(mouse->SetPosition(700, -5));
    int32_t x = 0, y = 0;
    mouse->GetPosition(x, y);
    // The right and bottom edges are exclusive: 700 becomes 639 in a width of 640, and -5 becomes
    // 0.
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 0);
    // A new rectangle pulls the current position in at once, from (639, 0) to (99, 20).
    mouse->SetClipRect(PlatRect{10, 20, 100, 200});
    mouse->GetPosition(x, y);
    EXPECT_EQ(x, 99);
    EXPECT_EQ(y, 20);
}

// An expected event lists message, key flags, packed point, button and pressed state. With swapped
// buttons the message and button number change, while the flag stays that of the physical button.
// The fourth button posts nothing. In the exclusive case x goes 100, then 700 clamped to 639, and
// y goes 50, then -50 clamped to 0; the pointer at (999, 999) plays no part.
TEST_F(MouseTest, ReadBufferedTurnsRecordBatchesIntoEvents)
{
    struct Case {
        const char* name;
        bool swapped;
        bool exclusive;
        int32_t pointerX, pointerY;
        std::vector<Record> records;
        std::vector<EventSeen> events;
    };
    // clang-format off: one case a row
    const Case cases[] = {
        {"press and release without motion", false, false, 0, 0,
         {{kLeft, kDown}, {kLeft, 0}},
         // The release still carries flag 1: the state byte holds "went up".
         {{0x201, 1, 0, 0, 1}, {0x202, 1, 0, 0, 0}}},
        {"swapped buttons", true, false, 0, 0, {{kLeft, kDown}}, {{0x204, 1, 0, 1, 1}}},
        {"middle and fourth button", false, false, 0, 0,
         {{kLeft + 2, kDown}, {kLeft + 3, kDown}},
         {{0x207, 0x10, 0, 2, 1}}},
        {"the first record finds the pointer moved", false, false, 30, 40,
         {{kLeft, kDown}, {kLeft, 0}},
         {{0x200, 0, Point(30, 40), 0, 0}, {0x201, 1, Point(30, 40), 0, 1}, {0x202, 1, Point(30, 40), 0, 0}}},
        {"motion records are moves", false, false, 5, 6, {{kX, 5}, {kY, 6}},
         {{0x200, 0, Point(5, 6), 0, 0}, {0x200, 0, Point(5, 6), 0, 0}}},
        {"the wheel only moves", false, false, 0, 0, {{PlatInputLayout::kMouseWheel, 120}}, {}},
        {"pointer outside: only the release, at the nearest point", false, false, 700, 10,
         {{kX, 3}, {kLeft, kDown}, {kLeft, 0}},
         {{0x202, 1, Point(639, 10), 0, 0}}},
        {"exclusive deltas summed and clamped", false, true, 999, 999,
         {{kX, 100}, {kY, 50}, {kX, 600}, {kY, -100}},
         {{0x200, 0, Point(100, 0), 0, 0},
          {0x200, 0, Point(100, 50), 0, 0},
          {0x200, 0, Point(639, 50), 0, 0},
          {0x200, 0, Point(639, 0), 0, 0}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each case gets its own script and system, since the button order has to be set before
        // Init and no button state may carry over.
        ScriptedInput local;
        local.config.buttonsSwapped = c.swapped;
        local.SetPointer(0, 0);
        NInpDXSystem localSystem;
        ASSERT_TRUE(localSystem.Init());
        auto* m = dynamic_cast<NInpDXMouse*>(localSystem.CreateMouse(nullptr));
        ASSERT_NE(m, nullptr);
        m->SetExclusive(c.exclusive);
        ASSERT_TRUE(m->Acquire());
        // Moved after Acquire, so the first record read finds a pointer that differs from the
        // known position (0, 0).
        local.SetPointer(c.pointerX, c.pointerY);
        for (const Record& r : c.records)
            local.Device(PlatInputKind::mouse)->Add(r.offset, static_cast<uint32_t>(r.data));
        // True means that records were read, not that events came of them: the wheel case succeeds
        // with an empty queue.
        EXPECT_EQ(m->ReadBuffered(), !c.records.empty()) << c.name;
        EXPECT_EQ(Drain(*m), c.events) << c.name;
    }
}

TEST_F(MouseTest, ButtonsKeepTheirStatesAndPoints)
{
    script.config.buttonsSwapped = true;
    Make();
    script.SetPointer(12, 34);
    Add({{kLeft, kDown}});
    ASSERT_TRUE(mouse->ReadBuffered());
    // The physical left button is kept as button 1 because the buttons are swapped.
    EXPECT_EQ(mouse->ButtonState(1), 0xC0);
    EXPECT_EQ(mouse->DownPoint(1), (NInpPoint{12, 34}));
    script.SetPointer(800, 40);
    Add({{kLeft, 0}});
    ASSERT_TRUE(mouse->ReadBuffered());
    EXPECT_EQ(mouse->ButtonState(1), 0x60);
    // The pointer is outside at x = 800, so the release is remembered at the nearest point inside.
    EXPECT_EQ(mouse->UpPoint(1), (NInpPoint{639, 40}));
    // Acquiring again starts afresh.
    ASSERT_TRUE(mouse->Unacquire());
    EXPECT_EQ(mouse->ButtonState(1), 0);
}

TEST_F(MouseTest, ModifierKeysJoinTheKeyFlags)
{
    Make();
    script.SetModifiers(4 | 8);
    Add({{kLeft + 1, kDown}});
    ASSERT_TRUE(mouse->ReadBuffered());
    // Flag 2 for the right button is joined by 4 and 8, the Windows flags for Shift and Control.
    EXPECT_EQ(Drain(*mouse), (std::vector<EventSeen>{{0x204, 2 | 4 | 8, 0, 1, 1}}));
}

TEST_F(MouseTest, AFullBufferIsLoggedAndItsRecordsUsed)
{
    Make();
    for (int i = 0; i < 300; ++i)
        Add({{kLeft, i % 2 == 0 ? static_cast<int32_t>(kDown) : 0}});
    ASSERT_TRUE(mouse->ReadBuffered());
    EXPECT_EQ(log.Text(), "NORVO: Loading DirectInput...\nNORVO: DirectInput mouse buffer overflow.  256\n");
    // A button record gives one event here, so 256 events show that the buffered records were kept
    // and the 44 beyond them lost.
    EXPECT_EQ(Drain(*mouse).size(), 256u);
}

TEST_F(MouseTest, LostInputIsAcquiredAgainOnceAndReadAgain)
{
    Make();
    ScriptedInputDevice& device = DeviceOf(PlatInputKind::mouse);
    Add({{kLeft, kDown}});
    // Queued for a single call: the first fetch fails, the mouse acquires the device again, and
    // the second fetch finds the record.
    device.QueueResult(ScriptedInputDevice::Call::getData, PlatInputResult::kInputLost);
    ASSERT_TRUE(mouse->ReadBuffered());
    EXPECT_EQ(Drain(*mouse), (std::vector<EventSeen>{{0x201, 1, 0, 0, 1}}));

    // Lost with the window out of focus: acquiring fails, so the read does.
    script.SetFocus(false);
    EXPECT_FALSE(mouse->IsAcquired());
    EXPECT_FALSE(mouse->ReadBuffered());
    EXPECT_FALSE(mouse->Acquire());
    script.SetFocus(true);
    EXPECT_TRUE(mouse->Acquire());
    EXPECT_TRUE(mouse->IsAcquired());

    // This result is not lost input. The read fails and the waiting release does not become an
    // event.
    device.SetResult(ScriptedInputDevice::Call::getData, PlatInputResult::kPending);
    Add({{kLeft, 0}});
    EXPECT_FALSE(mouse->ReadBuffered());
    EXPECT_TRUE(Drain(*mouse).empty());
}

TEST_F(MouseTest, ExclusiveModeKeepsTheAcquisition)
{
    Make();
    // DirectInput refuses a new cooperative level on an acquired device, so the mode change has to
    // let go of it and take it back; the caller sees it still acquired.
    mouse->SetExclusive(true);
    EXPECT_TRUE(mouse->IsExclusive());
    EXPECT_TRUE(DeviceOf(PlatInputKind::mouse).IsExclusive());
    EXPECT_TRUE(mouse->IsAcquired());
    DeviceOf(PlatInputKind::mouse).SetResult(ScriptedInputDevice::Call::setCooperativeLevel, 0x80070057);
    try {
        mouse->SetExclusive(false);
        FAIL() << "no throw";
    } catch (NSysException* e) {
        e->Delete();
    }
}
