/*
 * Runs several game machines in one process, joined by a simulated network or by TCP on the
 * loopback, and checks that they stay alike. Start opens the host's session, seats the clients one
 * by one and starts the game on each machine. Frame then moves a shared clock to the next due time
 * and runs the machines due at it. Each machine keeps its own record, whose turn ends come from a
 * tap on its synch loader; Disagreement and Drift compare the machines afterwards. The journal
 * mixes the new lines of all of them for failure messages.
 */
#include "Support/HeadlessNetworkGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string_view>
#include <thread>

#include "AI/WorldPlayer.h"
#include "AI/WorldSuspect.h"
#include "Net/SessionListEntry.h"
#include "Plat/PlatTcpTransport.h"
#include "Rules/AreaSeeding.h"
#include "Rules/World.h"
#include "Rules/WorldOwnLoader.h"
#include "Support/LoopbackTransport.h"
#include "Sys/NSysMemFile.h"

namespace {

using namespace std::chrono_literals;

// Over TCP the session's own messages take real time: the joins and the
// game's start are waited for this long at most.
constexpr auto kTcpWait = 10s;

// In process a few rounds of polling deliver everything.
constexpr int kInProcessRounds = 8;

}  // namespace

// The condition is expected to do the polling itself: Await only repeats it, without sleeping in
// process and with 1 ms pauses over TCP.
bool HeadlessNetworkGame::Await(const std::function<bool()>& done) const
{
    if (m_net) {
        for (int round = 0; round < kInProcessRounds; ++round)
            if (done())
                return true;
        return false;
    }
    for (const auto end = std::chrono::steady_clock::now() + kTcpWait; std::chrono::steady_clock::now() < end;) {
        if (done())
            return true;
        std::this_thread::sleep_for(1ms);
    }
    // A last try, for what arrived during the final sleep.
    return done();
}

// A network machine's loads and stores, which report each end-of-turn synch
// once it was written (the turn's owner) or applied (every other machine).
class HeadlessNetworkGame::SynchTap final : public WorldOwnLoader {
public:
    // The tap runs after the base class has done its work, so it sees the state as written or
    // applied. It runs even when that work reports failure.
    SynchTap(World& world, std::function<void()> tap) : WorldOwnLoader(world), m_tap(std::move(tap)) {}
    bool MultiplayerSave() override
    {
        const bool saved = WorldOwnLoader::MultiplayerSave();
        m_tap();
        return saved;
    }
    bool MultiplayerLoad() override
    {
        const bool loaded = WorldOwnLoader::MultiplayerLoad();
        m_tap();
        return loaded;
    }

private:
    std::function<void()> m_tap;
};

// The lambdas keep this seat's address, so a Seat must not move once made; m_machines therefore
// holds it by pointer.
HeadlessNetworkGame::Seat::Seat(HeadlessNetworkGame& owner, DPlayConnection::TransportFactory factory)
    : game(std::make_unique<GameMachine>(owner.m_park.Types(), [this, factory = std::move(factory)] {
          std::unique_ptr<PlatTransport> made = factory();
          // Only a plain pointer is kept; ownership goes on to the caller of the factory.
          transport = made.get();
          return made;
      }))
{
    game->makeWorld = [this, &owner](const GameServices& services, ObjectTypeSource* types) {
        // A copy, since the services come in as const and only the loader's maker is to be
        // replaced.
        GameServices tapped = services;
        tapped.makeLoader = [this, &owner](World& world) {
            return std::unique_ptr<WorldLoader>(std::make_unique<SynchTap>(world, [this, &owner] {
                // The turn's line enters the record in the middle of a frame, ahead of that
                // frame's log lines, which TakeLog collects only after it.
                record.TurnEnd(owner.m_frames, game->CurrentSeat(), owner.RulesState(*game));
            }));
        };
        return std::make_unique<World>(tapped, types);
    };
}

HeadlessNetworkGame::HeadlessNetworkGame(int32_t machines, Link link)
    : HeadlessNetworkGame(machines, link, std::make_unique<ParkFolder>(), nullptr)
{
}

HeadlessNetworkGame::HeadlessNetworkGame(int32_t machines, Link link, ParkFolder& park)
    : HeadlessNetworkGame(machines, link, nullptr, &park)
{
}

