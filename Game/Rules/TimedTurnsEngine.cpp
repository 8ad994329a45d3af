/*
 * Runs turns on a budget of milliseconds. Actions take their price from the current player's time,
 * and Tick takes the time that passes while the engine waits and the clock runs. Both subtract
 * through TakeTime, which lets the time fall below zero; Tick later ends such a turn. CheckBudget
 * ends a turn early only for a player with a brain. StopClock makes Tick pause and also marks one
 * tick to be dropped.
 */
#include "Rules/TimedTurnsEngine.h"

#include <algorithm>

#include "AI/TurnBudget.h"
#include "AI/TurnContext.h"
#include "AI/TurnDisplay.h"
#include "Base/GameInstance.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"

void TimedTurnsEngine::Start()
{
    SetPlayer(FirstSeatOfKind([](int32_t kind) { return kind != GameInstance::kindNone; }));
    SetStateDirectly(stateAreaChange);
}

void TimedTurnsEngine::ChargeObjectPick(int32_t seedKind)
{
    if (!CurrentBudget())
        return;
    // The budget is not checked afterwards; an overdrawn time is found by Tick.
    if (OpenSeedKind(seedKind))
        TakeTime(ActionTime());
}

void TimedTurnsEngine::ChargeTrapComponent()
{
    if (!CurrentBudget())
        return;
    Context().Display().ShowHint(28);
    // The action's time, not the component's: they agree once the free
    // component is handled.
    if (!m_freeTrapComponent)
        TakeTime(ActionTime());
}

void TimedTurnsEngine::ChargeRedHerring()
{
    if (!CurrentBudget())
        return;
    Context().Display().ShowHint(33);
    TakeTime(RedHerringTime());
}

void TimedTurnsEngine::ChargeSuspect()
{
    const TurnBudget* player = CurrentBudget();
    if (!player)
        return;
    // With a brain the price is taken first and CheckBudget judges what is left. Without one, the
    // code below judges the remainder before taking the price.
    if (player->HasBrain()) {
        PaySuspect();
        CheckBudget();
        StartClock();
        return;
    }
    // Compared unsigned: a remainder below zero is left to the clock, which
    // ends the turn at its next tick.
    const int64_t remainder = int64_t{player->TimeLeft()} - SuspectTime();
    // If an action took 10000 and a suspect 20000, 25000 left would give 5000, below 10000, and
    // the turn would be spent. 15000 left would give -5000, which is 4294962296 unsigned, so the
    // state would stay for Tick to change.
    if (static_cast<uint32_t>(remainder) < static_cast<uint32_t>(ActionTime()))
        SetStateDirectly(stateBudgetSpent);
    TakeTime(SuspectTime());
    Context().ClearPick();
    StartClock();
}

bool TimedTurnsEngine::PayPassage(bool manhole)
{
    const TurnBudget* player = CurrentBudget();
    const int32_t cost = manhole ? ManholeTime() : AreaSignTime();
    // Time equal to the cost is enough and leaves 0. On false no time has been taken.
    if (!player || player->TimeLeft() < cost)
        return false;
    TakeTime(cost);
    // A free area change pays one sign, as with points.
    if (!manhole)
        ClearFreeAreaChange();
    return true;
}

void TimedTurnsEngine::ResetTurnModifiers()
{
    ClearFreeAreaChange();
    m_extraTurn = false;
    m_freeTrapComponent = false;
    m_tameEvents = false;
    // The clock's own flags are left alone, so clearing the modifiers neither starts nor stops it.
    m_timePenalty = 0;
}

bool TimedTurnsEngine::Load(NSysFile& file)
{
    return LoadPiece(file, kPieceSize, [this](PlatByteReader& in) {
        // Locals hold the values until the penalty has been checked, so a rejected piece leaves
        // these members as they were.
        const bool extraTurn = in.U8() != 0;
        const bool freeTrapComponent = in.U8() != 0;
        const bool tameEvents = in.U8() != 0;
        const bool clockRunning = in.U8() != 0;
        const bool skipNextTick = in.U8() != 0;
        // Skips the three zeros Save writes after its five flags, which puts the penalty 8 bytes
        // after the first flag.
        in.Skip(3);
        const int32_t timePenalty = in.I32();
        if (timePenalty != 0 && timePenalty != kPenaltyMs)
            return Reject("time penalty out of range");
        m_extraTurn = extraTurn;
        m_freeTrapComponent = freeTrapComponent;
        m_tameEvents = tameEvents;
        m_clockRunning = clockRunning;
        m_skipNextTick = skipNextTick;
        m_timePenalty = timePenalty;
        return true;
    });
}

bool TimedTurnsEngine::Save(NSysFile& file)
{
    return SavePiece(file, [this](PlatByteWriter& out) {
        out.U8(m_extraTurn);
        out.U8(m_freeTrapComponent);
        out.U8(m_tameEvents);
        out.U8(m_clockRunning);
        out.U8(m_skipNextTick);
        out.Zeros(3);
        out.I32(m_timePenalty);
    });
}

