/*
 * Pins the byte layout of GUIDs, transport frames, system messages and discovery packets by
 * comparing encoders with literal bytes and feeding the same bytes back to the decoders. Frames
 * carry a four-byte little-endian length that Encode writes and PlatFrameStream strips, while
 * Frame::Decode takes only the body after it. Truncated, oversized or out-of-range input has to
 * come back as an empty result or a Malformed status. A failure here means that peers built from
 * different code may no longer understand each other.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Plat/PlatDiscoveryPacket.h"
#include "Plat/PlatFrameStream.h"
#include "Plat/PlatSystemMessage.h"
#include "Plat/PlatTransportFrame.h"

// The wire records of the transport: golden bytes written out by hand, and
// tables of records that must be refused.

namespace {

using Frame = PlatTransportFrame;
using Bytes = std::vector<uint8_t>;

// The first three fields are stored little-endian and the last eight bytes in order, so 0xE379D568
// becomes 68 D5 79 E3 in kAppBytes.
const PlatGuid kApp =
    PlatGuid::FromFields(0xE379D568, 0xFE35, 0x11D2, {0xA3, 0xE7, 0x00, 0x10, 0x5A, 0xA8, 0x3B, 0xAF});
const Bytes kAppBytes = {0x68, 0xD5, 0x79, 0xE3, 0x35, 0xFE, 0xD2, 0x11,
                         0xA3, 0xE7, 0x00, 0x10, 0x5A, 0xA8, 0x3B, 0xAF};

Bytes Cat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Builds a fixed-width text field, zero-filled after the text. A text longer than size would be
// cut without a closing NUL.
Bytes Field(const std::string& text, size_t size)
{
    Bytes out(text.begin(), text.end());
    out.resize(size, 0);
    return out;
}

TEST(PlatGuid, ReadsTheWrittenFormAndOrdersByteByByte)
{
    EXPECT_EQ(Bytes(kApp.bytes.begin(), kApp.bytes.end()), kAppBytes);
    PlatGuid low, high;
    low.bytes[0] = 0x7F;
    high.bytes[0] = 0x80;  // unsigned: 0x80 sorts after 0x7F
    EXPECT_LT(low, high);
    high.bytes[0] = 0x7F;
    // With equal first bytes, the last byte must still decide the order.
    high.bytes[15] = 1;
    EXPECT_LT(low, high);
    EXPECT_TRUE(PlatGuid().IsNull());
    EXPECT_FALSE(PlatGuid::Random().IsNull());
    EXPECT_NE(PlatGuid::Random(), PlatGuid::Random());
}

TEST(PlatTransportFrame, EncodesGoldenBytesAndDecodesThemBack)
{
    PlatGuid instance;
    // Bytes 0x10 to 0x1F are all different, so a swapped or shifted byte shows up in the
    // comparison.
    for (uint8_t i = 0; i < 16; ++i)
        instance.bytes[i] = static_cast<uint8_t>(0x10 + i);
    Frame hello = Frame::Make(Frame::Kind::Hello);
    hello.application = kApp;
    hello.instance = instance;
    hello.name = "Ann";
    Frame accept = Frame::Make(Frame::Kind::Accept);
    accept.ownId = 2;
    accept.hostId = 1;
    accept.players = {{1, "H"}, {2, "Ann"}};
    Frame refuse = Frame::Make(Frame::Kind::Refuse);
    refuse.refusal = Frame::Refusal::Full;
    Frame data = Frame::Make(Frame::Kind::Data);
    data.from = 2;
    // A negative id is written in two's complement, so -2 becomes FE FF FF FF.
    data.to = -2;
    data.payload = {'h', 'i'};
    Frame joined = Frame::Make(Frame::Kind::PlayerJoined);
    joined.player = 3;
    joined.name = "Bob";
    Frame left = Frame::Make(Frame::Kind::PlayerLeft);
    left.player = 0x01020304;

    // The leading length counts the kind byte but not itself. For the data frame it is 1 + 4 + 4 +
    // 2 = 11 (0x0B); for accept, 1 + 4 + 4 + 1 + 2 * (4 + 30) = 78 (0x4E).
    const std::vector<std::pair<Frame, Bytes>> table = {
        {hello, Cat({{0x43, 0, 0, 0, 0x01, 0x02, 0, 0, 0},
                     kAppBytes,
                     Bytes(instance.bytes.begin(), instance.bytes.end()),
                     Field("Ann", 30)})},
        {accept, Cat({{0x4E, 0, 0, 0, 0x02, 2, 0, 0, 0, 1, 0, 0, 0, 2, 1, 0, 0, 0},
                      Field("H", 30),
                      {2, 0, 0, 0},
                      Field("Ann", 30)})},
        {refuse, {0x02, 0, 0, 0, 0x03, 0x02}},
        {data, {0x0B, 0, 0, 0, 0x04, 2, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 'h', 'i'}},
        {joined, Cat({{0x23, 0, 0, 0, 0x05, 3, 0, 0, 0}, Field("Bob", 30)})},
        {left, {0x05, 0, 0, 0, 0x06, 4, 3, 2, 1}},
        {Frame::Make(Frame::Kind::Heartbeat), {0x01, 0, 0, 0, 0x07}},
        {Frame::Make(Frame::Kind::Leave), {0x01, 0, 0, 0, 0x08}},
    };
    for (const auto& [frame, golden] : table) {
        SCOPED_TRACE(int(frame.kind));
        EXPECT_EQ(frame.Encode(), golden);
        // Skips the four length bytes, since Decode expects a body that starts at the kind.
        const auto back = Frame::Decode(std::span(golden).subspan(4));
        ASSERT_TRUE(back);
        // Encoding the decoded frame again shows that no field was lost on the way in.
        EXPECT_EQ(back->Encode(), golden);
    }
}

TEST(PlatTransportFrame, RefusesBodiesThatBreakTheirKind)
{
    // Encode puts the length in front, so the table below drops four bytes to leave a body one
    // byte short of its name field.
    Bytes helloShort = Frame::Make(Frame::Kind::Hello).Encode();
    helloShort.pop_back();
    const std::vector<Bytes> bodies = {
        {},      // no kind
        {0x00},  // unknown kinds
        {0x09},
        {0x07, 0x00},  // a heartbeat with a stray byte
        {0x03},        // a refusal without its reason
        {0x03, 0x00},  // reasons out of range
        {0x03, 0x06},
        {0x04, 1, 0, 0, 0, 0, 0, 0},  // data too short for both ids
        {0x06, 1, 0},                 // player left, id cut
        Bytes(helloShort.begin() + 4, helloShort.end()),
        Cat({{0x02, 2, 0, 0, 0, 1, 0, 0, 0, 2, 1, 0, 0, 0}, Field("H", 30)}),  // two players announced, one given
        {0x02, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0xAA},                               // no players, then a stray byte
        Cat({{0x04}, Bytes(Frame::kMaxBody, 0)}),                              // over the cap
    };
    for (size_t i = 0; i < bodies.size(); ++i)
        EXPECT_FALSE(Frame::Decode(bodies[i])) << "case " << i;
    // Nine bytes, the kind and two ids, are the least a data body can have; the eight-byte row
    // above falls just short.
    EXPECT_TRUE(Frame::Decode(Bytes{0x04, 1, 0, 0, 0, 0, 0, 0, 0}));  // data may be empty
}

TEST(PlatFrameStream, CutsFramesAcrossAnyChunkingAndStopsForGoodAtABadLength)
{
    Frame big = Frame::Make(Frame::Kind::Data);
    // Fills the body to exactly kMaxBody, the largest size that must still pass.
    big.payload.assign(Frame::kMaxBody - Frame::kDataHeader, 0x33);
    const Bytes stream =
        Cat({Frame::Make(Frame::Kind::Heartbeat).Encode(), big.Encode(), Frame::Make(Frame::Kind::Leave).Encode()});
    // Single bytes split even the length prefix. Chunks of 7 deliver the five-byte heartbeat plus
    // two bytes of the next length, and the last size delivers all three frames at once.
    for (size_t chunk : {size_t(1), size_t(7), stream.size()}) {
        PlatFrameStream s;
        std::vector<size_t> sizes;
        Bytes body;
        for (size_t at = 0; at < stream.size(); at += chunk) {
            s.Append(std::span(stream).subspan(at, std::min(chunk, stream.size() - at)));
            // One Append can complete several frames, so Next is called until it has no more to
            // give.
            while (s.Next(body) == PlatFrameStream::Status::Frame)
                sizes.push_back(body.size());
        }
        EXPECT_EQ(sizes, (std::vector<size_t>{1, Frame::kMaxBody, 1})) << chunk;
        EXPECT_EQ(s.Next(body), PlatFrameStream::Status::NeedMore);
    }
    // The lengths are 0, which leaves no room for a kind, then 65537 and 0xFFFFFFFF, both over the
    // cap. The last two are refused from the prefix alone, before any body arrives.
    for (const Bytes& bad : {Bytes{0, 0, 0, 0, 7}, Bytes{0x01, 0x00, 0x01, 0x00}, Bytes{0xFF, 0xFF, 0xFF, 0xFF}}) {
        PlatFrameStream s;
        Bytes body;
        s.Append(bad);
        EXPECT_EQ(s.Next(body), PlatFrameStream::Status::Malformed);
        // Even a valid frame can't revive the stream, because after a bad length there is no way
        // to tell where the next frame starts.
        s.Append(Frame::Make(Frame::Kind::Heartbeat).Encode());
        EXPECT_EQ(s.Next(body), PlatFrameStream::Status::Malformed);
    }
}

TEST(PlatSystemMessage, EncodesTypePlayerAndNameField)
{
    const PlatSystemMessage m{PlatSystemMessage::Type::PlayerDestroyed, 3, "Bob"};
    // Type and player take four bytes each and the name 30, so a message is 38 bytes; one byte
    // less is refused below.
    const Bytes golden = Cat({{2, 0, 0, 0, 3, 0, 0, 0}, Field("Bob", 30)});
    EXPECT_EQ(m.Encode(), golden);
    EXPECT_EQ(PlatSystemMessage::Decode(golden), m);
    EXPECT_FALSE(PlatSystemMessage::Decode(Cat({{4, 0, 0, 0, 3, 0, 0, 0}, Field("", 30)})));
    EXPECT_FALSE(PlatSystemMessage::Decode(Bytes(golden.begin(), golden.end() - 1)));
}

TEST(PlatDiscoveryPacket, EncodesProbeAndReplyAndRefusesNoise)
{
    PlatDiscoveryPacket probe;
    probe.application = kApp;
    const Bytes probeBytes = Cat({{'R', 'N', 'D', 'P', 1, 0, 0, 0, 1}, kAppBytes});
    // A bare probe is 25 bytes, and 350 zeros bring it to 375, the same size as a reply.
    const Bytes paddedBytes = Cat({probeBytes, Bytes(350, 0)});
    EXPECT_EQ(probe.Encode(), paddedBytes);
    probe.padded = false;
    EXPECT_EQ(probe.Encode(), probeBytes);
    for (const Bytes& bytes : {probeBytes, paddedBytes}) {
        const auto read = PlatDiscoveryPacket::Decode(bytes);
        ASSERT_TRUE(read && read->kind == PlatDiscoveryPacket::Kind::Probe);
        EXPECT_EQ(read->application, kApp);
        // Decode tells the two accepted probe forms apart by length, and no other length will do.
        EXPECT_EQ(read->padded, bytes.size() == PlatDiscoveryPacket::kReplySize);
    }

    PlatDiscoveryPacket reply;
    reply.kind = PlatDiscoveryPacket::Kind::Reply;
    reply.application = kApp;
    reply.session = {PlatGuid::FromFields(1, 0, 0, {}), "Park", 2, 6, 0x2045};
    reply.port = 0x1234;
    const Bytes replyBytes = Cat({{'R', 'N', 'D', 'P', 1, 0, 0, 0, 2},
                                  kAppBytes,
                                  {1},
                                  Bytes(15, 0),
                                  {0x34, 0x12},
                                  {2, 0, 0, 0, 6, 0, 0, 0, 0x45, 0x20, 0, 0},
                                  Field("Park", 320)});
    EXPECT_EQ(reply.Encode(), replyBytes);
    const auto back = PlatDiscoveryPacket::Decode(replyBytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->session, reply.session);
    EXPECT_EQ(back->port, 0x1234);

    // Takes the bytes by value, so each changed copy leaves the golden packet intact for the next
    // row.
    auto with = [](Bytes bytes, size_t at, uint8_t value) {
        bytes[at] = value;
        return bytes;
    };
    Bytes longName = replyBytes;
    // Overwrites the whole 320-byte name field, leaving no terminator inside it.
    std::fill(longName.end() - 320, longName.end(), 'x');
    // Each row spoils one thing in a packet that would otherwise decode. The port sits at offset
    // 41, after 9 header bytes and two 16-byte GUIDs, so both of its bytes must be cleared to make
    // it 0.
    const std::vector<Bytes> noise = {
        {},
        with(probeBytes, 0, 'X'),  // magic
        with(probeBytes, 4, 2),    // version
        with(probeBytes, 8, 3),    // kind
        Cat({probeBytes, {0}}),    // a stray byte
        Cat({probeBytes, Bytes(349, 0)}),
        with(paddedBytes, paddedBytes.size() - 1, 1),  // padding that is not zeros
        Bytes(replyBytes.begin(), replyBytes.end() - 1),
        with(with(replyBytes, 41, 0), 42, 0),  // port 0
        longName,                              // a name without its NUL
    };
    for (size_t i = 0; i < noise.size(); ++i)
        EXPECT_FALSE(PlatDiscoveryPacket::Decode(noise[i])) << "case " << i;
}

}  // namespace
