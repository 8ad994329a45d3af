#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Plat/PlatTransport.h"
#include "Rules/GameEventQueue.h"
#include "Support/FakeClock.h"
#include "Support/GameMachine.h"
#include "Support/GameRecord.h"
#include "Support/InProcessNetwork.h"
#include "Support/LogCapture.h"
#include "Support/ParkFolder.h"

// A network game of two to four machines on the sample park, played headless
// in one process: each machine its own GameMachine and session, joined as
// the program joins them (the host hosts, the clients join and take the
// seats it hands out, the host starts the game, the clients take the setup
// and the seed from it), then all driven frame by frame from one injected
// clock, every machine at a fixed 16 ms (or another fixed time) or each at a
// pace of its own. Machine i plays seat i; the seats beyond the machines are
// the host's computer players, or empty.
//
// Each machine has its own record: the log lines of its frames (the game's,
// its session's and, in process, its transport's), each end of
// turn with the rules' state once the turn's synch was written or applied,
// and its end. The rules' state is every seat's synch piece (player and
// seeding; a dropped seat has none), the suspects' and the shared
// generator's: what the synchs keep equal on every machine.
class HeadlessNetworkGame {
public:
    static constexpr int32_t kFrameMs = 16;
    enum class Link { inProcess, tcp };

    explicit HeadlessNetworkGame(int32_t machines, Link link = Link::inProcess);
    // A game on a park that outlives it: games played one after another need
    // not write and read the park each again.
    HeadlessNetworkGame(int32_t machines, Link link, ParkFolder& park);
    ~HeadlessNetworkGame();
    HeadlessNetworkGame(const HeadlessNetworkGame&) = delete;
    HeadlessNetworkGame& operator=(const HeadlessNetworkGame&) = delete;

    // Every frame takes frameMs on every machine (kFrameMs unless set before
    // Start): a slower machine's frames, in fewer and longer steps.
    void SetFrameMs(int32_t frameMs) noexcept { m_frameMs = frameMs; }
    // The length in ms (at least 1) of a machine's frame number n, 0 the first.
    using Pace = std::function<int32_t(int64_t n)>;
    // The machine takes its frames at its own pace (set before Start), the
    // others at frameMs: the shared clock shows each frame's real start.
    void SetPace(int32_t machine, Pace pace) { m_machines[static_cast<size_t>(machine)]->pace = std::move(pace); }
    // What a person at the machine does at the start of each of its frames,
    // as the window passes the clicks of the frame on before it updates.
    void SetInput(int32_t machine, std::function<void()> input)
    {
        m_machines[static_cast<size_t>(machine)]->input = std::move(input);
    }
    // A pace whose every frame lasts from fastestMs to slowestMs, drawn from
    // seed: a machine whose frame time wanders.
    static Pace VaryingPace(int32_t fastestMs, int32_t slowestMs, uint32_t seed);
    // A machine that runs 16 ms frames but stalls (a swap, a disc, another
    // program) for 250-900 ms about every 150 frames, drawn from seed.
    static Pace StallingPace(uint32_t seed);
    // A machine whose frames come in runs of 20 at 6 ms and 20 at 80 ms, the
    // seed choosing where in the run it starts.
    static Pace BurstPace(uint32_t seed);
    // Four machines at four paces: 10, 33 and 50 ms a frame and one that
    // wanders from 5 to 70 ms, drawn from seed; the seed also turns which
    // machine takes which, so that the host is each of them in turn. Fewer
    // machines take the paces that fall to them.
    void MixPaces(uint32_t seed);
    // The same with rough paces: a stalling machine, a machine of bursts, a
    // steady 16 ms one and one that wanders from 5 to 70 ms.
    void MixRoughPaces(uint32_t seed);

    // Opens the session and starts the game of gameSetup on every machine; each
    // machine's own seat gets the brain that gameSetup gives it. False (with the
    // reason in Failure) when a machine could not join.
    bool Start(const GameSetup& gameSetup);
    // Moves the clock to the next start of a frame and runs that frame on
    // every machine that plays and whose frame starts then (at one pace:
    // every machine); false once none plays.
    bool Frame();
    // Plays until every machine's game ended (true) or maxFrames passed.
    bool Play(int64_t maxFrames);
    // Plays until the host recorded turns more ends of turn (true), every
    // game ended or maxFrames passed (false).
    bool PlayTurns(int32_t turns, int64_t maxFrames);

