#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "AI/SeededSpot.h"
#include "AI/WorldPlayer.h"
#include "Base/DialogIds.h"
#include "Rules/AreaSeeding.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/HeadlessNetworkGame.h"
#include "Support/HumanTurn.h"
#include "Support/MachineUi.h"
#include "World/RufkinObject.h"

namespace {

constexpr int64_t kTurnFrames = (60000 + 30000) / HeadlessNetworkGame::kFrameMs + 1000;
// A copy may be a frame behind the decider's: the events of one frame are
// taken at the next.
constexpr int32_t kSlackMs = 2 * HeadlessNetworkGame::kFrameMs;
// How long the person keeps the clue book open.
constexpr int32_t kBookFrames = 150;

WorldPlayer& Current(HeadlessNetworkGame& game, int32_t machine)
{
    return *game.Machine(machine).GetWorld().CurrentPlayer();
}

// Where each machine stands: seat, turn state and the current player's clock.
std::string Both(HeadlessNetworkGame& game)
{
    std::string text;
    for (int32_t i = 0; i < game.Machines(); ++i)
        text += " machine " + std::to_string(i) + ": seat " + std::to_string(game.Machine(i).CurrentSeat()) +
                " state " + std::to_string(game.Machine(i).GetWorld().Engine()->State()) + " clock " +
                std::to_string(Current(game, i).TimeLeft()) + ";";
    return text;
}

// The person at the seat's machine clicks the object seeded with the villain
// for the seat, when it shows.
bool ClickVillainSpawn(World& world)
{
    const int32_t seat = world.CurrentPlayerIndex();
    std::set<const RufkinObject*> others;
    const auto& objects = world.InteractiveObjects();
    for (size_t k = 0; k < objects.size(); ++k) {
        if (world.Seeding().SpotKind(seat, world.GetCurrentArea(), static_cast<int32_t>(k)) !=
            SeededSpot::kindVillainSpawn)
            others.insert(objects[k]);
    }
    const auto target = HumanTurn::NearestUnopened(world, others);
    if (!target)
        return false;
    world.ClickAt(0, target->point.x, target->point.y);
    return true;
}

// The headless interface, but with the program's dialogs where a network
// game meets them: the chase's texts are current while they show, and the
// lost-turn notice is current for its 3 s, then ends the turn as it goes.
class DialogUi : public HeadlessUi {
public:
    void ShowChaseText(int32_t stage) override
    {
        HeadlessUi::ShowChaseText(stage);
        Open(DialogIds::kChaseTextDlg);
    }
    void CloseChaseTextIfCurrent() override
    {
        HeadlessUi::CloseChaseTextIfCurrent();
        if (dialogId == DialogIds::kChaseTextDlg)
            Close();
    }
    void ShowLostTurn() override
    {
        FakeGameUi::ShowLostTurn();
        m_lostTurnFrames = kLostTurnFrames;
        Open(DialogIds::kLostTurnDlg);
    }
    // The dialogs' part of a frame.
    void Frame()
    {
        DrawFrame();
        if (!lostTurnShown || --m_lostTurnFrames > 0)
            return;
        lostTurnShown = false;
        Close();
        world->CurrentPlayer()->SetLostTurn(false);
        world->Engine()->SetState(TurnEngine::stateTurnEnd);
    }

private:
    static constexpr int32_t kLostTurnFrames = 3000 / HeadlessNetworkGame::kFrameMs;

    void Open(int32_t id)
    {
        dialogCurrent = true;
        dialogId = id;
        world->SetDialogOpen(true);
    }
    void Close()
    {
        HideCurrentDialog();
        world->SetDialogOpen(false);
    }

    int32_t m_lostTurnFrames = 0;
};

class DialogInterface : public MachineUi {
public:
    GameUi& Ui() override { return ui; }
    void Begin(World& world) override { ui.world = &world; }
    void Frame() override { ui.Frame(); }
    void End() override { ui.world = nullptr; }

    DialogUi ui;
};

}  // namespace

