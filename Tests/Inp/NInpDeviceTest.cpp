/*
 * Checks a device's event queue, the aging of its state bits, and the input code's error texts and
 * exceptions. Posting adds an event, GetEvent removes the oldest, PeekEvent copies the newest and
 * FlushEvents empties the queue. The later tests need no device: they check one state byte at a
 * time and follow a library result through its text to the log and the thrown exception.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "Inp/NInpEvent.h"
#include "Inp/NInpException.h"
#include "Inp/NInpMouse.h"
#include "Support/FakeClock.h"
#include "Support/LogCapture.h"
#include "Sys/NSysGetTime.h"

namespace {

// A mouse serves as the plainest device with a queue: a move to (x, 0) is
// told apart by x.
struct Queue : ::testing::Test {
    // The positions posted here go up to 100 and lie inside this rectangle, so x comes back
    // unchanged.
    Queue() { mouse.SetClipRect(PlatRect{0, 0, 1000, 1000}); }

    int32_t NextX()
    {
        NInpEvent event;
        // The low 16 bits of lParam hold x. No posted x is negative, so -1 can stand for no event.
        return mouse.GetEvent(&event) ? static_cast<int32_t>(event.lParam & 0xFFFF) : -1;
    }

    FakeClock clock{5000};
    NInpMouse mouse;
};

}  // namespace

TEST_F(Queue, EventsComeOutInOrderAndPeekGivesTheNewestWithoutRemovingIt)
{
    for (int32_t x : {1, 2, 3})
        mouse.PostMoveEvent(x, 0, 10);
    NInpEvent newest;
    ASSERT_TRUE(mouse.PeekEvent(&newest));
    EXPECT_EQ(newest.lParam, 3u);
    EXPECT_EQ(NextX(), 1);
    EXPECT_EQ(NextX(), 2);
    EXPECT_EQ(NextX(), 3);

    // Distinct values in the fields, so a failed read that wrote to them would show in the byte
    // comparison.
    const NInpEvent untouched{0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, {}};
    NInpEvent copy = untouched;
    EXPECT_FALSE(mouse.GetEvent(&copy));
    EXPECT_FALSE(mouse.PeekEvent(&copy));
    EXPECT_EQ(std::memcmp(&copy, &untouched, sizeof copy), 0);
}

TEST_F(Queue, TimeZeroTakesTheEngineClock)
{
    // The engine clock counts from its first reading of this fake clock.
    const uint64_t start = NSysGetTime();
    clock.Advance(250);
    // A time of 0 is replaced by the clock's reading, start + 250; the 77 below is stored as
    // given.
    mouse.PostMoveEvent(1, 0, 0);
    mouse.PostMoveEvent(2, 0, 77);
    NInpEvent event;
    ASSERT_TRUE(mouse.GetEvent(&event));
    EXPECT_EQ(event.time, start + 250);
    ASSERT_TRUE(mouse.GetEvent(&event));
    EXPECT_EQ(event.time, 77u);
}

TEST_F(Queue, A101stEventTakesASecondBlockAndFlushGivesEveryRecordBack)
{
    for (int32_t i = 0; i < 100; ++i)
        mouse.PostMoveEvent(i, 0, 1);
    // A block holds 100 records, so the first hundred events fill one and the next adds another.
    EXPECT_EQ(mouse.QueueBlockCount(), 1);
    mouse.PostMoveEvent(100, 0, 1);
    EXPECT_EQ(mouse.QueueBlockCount(), 2);
    EXPECT_EQ(mouse.QueuedCount(), 101);
    mouse.FlushEvents();
    EXPECT_EQ(mouse.QueuedCount(), 0);
    EXPECT_EQ(NextX(), -1);
    // The freed records serve again.
    mouse.PostMoveEvent(7, 0, 1);
    EXPECT_EQ(NextX(), 7);
}

TEST_F(Queue, ADisabledDevicePostsAndReturnsNothing)
{
    mouse.PostMoveEvent(1, 0, 1);
    mouse.SetEnabled(false);
    // This event is dropped, while event 1, queued before the disabling, waits and comes out once
    // the device is enabled again.
    mouse.PostMoveEvent(2, 0, 1);
    EXPECT_EQ(NextX(), -1);
    mouse.SetEnabled(true);
    EXPECT_EQ(NextX(), 1);
    EXPECT_EQ(NextX(), -1);
}

TEST(NInpDevice, AgingMovesTheChangeBitsOnePeriodBack)
{
    struct Case {
        uint8_t before;
        uint8_t after;
    };
    // Bits 0x40 and 0x20 move down two places to 0x10 and 0x08, whose old content is lost; 0x80
    // and the low three bits stay. So 0xC0 becomes 0x80 + 0x10 = 0x90.
    const Case cases[] = {
        {0x00, 0x00},  // idle
        {0xC0, 0x90},  // went down: down, went down before
        {0x20, 0x08},  // went up
        {0x60, 0x18},  // down and up in one period
        {0x98, 0x80},  // the period before is forgotten
        {0x87, 0x87},  // bit 7 and the low bits stay
    };
    for (const Case& c : cases)
        EXPECT_EQ(NInpDevice::AgeState(c.before), c.after) << std::hex << int{c.before};
}

TEST(NInpException, ErrorTextsAndMessages)
{
    EXPECT_STREQ(NInpDXErrorText(0x80070005),
                 "The device already has an event notification associated with it. This value is equal to the "
                 "E_ACCESSDENIED standard COM return value. ");
    EXPECT_STREQ(NInpDXErrorText(0x8007001E), "Access to the input device has been lost. It must be reacquired. ");
    EXPECT_STREQ(NInpDXErrorText(0x80070015), "This object has not been initialized.  ");
    EXPECT_STREQ(NInpDXErrorText(0), "Unknown Direct Input Error.");

    char text[256];
    uint32_t help = 99;
    NInpException lost(NInpException::library, 0x8007001E);
    ASSERT_TRUE(lost.GetMessageText(text, sizeof text, &help));
    EXPECT_STREQ(text, "DirectInput: 8007001e (Access to the input device has been lost. It must be reacquired. )");
    EXPECT_EQ(help, 0u);
    // Twelve bytes hold 11 characters and the terminator: the text is cut, yet the call succeeds.
    // The help pointer may be null.
    ASSERT_TRUE(lost.GetMessageText(text, 12, nullptr));
    EXPECT_STREQ(text, "DirectInput");

    NInpException version(NInpException::wrongVersion, 0x80004005);
    ASSERT_TRUE(version.GetMessageText(text, sizeof text, nullptr));
    // With this code the text leaves the library's result out.
    EXPECT_STREQ(text, "DirectInput is the wrong version");
}

TEST(NInpException, ThrowErrorLogsThreeLinesThenThrows)
{
    LogCapture log;
    try {
        NInpThrowError(NInpException::library, 0x8000000A);
        FAIL() << "no throw";
    } catch (NSysException* e) {
        auto* input = dynamic_cast<NInpException*>(e);
        ASSERT_NE(input, nullptr);
        EXPECT_EQ(input->m_code, NInpException::library);
        EXPECT_EQ(input->m_result, 0x8000000Au);
        e->Delete();
    }
    // The code and the result each get a line of their own, the result in hexadecimal with its
    // error text.
    EXPECT_EQ(log.Text(), "NORVO: Input: *** Exception ***\n"
                          "NORVO: Input: Error code 2 (DirectInput).\n"
                          "NORVO: Input: DirectInput: 8000000a (Data is not yet available.)\n");
}
