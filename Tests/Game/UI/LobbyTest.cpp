/*
 * Runs the multiplayer lobby over an in-process network, with the menus as one machine and bare
 * sessions as the others. A test first opens the lobby through HostWithTwoClients,
 * HostThroughMenus or JoinThroughMenus, then sends events or presses buttons, and lets Frames
 * deliver them before it looks. Clients ask for a character with a claim and the host answers with
 * approvals to all; seats, player kinds and disabled buttons have to agree afterwards. Tests that
 * loop over cases clear the bare machines and build the lobby anew each time.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Base/GameCounts.h"
#include "Base/GameInstance.h"
#include "Base/NetMenuIds.h"
#include "Gui/NGuiWindow.h"
#include "Net/NetPacket.h"
#include "Support/NetMenusFixture.h"
#include "UI/ControlLookup.h"
#include "UI/MenuManager.h"
#include "UI/MultiLobby.h"

namespace {

using Ints = std::vector<int32_t>;
using Strings = std::vector<std::string>;

// Fills the type and the first three values, which for claims and approvals are the seat left, the
// seat taken and the player's id. The last two stay -1.
GameEvent Event(int32_t type, int32_t a, int32_t b, int32_t c)
{
    return GameEvent{type, a, b, c, -1, -1};
}

// Writes an approval as text for comparison: seats 2 and 3 with id 5 give "2>3:5".
std::string Approval(int32_t a, int32_t b, int32_t id)
{
    return std::to_string(a) + ">" + std::to_string(b) + ":" + std::to_string(id);
}

class LobbyTest : public NetMenusFixture {
protected:
    // The menus host as Ann at Lirrel (1) for three; Bob and Cy join and are
    // seated at Tavo (0) and Odrey (2).
    void HostWithTwoClients()
    {
        HostThroughMenus(3, 1, "Ann");
        bob = &JoinBare("Bob");
        cy = &JoinBare("Cy");
        ASSERT_EQ(side.session.GetSlot(0).id, Id(*bob));
        ASSERT_EQ(side.session.GetSlot(2).id, Id(*cy));
        // Drops what the joins themselves sent, so that a test sees only the approvals it causes.
        for (NetMachine* machine : {bob, cy})
            machine->TakeEvents();
    }
    // A bare host at Lirrel for four; the menus join it as Zed.
    NetMachine& JoinThroughMenus()
    {
        NetMachine& host = AddBare();
        EXPECT_TRUE(host.Host(1, "Hostess", 4));
        OpenJoinMenu();
        SelectRow(0);
        TypeInto(8405, "Zed");
        Frames(1);
        Press(8403);
        Frames();
        EXPECT_EQ(CurrentId(), NetMenuIds::kMultiLobby);
        return host;
    }
    // The kinds of the four seats in order. In these tests a held seat reads 3 and a free one 4.
    Ints Kinds() const
    {
        Ints kinds;
        for (int32_t slot = 0; slot < 4; ++slot)
            kinds.push_back(gui.setup.GetPlayerKind(slot));
        return kinds;
    }
    // The session's id for each seat, with -1 where nobody sits.
    Ints SlotIds() const
    {
        Ints ids;
        for (int32_t slot = 0; slot < 4; ++slot)
            ids.push_back(side.session.GetSlot(slot).id);
        return ids;
    }
    // The characters whose buttons are disabled (taken).
    Ints Taken() const
    {
        Ints taken;
        for (int32_t slot = 0; slot < 4; ++slot) {
            if (!FindControl(&Lobby(), 8854 + slot)->IsEnabled())
                taken.push_back(slot);
        }
        return taken;
    }
    std::string Line(int32_t line) const { return Lobby().ChatLines().Line(line); }
    int32_t Own() const { return side.session.GetOwnId(); }

    // Both point to machines kept in bare. After bare.clear() they must not be used until
    // HostWithTwoClients sets them again.
    NetMachine* bob = nullptr;
    NetMachine* cy = nullptr;
};

TEST_F(LobbyTest, JoinersAreSeatedAndAHelloBringsBackEveryTakenCharacter)
{
    HostWithTwoClients();
    EXPECT_TRUE(Lobby().IsHostView());
    EXPECT_EQ(gui.shell.cursorImage, 1);
    EXPECT_EQ(Kinds(), (Ints{3, 3, 3, 4}));
    EXPECT_EQ(Taken(), (Ints{0, 1, 2}));
    EXPECT_STREQ(gui.setup.GetPlayerName(0), "Bob");

    // Seat 4 is one past the last and stands for no seat yet. The host answers with one approval
    // for each held seat, from the seat to itself, in seat order.
    cy->session.SendToHost(Event(NetPacket::typeHello, 4, 4, Id(*cy)));
    Frames();
    EXPECT_EQ(Approvals(*cy), (Strings{Approval(0, 0, Id(*bob)), Approval(1, 1, Own()), Approval(2, 2, Id(*cy))}));
    EXPECT_EQ(Errors(), 0);
}

struct Claim {
    // 0 Bob, 1 Cy.
    int32_t who;
    int32_t from, to;
};

// The claims to send and the state expected after them, starting from Bob at 0, the host at 1 and
// Cy at 2.
struct ClaimCase {
    const char* name;
    std::vector<Claim> claims;
    // Every machine gets these, as "a>b:who".
    Strings approvals;
    // The kind of each seat, 3 for held and 4 for free.
    Ints kinds;
    Ints taken;
    // Who holds each seat: 0 Bob, 1 Cy, 2 the host, -1 no one.
    Ints holders;
};

// In the first case Cy goes from 2 to 3: seat 2 turns free (4), seat 3 held (3), and the holders
// become Bob, host, no one, Cy. In the second, Bob's claim is sent first, so he gets 3 and leaves
// 0 free while Cy stays at 2.
const ClaimCase kClaims[] = {
    {"a free character moves its claimer", {{1, 2, 3}}, {"2>3:1"}, {3, 3, 4, 3}, {0, 1, 3}, {0, 2, -1, 1}},
    {"the first of two claims for one character wins",
     {{0, 0, 3}, {1, 2, 3}},
     {"0>3:0"},
     {4, 3, 3, 3},
     {1, 2, 3},
     {-1, 2, 1, 0}},
    {"a re-click of one's own character changes nothing", {{0, 0, 0}}, {}, {3, 3, 3, 4}, {0, 1, 2}, {0, 2, 1, -1}},
    {"the host's character is not for a client", {{1, 2, 1}}, {}, {3, 3, 3, 4}, {0, 1, 2}, {0, 2, 1, -1}},
};

TEST_F(LobbyTest, TheHostDecidesEachClaim)
{
    for (const ClaimCase& c : kClaims) {
        SCOPED_TRACE(c.name);
        bare.clear();
        HostWithTwoClients();
        NetMachine* who[] = {bob, cy};
        // All claims go out before any frame runs, so the host meets the second with the first
        // already waiting.
        for (const Claim& claim : c.claims)
            who[claim.who]->session.SendToHost(Event(NetPacket::typeClaim, claim.from, claim.to, Id(*who[claim.who])));
        Frames();
        const int32_t ids[] = {Id(*bob), Id(*cy), Own()};
        for (NetMachine* machine : {bob, cy}) {
            Strings expected;
            // Ids are known only at run time, so the last digit is swapped for one: "2>3:1" keeps
            // "2>3:" and gains Cy's id from ids[1].
            for (const std::string& approval : c.approvals)
                expected.push_back(approval.substr(0, 4) + std::to_string(ids[approval[4] - '0']));
            EXPECT_EQ(Approvals(*machine), expected);
        }
        EXPECT_EQ(Kinds(), c.kinds);
        EXPECT_EQ(Taken(), c.taken);
        Ints holders;
        // Turns session ids back into the table's numbers; an id that belongs to none of the three
        // becomes -1.
        for (int32_t id : SlotIds())
            holders.push_back(id == ids[0] ? 0 : id == ids[1] ? 1 : id == ids[2] ? 2 : -1);
        EXPECT_EQ(holders, c.holders);
        EXPECT_EQ(Errors(), 0);
        Press(8853);
    }
}

struct ForgedCase {
    const char* name;
    // On the host's menus, from Bob (seat 0) with Cy at 2; else on a
    // client's menus (Zed at Tavo) from the bare host.
    bool host;
    int32_t type, a, b;
};

// Bob holds seat 0, so a claim from 2 speaks for Cy and one from 4 denies the seat he has. Seats
// 5, 6 and 7 lie outside 0 to 3. The fourth case has sound seats but comes from a client, where
// only the host may approve.
const ForgedCase kForged[] = {
    {"a claim in another seat's name", true, NetPacket::typeClaim, 2, 3},
    {"a claim for seat 7", true, NetPacket::typeClaim, 0, 7},
    {"a claim from no seat by a seat holder", true, NetPacket::typeClaim, 4, 3},
    {"an approval from a client", true, NetPacket::typeClaimApproved, 0, 3},
    {"an approval for seat 5", false, NetPacket::typeClaimApproved, 0, 5},
    {"an approval from seat 6", false, NetPacket::typeClaimApproved, 6, 3},
};

TEST_F(LobbyTest, ForgedAndMalformedMessagesChangeNothing)
{
    for (const ForgedCase& c : kForged) {
        SCOPED_TRACE(c.name);
        bare.clear();
        NetMachine* sender = nullptr;
        if (c.host) {
            HostWithTwoClients();
            sender = bob;
        } else {
            sender = &JoinThroughMenus();
            // Seats Zed at 0 and the host at 1 by proper approvals first, so the client has a
            // settled state that a forged one could disturb.
            sender->session.SendToAll(Event(NetPacket::typeClaimApproved, 0, 0, Own()));
            sender->session.SendToAll(Event(NetPacket::typeClaimApproved, 1, 1, Id(*sender)));
            Frames();
            ASSERT_EQ(side.session.OwnSlot(), 0);
        }
        // Taken just before the forged message; everything compared below must still equal it.
        const Ints kinds = Kinds(), ids = SlotIds(), taken = Taken();
        const int32_t own = side.session.OwnSlot();
        capture.Take();
        // The id is the sender's own, so only the type or the seats can be the reason for refusal.
        const GameEvent forged = Event(c.type, c.a, c.b, Id(*sender));
        if (c.host)
            sender->session.SendToHost(forged);
        else
            sender->session.SendToAll(forged);
        Frames();
        // Exactly one error: the message is reported once, not passed over in silence.
        EXPECT_EQ(Errors(), 1) << capture.Text();
        EXPECT_EQ(Kinds(), kinds);
        EXPECT_EQ(SlotIds(), ids);
        EXPECT_EQ(Taken(), taken);
        EXPECT_EQ(side.session.OwnSlot(), own);
        // Nor may the host have passed anything on: no bare machine receives an approval.
        for (auto& machine : bare)
            EXPECT_EQ(Approvals(*machine), Strings{});
        Press(8853);
        // Each case counts its errors from zero, so the logs are emptied after the lobby is left.
        for (auto& machine : bare)
            machine->log.Clear();
        side.log.Clear();
    }
}

TEST_F(LobbyTest, TheHostContinuesWithCompanyOnlyAndTheFullSessionCloses)
{
    HostThroughMenus(2, 1, "Ann");
    // With nobody else seated the press has no effect; the same button moves on to menu 8975 once
    // Bob has joined.
    Press(8858);
    EXPECT_EQ(CurrentId(), NetMenuIds::kMultiLobby);
    bob = &JoinBare("Bob");
    ASSERT_EQ(Taken(), (Ints{0, 1}));
    // Two of two: nobody else finds the game.
    NetMachine& late = AddBare();
    EXPECT_FALSE(late.Join("Late"));
    Press(8858);
    EXPECT_EQ(CurrentId(), 8975);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(LobbyTest, ADroppedClientFreesItsCharacterOnEveryMachine)
{
    HostWithTwoClients();
    // Bob leaves by himself, yet the lobby reports it as a drop. His seat 0 loses its id and its
    // button is enabled again, and Cy is told the seat number.
    bob->session.Leave();
    Frames();
    EXPECT_EQ(Line(0), "Bob HAS BEEN DROPPED");
    EXPECT_EQ(Kinds(), (Ints{4, 3, 3, 4}));
    EXPECT_EQ(Taken(), (Ints{1, 2}));
    EXPECT_EQ(side.session.GetSlot(0).id, -1);
    EXPECT_EQ(cy->TakeNotices(), (std::vector<LobbyNotice>{{LobbyNotice::typePlayerDropped, 0}}));
    EXPECT_EQ(Errors(), 0);
}

TEST_F(LobbyTest, ApprovalsMoveTheClientAndTakeTheButtons)
{
    NetMachine& host = JoinThroughMenus();
    EXPECT_FALSE(Lobby().IsHostView());
    EXPECT_STREQ(Lobby().GetOwnName(), "Zed");
    EXPECT_TRUE(gui.Visible(&Lobby(), 8851));
    EXPECT_FALSE(gui.Visible(&Lobby(), 8858));
    // The hello and the claim of the seat the host gave.
    Ints types;
    for (const QueuedEvent& queued : host.TakeEvents())
        types.push_back(queued.event.type);
    EXPECT_EQ(types, (Ints{NetPacket::typeHello, NetPacket::typeClaim}));
    ASSERT_EQ(side.session.OwnSlot(), 0);

    // The host announces its own seat as well, since the client's buttons follow approvals alone.
    host.session.SendToAll(Event(NetPacket::typeClaimApproved, 1, 1, Id(host)));
    host.session.SendToAll(Event(NetPacket::typeClaimApproved, 0, 0, Own()));
    Frames();
    EXPECT_EQ(Taken(), (Ints{0, 1}));
    // One approval does both halves of a move: seat 0 is freed and seat 3 taken, which leaves 1
    // and 3.
    host.session.SendToAll(Event(NetPacket::typeClaimApproved, 0, 3, Own()));
    Frames();
    EXPECT_EQ(side.session.OwnSlot(), 3);
    EXPECT_EQ(side.session.GetSlot(3).id, Own());
    EXPECT_EQ(Taken(), (Ints{1, 3}));
    EXPECT_EQ(Kinds(), (Ints{4, 3, 4, 3}));

    // A click asks the host and changes nothing here.
    Press(8856);
    EXPECT_EQ(Taken(), (Ints{1, 3}));
    const std::vector<QueuedEvent> claims = host.TakeEvents();
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].event.type, NetPacket::typeClaim);
    // Button 8856 is 8854 + 2, so the claim asks to go from the present seat 3 to character 2.
    EXPECT_EQ((Ints{claims[0].event.a, claims[0].event.b, claims[0].event.c}), (Ints{3, 2, Own()}));
    EXPECT_EQ(Errors(), 0);
}

TEST_F(LobbyTest, AClickBeforeTheClientsSeatArrivesClaimsNothing)
{
    NetMachine& host = JoinThroughMenus();
    static_cast<void>(host.TakeEvents());
    // As between the join and the host's first seat message.
    side.session.SetOwnSlot(kNoPlayer);
    // Without a seat of its own the client has no seat to claim from, so the click must send
    // nothing.
    Press(8856);
    EXPECT_TRUE(host.TakeEvents().empty());
    EXPECT_EQ(Errors(), 0);
}

// One way for a session to end: end brings it about, and line is the chat text the lobby must then
// show.
struct EndCase {
    const char* name;
    std::function<void(InProcessNetwork&, NetMachine&)> end;
    const char* line;
};

TEST_F(LobbyTest, AnEndedSessionReturnsToTheMainMenuFiveSecondsLater)
{
    const EndCase cases[] = {
        {"the host leaves", [](InProcessNetwork&, NetMachine& host) { host.session.Leave(); }, "HOST HAS BEEN DROPPED"},
        {"the session is lost",
         [](InProcessNetwork& network, NetMachine& host) {
             // Unlike Leave, the host vanishes without a word, so the network's clock has to run
             // on before the client notices the loss.
             network.Vanish(static_cast<InProcessTransport&>(*host.transport));
             network.Advance(20000);
         },
         "SESSION HAS BEEN LOST"},
    };
    // Every time it happens.
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        bare.clear();
        NetMachine& host = JoinThroughMenus();
        c.end(net, host);
        Frames(2);
        EXPECT_EQ(Line(0), c.line);
        ASSERT_EQ(CurrentId(), NetMenuIds::kMultiLobby);
        // Stops one millisecond short of the delay, where the lobby must still be open; the single
        // millisecond added later brings the return.
        gui.shell.now += MultiLobby::kReturnMs - 1;
        Frames();
        EXPECT_EQ(CurrentId(), NetMenuIds::kMultiLobby);
        gui.shell.now += 1;
        Frames();
        EXPECT_EQ(CurrentId(), 7000);
        EXPECT_EQ(side.session.GetPhase(), NetSession::Phase::idle);
        // The return also resets the session and enables every character again, so that the next
        // round can join afresh.
        EXPECT_EQ(side.session.GetOwnId(), -1);
        EXPECT_EQ(Taken(), Ints{});
    }
}

TEST_F(LobbyTest, ChatWrapsLongLinesAndScrollsTheOldestAway)
{
    HostThroughMenus(3, 1, "Ann");
    bob = &JoinBare("Bob");
    // "Ann:  " and 34 more: 40 characters with a space at 30.
    const std::string text = std::string(24, 'a') + " " + std::string(9, 'b');
    TypeInto(8859, text.c_str());
    gui.Enter();
    Frames();
    // The name and its colon and spaces take 6 characters, so with 24 letters the space falls at
    // position 30 and the line breaks there. The rest goes on the next line behind five spaces.
    EXPECT_EQ(Line(0), "Ann:  " + std::string(24, 'a'));
    EXPECT_EQ(Line(1), "     " + std::string(9, 'b'));
    EXPECT_EQ(Line(2), "");
    // Wrapping is only for display: Bob receives the text whole.
    EXPECT_EQ(bob->TakeChat(), Strings{"Ann:  " + text});

    for (const char* more : {"one", "two"}) {
        TypeInto(8859, more);
        gui.Enter();
        Frames();
    }
    // The wrapped text took two lines, so "one" fills the third and "two" pushes the first out;
    // scrolling goes by line, not by message.
    EXPECT_EQ(Line(0), "     " + std::string(9, 'b'));
    EXPECT_EQ(Line(1), "Ann:  one");
    EXPECT_EQ(Line(2), "Ann:  two");
}

}  // namespace