HeadlessNetworkGame::HeadlessNetworkGame(int32_t machines, Link link, std::unique_ptr<ParkFolder> ownPark,
                                         ParkFolder* park)
    : m_link(link), m_ownPark(std::move(ownPark)), m_park(park ? *park : *m_ownPark)
{
    m_log.Watch([this](const char* text) { Watch(text); });
    if (m_link == Link::inProcess)
        m_net = std::make_unique<InProcessNetwork>();
    for (int32_t i = 0; i < machines; ++i)
        m_machines.push_back(
            std::make_unique<Seat>(*this, [this, i] { return MakeTransport(*m_machines[static_cast<size_t>(i)]); }));
}

HeadlessNetworkGame::~HeadlessNetworkGame()
{
    // The sessions go first, while the network they speak over still exists.
    m_machines.clear();
}

std::unique_ptr<PlatTransport> HeadlessNetworkGame::MakeTransport(Seat& seat)
{
    if (m_net)
        return m_net->Add(DPlayConnection::kApplication);
    // The host takes a free port; the clients probe it on the loopback only.
    return MakeLoopbackTransport(m_discoveryPort, 50, 5000, [&seat](const std::string& line) {
        // The transport may log from a thread of its own, while TakeLog empties the list on the
        // game's thread.
        const std::lock_guard lock(seat.transportLogLock);
        seat.transportLog.push_back(line);
    });
}

// Returns false with a note in the journal when a session, a join or the game's start fails. On
// success every machine has its game started and its first log lines taken.
bool HeadlessNetworkGame::Start(const GameSetup& gameSetup)
{
    m_gameSetup = gameSetup;
    if (!Open()) {
        // Collects what every machine logged on the way, so that Failure can show it.
        for (int32_t i = 0; i < Machines(); ++i)
            TakeLog(i);
        return false;
    }
    NetSession& host = *m_machines[0]->game->network;
    GameInstance& hostSetup = m_machines[0]->game->setup;
    // The lobby's part: the joined players' seats are human to the host.
    for (int32_t seat = 1; seat < Machines(); ++seat)
        hostSetup.SetPlayerKind(seat, GameInstance::kindHuman);
    hostSetup.SetVariant(gameSetup.variant);
    hostSetup.SetDifficulty(gameSetup.difficulty);
    // The host's seed and random state are set before its StartGame, so that the game starts from
    // the set-up's seed.
    m_machines[0]->game->options.SetSeed(int32_t(gameSetup.seed));
    m_machines[0]->game->random.SetState(gameSetup.seed);
    host.StartGame();
    // Each try polls every machine once and then wants all of them in the game phase.
    const auto started = [&] {
        PollLobby();
        for (auto& m : m_machines)
            if (m->game->network->GetPhase() != NetSession::Phase::game)
                return false;
        return true;
    };
    if (!Await(started)) {
        Note("a client never received the game setup");
        return false;
    }
    for (int32_t i = 0; i < Machines(); ++i) {
        Seat& m = *m_machines[static_cast<size_t>(i)];
        GameMachine& game = *m.game;
        // A client's own seat is played by a brain of its own machine.
        game.setup.SetPlayerKind(i, gameSetup.kinds[static_cast<size_t>(i)]);
        for (int32_t seat = 0; seat < 4; ++seat) {
            const char name[] = {'P', static_cast<char>('0' + seat), '\0'};
            // Every machine gets the same four names, "P0" to "P3", whatever names the lobby held.
            game.setup.SetPlayerName(seat, name);
        }
        game.StartGame();
        TakeLog(i);
    }
    return true;
}

