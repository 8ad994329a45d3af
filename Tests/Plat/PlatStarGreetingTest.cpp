/*
 * Drives PlatStarSession with no network under it: the tests hand it connections and bytes through
 * Accept and Received, and it answers through FakeLinks, which records what was written and
 * closed. Time is the fixture's now, passed into Accept, Received and Tick, so deadlines fall at
 * exact ticks. Run moves it, Kinds reads back the frames sent to a link, and Lines searches the
 * log; both consume what they read. The tests cover links waiting to greet, a frame that never
 * completes, and a queue filled with empty messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "Plat/PlatFrameStream.h"
#include "Plat/PlatStarSession.h"
#include "Plat/PlatTransportFrame.h"

// The host's star fed by hand on a fake clock: links that never greet, and
// frames that arrive a byte at a time.

namespace {

using Frame = PlatTransportFrame;

const PlatGuid kApp = PlatGuid::FromFields(0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16});
const PlatGuid kInstance = PlatGuid::FromFields(0x11111111, 0x2222, 0x3333, {4, 4, 4, 4, 4, 4, 4, 4});
constexpr uint32_t kHeartbeatMs = 100;
constexpr uint32_t kSilenceMs = 1000;
// The greeting deadline lies well inside the silence time, so a link closed near 300 ms was closed
// for not greeting.
constexpr uint32_t kGreetingMs = 300;

struct FakeLinks : PlatStarLinks {
    std::map<PlatLinkId, PlatFrameStream> written;
    std::set<PlatLinkId> closed;

    void Write(PlatLinkId link, std::span<const uint8_t> bytes) override { written[link].Append(bytes); }
    void Close(PlatLinkId link) override { closed.insert(link); }

    // The kinds of the frames written to the link since the last call,
    // heartbeats left out.
    std::vector<Frame::Kind> Kinds(PlatLinkId link)
    {
        std::vector<Frame::Kind> kinds;
        std::vector<uint8_t> body;
        while (written[link].Next(body) == PlatFrameStream::Status::Frame)
            if (const auto frame = Frame::Decode(body); frame && frame->kind != Frame::Kind::Heartbeat)
                kinds.push_back(frame->kind);
        return kinds;
    }
};

std::vector<uint8_t> Hello(const std::string& name)
{
    Frame hello = Frame::Make(Frame::Kind::Hello);
    hello.application = kApp;
    hello.instance = kInstance;
    hello.name = name;
    return hello.Encode();
}

struct Greeting : ::testing::Test {
    FakeLinks links;
    // Built after links, which it calls while it runs, so links must stay declared first.
    PlatStarSession star{links, kApp, kHeartbeatMs, kSilenceMs, kGreetingMs};
    uint32_t now = 0;

    void SetUp() override
    {
        int32_t own = 0;
        ASSERT_EQ(star.Host(kInstance, {"Park", 4, 0}, "Hostess", own), PlatTransportResult::Ok);
    }
    void Run(uint32_t ms)
    {
        // The end is fixed before now moves; each pass adds 10 ms and then ticks, so Run(50) from
        // 0 ticks at 10, 20, 30, 40 and 50.
        for (const uint32_t end = now + ms; now < end;)
            star.Tick(now += 10);
    }
    // Empties the log as it counts, so lines that do not match are gone too and a later call sees
    // just the newer ones.
    size_t Lines(const std::string& part)
    {
        size_t n = 0;
        for (const std::string& line : star.TakeLog())
            n += line.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(Greeting, JunkConnectionsNeverKeepAPlayerOut)
{
    // A hundred links that never greet, some sending a greeting's first bytes.
    const std::vector<uint8_t> hello = Hello("Ann");
    for (PlatLinkId link = 1; link <= 100; ++link) {
        star.Accept(link, now);
        if (link % 3 == 0)
            star.Received(link, std::span(hello).first(7), now);
    }
    EXPECT_EQ(links.closed.size(), 100 - PlatStarSession::kMaxGreeting);
    EXPECT_EQ(Lines("connections waiting to greet"), 100 - PlatStarSession::kMaxGreeting);

    star.Accept(101, now);
    star.Received(101, hello, now);
    EXPECT_EQ(links.Kinds(101), std::vector{Frame::Kind::Accept});
    EXPECT_FALSE(links.closed.count(101));
    EXPECT_EQ(star.MessageCount(), 1u);  // Ann has joined

    // The junk still waiting goes at the greeting deadline, each link once.
    links.closed.clear();
    Run(kGreetingMs + 20);
    // Link 101 pushed out one more of the junk when it was accepted, then left the waiting links
    // by greeting, which leaves one fewer than kMaxGreeting.
    EXPECT_EQ(links.closed.size(), PlatStarSession::kMaxGreeting - 1);
    EXPECT_EQ(Lines("did not greet"), PlatStarSession::kMaxGreeting - 1);
    EXPECT_FALSE(links.closed.count(101));
}

TEST_F(Greeting, HeartbeatsDoNotStretchTheGreetingDeadline)
{
    const std::vector<uint8_t> beat = Frame::Make(Frame::Kind::Heartbeat).Encode();
    star.Accept(1, now);
    for (; now <= kGreetingMs + 50; now += 50) {
        star.Received(1, beat, now);
        star.Tick(now);
    }
    EXPECT_TRUE(links.closed.count(1));
    EXPECT_EQ(Lines("link 1 did not greet within 300 ms"), 1u);
    Run(1000);
    EXPECT_EQ(Lines("did not greet"), 0u);
}

TEST_F(Greeting, AFrameDrippingInIsLostAfterTheSilenceTime)
{
    star.Accept(1, now);
    star.Received(1, Hello("Ann"), now);
    ASSERT_EQ(links.Kinds(1), std::vector{Frame::Kind::Accept});

    // A data frame of 1000 bytes announced, then a byte every 50 ms.
    std::vector<uint8_t> data(Frame::kLengthField + 1000, 0);
    // 1000 is 0x03E8, sent low byte first; the upper two length bytes stay 0.
    data[0] = 0xE8;
    data[1] = 0x03;
    data[Frame::kLengthField] = uint8_t(Frame::Kind::Data);
    size_t sent = 0;
    const uint32_t start = now;
    while (!links.closed.count(1) && now - start < 3 * kSilenceMs) {
        star.Received(1, std::span(data).subspan(sent++, 1), now);
        Run(50);
    }
    EXPECT_TRUE(links.closed.count(1));
    // The hello at 0 ms was the last whole frame. The loop looks at closed once every 50 ms, so a
    // loss just past 1000 is seen at 1050, between the two bounds.
    EXPECT_GT(now - start, kSilenceMs);
    EXPECT_LE(now - start, kSilenceMs + 60);
    EXPECT_EQ(Lines("Silent for"), 1u);
}

TEST_F(Greeting, AFloodOfEmptyMessagesDropsTheFlooderNotTheNextSender)
{
    star.Accept(1, now);
    star.Received(1, Hello("Ann"), now);
    star.Accept(2, now);
    star.Received(2, Hello("Bob"), now);
    std::vector<uint8_t> buffer(64);
    int32_t from = 0, to = 0;
    size_t size = 0;
    // Reads the join notices away, so that the count below holds Bob's messages alone.
    while (star.Receive(from, to, buffer, size) == PlatTransportResult::Ok) {
    }

    // Bob fills what may wait unread with messages of no bytes; Ann's next
    // message is one too many.
    Frame empty = Frame::Make(Frame::Kind::Data);
    empty.to = 1;  // the host
    const std::vector<uint8_t> one = empty.Encode();
    // An empty message is still charged kMessageCost, so this many use up kMaxUnread.
    const size_t count = PlatStarSession::kMaxUnread / PlatStarSession::kMessageCost;
    std::vector<uint8_t> flood;
    for (size_t i = 0; i < count; ++i)
        flood.insert(flood.end(), one.begin(), one.end());
    star.Received(2, flood, now);
    ASSERT_EQ(star.MessageCount(), count);
    ASSERT_TRUE(links.closed.empty());

    star.Received(1, one, now);
    EXPECT_TRUE(links.closed.count(2));
    EXPECT_FALSE(links.closed.count(1));
    EXPECT_EQ(Lines("player 3 sent too fast"), 1u);
    // Dropping Bob takes his unread messages along, or the list would begin with count entries of
    // 3.
    std::vector<int32_t> senders;
    while (star.Receive(from, to, buffer, size) == PlatTransportResult::Ok)
        senders.push_back(from);
    EXPECT_EQ(senders, (std::vector<int32_t>{PlatTransport::kSystemPlayer, 2}));  // Bob gone, then Ann's message
}

}  // namespace