    // The machine leaves the session as its quit does and plays no more.
    void Leave(int32_t machine);
    // The machine stops dead without a goodbye (in-process only).
    void Vanish(int32_t machine);

    int32_t Machines() const noexcept { return static_cast<int32_t>(m_machines.size()); }
    GameMachine& Machine(int32_t machine) { return *m_machines[static_cast<size_t>(machine)]->game; }
    const GameRecord& Record(int32_t machine) const { return m_machines[static_cast<size_t>(machine)]->record; }
    bool Playing(int32_t machine) const;
    // The seat that won on that machine, 4 while none has.
    int32_t Winner(int32_t machine) const { return m_machines[static_cast<size_t>(machine)]->game->ui.winner; }
    bool AnyPlaying() const;
    // The frames taken so far: the clock's moves.
    int64_t Frames() const noexcept { return m_frames; }
    // The in-process network; null over TCP.
    InProcessNetwork* Network() noexcept { return m_net.get(); }
    PlatTransport& TransportOf(int32_t machine) { return *m_machines[static_cast<size_t>(machine)]->transport; }

    // Empty when every pair of machines recorded the same seats and states
    // for the turns that both ended; else the first difference.
    std::string Disagreement() const;
    // Empty when on every machine the players opened their objects standing
    // where they stood on the host (the synchs do not carry that, and a
    // machine's frame time must not change it); else the first difference.
    std::string Drift() const;
    // The gameSetup, the frames and the last 50 lines of all machines (over
    // TCP with their transports' lines).
    std::string Failure() const;

private:
    class SynchTap;
    HeadlessNetworkGame(int32_t machines, Link link, std::unique_ptr<ParkFolder> ownPark, ParkFolder* park);
    struct Seat {
        Seat(HeadlessNetworkGame& owner, DPlayConnection::TransportFactory factory);
        // A TCP transport's log lines, written by its I/O thread too; made
        // before the machine that owns the transport, so they outlive it.
        std::mutex transportLogLock;
        std::vector<std::string> transportLog;
        std::unique_ptr<GameMachine> game;
        PlatTransport* transport = nullptr;
        // The lobby's queue, until the game's takes over.
        GameEventQueue lobby;
        GameRecord record;
        // Where the current player stood as it opened each object: "seat 1
        // 160,192".
        std::vector<std::string> picks;
        // Empty: the game's frameMs.
        Pace pace;
        std::function<void()> input;
        int64_t ownFrames = 0;
        // When its next frame starts on the shared clock; 0 until the first.
        uint64_t due = 0;
        size_t journalled = 0;
        bool left = false;
    };

    // A transport of this game's link for a new machine.
    std::unique_ptr<PlatTransport> MakeTransport(Seat& seat);
    bool Open();
    // Until done, polling in process, waiting a bounded time over TCP.
    bool Await(const std::function<bool()>& done) const;
    bool Join(Seat& client, const std::string& name);
    void PollLobby();
    void TakeLog(int32_t machine);
    // The machine's next frame's start, from its pace.
    void Schedule(Seat& m);
    // Machine (slot + seed) % 4 takes paces[slot].
    void DealPaces(const std::array<Pace, 4>& paces, uint32_t seed);
    void Note(const std::string& line);
    std::vector<uint8_t> RulesState(GameMachine& machine) const;
    // Sees each logged text of the machine whose frame runs.
    void Watch(const char* text);

    const Link m_link;
    // The park of this game alone, when it was given none.
    std::unique_ptr<ParkFolder> m_ownPark;
    ParkFolder& m_park;
    FakeClock m_clock{1000};
    LogCapture m_log;
    std::unique_ptr<InProcessNetwork> m_net;
    uint16_t m_discoveryPort = 0;
    std::vector<std::unique_ptr<Seat>> m_machines;
    GameSetup m_gameSetup;
    int32_t m_frameMs = kFrameMs;
    int64_t m_frames = 0;
    // The machine whose frame runs, -1 between frames; read where anything
    // is logged, on any thread.
    std::atomic<int32_t> m_running{-1};
    // Every machine's lines in the order they happened, "m<i> " before each.
    std::vector<std::string> m_journal;
};