// Opens the host's session and brings in the clients in order. Each must be seated before the next
// one asks, so that machine i gets seat i, which the rest of the code relies on.
bool HeadlessNetworkGame::Open()
{
    Seat& host = *m_machines[0];
    GameMachine& game = *host.game;
    NetSession& session = *game.network;
    // Seat 0 is the host's own; the seats without a machine are its computer
    // players (or empty) already, so that no client is given one of them.
    for (int32_t seat = 0; seat < 4; ++seat)
        game.setup.SetPlayerKind(seat, seat == 0 || seat >= Machines() ? m_gameSetup.kinds[static_cast<size_t>(seat)]
                                                                       : GameInstance::kindNone);
    session.SetOwnSlot(0);
    session.ProbeProviders();
    if (session.InitializeConnection(DPlayConnection::providerTcpIp) != NetResult::Ok ||
        !session.Host("Park", "P0", 4)) {
        Note("the host could not open the session");
        return false;
    }
    session.SetEventQueue(&host.lobby);
    if (!m_net)
        m_discoveryPort = static_cast<PlatTcpTransport*>(host.transport)->DiscoveryPort();
    for (int32_t i = 1; i < Machines(); ++i) {
        Seat& client = *m_machines[static_cast<size_t>(i)];
        const char name[] = {'P', static_cast<char>('0' + i), '\0'};
        if (!Join(client, name))
            return false;
        const auto seated = [&] {
            PollLobby();
            return client.game->network->OwnSlot() == i;
        };
        if (!Await(seated)) {
            Note(std::string("machine ") + std::to_string(i) + " was not given seat " + std::to_string(i));
            return false;
        }
    }
    return true;
}

bool HeadlessNetworkGame::Join(Seat& client, const std::string& name)
{
    NetSession& session = *client.game->network;
    session.ProbeProviders();
    if (session.InitializeConnection(DPlayConnection::providerTcpIp) != NetResult::Ok) {
        Note(name + " could not initialise its connection");
        return false;
    }
    SessionListEntry list[5];
    const auto listed = [&] {
        // Repeated until the first entry holds a session; in process the call uses no flags, over
        // TCP it is asynchronous.
        session.EnumSessions(list, m_net ? 0 : PlatTransport::kEnumAsync);
        return !list[0].instance.IsNull();
    };
    if (!Await(listed)) {
        Note(name + " found no session");
        return false;
    }
    // The time is kept only for the note, where it tells a quick refusal from a wait that ran out.
    const auto asked = std::chrono::steady_clock::now();
    if (!session.Join(list[0].instance, name)) {
        const auto waited =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked);
        Note(name + " could not join (refused after " + std::to_string(waited.count()) + " ms)");
        return false;
    }
    session.SetEventQueue(&client.lobby);
    return true;
}

// What the lobby does each frame: polls, and lets the claims and notices go.
void HeadlessNetworkGame::PollLobby()
{
    // All machines are polled, not just the one being waited for, since a client's request needs
    // the host to answer it.
    for (auto& m : m_machines) {
        m->game->network->Poll();
        m->lobby.Clear();
    }
}

bool HeadlessNetworkGame::Playing(int32_t machine) const
{
    const Seat& m = *m_machines[static_cast<size_t>(machine)];
    // A machine that left or vanished may still hold a running game, so the flag is needed as
    // well.
    return !m.left && m.game->Playing();
}

bool HeadlessNetworkGame::AnyPlaying() const
{
    for (int32_t i = 0; i < Machines(); ++i)
        if (Playing(i))
            return true;
    return false;
}

namespace {

// A small hash of a frame's number and a seed: a machine's load does not
// repeat, but a game must replay alike.
uint64_t FrameHash(int64_t n, uint32_t seed) noexcept
{
    // The 1 added keeps frame 0 from multiplying to zero, which would leave the bare seed. The
    // unsigned products are meant to wrap.
    uint64_t h = (static_cast<uint64_t>(n) + 1) * 0x9E3779B97F4A7C15u ^ seed;
    h = (h ^ (h >> 31)) * 0xBF58476D1CE4E5B9u;
    return h ^ (h >> 29);
}

}  // namespace

HeadlessNetworkGame::Pace HeadlessNetworkGame::VaryingPace(int32_t fastestMs, int32_t slowestMs, uint32_t seed)
{
    return [fastestMs, slowestMs, seed](int64_t n) {
        // Both ends are included: 5 and 70 give a remainder of 0 to 65, so 5 to 70 ms. slowestMs
        // must not be below fastestMs, or the divisor could become zero.
        return fastestMs + static_cast<int32_t>(FrameHash(n, seed) % static_cast<uint64_t>(slowestMs - fastestMs + 1));
    };
}

