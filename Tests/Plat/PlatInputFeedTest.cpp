/*
 * Follows SDL events through the input feed into device objects: a test pumps events, the feed
 * tracks focus, keys and the pointer, and an acquired device collects records and state to read
 * back. The feed is one shared object, so the fixture resets it and flushes SDL's queue before
 * each test. Focus has to arrive before Acquire can succeed. A separate table checks how SDL
 * scancodes turn into the codes that keyboard records carry.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <vector>

#include "Plat/PlatInputFeed.h"
#include "Plat/PlatScanCode.h"
#include "Plat/PlatSdlInputProvider.h"
#include "Plat/PlatVideo.h"
#include "Support/SdlInputEvents.h"

using namespace SdlInputEvents;

namespace {

// The record fields that the tests compare. The data is signed here so that motion to the left and
// a wheel turned back read as negative numbers.
struct Seen {
    uint32_t offset;
    int32_t data;
    bool operator==(const Seen&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Seen& s)
{
    return out << "{" << s.offset << ", " << s.data << "}";
}

struct FeedTest : ::testing::Test {
    FeedTest()
    {
        EXPECT_TRUE(PlatVideo::Start());
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        PlatInputFeed::Get().ResetForTest();
        EXPECT_TRUE(provider.Load());
    }

    // The device comes back set up but not acquired, so a test can decide on focus first. Its
    // buffer of 256 records matches the array in Records, which can therefore drain it in one
    // call.
    std::unique_ptr<PlatInputDevice> Make(PlatInputKind kind, uint32_t stateSize)
    {
        std::unique_ptr<PlatInputDevice> device;
        EXPECT_EQ(provider.CreateDevice(kind, nullptr, device), 0u);
        EXPECT_EQ(device->SetDataFormat(stateSize), 0u);
        EXPECT_EQ(device->SetCooperativeLevel(nullptr, false, true), 0u);
        EXPECT_EQ(device->SetBufferSize(256), 0u);
        return device;
    }

    static std::vector<Seen> Records(PlatInputDevice& device)
    {
        PlatInputRecord records[256];
        // Goes in as the room in the array and comes back as the number of records filled in.
        uint32_t count = 256;
        EXPECT_EQ(device.GetData(records, count, false), 0u);
        std::vector<Seen> seen;
        for (uint32_t i = 0; i < count; ++i)
            seen.push_back(Seen{records[i].offset, static_cast<int32_t>(records[i].data)});
        return seen;
    }

    PlatSdlInputProvider provider;
};

}  // namespace

TEST(PlatScanCode, SdlScancodesBecomeSetOneCodes)
{
    // Extended keys carry the plain code with the high bit set: left Alt is 0x38 and right Alt is
    // 0x38 + 0x80 = 0xB8.
    const std::pair<SDL_Scancode, uint8_t> keys[] = {
        {SDL_SCANCODE_ESCAPE, 0x01},    {SDL_SCANCODE_A, 0x1E},           {SDL_SCANCODE_Z, 0x2C},
        {SDL_SCANCODE_1, 0x02},         {SDL_SCANCODE_SPACE, 0x39},       {SDL_SCANCODE_F12, 0x58},
        {SDL_SCANCODE_LALT, 0x38},      {SDL_SCANCODE_KP_ENTER, 0x9C},    {SDL_SCANCODE_RCTRL, 0x9D},
        {SDL_SCANCODE_KP_DIVIDE, 0xB5}, {SDL_SCANCODE_PRINTSCREEN, 0xB7}, {SDL_SCANCODE_RALT, 0xB8},
        {SDL_SCANCODE_PAUSE, 0xC5},     {SDL_SCANCODE_HOME, 0xC7},        {SDL_SCANCODE_UP, 0xC8},
        {SDL_SCANCODE_PAGEDOWN, 0xD1},  {SDL_SCANCODE_DELETE, 0xD3},      {SDL_SCANCODE_LGUI, 0xDB},
        {SDL_SCANCODE_RGUI, 0xDC},      {SDL_SCANCODE_APPLICATION, 0xDD},
    };
    for (auto [sdl, code] : keys)
        EXPECT_EQ(PlatScanCodeFromSdl(sdl), code) << SDL_GetScancodeName(sdl);
    // Zero means that a key has no code. The list includes -1 and 511, the last number below
    // SDL_NUM_SCANCODES, so a lookup has to mind its range.
    for (int none : {-1, 0, int{SDL_SCANCODE_MUTE}, 255, 256, 511})
        EXPECT_EQ(PlatScanCodeFromSdl(none), 0) << none;
}

TEST_F(FeedTest, MotionGivesClampedDeltasThatSumToThePointer)
{
    auto mouse = Make(PlatInputKind::mouse, 16);
    Pump({Focus(true)});
    ASSERT_EQ(mouse->Acquire(), 0u);
    // Positions are absolute and offsets 0 and 4 are x and y. The first move gives +100 and +50
    // from the origin; the second is clamped to 0 and 479, giving 0 - 100 = -100 and 479 - 50 =
    // 429. The third clamps to the same place and leaves no record.
    Pump({Motion(100, 50), Motion(-20, 900), Motion(-30, 900)});
    EXPECT_EQ(Records(*mouse), (std::vector<Seen>{{0, 100}, {4, 50}, {0, -100}, {4, 429}}));
    int32_t x = 0, y = 0;
    PlatInputFeed::Get().Pointer(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 479);
}

TEST_F(FeedTest, ButtonsAndWheelBecomeRecordsAndState)
{
    auto mouse = Make(PlatInputKind::mouse, 16);
    Pump({Focus(true)});
    ASSERT_EQ(mouse->Acquire(), 0u);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -1;
    // Records keep the order of the events. The two side buttons together leave one record, at
    // offset 15, and one wheel notch counts as 120. The middle button's event also carries a new
    // position, so its x record of 3 comes before the button's own.
    Pump({Button(SDL_BUTTON_RIGHT, true, 0, 0), Button(SDL_BUTTON_X2, true, 0, 0), Button(SDL_BUTTON_X1, true, 0, 0),
          wheel, Button(SDL_BUTTON_MIDDLE, false, 3, 0)});
    EXPECT_EQ(Records(*mouse), (std::vector<Seen>{{13, 0x80}, {15, 0x80}, {8, -120}, {0, 3}, {14, 0}}));
    uint8_t state[16];
    // Reading the records empties the queue but not the state, which still shows the buttons held
    // down.
    ASSERT_EQ(mouse->GetState(state), 0u);
    EXPECT_EQ(state[13], 0x80);
    EXPECT_EQ(state[15], 0x80);
    EXPECT_EQ(state[12], 0);
}

TEST_F(FeedTest, FocusDecidesAcquisitionAndLosingItLosesTheInput)
{
    auto keyboard = Make(PlatInputKind::keyboard, 256);
    EXPECT_EQ(keyboard->Acquire(), PlatInputResult::kAccessDenied);
    // Records of a device not acquired are dropped.
    Pump({Key(SDL_SCANCODE_B, true)});
    Pump({Focus(true)});
    ASSERT_EQ(keyboard->Acquire(), 0u);
    // Two of the four events leave records: the repeated press of right Alt adds none, and Mute
    // has no code. Key 184 below is 0xB8, right Alt.
    Pump({Key(SDL_SCANCODE_RALT, true), Key(SDL_SCANCODE_RALT, true, true), Key(SDL_SCANCODE_MUTE, true),
          Key(SDL_SCANCODE_LSHIFT, true)});
    EXPECT_TRUE(PlatInputFeed::Get().KeyDown(184));
    EXPECT_EQ(PlatInputFeed::Get().ModifierFlags(), 4u);
    EXPECT_EQ(Records(*keyboard), (std::vector<Seen>{{0xB8, 0x80}, {0x2A, 0x80}}));

    // Losing focus takes the acquisition away and forgets the held keys. No release of right Alt
    // is ever pumped, so its zero state after the second Acquire comes from the loss alone.
    Pump({Focus(false)});
    uint32_t count = 256;
    PlatInputRecord records[256];
    EXPECT_EQ(keyboard->GetData(records, count, false), PlatInputResult::kInputLost);
    EXPECT_EQ(keyboard->Acquire(), PlatInputResult::kAccessDenied);
    EXPECT_FALSE(PlatInputFeed::Get().KeyDown(184));
    EXPECT_EQ(PlatInputFeed::Get().ModifierFlags(), 0u);
    Pump({Focus(true)});
    ASSERT_EQ(keyboard->Acquire(), 0u);
    uint8_t state[256];
    ASSERT_EQ(keyboard->GetState(state), 0u);
    EXPECT_EQ(state[0xB8], 0);
}
