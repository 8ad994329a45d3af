#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Base/MenuIds.h"
#include "Base/NetMenuIds.h"
#include "Gui/NGuiEdit.h"
#include "Gui/NGuiListBox.h"
#include "Net/NetSession.h"
#include "Rules/GameServices.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Rules/WorldOwnLoader.h"
#include "Shell/RufkinApp.h"
#include "Support/ChildTestCase.h"
#include "Support/EscapeMenu.h"
#include "Support/HumanTurn.h"
#include "Support/ProgramDriver.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysMemFile.h"
#include "UI/ChatArea.h"
#include "UI/ControlLookup.h"
#include "UI/MultiLobby.h"
#include "UI/UIManager.h"
#include "World/ResourceManager.h"

namespace {

using namespace std::chrono_literals;

// The second process of the test knows its part by these.
constexpr const char* kRoleVariable = "RUFKIN_TEST_NET_ROLE";
constexpr const char* kFolderVariable = "RUFKIN_TEST_NET_FOLDER";

// The host's game is the same on every run. On the real clock a villain's
// chase takes most of a minute; in this game the first turns meet none, and
// the turns are short, so the run keeps well inside its bound.
constexpr const char* kHostCommandLine = "-windowed -skipintro -skipleadin -seed3";
constexpr const char* kClientCommandLine = "-windowed -skipintro -skipleadin";
constexpr int32_t kWaitingState = 2;
constexpr int32_t kHostSeat = 0;
// The host seats a newcomer in the first free seat; the client then claims
// another character.
constexpr int32_t kJoinSeat = 1;
constexpr int32_t kClientSeat = 2;
// Each side's bound on the real clock; the host waits a little longer for
// the client, so that the client's own failure, with its log, comes first.
constexpr auto kClientBound = 110s;
constexpr auto kHostBound = 120s;
// Passes of at least 16 ms.
constexpr int32_t kStepPasses = 1500;
constexpr int32_t kTurnPasses = 3000;

// A World that hands over, at each end of turn, the synch stream it holds
// for the seat whose turn ended: on the turn's owner the stream it wrote and
// sends, everywhere else the pieces of that seat as they stand once the
// received stream was applied. Machines that agree hold the same bytes.
class SynchTapWorld final : public World {
public:
    // The seat whose turn ended, and the stream.
    using Tap = std::function<void(int32_t, std::vector<uint8_t>)>;

    SynchTapWorld(const GameServices& services, Tap tap)
        : World(Tapped(services, *this), ResourceManager::Get()), m_tap(std::move(tap))
    {
    }

private:
    // The world's own loads and stores, each end of turn handed to the tap.
    class Loader final : public WorldOwnLoader {
    public:
        explicit Loader(SynchTapWorld& world) noexcept : WorldOwnLoader(world), m_world(world) {}

        bool MultiplayerSave() override
        {
            const bool saved = WorldOwnLoader::MultiplayerSave();
            m_world.Saved();
            return saved;
        }

        bool MultiplayerLoad() override
        {
            const int32_t seat = m_world.CurrentPlayerIndex();
            const bool loaded = WorldOwnLoader::MultiplayerLoad();
            m_world.Loaded(seat);
            return loaded;
        }

    private:
        SynchTapWorld& m_world;
    };

    static GameServices Tapped(const GameServices& services, SynchTapWorld& world)
    {
        GameServices tapped = services;
        tapped.makeLoader = [&world](World&) { return std::make_unique<Loader>(world); };
        return tapped;
    }

    void Saved()
    {
        NSysMemFile& stream = SynchStream();
        m_tap(CurrentPlayerIndex(), std::vector<uint8_t>(stream.GetData(), stream.GetData() + stream.GetFileSize()));
    }

    void Loaded(int32_t seat)
    {
        NSysMemFile held;
        if (WriteSynchPieces(held, seat))
            m_tap(seat, std::vector<uint8_t>(held.GetData(), held.GetData() + held.GetFileSize()));
        else
            m_tap(seat, {});
    }