HeadlessNetworkGame::Pace HeadlessNetworkGame::StallingPace(uint32_t seed)
{
    static constexpr uint64_t kStallEvery = 150;
    return [seed](int64_t n) {
        const uint64_t h = FrameHash(n, seed);
        // About one frame in 150 stalls, for 250 to 900 ms; the others take 16 ms. The length
        // comes from the quotient, as the remainder is 0 at every stall: a hash of 300 gives 2, so
        // 252 ms.
        return h % kStallEvery == 0 ? 250 + static_cast<int32_t>((h / kStallEvery) % 651) : 16;
    };
}

HeadlessNetworkGame::Pace HeadlessNetworkGame::BurstPace(uint32_t seed)
{
    // Twenty frames of 6 ms, then twenty of 80 ms, over and over. The seed shifts the start: 45
    // gives phase 5, so only 15 quick frames come first.
    return [phase = seed % 40](int64_t n) { return (static_cast<uint64_t>(n) + phase) % 40 < 20 ? 6 : 80; };
}

void HeadlessNetworkGame::DealPaces(const std::array<Pace, 4>& paces, uint32_t seed)
{
    for (uint32_t slot = 0; slot < paces.size(); ++slot) {
        // The seed rotates the paces: with seed 1, machine 1 gets the first and machine 0 the
        // last. Paces dealt to machines that do not exist are dropped.
        const auto machine = static_cast<int32_t>((slot + seed) % 4);
        if (machine < Machines())
            SetPace(machine, paces[slot]);
    }
}

void HeadlessNetworkGame::MixPaces(uint32_t seed)
{
    const auto steady = [](int32_t ms) { return [ms](int64_t) { return ms; }; };
    // Three fixed speeds and one that varies, so no two machines keep the same step.
    DealPaces({steady(10), steady(33), steady(50), VaryingPace(5, 70, seed)}, seed);
}

void HeadlessNetworkGame::MixRoughPaces(uint32_t seed)
{
    DealPaces({StallingPace(seed), BurstPace(seed), [](int64_t) { return 16; }, VaryingPace(5, 70, seed)}, seed);
}

// Sets when the machine's next frame is due. The pace is asked with the machine's own frame count,
// not with m_frames, which counts the steps of the shared clock.
void HeadlessNetworkGame::Schedule(Seat& m)
{
    const int32_t ms = m.pace ? m.pace(m.ownFrames) : m_frameMs;
    // Counts on from the last due time: due at 5000 with a pace of 33, next at 5033. At least 1 ms
    // is added, so the time always moves on and a due of 0 can only mean not yet scheduled.
    m.due = (m.due == 0 ? m_clock.Now() : m.due) + static_cast<uint64_t>(std::max(ms, 1));
    ++m.ownFrames;
}

// Runs one step of the shared clock, in which one or more machines play a frame. With machines due
// at 5010 and 5033, the clock jumps to 5010 and only the first one runs. Returns false once no
// machine plays any more.
bool HeadlessNetworkGame::Frame()
{
    uint64_t next = UINT64_MAX;
    for (int32_t i = 0; i < Machines(); ++i) {
        Seat& m = *m_machines[static_cast<size_t>(i)];
        if (m.due == 0)
            Schedule(m);
        if (Playing(i))
            next = std::min(next, m.due);
    }
    if (next == UINT64_MAX)
        return false;
    // Everything sent before now arrives before any frame that starts now.
    if (m_net)
        m_net->Advance(static_cast<uint32_t>(next - m_clock.Now()));
    m_clock.Set(next);
    ++m_frames;
    for (int32_t i = 0; i < Machines(); ++i) {
        Seat& m = *m_machines[static_cast<size_t>(i)];
        // Machines due at the same moment run one after the other, in index order.
        if (!Playing(i) || m.due != next)
            continue;
        Schedule(m);
        // Tells Watch whose frame is logging; outside a machine's frame it is -1.
        m_running = i;
        if (m.input)
            m.input();
        const bool playing = m.game->Frame();
        m_running = -1;
        TakeLog(i);
        if (!playing) {
            m.record.End(m_frames, "game over, winner " + std::to_string(m.game->ui.winner));
            // Taken again so that the end line, added after the first call, reaches the journal
            // too.
            TakeLog(i);
        }
    }
    return AnyPlaying();
}

