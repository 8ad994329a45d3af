/*
 * Checks how NetPacket turns game events, slot records, game setup, the option, chat lines and the
 * end-of-turn stream into bytes and back. Byte strings written by hand become the expected
 * packets; the encoder's output must match them and the decoder must read them, so a mistake made
 * the same way in both directions still shows. Byte 0 is the packet's type, and numbers wider than
 * a byte are little-endian. Short packets, overlong input and fields out of range are tried beside
 * the normal cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Net/NetPacket.h"

// The expected bytes are written from the wire table by hand, never from the
// encoder.

namespace {

// Spaces are dropped before the digits are paired, so they can group a packet's fields freely: "2c
// 01" and "2c01" give the same two bytes. A digit left over at the end without a partner is
// ignored.
std::vector<uint8_t> Hex(const std::string& text)
{
    std::vector<uint8_t> bytes;
    std::string digits;
    for (char c : text)
        if (c != ' ')
            digits += c;
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(digits.substr(i, 2), nullptr, 16)));
    return bytes;
}

// The defaults of -1 match what the decoder leaves in arguments that a layout does not carry, so
// an event built here can be compared with a decoded one as it stands.
GameEvent Event(int32_t type, int32_t a = -1, int32_t b = -1, int32_t c = -1, int32_t d = -1, int32_t e = -1)
{
    return GameEvent{type, a, b, c, d, e};
}

bool operator==(const GameEvent& x, const GameEvent& y)
{
    return x.type == y.type && x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.e == y.e;
}

struct Golden {
    GameEvent event;  // every argument the layout carries is set, the others -1
    const char* bytes;
};

// Worked rows: 300 is 0x12c, so type 28 sends 2c010000, and -2 travels as feffffff. Type 37 does
// not keep the argument order, sending a, e, b, c, d. Types 42 and 43 send their first argument as
// a single byte. Type 39 has no row because it carries a stream and has its own test.
const std::vector<Golden> kGolden = {
    {Event(6), "06"},
    {Event(7, 2), "07 02000000"},
    {Event(9, 1, 2, 3), "09 01000000 02000000 03000000"},
    {Event(10, 4, 4, 7), "0a 04000000 04000000 07000000"},
    {Event(15), "0f"},
    {Event(17), "11"},
    {Event(19, 3), "13 03000000"},
    {Event(21, 0, 1, 0x01020304), "15 00000000 01000000 04030201"},
    {Event(24, 1, 2, 3, 4), "18 01000000 02000000 03000000 04000000"},
    {Event(25, -2, 2, 3, 4), "19 feffffff 02000000 03000000 04000000"},
    {Event(26, 1), "1a 01000000"},
    {Event(27, 1, 2), "1b 01000000 02000000"},
    {Event(28, 300), "1c 2c010000"},
    {Event(29, 1), "1d 01000000"},
    {Event(30, 11), "1e 0b000000"},
    {Event(31, 1, 2), "1f 01000000 02000000"},
    {Event(32, 1, 2), "20 01000000 02000000"},
    {Event(33, 1, 2), "21 01000000 02000000"},
    {Event(34, 1), "22 01000000"},
    {Event(35, 1), "23 01000000"},
    {Event(36, 1, 2), "24 01000000 02000000"},
    {Event(37, 1, 2, 3, 4, 5), "25 01000000 05000000 02000000 03000000 04000000"},
    {Event(38, 0, 2), "26 00000000 02000000"},
    {Event(40, 1), "28 01000000"},
    {Event(41, 1, 2), "29 01000000 02000000"},
    {Event(42, 1, 2), "2a 01 02000000"},
    {Event(43, 0, -3), "2b 00 fdffffff"},
};

TEST(NetPacketTest, EventsEncodeAndDecodeByTheWireTable)
{
    for (const Golden& g : kGolden) {
        SCOPED_TRACE(g.event.type);
        const std::vector<uint8_t> expected = Hex(g.bytes);
        // Arguments the layout does not carry are not sent.
        GameEvent noisy = g.event;
        // -1 marks an unused argument, so no row may use it as a real value. Event(7, 2) becomes
        // type 7 with b to e set to 77, and must still encode to five bytes.
        for (int32_t GameEvent::* arg : {&GameEvent::a, &GameEvent::b, &GameEvent::c, &GameEvent::d, &GameEvent::e})
            if (noisy.*arg == -1)
                noisy.*arg = 77;
        EXPECT_EQ(NetPacket::EncodeEvent(noisy), expected);
        // The size includes the type byte: type 24 gives 1 + 4 * 4 = 17.
        EXPECT_EQ(NetPacket::SizeOf(g.event.type), expected.size());

        const auto decoded = NetPacket::DecodeEvent(expected);
        ASSERT_TRUE(decoded);
        EXPECT_TRUE(*decoded == g.event);
        // A longer packet's tail is ignored; a shorter one is refused.
        std::vector<uint8_t> longer = expected;
        longer.resize(longer.size() + 9, 0xEE);
        EXPECT_TRUE(NetPacket::DecodeEvent(longer));
        // One-byte packets are left out because cutting them leaves an empty span, which is tried
        // with the unknown types below.
        if (expected.size() > 1) {
            EXPECT_FALSE(NetPacket::DecodeEvent(std::span(expected).first(expected.size() - 1)));
        }
    }
}

// Any nonzero flag is sent as 1, so 5 and -1 give the same byte and the original number does not
// survive the trip.
TEST(NetPacketTest, TheFlagOfAskAndPhantomTravelsAsOneByte)
{
    EXPECT_EQ(NetPacket::EncodeEvent(Event(42, 5, 9)), Hex("2a 01 09000000"));
    EXPECT_EQ(NetPacket::EncodeEvent(Event(43, -1, 9)), Hex("2b 01 09000000"));
    EXPECT_EQ(NetPacket::DecodeEvent(Hex("2a 00 09000000"))->a, 0);
}

TEST(NetPacketTest, TypesOutsideTheTableNeitherEncodeNorDecode)
{
    for (int32_t type : {0, 1, 2, 3, 4, 5, 8, 11, 12, 13, 14, 16, 18, 20, 22, 23, 44, 45, 46, 47, 200, -1}) {
        SCOPED_TRACE(type);
        EXPECT_TRUE(NetPacket::EncodeEvent(Event(type, 1, 2, 3, 4, 5)).empty());
        // The longest row of kGolden is 21 bytes, so with 200 a refusal must come from the type
        // and not from missing data.
        std::vector<uint8_t> bytes(200, 0);
        bytes[0] = static_cast<uint8_t>(type);
        // -1 cannot be told from 255 once stored in a byte, so it is tried with the encoder alone.
        if (type >= 0 && type <= 255) {
            EXPECT_FALSE(NetPacket::DecodeEvent(bytes));
        }
    }
    EXPECT_FALSE(NetPacket::DecodeEvent({}));
    // Types 13, 14, 20 and 46 are not in this list although DecodeEvent refuses them: they start
    // the slot, setup, option and chat packets tested below.
    for (int32_t type : {0, 8, 12, 16, 18, 22, 23, 44, 45, 47})
        EXPECT_EQ(NetPacket::SizeOf(type), 0u) << type;
}

TEST(NetPacketTest, EndTurnCarriesTheSynchStreamPaddedOrCut)
{
    const std::vector<uint8_t> stream = {1, 2, 3};
    const std::vector<uint8_t> packet = NetPacket::EncodeEvent(Event(39), stream);
    // One type byte and a stream field of 10240 bytes, whatever the length of the stream handed
    // in.
    ASSERT_EQ(packet.size(), 10241u);
    EXPECT_EQ(packet[0], 39);
    EXPECT_EQ(packet[1], 1);
    EXPECT_EQ(packet[3], 3);
    // The type and three stream bytes fill the first four places, which leaves 10241 - 4 = 10237
    // zeros.
    EXPECT_EQ(std::count(packet.begin() + 4, packet.end(), 0), 10237);
    EXPECT_EQ(NetPacket::SynchOf(packet).size(), 10240u);
    EXPECT_EQ(NetPacket::SynchOf(packet)[2], 3);

    std::vector<uint8_t> huge(12000, 0xAB);
    const std::vector<uint8_t> cut = NetPacket::EncodeEvent(Event(39), huge);
    ASSERT_EQ(cut.size(), 10241u);
    EXPECT_EQ(cut.back(), 0xAB);
    // One byte short of the full packet: the event is refused, and SynchOf returns nothing instead
    // of a partial stream.
    EXPECT_FALSE(NetPacket::DecodeEvent(std::span(cut).first(10240)));
    EXPECT_TRUE(NetPacket::SynchOf(std::span(cut).first(10240)).empty());
}

TEST(NetPacketTest, SlotInformation)
{
    // 28 bytes: the type, three 4-byte numbers and a name field of 15 bytes starting at offset 13.
    const std::vector<uint8_t> ann = Hex("0d 02000000 03000000 0d0c0b0a 416e6e00 0000000000000000000000");
    EXPECT_EQ(NetPacket::EncodeSlotInfo({2, 3, 0x0A0B0C0D, "Ann"}), ann);
    const auto info = NetPacket::DecodeSlotInfo(ann);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->slot, 2);
    EXPECT_EQ(info->kind, 3);
    EXPECT_EQ(info->playerId, 0x0A0B0C0D);
    EXPECT_EQ(info->name, "Ann");

    // Names travel as 14 characters and a NUL.
    const std::vector<uint8_t> longName = NetPacket::EncodeSlotInfo({0, 3, 1, "ABCDEFGHIJKLMNOPQRST"});
    ASSERT_EQ(longName.size(), 28u);
    EXPECT_EQ(longName[27], 0);
    EXPECT_EQ(NetPacket::DecodeSlotInfo(longName)->name, "ABCDEFGHIJKLMN");

    std::vector<uint8_t> bad = ann;
    // Byte 1 is the low byte of the slot and the bytes above it are zero, so these are slots 4 and
    // 255, both beyond the last seat, 3.
    for (uint8_t slot : {4, 0xFF}) {
        bad[1] = slot;
        EXPECT_FALSE(NetPacket::DecodeSlotInfo(bad)) << int(slot);
    }
    bad = ann;
    std::fill(bad.begin() + 13, bad.end(), 'x');
    EXPECT_FALSE(NetPacket::DecodeSlotInfo(bad)) << "no NUL in the name field";
    EXPECT_FALSE(NetPacket::DecodeSlotInfo(std::span(ann).first(27)));
}

TEST(NetPacketTest, GameSetupWithItsComputerBitsAtOffset13)
{
    const std::vector<uint8_t> setup = Hex("0e 03000000 feffffff 01000000 0108");
    EXPECT_EQ(NetPacket::EncodeGameSetup({3, -2, 1, 0x0801}), setup);
    const auto decoded = NetPacket::DecodeGameSetup(setup);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->variant, 3);
    EXPECT_EQ(decoded->seed, -2);
    EXPECT_EQ(decoded->difficulty, 1);
    EXPECT_EQ(decoded->computerBits, 0x0801);

    // Refused in turn: variants 5 and -1, difficulties 3 and -1, and a packet of 14 bytes where 15
    // are needed. The accepted packet after the loop holds the highest values, variant 4 and
    // difficulty 2.
    for (const char* bad : {"0e 05000000 00000000 01000000 0000", "0e ffffffff 00000000 01000000 0000",
                            "0e 00000000 00000000 03000000 0000", "0e 00000000 00000000 ffffffff 0000",
                            "0e 00000000 00000000 01000000 00"})
        EXPECT_FALSE(NetPacket::DecodeGameSetup(Hex(bad))) << bad;
    EXPECT_TRUE(NetPacket::DecodeGameSetup(Hex("0e 04000000 00000000 02000000 0000")));
}

TEST(NetPacketTest, OptionIsOneByteAtOffsetTwo)
{
    EXPECT_EQ(NetPacket::EncodeOption(true), Hex("140001"));
    EXPECT_EQ(NetPacket::EncodeOption(false), Hex("140000"));
    EXPECT_EQ(NetPacket::DecodeOption(Hex("140001")), true);
    EXPECT_EQ(NetPacket::DecodeOption(Hex("140000")), false);
    EXPECT_FALSE(NetPacket::DecodeOption(Hex("140002")));
    EXPECT_FALSE(NetPacket::DecodeOption(Hex("1400")));
}

TEST(NetPacketTest, ChatTakesTheSmallestOfFourSizes)
{
    // Two bytes of each size go to the type and the closing NUL, so 31 holds 29 characters and a
    // 30th moves the line up to 51. Beyond 99 the text is cut.
    const struct {
        size_t length;
        size_t size;
        size_t kept;
    } cases[] = {{0, 31, 0},   {29, 31, 29},  {30, 51, 30},  {49, 51, 49},  {50, 76, 50},
                 {74, 76, 74}, {75, 101, 75}, {99, 101, 99}, {300, 101, 99}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::string line(c.length, 'z');
        const std::vector<uint8_t> packet = NetPacket::EncodeChat(line);
        ASSERT_EQ(packet.size(), c.size);
        EXPECT_EQ(packet[0], 46);
        EXPECT_EQ(packet.back(), 0);
        EXPECT_EQ(NetPacket::DecodeChat(packet), std::string(c.kept, 'z'));
    }
    std::vector<uint8_t> noNul(31, 'a');
    noNul[0] = 46;
    EXPECT_FALSE(NetPacket::DecodeChat(noNul));
    // The NUL is there, but 40 is none of the four sizes, and that alone refuses the packet.
    std::vector<uint8_t> oddSize(40, 0);
    oddSize[0] = 46;
    EXPECT_FALSE(NetPacket::DecodeChat(oddSize));
}

}  // namespace