    Tap m_tap;
};

// Every game of the program is played by a World that taps its ends of turn.
void TapEndsOfTurn(ProgramDriver& program, SynchTapWorld::Tap tap)
{
    program.harness.makeWorld = [tap = std::move(tap)](const GameServices& services) {
        return std::make_unique<SynchTapWorld>(services, tap);
    };
}

std::string EndFile(const std::string& folder, size_t end)
{
    return folder + "/end" + std::to_string(end) + ".synch";
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A UDP port that no one holds now: discovery needs one of the test's own,
// so that other programs on the machine neither answer nor take it.
uint16_t FreeUdpPort()
{
    const int sock = socket(AF_INET, SOCK_DGRAM, 0);
    if (sock < 0)
        return 0;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    socklen_t length = sizeof address;
    uint16_t port = 0;
    if (bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    close(sock);
    return port;
}

void Go(ProgramDriver& p, int32_t control, int32_t menu)
{
    SCOPED_TRACE("control " + std::to_string(control) + " to menu " + std::to_string(menu));
    ASSERT_TRUE(p.ClickMenu(control)) << "in menu " << p.CurrentMenuId();
    ASSERT_TRUE(p.WaitForMenu(menu));
}

// From the main menu: Network, TCP/IP; host or join is next.
void ToHostOrJoin(ProgramDriver& p)
{
    ASSERT_TRUE(p.WaitForMenu(MenuIds::kMainMenu));
    Go(p, 7006, 8200);
    Go(p, 8201, 8300);
}

// Clicks an edit of the current menu to give it the keyboard, then types.
void TypeInto(ProgramDriver& p, int32_t edit, const char* text)
{
    ASSERT_TRUE(p.ClickMenu(edit)) << edit << " in menu " << p.CurrentMenuId();
    p.Type(text);
}

// The log's lines of refused network messages, and of templates that do
// not fit the code.
std::vector<std::string> Problems(const ProgramDriver& p)
{
    std::vector<std::string> problems = p.TemplateProblems();
    std::istringstream lines(p.harness.log.Text());
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("NET ERROR: "))
            problems.push_back(line);
    }
    return problems;
}

bool CharacterTaken(ProgramDriver& p, int32_t character)
{
    const NGuiWindow* button =
        p.CurrentMenuId() == NetMenuIds::kMultiLobby ? FindControl(p.CurrentMenu(), 8854 + character) : nullptr;
    return button && !button->IsEnabled();
}

bool ChatShows(const std::function<std::string(int32_t)>& line, int32_t lines, const std::string& text)
{
    for (int32_t i = 0; i < lines; ++i) {
        if (line(i).find(text) != std::string::npos)
            return true;
    }
    return false;
}

// The text typed into the chat line of the game.
std::string ChatInput()
{
    const auto* input = FindControlAs<NGuiEdit>(UIManager::GetInstance().GetChat(), ChatArea::kInputId);
    NSysString text;
    if (input)
        input->GetText(text);
    return static_cast<const char*>(text);
}

bool BothSeatsEnded(const std::vector<int32_t>& endSeats)
{
    const std::set<int32_t> seats(endSeats.begin(), endSeats.end());
    return seats.contains(kHostSeat) && seats.contains(kClientSeat);
}

// Either side of the game: dialogs answered as a person would, and the own
// seat's turns played as they come (at most turns of them), until done().
void PlayUntil(ProgramDriver& p, int32_t ownSeat, int32_t turns, const std::function<bool()>& done,
               const std::string& what)
{
    for (;;) {
        bool ownTurn = false;
        ASSERT_TRUE(p.WaitUntil(
            [&] {
                World* world = p.GetWorld();
                if (!world)
                    return false;
                if (p.CurrentDialogId() != 0) {
                    static_cast<void>(HumanTurn::Answer(p));
                    return false;
                }
                if (done())
                    return true;
                ownTurn =
                    turns > 0 && world->CurrentPlayerIndex() == ownSeat && world->Engine()->State() == kWaitingState;
                return ownTurn;
            },
            kTurnPasses, what));
        if (!ownTurn)
            return;
        ASSERT_TRUE(HumanTurn::Play(p, kTurnPasses));
        --turns;
    }
}

// The second program: joins the game it finds, claims Brisco, says hello,
// plays its turn, writes the stream of each end of turn into its folder,
// and quits the program.
void PlayTheClient(const std::string& folder)
{
    // The whole log goes to the output as it is written, for the host to
    // show whenever the run fails, the client's own waits or not.
    NSysAddLogListener([](const char* text) { std::fputs(text, stderr); });
    std::vector<int32_t> endSeats;
    ProgramDriver program(kClientCommandLine, ProgramDriver::Clock::real);
    TapEndsOfTurn(program, [&](int32_t seat, const std::vector<uint8_t>& bytes) {
        const std::string path = EndFile(folder, endSeats.size());
        endSeats.push_back(seat);
        {
            std::ofstream file(path + ".part", std::ios::binary);
            file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        }
        // Whole or not at all, for the host that reads it.
        std::filesystem::rename(path + ".part", path);
    });
    program.Run([&](ProgramDriver& p) {
        p.SetDeadline(std::chrono::steady_clock::now() + kClientBound);
        ToHostOrJoin(p);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        Go(p, 8302, 8400);
        ASSERT_TRUE(p.WaitUntil(
            [&] {
                auto* list = FindControlAs<NGuiListBox>(p.CurrentMenu(), 8406);
                return list && list->GetCount() > 0;
            },
            kStepPasses, "the host's game in the list"));
        // The first row of the list.
        const NGfxRect rows = FindControl(p.CurrentMenu(), 8406)->GetVisibleScreenRect();
        p.ClickAt(rows.left + int32_t(rows.Width()) / 2, rows.top + 2);
        TypeInto(p, 8405, "Bo");
        ASSERT_TRUE(
            p.WaitUntil([&] { return ProgramDriver::Visible(p.CurrentMenu(), 8403); }, kStepPasses, "the join button"));
        Go(p, 8403, NetMenuIds::kMultiLobby);
        NetSession& session = *NetSession::Get();
        ASSERT_TRUE(p.WaitUntil([&] { return session.OwnSlot() == kJoinSeat; }, kStepPasses, "the seat given"));
        ASSERT_TRUE(p.ClickMenu(8854 + kClientSeat));
        ASSERT_TRUE(p.WaitUntil(
            [&] {
                return session.OwnSlot() == kClientSeat && CharacterTaken(p, kClientSeat) &&
                       !CharacterTaken(p, kJoinSeat);
            },
            kStepPasses, "Brisco granted"));
        TypeInto(p, 8859, "hello");
        p.PressKey(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(p.WaitUntil([&] { return p.GetWorld() != nullptr; }, kStepPasses * 4, "the game"));
        ASSERT_EQ(session.OwnSlot(), kClientSeat);
        // The chat key opens the chat line and stays out of it.
        p.PressKey(SDL_SCANCODE_T);
        p.Type("hi");
        EXPECT_EQ(ChatInput(), "hi");
        p.PressKey(SDL_SCANCODE_RETURN);
        EXPECT_EQ(ChatInput(), "");

        // One turn, then the program is left at the start of its next turn:
        // the escape menu opens only on the own turn of a network game.
        PlayUntil(
            p, kClientSeat, 1,
            [&] {
                World* world = p.GetWorld();
                return BothSeatsEnded(endSeats) && world->CurrentPlayerIndex() == kClientSeat &&
                       world->Engine()->State() == kWaitingState;
            },
            "each seat's end of turn and the client's next turn");
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(EscapeMenu::Leave(p, 4301, kStepPasses));
        ASSERT_TRUE(p.WaitUntil([&] { return p.App().QuitRequested(); }, kStepPasses, "the program's end"));
        EXPECT_EQ(Problems(p), std::vector<std::string>{});
    });
    EXPECT_EQ(program.harness.terminator.Exits(), (std::vector<FakeTerminator::Exit>{{0, false}}));
}

// This process hosts; a second copy of the test program, in a folder of its
// own with its own park, joins over the loopback.
TEST(NetworkEndToEndTest, TwoProgramsHostJoinChatPlayATurnEachAgreeAndOneLeaves)
{
    if (const char* role = std::getenv(kRoleVariable); role && std::string(role) == "client") {
        PlayTheClient(std::getenv(kFolderVariable));
        return;
    }
    const uint16_t port = FreeUdpPort();
    ASSERT_NE(port, 0);
    TempFolder clientFolder;
    ScopedEnvironment discovery("RUFKIN_NET_PORT", std::to_string(port).c_str());
    std::vector<std::vector<uint8_t>> ends;
    std::vector<int32_t> endSeats;
    ProgramDriver program(kHostCommandLine, ProgramDriver::Clock::real);
    TapEndsOfTurn(program, [&](int32_t seat, std::vector<uint8_t> bytes) {
        endSeats.push_back(seat);
        ends.push_back(std::move(bytes));
    });
    const std::string clientOutput = clientFolder.HostPath("client.out");
    std::unique_ptr<ChildTestCase> client;
    program.Run([&](ProgramDriver& p) {
        p.SetDeadline(std::chrono::steady_clock::now() + kHostBound);
        ToHostOrJoin(p);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        Go(p, 8301, 8350);
        TypeInto(p, 8354, "Park");
        ASSERT_TRUE(p.ClickMenu(8355));
        Go(p, 8353, 8450);
        ASSERT_TRUE(p.ClickMenu(8460 + kHostSeat));
        p.Type("Ann");
        p.PressKey(SDL_SCANCODE_RETURN);
        ASSERT_TRUE(p.WaitForMenu(NetMenuIds::kMultiLobby));

        // The game is listed now: the second program can find it.
        client = std::make_unique<ChildTestCase>(
            std::map<std::string, std::string>{{kRoleVariable, "client"},
                                               {kFolderVariable, clientFolder.Path()},
                                               {"TMPDIR", clientFolder.Path()},
                                               {"XDG_RUNTIME_DIR", clientFolder.Path()},
                                               {"RUFKIN_NET_PEERS", "127.0.0.1"},
                                               {"RUFKIN_NET_PORT", std::to_string(port)}},
            clientOutput);
        ASSERT_TRUE(client->Started());

        auto& lobby = dynamic_cast<MultiLobby&>(*p.CurrentMenu());
        ASSERT_TRUE(p.WaitUntil(
            [&] {
                return CharacterTaken(p, kClientSeat) && !CharacterTaken(p, kJoinSeat) &&
                       ChatShows([&](int32_t i) { return lobby.ChatLines().Line(i); }, 3, "Bo:  hello");
            },
            kStepPasses * 2, "Bo at Brisco, and Bo's hello"));
        Go(p, 8858, 8975);
        Go(p, 8976, 8950);
        ASSERT_TRUE(p.WaitUntil([&] { return ProgramDriver::Visible(p.CurrentMenu(), 8951); }, kStepPasses,
                                "the start button"));
        p.MarkLog();
        ASSERT_TRUE(p.ClickMenu(8951));
        ASSERT_TRUE(p.WaitForLog("Game Variant = MultiStandard.\n"));
        ASSERT_TRUE(p.WaitUntil([&] { return p.GetWorld() != nullptr; }, kStepPasses * 4, "the game"));

        // The host plays its turns until the client, which leaves at the
        // start of its second turn, is dropped.
        ChatArea* chat = UIManager::GetInstance().GetChat();
        ASSERT_NE(chat, nullptr);
        // The chat box stands over the park all game: its empty input line
        // lets the park show through, not a bar of one colour.
        p.Pass(30);
        const NGuiWindow* input = FindControl(chat, ChatArea::kInputId);
        ASSERT_NE(input, nullptr);
        const NGfxRect line = input->GetScreenRect();
        std::set<uint16_t> colours;
        for (int32_t x = line.left; x < line.right; x += 2)
            colours.insert(p.Pixel(x, (line.top + line.bottom) / 2));
        EXPECT_GT(colours.size(), 1u) << "the input line covers the park";
        PlayUntil(
            p, kHostSeat, 3,
            [&] {
                return ChatShows([&](int32_t i) { return std::string(chat->LineText(i)); }, ChatArea::kLines,
                                 "Bo HAS BEEN DROPPED");
            },
            "the client's drop in the chat");
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        EXPECT_TRUE(BothSeatsEnded(endSeats));
        for (size_t end = 0; end < ends.size(); ++end) {
            SCOPED_TRACE("end of turn " + std::to_string(end) + " of seat " + std::to_string(endSeats[end]));
            const std::string path = EndFile(clientFolder.Path(), end);
            ASSERT_TRUE(std::filesystem::exists(path));
            EXPECT_FALSE(ends[end].empty());
            EXPECT_EQ(ReadBytes(path), ends[end]);
        }
        // The client's turn ends with it; the host's game goes on.
        ASSERT_TRUE(p.WaitUntil(
            [&] {
                World* world = p.GetWorld();
                if (world && p.CurrentDialogId() != 0) {
                    static_cast<void>(HumanTurn::Answer(p));
                    return false;
                }
                return world && !world->IsGameOver() && world->CurrentPlayerIndex() == kHostSeat &&
                       world->Engine()->State() == kWaitingState;
            },
            kStepPasses, "the host's game going on"));
        ASSERT_TRUE(EscapeMenu::Leave(p, 4302, kStepPasses));
        ASSERT_TRUE(p.WaitForMenu(MenuIds::kMainMenu, kStepPasses));
        EXPECT_EQ(p.GetWorld(), nullptr);
        EXPECT_EQ(Problems(p), std::vector<std::string>{});
    });
    ASSERT_NE(client, nullptr);
    // It left the game before the host did; its program ends after the
    // closing screen.
    EXPECT_EQ(client->Wait(10s), 0);
    if (::testing::Test::HasFailure()) {
        client->Kill();
        ADD_FAILURE() << "the host's log ends:\n"
                      << program.LastLogLines() << "\nthe client's output ends:\n"
                      << client->OutputTail(ProgramDriver::kLogLinesShown * 2);
    }
}

}  // namespace
