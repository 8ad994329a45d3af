/*
 * Plays a host and two clients against each other through InProcessTransport, each with its own
 * message queue and log. The fixture joins them and reads the join notices, so a test starts with
 * empty queues and can compare whole lists, which also catches a message too many. Messages get
 * through without the clock moving; Advance is needed just where heartbeats or silence matter.
 * Inject puts raw bytes on a link to reach states that Send refuses to produce, and Vanish ends a
 * machine without the farewell that Leave gives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Plat/PlatTransportFrame.h"
#include "Support/InProcessNetwork.h"
#include "Support/TransportMessage.h"

// The star's rules, run over the in-process network: ids, routing, sender
// stamping, bad frames, leaving and vanishing.

namespace {

using Msg = TransportMessage;
using Type = PlatSystemMessage::Type;
using Frame = PlatTransportFrame;
using Result = PlatTransportResult;

const PlatGuid kApp = PlatGuid::FromFields(0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16});

std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// Counts the lines that begin with the prefix, not those that merely contain it. TakeLog hands the
// lines over, so each call covers what was logged since the one before.
int CountErrors(InProcessTransport& t)
{
    int n = 0;
    for (const std::string& line : t.TakeLog())
        n += line.rfind("NET ERROR: ", 0) == 0;
    return n;
}

// A host and two clients, joined, their join notices read.
struct Star : ::testing::Test {
    // Declared before the transports it makes, so it is built first and destroyed last.
    InProcessNetwork net{1000, 10000};
    std::unique_ptr<InProcessTransport> host = net.Add(kApp);
    std::unique_ptr<InProcessTransport> ann = net.Add(kApp);
    std::unique_ptr<InProcessTransport> bob = net.Add(kApp);
    int32_t h = 0, a = 0, b = 0;

    void SetUp() override
    {
        ASSERT_EQ(host->Host({"Park", 4, 0x2044}, "Hostess", h), Result::Ok);
        std::vector<PlatSessionInfo> found;
        ASSERT_EQ(ann->EnumSessions(0, PlatTransport::kEnumAvailable, found), Result::Ok);
        ASSERT_EQ(found.size(), 1u);
        ASSERT_EQ(ann->Join(found[0].instance, "Ann", a), Result::Ok);
        ASSERT_EQ(bob->Join(found[0].instance, "Bob", b), Result::Ok);
        // The host hears of both joins, Ann just of Bob, who came after her, and Bob of nobody: a
        // newcomer gets no notice of itself or of those already seated. The order of the two joins
        // above decides this.
        ASSERT_EQ(DrainMessages(*host), (std::vector{Msg::System(h, Type::PlayerCreated, a, "Ann"),
                                                     Msg::System(h, Type::PlayerCreated, b, "Bob")}));
        ASSERT_EQ(DrainMessages(*ann), (std::vector{Msg::System(a, Type::PlayerCreated, b, "Bob")}));
        ASSERT_TRUE(DrainMessages(*bob).empty());
    }

    void ExpectQuiet()
    {
        EXPECT_TRUE(DrainMessages(*host).empty());
        EXPECT_TRUE(DrainMessages(*ann).empty());
        EXPECT_TRUE(DrainMessages(*bob).empty());
    }
};

TEST_F(Star, HostAssignsDistinctIdsAndEveryoneKnowsNamesAndTheServerPlayer)
{
    EXPECT_EQ(std::set<int32_t>({h, a, b}).size(), 3u);
    for (int32_t id : {h, a, b}) {
        // Neither value may be a player's id: 0 as a target means everyone, and SessionLost
        // carries -1 in place of a player.
        EXPECT_NE(id, 0);
        EXPECT_NE(id, -1);
    }
    for (InProcessTransport* t : {host.get(), ann.get(), bob.get()}) {
        int32_t server = 0;
        ASSERT_EQ(t->GetServerPlayer(server), Result::Ok);
        EXPECT_EQ(server, h);
        std::string name;
        ASSERT_EQ(t->GetPlayerName(b, name), Result::Ok);
        EXPECT_EQ(name, "Bob");
        EXPECT_EQ(t->GetPlayerName(99, name), Result::InvalidParams);
    }
    std::vector<PlatSessionInfo> found;
    ASSERT_EQ(ann->EnumSessions(0, 0, found), Result::Ok);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].players, 3u);
    EXPECT_EQ(found[0].name, "Park");
}

TEST_F(Star, HostRoutesToAllAndToOnePlayerWithTheSenderStamped)
{
    ASSERT_EQ(ann->Send(a, 0, Bytes("all")), Result::Ok);
    ASSERT_EQ(ann->Send(a, h, Bytes("to host")), Result::Ok);
    ASSERT_EQ(host->Send(h, 0, Bytes("from host")), Result::Ok);
    // The host passes Ann's message on in her name, as a relay does.
    ASSERT_EQ(host->Send(a, b, Bytes("relayed")), Result::Ok);

    // The target arrives as it was addressed: a message to all keeps 0 and is not rewritten to the
    // reader's id. The sender gets no copy of its own.
    EXPECT_EQ(DrainMessages(*host), (std::vector{Msg::Data(a, 0, "all"), Msg::Data(a, h, "to host")}));
    EXPECT_EQ(DrainMessages(*ann), (std::vector{Msg::Data(h, 0, "from host")}));
    EXPECT_EQ(DrainMessages(*bob),
              (std::vector{Msg::Data(a, 0, "all"), Msg::Data(h, 0, "from host"), Msg::Data(a, b, "relayed")}));
}

// Ann's own side accepts the send, so the result is Ok; it is the host that discards the message
// and logs the error. She keeps her seat, as her next message shows, unlike a client that sends a
// bad frame.
TEST_F(Star, AClientCannotReachAnotherClientPastTheHost)
{
    // Bob could not tell such a message from the host's relay in Ann's name.
    ASSERT_EQ(ann->Send(a, b, Bytes("to bob")), Result::Ok);
    ASSERT_EQ(ann->Send(a, 0, Bytes("after")), Result::Ok);
    EXPECT_EQ(DrainMessages(*bob), (std::vector{Msg::Data(a, 0, "after")}));
    EXPECT_EQ(CountErrors(*host), 1);
}

TEST_F(Star, SendsOutsideTheirDomainAreRefused)
{
    // These are turned down by the sender's own transport. A client may send in its own name
    // alone, while the host may use any seated player's, so its refused sender has to be an
    // unknown id.
    EXPECT_EQ(ann->Send(b, 0, Bytes("as bob")), Result::InvalidParams);
    EXPECT_EQ(ann->Send(a, a, Bytes("self")), Result::InvalidParams);
    EXPECT_EQ(ann->Send(a, 77, Bytes("nobody")), Result::InvalidParams);
    EXPECT_EQ(host->Send(77, 0, Bytes("unknown sender")), Result::InvalidParams);
    EXPECT_EQ(host->Send(h, h, Bytes("self")), Result::InvalidParams);
    EXPECT_EQ(ann->Send(a, 0, std::vector<uint8_t>(PlatTransport::kMaxMessage + 1)), Result::InvalidParams);
    // The limit itself still passes; one byte more was refused above.
    ASSERT_EQ(ann->Send(a, 0, std::vector<uint8_t>(PlatTransport::kMaxMessage)), Result::Ok);
    EXPECT_EQ(DrainMessages(*bob).at(0).bytes.size(), PlatTransport::kMaxMessage);
}

TEST_F(Star, AClientLyingAboutItsSenderIsStampedWithItsOwnId)
{
    Frame lie = Frame::Make(Frame::Kind::Data);
    lie.from = b;
    lie.to = 0;
    lie.payload = Bytes("I am Bob");
    // Injected because Ann's Send would refuse Bob's id. The host overwrites from with the id that
    // belongs to the link before it reads the message or passes it on.
    ASSERT_TRUE(net.Inject(*ann, *host, lie.Encode()));
    EXPECT_EQ(DrainMessages(*host), (std::vector{Msg::Data(a, 0, "I am Bob")}));
    EXPECT_EQ(DrainMessages(*bob), (std::vector{Msg::Data(a, 0, "I am Bob")}));
    EXPECT_TRUE(DrainMessages(*ann).empty());
}

TEST_F(Star, ABadFrameFromAClientDropsThatClientOnly)
{
    Frame hello = Frame::Make(Frame::Kind::Hello);
    hello.application = kApp;
    // Each row is a length of four bytes, low byte first, then a body that starts with its kind.
    // The length counts the body alone: the first row announces 0x00010001, or 65537, one more
    // than 65536.
    const std::vector<std::vector<uint8_t>> cases = {
        {0x01, 0x00, 0x01, 0x00, 0x07},                 // length over the 64 KiB cap
        {0x00, 0x00, 0x00, 0x00},                       // length 0
        {0x01, 0x00, 0x00, 0x00, 0x09},                 // unknown kind
        {0x02, 0x00, 0x00, 0x00, 0x07, 0x00},           // heartbeat with a stray byte
        {0x04, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0},  // data frame too short for its ids
        hello.Encode(),                                 // a second greeting
        Frame::Make(Frame::Kind::Accept).Encode(),      // the host's own kinds
        Frame::Make(Frame::Kind::PlayerLeft).Encode(),
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        // A fresh star for each row, since the row before cost its Ann her seat.
        InProcessNetwork n;
        auto hostT = n.Add(kApp), annT = n.Add(kApp), bobT = n.Add(kApp);
        int32_t hi = 0, ai = 0, bi = 0;
        // A player limit of 0 does not keep the two clients out.
        ASSERT_EQ(hostT->Host({"Park", 0, 0}, "H", hi), Result::Ok);
        std::vector<PlatSessionInfo> found;
        annT->EnumSessions(0, 0, found);
        ASSERT_EQ(annT->Join(found.at(0).instance, "Ann", ai), Result::Ok);
        ASSERT_EQ(bobT->Join(found.at(0).instance, "Bob", bi), Result::Ok);
        // Bob joined last and has no notice waiting, so his queue needs no draining before the
        // exact comparison below.
        DrainMessages(*hostT);
        DrainMessages(*annT);
        hostT->TakeLog();

        ASSERT_TRUE(n.Inject(*annT, *hostT, cases[i]));
        EXPECT_EQ(DrainMessages(*hostT), (std::vector{Msg::System(hi, Type::PlayerDestroyed, ai, "Ann")}));
        EXPECT_EQ(CountErrors(*hostT), 1);
        EXPECT_EQ(DrainMessages(*bobT), (std::vector{Msg::System(bi, Type::PlayerDestroyed, ai, "Ann")}));
        // Ann is not told why: the closed link reaches her as a lost session, with no player
        // named.
        EXPECT_EQ(DrainMessages(*annT), (std::vector{Msg::System(ai, Type::SessionLost, -1, "")}));
        ASSERT_EQ(bobT->Send(bi, 0, Bytes("still here")), Result::Ok);
        EXPECT_EQ(DrainMessages(*hostT), (std::vector{Msg::Data(bi, 0, "still here")}));
    }
}

// The rule seen from the other end: a client that gets a frame it cannot accept gives up its link
// to the host, and the host then sees an ordinary departure.
TEST_F(Star, ABadFrameFromTheHostLosesTheSessionOnce)
{
    Frame stranger = Frame::Make(Frame::Kind::PlayerLeft);
    stranger.player = 42;  // no such player
    ASSERT_TRUE(net.Inject(*host, *ann, stranger.Encode()));
    EXPECT_EQ(DrainMessages(*ann), (std::vector{Msg::System(a, Type::SessionLost, -1, "")}));
    EXPECT_EQ(CountErrors(*ann), 1);
    EXPECT_EQ(DrainMessages(*host), (std::vector{Msg::System(h, Type::PlayerDestroyed, a, "Ann")}));
    // Three silence times more, to show that the dead link is not reported a second time.
    net.Advance(30000);
    EXPECT_TRUE(DrainMessages(*ann).empty());
    EXPECT_EQ(ann->Send(a, 0, Bytes("x")), Result::NotConnected);
}

TEST_F(Star, APlayerSendingFasterThanTheProgramReadsIsDropped)
{
    const std::vector<uint8_t> chunk(PlatTransport::kMaxMessage, 1);
    size_t sent = 0;
    // The host reads nothing meanwhile, so its unread messages pile up; the bound of 600 ends the
    // loop if no limit ever bites.
    while (sent < 600 && ann->Send(a, h, chunk) == Result::Ok)
        ++sent;
    ASSERT_LT(sent, 600u);  // dropped on the way, so its sends end
    // What was taken before the drop can still be read, and the notice comes after it.
    const std::vector<Msg> got = DrainMessages(*host);
    ASSERT_GT(got.size(), 400u);  // tens of megabytes were taken first
    EXPECT_EQ(got.back(), Msg::System(h, Type::PlayerDestroyed, a, "Ann"));
    EXPECT_EQ(CountErrors(*host), 1);
    EXPECT_EQ(DrainMessages(*ann), (std::vector{Msg::System(a, Type::SessionLost, -1, "")}));
}

TEST_F(Star, HeartbeatsKeepIdlePlayersAlive)
{
    // Three and a half silence times with no message sent; without heartbeats everyone would have
    // been lost.
    net.Advance(35000);
    ExpectQuiet();
}

TEST_F(Star, AnOrderlyHostLeaveGivesOnlyTheHostDestroyed)
{
    ASSERT_EQ(host->Send(h, 0, Bytes("last words")), Result::Ok);
    ASSERT_EQ(host->Leave(), Result::Ok);
    // Long enough for the silence rule to fire, so a SessionLost following the orderly farewell
    // would show up in the lists.
    net.Advance(30000);
    for (auto [t, id] : {std::pair{ann.get(), a}, std::pair{bob.get(), b}})
        EXPECT_EQ(DrainMessages(*t),
                  (std::vector{Msg::Data(h, 0, "last words"), Msg::System(id, Type::PlayerDestroyed, h, "Hostess")}));
    EXPECT_EQ(host->MessageCount(), 0u);
    std::vector<PlatSessionInfo> found;
    ann->EnumSessions(0, 0, found);
    EXPECT_TRUE(found.empty());
}

TEST_F(Star, AVanishedHostIsLostAfterTheSilenceOnlyAsSessionLost)
{
    net.Vanish(*host);
    // The waits stop at 9500 and 10500 ms, either side of the 10000 given to the network, so a
    // loss that comes too early fails as well as one too late.
    net.Advance(9500);
    EXPECT_TRUE(DrainMessages(*ann).empty());
    net.Advance(1000);
    EXPECT_EQ(DrainMessages(*ann), (std::vector{Msg::System(a, Type::SessionLost, -1, "")}));
    EXPECT_EQ(DrainMessages(*bob), (std::vector{Msg::System(b, Type::SessionLost, -1, "")}));
    net.Advance(30000);
    EXPECT_TRUE(DrainMessages(*ann).empty());
}

TEST_F(Star, AClientLeavingOrVanishingIsDestroyedForEveryoneElse)
{
    ASSERT_EQ(ann->Leave(), Result::Ok);
    EXPECT_EQ(DrainMessages(*host), (std::vector{Msg::System(h, Type::PlayerDestroyed, a, "Ann")}));
    EXPECT_EQ(DrainMessages(*bob), (std::vector{Msg::System(b, Type::PlayerDestroyed, a, "Ann")}));
    EXPECT_EQ(ann->Send(a, 0, Bytes("x")), Result::NotConnected);

    // Bob gives no farewell, so unlike Ann's leaving this takes the silence time to be noticed.
    net.Vanish(*bob);
    net.Advance(10500);
    EXPECT_EQ(DrainMessages(*host), (std::vector{Msg::System(h, Type::PlayerDestroyed, b, "Bob")}));
}

TEST_F(Star, JoinsAreRefusedWhenClosedOrFullAndSuchSessionsAreHiddenFromAvailableListing)
{
    auto cid = net.Add(kApp);
    std::vector<PlatSessionInfo> found;
    ASSERT_EQ(cid->EnumSessions(0, 0, found), Result::Ok);
    const PlatGuid instance = found.at(0).instance;

    ASSERT_EQ(host->SetSessionDesc({"Park", 4, 0x2044 | PlatTransport::kSessionClosed}), Result::Ok);
    int32_t id = 0;
    EXPECT_EQ(cid->Join(instance, "Cid", id), Result::Closed);
    // found still holds the session from the listing above, so an empty result also shows that a
    // listing replaces what the vector held.
    cid->EnumSessions(0, PlatTransport::kEnumAvailable, found);
    EXPECT_TRUE(found.empty());
    cid->EnumSessions(0, 0, found);
    EXPECT_EQ(found.at(0).flags & PlatTransport::kSessionClosed, PlatTransport::kSessionClosed);

    // Three are seated already, so a limit of 3 leaves no room; lowering it puts nobody out.
    ASSERT_EQ(host->SetSessionDesc({"Park", 3, 0x2044}), Result::Ok);
    EXPECT_EQ(cid->Join(instance, "Cid", id), Result::Full);
    cid->EnumSessions(0, PlatTransport::kEnumAvailable, found);
    EXPECT_TRUE(found.empty());

    // The fourth seat is opened again first, or Full could hide the answer to the name. A name may
    // have 29 bytes, not 30.
    ASSERT_EQ(host->SetSessionDesc({"Park", 4, 0x2044}), Result::Ok);
    EXPECT_EQ(cid->Join(instance, std::string(30, 'x'), id), Result::InvalidParams);
    EXPECT_EQ(cid->Join(instance, std::string(29, 'x'), id), Result::Ok);
    // One notice in all: the three refused joins left no trace on the host.
    EXPECT_EQ(DrainMessages(*host), (std::vector{Msg::System(h, Type::PlayerCreated, id, std::string(29, 'x'))}));
}

TEST_F(Star, ReceiveAsksForALargerBufferAndLeaveDiscardsWhatWaits)
{
    ASSERT_EQ(ann->Send(a, h, std::vector<uint8_t>(10241, 0x5A)), Result::Ok);
    std::vector<uint8_t> buffer(1024);
    int32_t from = 0, to = 0;
    size_t size = 0;
    // A buffer that is too small costs nothing: size reports what is needed and the message stays
    // at the head of the queue for the second try.
    ASSERT_EQ(host->Receive(from, to, buffer, size), Result::BufferTooSmall);
    EXPECT_EQ(size, 10241u);
    EXPECT_EQ(host->MessageCount(), 1u);
    buffer.resize(size);
    ASSERT_EQ(host->Receive(from, to, buffer, size), Result::Ok);
    EXPECT_EQ(from, a);
    EXPECT_EQ(buffer, std::vector<uint8_t>(10241, 0x5A));
    EXPECT_EQ(host->Receive(from, to, buffer, size), Result::NoMessage);

    ASSERT_EQ(ann->Send(a, b, Bytes("unread")), Result::Ok);
    ASSERT_EQ(bob->Leave(), Result::Ok);
    EXPECT_EQ(bob->MessageCount(), 0u);
    int32_t server = 0;
    EXPECT_EQ(bob->GetServerPlayer(server), Result::NotConnected);
}

}  // namespace