// True once the game has ended on every machine, not just on the host.
bool HeadlessNetworkGame::Play(int64_t maxFrames)
{
    for (int64_t frame = 0; frame < maxFrames; ++frame) {
        if (!Frame())
            return true;
    }
    Note("stalled");
    return false;
}

bool HeadlessNetworkGame::PlayTurns(int32_t turns, int64_t maxFrames)
{
    // Machine 0's record does the counting; the other machines' records need not have reached the
    // same turn yet.
    const int32_t goal = Record(0).TurnEnds() + turns;
    for (int64_t frame = 0; frame < maxFrames; ++frame) {
        if (!Frame())
            return false;
        if (Record(0).TurnEnds() >= goal)
            return true;
    }
    Note("stalled");
    return false;
}

// The orderly way out: the session's own Leave is called, and from then on Frame passes the
// machine over.
void HeadlessNetworkGame::Leave(int32_t machine)
{
    Seat& m = *m_machines[static_cast<size_t>(machine)];
    m.game->network->Leave();
    m.left = true;
    m.record.End(m_frames, "left");
    TakeLog(machine);
}

// Unlike Leave, this does not call the session. In process the network drops the transport; over
// TCP the machine merely gets no more frames.
void HeadlessNetworkGame::Vanish(int32_t machine)
{
    Seat& m = *m_machines[static_cast<size_t>(machine)];
    if (m_net)
        m_net->Vanish(static_cast<InProcessTransport&>(*m.transport));
    m.left = true;
    m.record.End(m_frames, "vanished");
    TakeLog(machine);
}

// Gathers the state that the machines must agree on at an end of turn: the random state, then each
// seat's player and seeding, then the suspects. The order is fixed, because Disagreement compares
// the bytes by position.
std::vector<uint8_t> HeadlessNetworkGame::RulesState(GameMachine& machine) const
{
    World& world = machine.GetWorld();
    NSysMemFile file;
    // Four bytes at the front, so a difference within the first 8 hex digits of a turn's state
    // means that the random numbers parted.
    const uint32_t idum = machine.random.State();
    file.Write(&idum, sizeof idum);
    // A memory file takes every piece; a refusal is the piece's own fault.
    bool written = true;
    for (int32_t seat = 0; seat < 4; ++seat) {
        // A dropped seat's player stays as each machine last had it.
        if (machine.setup.GetPlayerKind(seat) == GameInstance::kindNone)
            continue;
        if (auto* player = static_cast<WorldPlayer*>(world.PlayerAt(seat)))
            written = player->WriteSynch(file) && written;
        written = world.Seeding().WriteSynch(file, seat) && written;
    }
    for (int32_t id = 0; id < kSuspects; ++id) {
        if (const WorldSuspect* suspect = world.Suspect(id))
            written = suspect->WriteSynch(file) && written;
    }
    EXPECT_TRUE(written) << "a synch piece was refused";
    const uint8_t* data = file.GetData();
    return std::vector<uint8_t>(data, data + file.GetFileSize());
}

// Describes the first turn in which a machine differs from machine 0, or returns an empty text.
// Only turns that both have recorded are compared, and their frames are left out, since the
// machines need not apply a synch in the same frame.
std::string HeadlessNetworkGame::Disagreement() const
{
    for (int32_t i = 1; i < Machines(); ++i) {
        const auto& mine = Record(i).Turns();
        const auto& host = Record(0).Turns();
        for (size_t turn = 0; turn < mine.size() && turn < host.size(); ++turn) {
            if (mine[turn].seat == host[turn].seat && mine[turn].state == host[turn].state)
                continue;
            // Counts hex digits, two to a byte: digit 9 lies in byte 4. If only the seats differ,
            // it ends at the state's full length and the excerpts are empty.
            size_t at = 0;
            while (at < mine[turn].state.size() && at < host[turn].state.size() &&
                   mine[turn].state[at] == host[turn].state[at])
                ++at;
            return "turn " + std::to_string(turn + 1) + ": machine 0 ended seat " + std::to_string(host[turn].seat) +
                   ", machine " + std::to_string(i) + " seat " + std::to_string(mine[turn].seat) +
                   "; the states differ from hex digit " + std::to_string(at) + ": " + host[turn].state.substr(at, 32) +
                   " / " + mine[turn].state.substr(at, 32);
        }
    }
    return {};
}

