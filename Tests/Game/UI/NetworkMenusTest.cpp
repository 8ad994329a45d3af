/*
 * Plays the network menus by control id, from the main menu through hosting or joining to the
 * lobby, the computer players and the start, and checks the session behind the screens as well.
 * The fixture holds the GUI, the session under test (side) and bare machines that act as the other
 * players. Press, TypeInto and Frames move the game on, and CurrentId tells where that led. Tests
 * that loop over a table destroy the menus after each case, so that the next one starts from new
 * windows. The TCP test depends on real time and waits for conditions with a deadline.
 */
#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Base/GameInstance.h"
#include "Gui/NGuiListBox.h"
#include "Gui/NGuiWindow.h"
#include "Net/NetPacket.h"
#include "Plat/PlatTcpTransport.h"
#include "SamplePark/SampleMenus.h"
#include "SamplePark/SampleNetworkMenus.h"
#include "Support/LoopbackTransport.h"
#include "Support/NetMenusFixture.h"
#include "UI/ControlLookup.h"
#include "UI/JoinSelectGame.h"
#include "UI/MenuControls.h"
#include "UI/MenuManager.h"
#include "UI/MultiLobby.h"

namespace {

using Ints = std::vector<int32_t>;
using Strings = std::vector<std::string>;

class NetworkMenusTest : public NetMenusFixture {};

struct HostCase {
    const char* name;
    // The control pressed on the way from the main menu to 8300.
    int32_t provider;
    // Confirms the player's name with the Enter key instead of the button 8451.
    bool enter;
    // The current menu after confirming: 8850 is the lobby, while 8450 means that hosting was
    // refused.
    int32_t lands;
};

const HostCase kHostCases[] = {
    {"TCP/IP hosts, Enter acting as OK", 8201, true, 8850},
    {"TCP/IP hosts with OK", 8201, false, 8850},
    {"IPX is unavailable: the menu stays", 8202, false, 8450},
};

TEST_F(NetworkMenusTest, TheHostRoadEndsInTheLobbyAsHost)
{
    for (const HostCase& c : kHostCases) {
        SCOPED_TRACE(c.name);
        MenuManager::GetInstance().GoToMenu(7000);
        Frames(1);
        Press(7006);
        Press(c.provider);
        ASSERT_EQ(CurrentId(), 8300);
        // Set to hard first, so that the easy level found below must come from entering 8350 and
        // not from a value left over.
        gui.setup.SetDifficulty(GameInstance::difficultyHard);
        Press(8301);
        ASSERT_EQ(CurrentId(), 8350);
        EXPECT_EQ(gui.setup.GetDifficulty(), GameInstance::difficultyEasy);
        EXPECT_FALSE(gui.Visible(Current(), 8353));
        // 8353 needs both a count and a name. The count comes first here and must not be enough to
        // show it.
        Press(8356);
        EXPECT_FALSE(gui.Visible(Current(), 8353)) << "a count without a name";
        TypeInto(8354, "Park");
        Frames(1);
        EXPECT_TRUE(gui.Visible(Current(), 8353));
        Press(8353);
        ASSERT_EQ(CurrentId(), 8450);
        EXPECT_FALSE(gui.Visible(Current(), 8451));
        // Chooses the character of seat 2, which is where the name and the human kind turn up
        // below.
        Press(8462);
        EXPECT_TRUE(gui.Visible(Current(), 8454));
        EXPECT_TRUE(gui.Visible(Current(), 8458));
        EXPECT_TRUE(gui.Visible(Current(), 8451));
        // Typed without naming a control: pressing 8462 has already put the focus into the name's
        // edit.
        gui.Type("Ann");
        if (c.enter)
            gui.Enter();
        else
            Press(8451);
        Frames();
        EXPECT_EQ(CurrentId(), c.lands);
        EXPECT_STREQ(gui.setup.GetPlayerName(2), "Ann");
        EXPECT_EQ(gui.setup.GetPlayerKind(2), GameInstance::kindHuman);
        // The name and kind checked above are stored even when hosting fails; the session and the
        // lobby exist only for the cases that land in 8850.
        if (c.lands != 8850) {
            EXPECT_FALSE(side.session.IsHost());
            MenuManager::GetInstance().DestroyAllMenus();
            Frames(1);
            continue;
        }
        EXPECT_TRUE(side.session.IsHost());
        EXPECT_EQ(side.session.OwnSlot(), 2);
        EXPECT_EQ(side.session.GetSessionName(), "Park");
        // The limit of 3 comes from pressing 8356 earlier.
        EXPECT_EQ(side.session.GetPlayerLimit(), 3);
        EXPECT_TRUE(Lobby().IsHostView());
        EXPECT_STREQ(Lobby().GetOwnName(), "Ann");
        EXPECT_TRUE(gui.Visible(Current(), 8852));
        EXPECT_TRUE(gui.Visible(Current(), 8858));
        EXPECT_FALSE(gui.Visible(Current(), 8851));
        // The button of seat 2, which the host holds; a taken seat cannot be chosen.
        EXPECT_FALSE(FindControl(Current(), 8856)->IsEnabled());
        // Leaving the lobby also gives up the session, so the player is no longer host.
        Press(8853);
        EXPECT_EQ(CurrentId(), 7000);
        EXPECT_FALSE(side.session.IsHost());
        // Fresh menus for the next case, as after a game.
        MenuManager::GetInstance().DestroyAllMenus();
        Frames(1);
    }
}

TEST_F(NetworkMenusTest, TheJoinListRefillsOnceASecondAndFollowsTheChosenGame)
{
    NetMachine& first = AddBare();
    ASSERT_TRUE(first.Host(0, "First", 4));
    OpenJoinMenu();
    // The list shows the session's name, Park; the "First" handed to Host does not appear in it.
    EXPECT_EQ(ListedGames(), Strings{"Park"});
    EXPECT_FALSE(gui.Visible(Current(), 8403));
    SelectRow(0);
    TypeInto(8405, "Zed");
    Frames(1);
    // Shown only now that a game is selected and a name is typed.
    EXPECT_TRUE(gui.Visible(Current(), 8403));

    // A session numbered 256 sorts before the first one (its first byte is
    // lower): burn the numbers between.
    NetMachine& burner = AddBare();
    // The first session has number 1 and the loop uses up 2 to 255, so the second becomes 256. Its
    // low byte is 0 against 1, which puts it in front.
    for (int32_t i = 2; i < 256; ++i) {
        ASSERT_TRUE(burner.Host(0, "Burner", 4));
        burner.session.Leave();
    }
    NetMachine& second = AddBare();
    ASSERT_TRUE(second.Host(0, "Second", 4));
    // One millisecond short of the refresh: the second game exists but must not be listed yet. The
    // next millisecond completes the interval.
    gui.shell.now += JoinSelectGame::kRefreshMs - 1;
    Frames();
    EXPECT_EQ(ListedGames(), Strings{"Park"});
    gui.shell.now += 1;
    Frames(1);
    ASSERT_EQ(ListedGames().size(), 2u);
    // The new game took row 0 and pushed the chosen one to row 1. The selection follows the game,
    // not the row number, and the join below must still reach the first host.
    EXPECT_EQ(FindControlAs<NGuiListBox>(Current(), 8406)->GetCurSel(), 1);

    Press(8403);
    Frames();
    EXPECT_EQ(CurrentId(), 8850);
    EXPECT_FALSE(Lobby().IsHostView());
    EXPECT_EQ(side.session.GetHostId(), Id(first));
    // The order of arrival matters: the hello has to come before the claim to a seat.
    Ints types;
    for (const QueuedEvent& queued : first.TakeEvents())
        types.push_back(queued.event.type);
    EXPECT_EQ(types, (Ints{NetPacket::typeHello, NetPacket::typeClaim}));
    // The one player is the second host itself, so nobody joined the wrong game.
    EXPECT_EQ(second.session.GetPlayerCount(), 1);
    EXPECT_EQ(Errors(), 0);
}

TEST_F(NetworkMenusTest, AGameThatEndsLeavesTheListAndLeavingReleasesTheConnection)
{
    NetMachine& host = AddBare();
    ASSERT_TRUE(host.Host(0, "First", 4));
    OpenJoinMenu();
    SelectRow(0);
    Frames(1);
    // Makes sure that a game is chosen now; otherwise the null after the refresh would prove
    // nothing.
    ASSERT_FALSE(static_cast<const JoinSelectGame*>(Current())->GetChosen().IsNull());
    host.session.Leave();
    gui.shell.now += JoinSelectGame::kRefreshMs;
    Frames(1);
    EXPECT_EQ(ListedGames(), Strings{});
    EXPECT_TRUE(static_cast<const JoinSelectGame*>(Current())->GetChosen().IsNull());

    // Going back to 8300 drops the connection, and pressing 8302 sets it up anew.
    Press(8401);
    EXPECT_EQ(CurrentId(), 8300);
    EXPECT_FALSE(side.session.HasDirectPlay());
    Press(8302);
    EXPECT_TRUE(side.session.HasDirectPlay());
    EXPECT_TRUE(side.session.IsTcpIpAvailable());
}

// The desktop's windows that show.
Ints ShownMenus(GuiDriver& gui)
{
    Ints shown;
    for (const NGuiWindow* w = gui.Manager().GetDesktop()->GetFirstChild(); w; w = w->GetNextSibling()) {
        if (w->IsVisible() && gui.Manager().IsWindow(w))
            shown.push_back(w->GetId());
    }
    return shown;
}

// With a limit of four and four people seated, no character is left for a computer player, so 8975
// is skipped.
TEST_F(NetworkMenusTest, FourPeopleGoStraightToTheGameType)
{
    HostThroughMenus(4, 0, "Ann");
    for (const char* name : {"Bob", "Cy", "Di"})
        JoinBare(name);
    Press(8858);
    EXPECT_EQ(CurrentId(), 8950);
    // Also catches a menu that was passed over but left showing beneath the current one.
    EXPECT_EQ(ShownMenus(gui), Ints{8950});
    EXPECT_EQ(gui.setup.CountHumanPlayers(), 4);
}

struct LevelCase {
    const char* name;
    // Pressed in this order in menu 8975.
    Ints presses;
    // The kinds expected for seats 0 to 3: 3 is a human and 4 an empty seat, while 2, 1 and 0 are
    // the easy, medium and smart computer.
    Ints kinds;
};

// Seat s has its character button at 8977 + s and a row of four ids from 8981 + 4 * s. For seat 2
// that is 8979 and 8989 to 8992, of which 8990 is easy, 8991 medium and 8992 smart. In the last
// row seat 2 is opened but gets no level, so it stays 4 while seat 3 becomes 0.
const LevelCase kLevels[] = {
    {"easy", {8979, 8990}, {3, 3, 2, 4}},
    {"medium", {8979, 8991}, {3, 3, 1, 4}},
    {"smart", {8979, 8992}, {3, 3, 0, 4}},
    {"a level is kept when another character is chosen", {8979, 8991, 8980, 8994}, {3, 3, 1, 2}},
    {"another character closes the open row", {8979, 8980, 8996}, {3, 3, 4, 0}},
};

TEST_F(NetworkMenusTest, ComputerPlayersTakeTheFreeCharactersAtTheirLevels)
{
    for (const LevelCase& c : kLevels) {
        SCOPED_TRACE(c.name);
        // Drops the other machines of the case before, so that Bob joins as the only guest.
        bare.clear();
        HostThroughMenus(3, 1, "Ann");
        JoinBare("Bob");
        Press(8858);
        ASSERT_EQ(CurrentId(), 8975);
        // Ann hosts from seat 1 and Bob gets seat 0, so both of these characters are taken.
        EXPECT_FALSE(FindControl(Current(), 8977)->IsEnabled());
        EXPECT_FALSE(FindControl(Current(), 8978)->IsEnabled());
        for (int32_t id = 8981; id <= 8996; ++id)
            ASSERT_FALSE(gui.Visible(Current(), id)) << id;
        for (int32_t id : c.presses)
            Press(id);
        Ints kinds;
        for (int32_t slot = 0; slot < 4; ++slot) {
            kinds.push_back(gui.setup.GetPlayerKind(slot));
            // A character can be pressed only while its seat is empty; choosing a level disables
            // the button.
            EXPECT_EQ(FindControl(Current(), 8977 + slot)->IsEnabled(), kinds.back() == GameInstance::kindNone) << slot;
        }
        EXPECT_EQ(kinds, c.kinds);
        // Choosing a level closes its row, so none may be open after the last press.
        for (int32_t id = 8981; id <= 8996; ++id)
            EXPECT_FALSE(gui.Visible(Current(), id)) << id;
        Press(8976);
        EXPECT_EQ(CurrentId(), 8950);
        // Fresh menus for the next case, as after a game.
        side.session.Leave();
        MenuManager::GetInstance().DestroyAllMenus();
        Frames(1);
    }
}

TEST_F(NetworkMenusTest, TheStartLogsTheSetUpAndSendsSeatsOptionAndSetUpInOrder)
{
    HostThroughMenus(3, 0, "Ann");
    NetMachine& bob = JoinBare("Bob");
    ASSERT_EQ(side.session.GetSlot(1).id, Id(bob));
    // Bob moves from seat 1 to seat 3. That frees seat 1 for the computer player chosen below and
    // leaves seat 2 empty.
    bob.session.SendToHost(GameEvent{NetPacket::typeClaim, 1, 3, Id(bob), -1, -1});
    Frames();
    ASSERT_EQ(side.session.GetSlot(3).id, Id(bob));
    Press(8858);
    Press(8978);
    // The easy level in the row of seat 1, which runs from 8985 to 8988.
    Press(8986);
    Press(8976);
    ASSERT_EQ(CurrentId(), 8950);
    EXPECT_FALSE(gui.Visible(Current(), 8951)) << "not before the menu was drawn";
    Frames(1);
    EXPECT_TRUE(gui.Visible(Current(), 8951)) << "the defaults and one draw show the start";
    EXPECT_EQ(gui.setup.GetVariant(), GameInstance::variantMultiStandard);
    EXPECT_EQ(gui.setup.GetDifficulty(), GameInstance::difficultyAverage);
    // Changes the difficulty from the default average to easy, which the log and Bob's setup must
    // then show.
    Press(8954);

    // Throws away what was logged and sent so far, so that the comparisons below see the start
    // alone.
    capture.Take();
    side.sent.clear();
    Press(8951);
    // Players are listed by seat; the empty seat 2 gets no line.
    EXPECT_EQ(capture.Text(), "\n\n**************************************\n*     GAME SETUP INFO                *\n"
                              "**************************************\n"
                              "Game Type = Network MultiPlayer.\n"
                              "Game Variant = MultiStandard.\n"
                              "Game Difficulty = Easy.\n"
                              "Tavo is a Human.\n"
                              "Lirrel is an Easy AI.\n"
                              "Brisco is a Human.\n");
    // One slot packet for each of the four seats, the empty one included, then the option and the
    // setup.
    EXPECT_EQ(side.sent, (Ints{NetPacket::typeSlotInfo, NetPacket::typeSlotInfo, NetPacket::typeSlotInfo,
                               NetPacket::typeSlotInfo, NetPacket::typeOption, NetPacket::typeGameSetup}));
    EXPECT_TRUE(gui.setup.GetStartOrLoad());
    EXPECT_EQ(gui.setup.GetGameMode(), GameInstance::modeNetwork);
    // The menu is hidden but stays current.
    EXPECT_FALSE(Current()->IsVisible());
    EXPECT_EQ(bob.session.GetPhase(), NetSession::Phase::game);
    EXPECT_EQ(bob.setup.GetVariant(), GameInstance::variantMultiStandard);
    EXPECT_EQ(bob.setup.GetDifficulty(), GameInstance::difficultyEasy);
    EXPECT_EQ(bob.setup.GetPlayerKind(1), GameInstance::kindHuman) << "the host drives the computer";
    EXPECT_EQ(bob.setup.GetPlayerKind(2), GameInstance::kindNone);
    EXPECT_EQ(Errors(), 0);
}

struct MenuIds {
    int32_t menu;
    // An inclusive range of control ids. The pair 0 and -1 is an empty range: the loop does not
    // run, and only the menu itself is checked.
    int32_t first, last;
    // Ids inside the range that have no control, such as 8404 in menu 8400.
    Ints gaps;
};

// Every control the code looks for, menu by menu.
const MenuIds kMenuIds[] = {
    {8300, 8301, 8304, {}}, {8350, 8351, 8357, {}}, {8400, 8401, 8406, {8404}}, {8450, 8451, 8465, {}},
    {8550, 0, -1, {}},      {8850, 8851, 8862, {}}, {8975, 8976, 8996, {}},     {8950, 8951, 8956, {}},
};

TEST_F(NetworkMenusTest, EveryNetworkMenuBuildsFromTheParkWithEachControl)
{
    EXPECT_EQ(SampleMenus::Check(gui.Folder().Path()), Strings{});
    // Drops earlier output, so that the empty text expected below speaks for the building of the
    // menus.
    capture.Take();
    MenuManager& menus = MenuManager::GetInstance();
    for (const MenuIds& ids : kMenuIds) {
        const RufkinMenu* menu = menus.GetMenu(ids.menu);
        ASSERT_NE(menu, nullptr) << ids.menu;
        for (int32_t id = ids.first; id <= ids.last; ++id) {
            if (std::find(ids.gaps.begin(), ids.gaps.end(), id) != ids.gaps.end())
                continue;
            EXPECT_NE(FindControl(menu, id), nullptr) << id << " in " << ids.menu;
        }
    }
    EXPECT_EQ(capture.Text(), "");

    const RufkinMenu* join = menus.GetMenu(8400);
    const auto* list = FindControlAs<NGuiListBox>(join, 8406);
    // Guards the division that follows.
    ASSERT_GT(list->GetItemHeight(), 0);
    EXPECT_EQ(list->GetClientSize().Height() / list->GetItemHeight(), SampleNetworkMenus::kListRows);
    menus.GoToMenu(8400);
    Frames(1);
    // Twenty letters are typed and the edit keeps the first fourteen.
    TypeInto(8405, "Abcdefghijklmnopqrst");
    EXPECT_EQ(std::string(MenuControls::EditText(FindControl(join, 8405))), "Abcdefghijklmn");
}

// Calls the condition about every 2 ms for up to ten seconds. The condition may do work of its
// own, such as running a frame. The last call after the deadline still counts a success that came
// during the final sleep.
bool WaitFor(const std::function<bool()>& done)
{
    using namespace std::chrono_literals;
    for (const auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
        if (done())
            return true;
        std::this_thread::sleep_for(2ms);
    }
    return done();
}

// Ports are the system's choice; every wait is bounded.
TEST_F(NetworkMenusTest, OverTcpTheHostMenusSeatChatWithAndStartAClient)
{
    NetMenuSide tcp(gui, [] { return MakeLoopbackTransport(0, 20, 2000); });
    HostThroughMenus(2, 0, "Ann");
    // The transport was made with port 0, so the real port is known only once the host is running;
    // Bob needs it to find the game.
    const uint16_t port = static_cast<PlatTcpTransport&>(tcp.transport->Inner()).DiscoveryPort();
    ASSERT_NE(port, 0);

    NetMachine bob([port] { return MakeLoopbackTransport(port, 20, 2000); });
    bob.session.ProbeProviders();
    ASSERT_EQ(bob.session.InitializeConnection(DPlayConnection::providerTcpIp), NetResult::Ok);
    SessionListEntry list[5];
    ASSERT_TRUE(WaitFor([&] {
        // The asynchronous call does not wait for answers, so it is repeated until the first entry
        // is filled.
        bob.session.EnumSessions(list, PlatTransport::kEnumAsync);
        return !list[0].instance.IsNull();
    }));
    ASSERT_TRUE(bob.session.Join(list[0].instance, "Bob"));
    bob.Attach();
    // Moves both ends on from this one thread; a wait that left out either side would stall the
    // exchange.
    const auto frame = [&] {
        gui.Frame();
        bob.session.Poll();
    };
    // Seated at Lirrel, claimed and approved.
    ASSERT_TRUE(WaitFor([&] {
        frame();
        return !FindControl(&Lobby(), 8855)->IsEnabled();
    }));
    EXPECT_EQ(gui.setup.GetPlayerKind(1), GameInstance::kindHuman);

    bob.setup.SetPlayerName(1, "Bob");
    bob.session.SendChat("hello");
    TypeInto(8859, "welcome");
    gui.Enter();
    // Kept outside the condition, because Bob's two lines may arrive in different polls.
    std::vector<std::string> heard;
    ASSERT_TRUE(WaitFor([&] {
        frame();
        for (std::string& line : bob.TakeChat())
            heard.push_back(std::move(line));
        return heard.size() >= 2 && Lobby().ChatLines().Line(1) != "";
    }));
    // A line comes back to its sender from its own queue.
    EXPECT_EQ(heard, (Strings{"Bob:  hello", "Ann:  welcome"}));
    // Each side has its own line first, so the order here is the reverse of Bob's.
    EXPECT_EQ(Lobby().ChatLines().Line(0), "Ann:  welcome");
    EXPECT_EQ(Lobby().ChatLines().Line(1), "Bob:  hello");

    Press(8858);
    Press(8976);
    // 8951 appears only after the menu has been drawn once.
    Frames(1);
    Press(8951);
    ASSERT_TRUE(WaitFor([&] {
        frame();
        return bob.session.GetPhase() == NetSession::Phase::game;
    }));
    EXPECT_TRUE(gui.setup.GetStartOrLoad());
    EXPECT_EQ(bob.setup.GetVariant(), GameInstance::variantMultiStandard);
    EXPECT_EQ(bob.session.OwnSlot(), 1);
}

}  // namespace