// Two people in a MultiTimed game, each at a machine of its own. In the
// guest's turn the guest opens its clue book and closes it, then opens the
// object that lets the villain out and, answering nothing, is caught; the
// host plays its turn, the guest loses its next, the host plays again.
// Whenever both machines are in the same turn and neither runs a chase, the
// host's copy of the current player's clock shows what the deciding machine
// shows, a frame apart at most: while the book is open, once it is closed,
// and from the start of the turns after the chase and after the lost turn.
TEST(NetworkGameClock, EveryMachineRunsTheCurrentPlayersClock)
{
    constexpr int32_t kGuest = 1;
    GameSetup gameSetup = GameSetup::AllSeats(GameInstance::variantMultiTimed, GameInstance::kindHuman, 1, 5);
    gameSetup.kinds[2] = GameInstance::kindNone;
    gameSetup.kinds[3] = GameInstance::kindNone;
    // The interfaces outlive the machines that play in them.
    DialogInterface interfaces[2];
    HeadlessNetworkGame game(2);
    for (int32_t i = 0; i < 2; ++i)
        game.Machine(i).UseInterface(&interfaces[i]);
    ASSERT_TRUE(game.Start(gameSetup)) << game.Failure();
    World& guest = game.Machine(kGuest).GetWorld();
    DialogUi& guestUi = interfaces[kGuest].ui;

    enum class Step { book, bookOpen, villain, chase, after } step = Step::book;
    int64_t bookOpened = 0;
    int32_t lastTurn = 0;
    int64_t compared = 0;
    for (int64_t frame = 0; step != Step::after || game.Record(0).TurnEnds() < lastTurn; ++frame) {
        ASSERT_LT(frame, 8 * kTurnFrames) << game.Failure();
        ASSERT_TRUE(game.Frame()) << game.Failure();
        const bool guestsTurn = game.Machine(kGuest).CurrentSeat() == kGuest &&
                                guest.Engine()->State() == TurnEngine::stateWaiting && !guest.PickPending();
        switch (step) {
        case Step::book:
            if (guestsTurn && Current(game, kGuest).TimeLeft() < 55000) {
                // The book's button on the bottom bar opens it.
                guestUi.dialogCurrent = true;
                guestUi.dialogId = DialogIds::kSuspectMenu;
                guest.SetDialogOpen(true);
                bookOpened = frame;
                step = Step::bookOpen;
            }
            break;
        case Step::bookOpen:
            if (frame - bookOpened == kBookFrames) {
                guestUi.HideCurrentDialog();
                guest.SetDialogOpen(false);
                step = Step::villain;
            }
            break;
        case Step::villain:
            if (guestsTurn && frame - bookOpened > 2 * kBookFrames && ClickVillainSpawn(guest))
                step = Step::chase;
            break;
        case Step::chase:
            if (guest.IsChaseRunning()) {
                // The chase, the host's turn, the lost turn, the host's turn.
                lastTurn = game.Record(0).TurnEnds() + 4;
                step = Step::after;
            }
            break;
        case Step::after:
            break;
        }
        const auto inTurn = [&](int32_t machine) {
            const int32_t state = game.Machine(machine).GetWorld().Engine()->State();
            return state == TurnEngine::stateWaiting || state == TurnEngine::statePaused;
        };
        if (game.Machine(0).CurrentSeat() != game.Machine(kGuest).CurrentSeat() || !inTurn(0) || !inTurn(kGuest))
            continue;
        ++compared;
        ASSERT_LE(std::abs(Current(game, 0).TimeLeft() - Current(game, kGuest).TimeLeft()), kSlackMs)
            << "frame " << frame << ":" << Both(game) << "\n"
            << game.Failure();
    }
    EXPECT_GT(compared, 3 * 60000 / HeadlessNetworkGame::kFrameMs) << game.Failure();
    const auto& calls = guestUi.calls;
    EXPECT_NE(std::find(calls.begin(), calls.end(), "ShowLostTurn"), calls.end()) << game.Failure();
}