// Compares where the player stood at each opened object, in the order of opening. It can show
// machines parting within a turn, which the states at its end need not reveal.
std::string HeadlessNetworkGame::Drift() const
{
    const auto& host = m_machines[0]->picks;
    for (int32_t i = 1; i < Machines(); ++i) {
        const auto& mine = m_machines[static_cast<size_t>(i)]->picks;
        // Objects that only one of the two machines has opened so far are not counted as a
        // difference.
        for (size_t n = 0; n < mine.size() && n < host.size(); ++n) {
            if (mine[n] != host[n])
                return "object " + std::to_string(n + 1) + " opened: machine 0 stood at " + host[n] + ", machine " +
                       std::to_string(i) + " at " + mine[n];
        }
    }
    return {};
}

void HeadlessNetworkGame::Watch(const char* text)
{
    // The line that every machine logs as it opens an object, its player
    // standing where it opens it. Only the game logs it, in the frame on
    // this thread; the transports' threads log other lines.
    static constexpr std::string_view kOpened = "This object had a ";
    if (std::string_view(text).substr(0, kOpened.size()) != kOpened)
        return;
    // A matching line logged outside Frame belongs to no running machine and is ignored.
    const int32_t running = m_running;
    if (running < 0)
        return;
    Seat& m = *m_machines[static_cast<size_t>(running)];
    World& world = m.game->GetWorld();
    // The player whose turn it is, as this machine sees him, so that the same move can be compared
    // on all machines.
    auto* player = static_cast<WorldPlayer*>(world.PlayerAt(m.game->CurrentSeat()));
    const RufkinObject* object = player ? player->Object() : nullptr;
    if (object)
        m.picks.push_back("seat " + std::to_string(m.game->CurrentSeat()) + " " + std::to_string(object->GetX()) + "," +
                          std::to_string(object->GetY()));
}

std::string HeadlessNetworkGame::Failure() const
{
    std::string text = m_gameSetup.Describe() + ", " + std::to_string(Machines()) + " machines, " +
                       std::to_string(m_frames) + " frames; the last lines:\n";
    // With fewer than 50 lines the min makes the start 0 instead of letting it wrap.
    for (size_t i = m_journal.size() - std::min<size_t>(50, m_journal.size()); i < m_journal.size(); ++i)
        text += m_journal[i] + "\n";
    return text;
}

// Moves a machine's new log lines into its record and then into the journal. All machines share
// m_log, so this must follow a machine's work before another one runs, or the lines would land in
// the wrong record.
void HeadlessNetworkGame::TakeLog(int32_t machine)
{
    Seat& m = *m_machines[static_cast<size_t>(machine)];
    m.record.Log(m_log.Take());
    m.record.Log(m.game->netLog.Text());
    m.game->netLog.Clear();
    if (m_net && m.transport) {
        for (const std::string& line : static_cast<InProcessTransport*>(m.transport)->TakeLog())
            m.record.Log(line + "\n");
    }
    std::vector<std::string> transportLines;
    {
        const std::lock_guard lock(m.transportLogLock);
        // Only the swap happens under the lock, so a transport's thread is not held up while the
        // lines are recorded.
        transportLines.swap(m.transportLog);
    }
    for (const std::string& line : transportLines)
        m.record.Log(line + "\n");
    const std::vector<std::string>& lines = m.record.Lines();
    // Most frames log nothing: the tag is made only for new lines.
    if (m.journalled == lines.size())
        return;
    const std::string tag = "m" + std::to_string(machine) + " ";
    // journalled is the number of record lines already copied, so turn and end lines added
    // directly to the record are picked up here as well.
    for (; m.journalled < lines.size(); ++m.journalled) {
        const std::string& line = lines[m.journalled];
        // A turn's state is long; the journal keeps its head.
        m_journal.push_back(tag + (line.rfind("turn ", 0) == 0 ? line.substr(0, 120) : line));
    }
}

void HeadlessNetworkGame::Note(const std::string& line)
{
    // Goes to the journal alone, so the machines' records hold nothing but what the machines did.
    m_journal.push_back("harness: " + line);
}
