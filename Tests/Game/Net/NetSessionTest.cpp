#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Net/NetPacket.h"
#include "Support/InProcessNetGame.h"
#include "Sys/NSysMemFile.h"

namespace {

GameEvent Event(int32_t type, int32_t a = -1, int32_t b = -1, int32_t c = -1, int32_t d = -1)
{
    return GameEvent{type, a, b, c, d, -1};
}

std::vector<int32_t> Types(const std::vector<QueuedEvent>& events)
{
    std::vector<int32_t> types;
    for (const QueuedEvent& q : events)
        types.push_back(q.event.type);
    return types;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class NetSessionTest : public InProcessNetGame {
protected:
    NetMachine& Host() { return *machines[0]; }
    NetMachine& Client(size_t i) { return *machines[1 + i]; }
    int32_t Id(NetMachine& m) { return m.session.GetOwnId(); }
};

TEST_F(NetSessionTest, JoinersTakeTheFreeSeatsAndClaimThem)
{
    Open(1, {"Ann", "Bob"});
    NetMachine &host = Host(), &ann = Client(0), &bob = Client(1);
    EXPECT_EQ(host.session.GetPlayerCount(), 3);
    EXPECT_EQ(host.session.GetSlot(0).id, Id(ann));
    EXPECT_STREQ(host.session.GetSlot(0).name, "Ann");
    EXPECT_EQ(host.session.GetSlot(1).id, Id(host));
    EXPECT_EQ(host.session.GetSlot(2).id, Id(bob));
    EXPECT_EQ(host.session.GetSlot(3).id, -1);
    EXPECT_STREQ(host.setup.GetPlayerName(2), "Bob");

    for (NetMachine* m : {&ann, &bob}) {
        EXPECT_EQ(m->session.GetHostId(), Id(host));
        EXPECT_EQ(m->session.GetHostSlot(), 1);
        for (int32_t seat = 0; seat < 3; ++seat)
            EXPECT_EQ(m->session.GetSlot(seat).id, host.session.GetSlot(seat).id);
        EXPECT_EQ(m->setup.GetPlayerKind(1), GameInstance::kindHuman);
        EXPECT_EQ(m->setup.GetPlayerKind(3), GameInstance::kindNone);
        EXPECT_TRUE(Contains(m->log.Text(), "SETTING NO BRAIN MPLAY FOR: 3\n"));
    }
    EXPECT_EQ(ann.session.OwnSlot(), 0);
    EXPECT_EQ(bob.session.OwnSlot(), 2);

    // Each client claims its seat with the host, in its own name.
    bool annClaimed = false;
    for (const QueuedEvent& q : host.TakeEvents()) {
        ASSERT_EQ(q.event.type, NetPacket::typeClaim);
        EXPECT_EQ(q.event.a, q.origin.seat);
        EXPECT_EQ(q.event.c, host.session.GetSlot(q.origin.seat).id);
        annClaimed |= q.event.c == Id(ann);
    }
    EXPECT_TRUE(annClaimed);
    EXPECT_EQ(TotalErrors(), 0);
}

TEST_F(NetSessionTest, StartGameSendsSeatsOptionAndSetup)
{
    AddMachine();
    // A computer seat before anyone joins: the host drives it.
    Host().setup.SetPlayerKind(0, GameInstance::kindEasyComputer);
    Open(2, {"Ann", "Bob"});
    NetMachine &host = Host(), &ann = Client(0), &bob = Client(1);
    ASSERT_EQ(ann.session.OwnSlot(), 1);
    ASSERT_EQ(bob.session.OwnSlot(), 3);
    host.setup.SetVariant(GameInstance::variantMultiStandard);
    host.setup.SetDifficulty(GameInstance::difficultyHard);
    host.random.SetState(12345);
    host.settings.walkingOption = 0;
    Forget();

    host.session.StartGame();
    PollAll();
    EXPECT_EQ(host.session.GetPhase(), NetSession::Phase::game);
    EXPECT_EQ(host.setup.GetGameMode(), GameInstance::modeNetwork);
    for (NetMachine* m : {&ann, &bob}) {
        EXPECT_EQ(m->session.GetPhase(), NetSession::Phase::game);
        EXPECT_EQ(m->setup.GetVariant(), GameInstance::variantMultiStandard);
        EXPECT_EQ(m->setup.GetDifficulty(), GameInstance::difficultyHard);
        EXPECT_EQ(m->setup.GetGameMode(), GameInstance::modeNetwork);
        EXPECT_TRUE(m->setup.GetStartOrLoad());
        EXPECT_FALSE(m->settings.helpHints);
        EXPECT_EQ(m->random.State(), 12345u);
        EXPECT_EQ(m->options.GetSeed(), 12345);
        EXPECT_EQ(m->settings.walkingOption, 0);
        EXPECT_EQ(m->settings.seedRefreshes, 1);
        // The computer seat is a remote human here, holding the host's id;
        // the host's own seat is still the one it plays.
        EXPECT_EQ(m->setup.GetPlayerKind(0), GameInstance::kindHuman);
        EXPECT_EQ(m->session.GetSlot(0).id, Id(host));
        EXPECT_EQ(m->session.GetHostSlot(), 2);
        EXPECT_TRUE(Contains(m->log.Text(), "SEED: 12345\nGAME VARIANT: 3\nDIFFICULTY: 2\n"));
        EXPECT_TRUE(Contains(m->log.Text(), "Number of AI is 1\n"));
        EXPECT_EQ(Types(m->TakeEvents()), std::vector<int32_t>{NetPacket::typeOption});
    }
    // Closed to new players.
    EXPECT_FALSE(AddMachine().Join("Late"));
    EXPECT_EQ(TotalErrors(), 0);
}

TEST_F(NetSessionTest, GameSetupBitsMakeTheHostsComputerSeatsRemote)
{
    Open(1, {"Ann"});
    NetMachine &host = Host(), &ann = Client(0);
    const std::vector<uint8_t> setup = NetPacket::EncodeGameSetup({0, 99, 1, 0x1 | 0x800});
    host.session.SendPacket(0, setup.data(), setup.size());
    PollAll();
    EXPECT_EQ(ann.setup.GetPlayerKind(0), GameInstance::kindHuman);
    EXPECT_EQ(ann.setup.GetPlayerKind(3), GameInstance::kindHuman);
    EXPECT_EQ(ann.setup.GetPlayerKind(2), GameInstance::kindNone);
    EXPECT_TRUE(Contains(ann.log.Text(), "Number of AI is 2\n"));
    EXPECT_EQ(ann.random.State(), 99u);
}

// Host at 0, a computer seat at 3, Ann at 1, Bob at 2; Cid joined without a
// seat. The game is running.
class NetRelayTest : public NetSessionTest {
protected:
    void SetUp() override
    {
        AddMachine();
        Host().setup.SetPlayerKind(3, GameInstance::kindMediumComputer);
        Open(0, {"Ann", "Bob", "Cid"});
        ASSERT_EQ(Client(2).session.OwnSlot(), NetSession::kNoSlot);
        Host().setup.SetVariant(GameInstance::variantMultiTimed);
        Host().session.StartGame();
        PollAll();
        ASSERT_EQ(TotalErrors(), 0);
        Forget();
    }
    // What the host's game does with the clients' events it accepts; returns
    // their types.
    std::vector<int32_t> HostCarriesOut()
    {
        const std::vector<QueuedEvent> events = Host().TakeEvents();
        for (const QueuedEvent& q : events)
            Host().session.Relay(q.event, q.origin, q.synch);
        PollAll();
        return Types(events);
    }
};

TEST_F(NetRelayTest, AClientsMoveReachesEveryOtherSeatOnceUnderItsName)
{
    NetMachine &host = Host(), &ann = Client(0), &bob = Client(1), &cid = Client(2);
    ann.session.SendEvent(Event(24, 1, 2, 3, 4));
    PollAll();
    const std::vector<QueuedEvent> atHost = host.TakeEvents();
    ASSERT_EQ(Types(atHost), std::vector<int32_t>{24});
    EXPECT_EQ(atHost[0].origin.seat, 1);
    EXPECT_FALSE(atHost[0].origin.fromHost);
    EXPECT_TRUE(bob.TakeEvents().empty()) << "nothing passes on before the host carries it out";

    host.events.Append(atHost[0].event, atHost[0].origin);
    HostCarriesOut();
    const std::vector<QueuedEvent> atBob = bob.TakeEvents();
    ASSERT_EQ(Types(atBob), std::vector<int32_t>{24});
    EXPECT_EQ(atBob[0].origin.seat, 1);
    EXPECT_FALSE(atBob[0].origin.fromHost);
    EXPECT_EQ(atBob[0].event.d, 4);
    EXPECT_TRUE(ann.TakeEvents().empty()) << "no echo";
    EXPECT_TRUE(cid.TakeEvents().empty()) << "seatless players hear no relay";
    EXPECT_EQ(TotalErrors(), 0);
}

TEST_F(NetRelayTest, PlayerTimeAndDropsStayWithTheHost)
{
    NetMachine &ann = Client(0), &bob = Client(1);
    ann.session.SendEvent(Event(28, 500));
    PollAll();
    EXPECT_EQ(HostCarriesOut(), std::vector<int32_t>{28});
    ann.session.SendToHost(Event(7, 1));
    PollAll();
    EXPECT_EQ(HostCarriesOut(), std::vector<int32_t>{7});
    EXPECT_TRUE(bob.TakeEvents().empty());
    // The dropped seat speaks for nobody any more.
    EXPECT_EQ(Host().session.GetSlot(1).id, -1);
    EXPECT_EQ(TotalErrors(), 0);
}

TEST_F(NetRelayTest, HostEventsReachEachClientOnce)
{
    NetMachine &host = Host(), &ann = Client(0), &bob = Client(1), &cid = Client(2);
    host.session.SendEvent(Event(27, 5, 6));
    PollAll();
    for (NetMachine* m : {&ann, &bob, &cid}) {
        const std::vector<QueuedEvent> got = m->TakeEvents();
        ASSERT_EQ(Types(got), std::vector<int32_t>{27});
        EXPECT_EQ(got[0].origin.seat, 0);
        EXPECT_TRUE(got[0].origin.fromHost);
        EXPECT_EQ(got[0].event.b, 6);
    }
    EXPECT_TRUE(host.TakeEvents().empty());
    EXPECT_EQ(TotalErrors(), 0);
}

}  // namespace