void TimedTurnsEngine::CheckBudget()
{
    const TurnBudget* player = CurrentBudget();
    // A player without a brain may keep playing with less than an action's time; for them Tick
    // ends the turn.
    if (player && player->HasBrain() && player->TimeLeft() < ActionTime())
        SetState(stateBudgetSpent);
}

bool TimedTurnsEngine::CanAffordTrap()
{
    const TurnBudget* player = CurrentBudget();
    // Strict, unlike PayPassage: a player with exactly the trap's time cannot afford it.
    return player && TrapTime() < player->TimeLeft();
}

void TimedTurnsEngine::Tick(int32_t ms)
{
    TurnBudget* player = CurrentBudget();
    if (State() != stateWaiting || !player)
        return;
    TurnContext& context = Context();
    TurnDisplay& display = context.Display();
    // -1 means no second has been shown yet, so a stopped clock is still put on display, again at
    // each tick until the first second is recorded below.
    if (m_lastShownSecond == -1)
        display.ShowTurnClock();
    if (!m_clockRunning)
        return;
    // StopClock sets this flag. The tick that finds it is dropped, so its ms, which may span the
    // stop, is not charged.
    if (m_skipNextTick) {
        m_skipNextTick = false;
        return;
    }
    // t is the time before this tick, and the tests and the display below use it. With t at 12000
    // and ms at 50, the budget drops to 11950 but second 12 is shown.
    const int32_t t = player->TimeLeft();
    if (ms > t) {
        // When the turn may not end yet, the time is left untouched and the next tick tries again.
        if (!MayEndTurn())
            return;
        player->SetTimeLeft(0);
        SetStateDirectly(stateBudgetSpent);
    } else {
        TakeTime(ms);
    }
    // Keeps a time of zero or less away from the clock frames. It also ends the turn when t and ms
    // are both 0, which the branch above treats as an ordinary tick.
    if (t <= 0) {
        if (MayEndTurn())
            SetStateDirectly(stateBudgetSpent);
        return;
    }
    const int32_t second = t / 1000;
    if (second == m_lastShownSecond)
        return;
    // Reached only when the whole second changes, so the time is not posted at every tick.
    if (context.IsNetworkGame() && DecidesForCurrent())
        context.PostPlayerTime(t);
    m_lastShownSecond = second;
    // The clock runs backwards through its frames; a budget above the
    // frames' range (bonuses) shows the first frame.
    const int32_t frames = display.ClockFrameCount();
    // With 30 frames, second 12 shows frame 17 and second 29 frame 0; second 40 gives -11, clamped
    // to 0. The test above matters because std::clamp needs its low bound no higher than its high
    // one.
    if (frames > 0)
        display.ShowClockFrame(std::clamp(frames - second - 1, 0, frames - 1));
}

int32_t TimedTurnsEngine::CursorForPick(int32_t kind)
{
    // Cursor images 9-12 show a price of 10-40 seconds.
    switch (kind) {
    case 0:
    case 7:
        // 10000 ms gives image 9 and 20000 ms image 10; the other prices use the same scale.
        return (ActionTime() - 10000) / 10000 + 9;
    case 1:
        return (SuspectTime() - 10000) / 10000 + 9;
    case 2:
    case 3:
    case 4:
        return m_freeTrapComponent ? 2 : (TrapComponentTime() - 10000) / 10000 + 9;
    case 5:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
        // The different constants keep that scale: 30000 ms gives image 11. Image 2 stands for a
        // free change here, as for a free component above.
        return FreeAreaChange() ? 2 : (AreaSignTime() - 30000) / 10000 + 11;
    case 6:
        return (ManholeTime() - 20000) / 10000 + 10;
    default:
        return CursorWithoutPrice(kind);
    }
}

void TimedTurnsEngine::PaySuspect()
{
    TakeTime(SuspectTime());
    StartClock();
}

void TimedTurnsEngine::StopClock() noexcept
{
    m_clockRunning = false;
    m_skipNextTick = true;
}

void TimedTurnsEngine::TakeTime(int64_t ms)
{
    TurnBudget* player = CurrentBudget();
    if (!player)
        return;
    // Worked out in 64 bits and clamped, so a large price or a negative one, which adds time,
    // cannot wrap the stored 32-bit value.
    const int64_t left = int64_t{player->TimeLeft()} - ms;
    player->SetTimeLeft(static_cast<int32_t>(std::clamp<int64_t>(left, INT32_MIN, INT32_MAX)));
}

bool TimedTurnsEngine::MayEndTurn()
{
    TurnContext& context = Context();
    // A network client watching another seat waits until the turn's end is announced and no pick
    // is pending, so its own clock cannot end that turn first. The host, the player's own machine
    // and a local game need no such permission.
    if (context.IsNetworkGame() && !context.IsHost() && CurrentPlayer() != context.OwnSeat())
        return IsTurnEndAnnounced() && !context.PickPending();
    return true;
}
