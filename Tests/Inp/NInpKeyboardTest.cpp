/*
 * Checks the keyboard from raw scan code records to key and character events, and the state byte
 * kept for a key. The fixture creates and acquires a keyboard on a scripted device; Read pushes
 * records, has them converted and drains the resulting events. Other cases cover the character
 * table, remapping, and how the remembered state is brought back in line after a reset or a loss
 * of focus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Inp/NInpDXKeyboard.h"
#include "InputFixture.h"

namespace {

constexpr uint32_t kDown = 0x80;
constexpr uint8_t kShift = 0x2A;
constexpr uint8_t kA = 0x1E;

struct Record {
    uint8_t code;
    uint32_t data;
};

struct KeyboardTest : InputFixture {
    KeyboardTest()
    {
        keyboard = dynamic_cast<NInpDXKeyboard*>(system.CreateKeyboard(nullptr));
        EXPECT_NE(keyboard, nullptr);
        EXPECT_TRUE(keyboard->Acquire());
    }

    ScriptedInputDevice& Device() { return DeviceOf(PlatInputKind::keyboard); }

    std::vector<EventSeen> Read(const std::vector<Record>& records)
    {
        for (const Record& r : records)
            Device().Add(r.code, r.data);
        EXPECT_TRUE(keyboard->ReadBuffered());
        return Drain(*keyboard);
    }

    NInpDXKeyboard* keyboard = nullptr;
};

}  // namespace

// Messages 0x100, 0x101 and 0x102 are the Windows key down, key up and character messages. The
// third value holds the scan code from bit 16 up and a repeat count of 1, so 0x1E gives
// 0x001E0001; a code beyond 0x80 also sets bit 24, so 0xC8 gives 0x01C80001. Keys without a
// character, such as Enter, post just the key event.
TEST_F(KeyboardTest, KeysPostKeyAndCharacterEvents)
{
    struct Case {
        const char* name;
        std::vector<Record> records;
        std::vector<EventSeen> events;
    };
    const Case cases[] = {
        {"a", {{kA, kDown}}, {{0x100, kA, 0x001E0001, kA, 1}, {0x102, 97, 0x001E0001, kA, 1}}},
        {"shifted a",
         {{kShift, kDown}, {kA, kDown}},
         {{0x100, kShift, 0x002A0001, kShift, 1}, {0x100, kA, 0x001E0001, kA, 1}, {0x102, 65, 0x001E0001, kA, 1}}},
        {"up, beyond 0x80", {{0xC8, kDown}}, {{0x100, 0xC8, 0x01C80001, 0xC8, 1}}},
        {"enter", {{0x1C, kDown}}, {{0x100, 0x1C, 0x001C0001, 0x1C, 1}}},
        {"release", {{kA, 0}}, {{0x101, kA, 0x001E0001, kA, 0}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Read(c.records), c.events) << c.name;
        // Drops the Shift left down by the second case, so that no case depends on the one before.
        keyboard->Reset();
    }
}

TEST(NInpKeyboard, CharactersOfTheMainBlockOnTheUSLayout)
{
    struct Row {
        uint8_t first;
        std::string plain;
        std::string shifted;
    };
    const Row rows[] = {
        {0x02, "1234567890-=", "!@#$%^&*()_+"},
        {0x10, "qwertyuiop[]", "QWERTYUIOP{}"},
        {0x1E, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
        {0x2B, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    };
    int keys = 0;
    for (const Row& row : rows)
        for (size_t i = 0; i < row.plain.size(); ++i, ++keys) {
            // Codes run on within a row: the 'b' at position 5 of the last row has code 0x2B + 5 =
            // 0x30.
            const auto code = static_cast<uint8_t>(row.first + i);
            EXPECT_EQ(NInpKeyboard::CharFromKey(code, false), static_cast<unsigned char>(row.plain[i])) << int{code};
            EXPECT_EQ(NInpKeyboard::CharFromKey(code, true), static_cast<unsigned char>(row.shifted[i])) << int{code};
        }
    // 12 + 12 + 12 + 11 keys; the count catches a character lost from a row of the table.
    EXPECT_EQ(keys, 47);
    EXPECT_EQ(NInpKeyboard::CharFromKey(0x39, false), ' ');
    EXPECT_EQ(NInpKeyboard::CharFromKey(0x39, true), ' ');
    for (uint8_t none : {0x00, 0x01, 0x0E, 0x0F, 0x1C, 0x2A, 0x3A, 0x3B, 0x47, 0x9C, 0xC8, 0xFF})
        EXPECT_EQ(NInpKeyboard::CharFromKey(none, false), 0) << int{none};
}

TEST_F(KeyboardTest, ARemappedKeyReportsItsNewCode)
{
    // The new code decides everything reported: the key value, the scan code bits, the character
    // and the state byte. Reset then undoes the mapping as well.
    keyboard->MapKey(kA, 0x30);
    EXPECT_EQ(Read({{kA, kDown}}),
              (std::vector<EventSeen>{{0x100, 0x30, 0x00300001, 0x30, 1}, {0x102, 'b', 0x00300001, 0x30, 1}}));
    EXPECT_EQ(keyboard->KeyState(0x30), 0xC0);
    keyboard->Reset();
    EXPECT_EQ(Read({{kA, kDown}})[0].wParam, kA);
}

TEST_F(KeyboardTest, ReadStateLeavesOnlyTheDownBit)
{
    Read({{kA, kDown}, {0x1F, kDown}, {0x1F, 0}});
    // A held key has 0x80 (down) and 0x40 (went down). Pressed and released, it loses 0x80 and
    // gains 0x20 (went up), giving 0x60.
    EXPECT_EQ(keyboard->KeyState(kA), 0xC0);
    EXPECT_EQ(keyboard->KeyState(0x1F), 0x60);
    const uint8_t state[] = {0xFF, 0x80, 0x7F};
    // The three bytes cover codes 0x1D to 0x1F. Of 0xFF, 0x80 and 0x7F only the top bit counts, so
    // the first two read as down and the third as up.
    Device().SetStateBytes(0x1D, state);
    ASSERT_TRUE(keyboard->ReadState());
    EXPECT_EQ(keyboard->KeyState(0x1D), 0x80);
    EXPECT_EQ(keyboard->KeyState(kA), 0x80);
    EXPECT_EQ(keyboard->KeyState(0x1F), 0);
    for (int code = 0; code < 256; ++code)
        EXPECT_TRUE(keyboard->KeyState(static_cast<uint8_t>(code)) == 0x80 || keyboard->KeyState(code) == 0);
}

TEST_F(KeyboardTest, PendingDataAndResynchronisingOnALostDevice)
{
    EXPECT_FALSE(keyboard->HasPendingData());
    Device().Add(kA, kDown);
    EXPECT_TRUE(keyboard->HasPendingData());
    // Asking a second time shows that the check does not consume the record.
    EXPECT_TRUE(keyboard->HasPendingData());

    // The reset drops what waits and reads the immediate state.
    const uint8_t down = 0x80;
    Device().SetStateBytes(kShift, {&down, 1});
    keyboard->Reset();
    EXPECT_FALSE(keyboard->HasPendingData());
    EXPECT_EQ(keyboard->KeyState(kShift), 0x80);

    script.SetFocus(false);
    EXPECT_FALSE(keyboard->IsAcquired());
    EXPECT_FALSE(keyboard->HasPendingData());
    keyboard->Reset();
    // The device's immediate state still says down, but without the focus it cannot be read, so
    // Reset leaves the key up.
    EXPECT_EQ(keyboard->KeyState(kShift), 0);
    EXPECT_FALSE(keyboard->ReadBuffered());
    script.SetFocus(true);
    // Both re-acquire.
    EXPECT_FALSE(keyboard->HasPendingData());
    EXPECT_TRUE(keyboard->IsAcquired());
}

TEST_F(KeyboardTest, AShiftReleasedElsewhereDoesNotStayDown)
{
    const uint8_t down = 0x80, up = 0;
    Device().SetStateBytes(kShift, {&down, 1});
    Read({{kShift, kDown}});
    // Shift goes up while another window has the focus: the device never
    // sends its release.
    script.SetFocus(false);
    Device().SetStateBytes(kShift, {&up, 1});
    EXPECT_FALSE(keyboard->IsAcquired());
    script.SetFocus(true);
    ASSERT_TRUE(keyboard->Acquire());
    // Event 1 is the character after the key event. It must be 97, 'a'; a Shift still remembered
    // would make it 65.
    EXPECT_EQ(Read({{kA, kDown}})[1].wParam, 97u);
}

TEST_F(KeyboardTest, AFullBufferIsLogged)
{
    // One record more than the 256 the buffer holds.
    for (int i = 0; i < 257; ++i)
        Device().Add(0x10, i % 2 == 0 ? kDown : 0);
    ASSERT_TRUE(keyboard->ReadBuffered());
    EXPECT_NE(log.Text().find("NORVO: DirectInput keyboard buffer overflow.  256\n"), std::string::npos);
}
