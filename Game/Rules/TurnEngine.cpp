/*
 * Builds the engine of a variant and holds the work that the variants share: the current seat, the
 * turn state, the seat order and the saved piece. In the standard course a frame's step moves the
 * state from turn start through the fun wheel offer to waiting, and at turn end clears the turn's
 * modifiers and begins again. The handover acts only while the state is turn end, so it has to run
 * before the step that leaves that state. Loading checks the whole piece before it changes the
 * engine.
 */
#include "Rules/TurnEngine.h"

#include <algorithm>

#include "AI/TurnBudget.h"
#include "AI/TurnContext.h"
#include "AI/TurnDisplay.h"
#include "Base/GameInstance.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Rules/ExploreTurnEngine.h"
#include "Rules/MultiStandardTurnEngine.h"
#include "Rules/MultiTimedTurnEngine.h"
#include "Rules/StandardTurnEngine.h"
#include "Rules/TimedTurnsEngine.h"
#include "Sys/NSysException.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysNoThrow.h"

// The caller owns the new engine, which has no player and the state stateNotStarted until it is
// started or loaded.
std::unique_ptr<TurnEngine> TurnEngine::Create(int32_t variant, TurnContext& context)
{
    switch (variant) {
    case GameInstance::variantStandard:
        return std::make_unique<StandardTurnEngine>(context);
    case GameInstance::variantExplore:
        return std::make_unique<ExploreTurnEngine>(context);
    case GameInstance::variantTimedTurns:
        return std::make_unique<TimedTurnsEngine>(context);
    case GameInstance::variantMultiStandard:
        return std::make_unique<MultiStandardTurnEngine>(context);
    case GameInstance::variantMultiTimed:
        return std::make_unique<MultiTimedTurnEngine>(context);
    default:
        return nullptr;
    }
}

// The mark is kept in the player's budget and not in the engine, so it outlasts the handover to
// the next seat. With no player in the seat the turn still ends.
void TurnEngine::LoseNextTurn()
{
    if (TurnBudget* player = CurrentBudget())
        player->SetLostTurn(true);
    m_state = stateTurnEnd;
}

int32_t TurnEngine::SetPlayer(int32_t seat)
{
    const int32_t previous = m_currentPlayer;
    // The seat is stored before the range check: seat 4 must take effect too, so that
    // CurrentBudget answers null, and only the display is left alone.
    m_currentPlayer = seat;
    // Seat 4 has no portrait: the control after the last portrait is a snack.
    if (seat < 0 || seat >= kSeats)
        return previous;
    m_context.Display().SelectPortrait(seat);
    ShowCurrentBudget();
    return previous;
}

void TurnEngine::ShowCurrentBudget()
{
    const TurnBudget* player = CurrentBudget();
    if (!player)
        return;
    TurnDisplay& display = m_context.Display();
    display.SetSnackCount(player->Snacks());
    const int32_t variant = m_context.Setup().GetVariant();
    if (variant == GameInstance::variantStandard || variant == GameInstance::variantMultiStandard)
        display.SetMovePoints(player->MovePoints());
}

TurnBudget* TurnEngine::CurrentBudget() const
{
    if (m_currentPlayer < 0 || m_currentPlayer >= kSeats)
        return nullptr;
    return m_context.PlayerAt(m_currentPlayer);
}

bool TurnEngine::DecidesForCurrent() const
{
    return m_context.DecidesFor(m_currentPlayer);
}

bool TurnEngine::OpenSeedKind(int32_t seedKind)
{
    // Hints for the seed kinds 0-4; the others have none.
    static constexpr int32_t kHints[] = {27, 30, 29, 31, 32};
    if (seedKind >= 0 && seedKind < static_cast<int32_t>(std::size(kHints)))
        m_context.Display().ShowHint(kHints[seedKind]);
    // True makes the pick cost an action. A bad event (4) shows hint 32, ends the turn and returns
    // false; a villain spawn (3) shows hint 31 and returns false with the state unchanged.
    switch (seedKind) {
    case seedClue:
    case seedNeutralEvent:
    case seedSnack:
    case 6:  // the seeding's placeholders for a good and a bad kind
    case 7:
        return true;
    case seedBadEvent:
        m_state = stateTurnEnd;
        return false;
    default:
        return false;
    }
}

int32_t TurnEngine::TameSeedKind(bool tameEvents, int32_t seedKind) noexcept
{
    // Kinds 3 and 4 both become 1, which OpenSeedKind treats as an action to pay for instead of a
    // turn end.
    if (tameEvents && (seedKind == seedVillainSpawn || seedKind == seedBadEvent))
        return seedNeutralEvent;
    return seedKind;
}

int32_t TurnEngine::CursorWithoutPrice(int32_t kind) noexcept
{
    switch (kind) {
    case 18:
        return 7;
    case 19:
        return 8;
    case 21:
        return 0;
    default:
        return 1;
    }
}

void TurnEngine::ChangePoints(TurnBudget& player, int32_t delta, bool show)
{
    // The sum is clamped before it is narrowed: 120 points plus 20 make 140, stored as 127, where
    // a bare cast would give -116.
    const int32_t points = std::clamp<int32_t>(player.MovePoints() + delta, INT8_MIN, INT8_MAX);
    player.SetMovePoints(static_cast<int8_t>(points), show);
}

int32_t TurnEngine::NextPlayerAsStandard(bool extraTurn) const
{
    if (extraTurn)
        return m_currentPlayer;
    const GameInstance& setup = m_context.Setup();
    // Exactly four seats, so a game without players ends the search.
    const int32_t first = m_currentPlayer >= 0 && m_currentPlayer < kSeats - 1 ? m_currentPlayer + 1 : 0;
    // The search begins after the current seat and comes to that seat last, so a lone player
    // follows itself. With seats 0 and 2 filled and seat 2 current, it tries 3, then 0, and
    // returns 0. A lost turn is not looked at here.
    for (int32_t i = 0; i < kSeats; ++i) {
        const int32_t seat = (first + i) % kSeats;
        if (setup.GetPlayerKind(seat) != GameInstance::kindNone)
            return seat;
    }
    return kNoPlayer;
}

// The lowest fitting seat wins. The kind of an empty seat is passed to fits as well, so fits must
// refuse kindNone if an empty seat is not wanted.
int32_t TurnEngine::FirstSeatOfKind(bool (*fits)(int32_t kind)) const
{
    const GameInstance& setup = m_context.Setup();
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        if (fits(setup.GetPlayerKind(seat)))
            return seat;
    }
    return kNoPlayer;
}

int32_t TurnEngine::SetStateAsStandard(int32_t state)
{
    // A request for an area change is granted at once, so the state returned can differ from the
    // one passed in.
    m_state = state == stateAreaChangeRequest ? stateAreaChange : state;
    return m_state;
}

void TurnEngine::StepAsStandard()
{
    // One call makes at most one transition. Waiting and paused alternate with the dialog, and a
    // state without a case, such as stateNotStarted, stays until something else sets it.
    switch (m_state) {
    case stateTurnStart:
        m_state = stateFunWheelOffer;
        break;
    case stateFunWheelOffer:
    case stateAreaChange:
        m_state = stateWaiting;
        break;
    case stateWaiting:
        if (m_context.DialogCurrent())
            m_state = statePaused;
        break;
    case stateChase:
        if (!m_context.ChaseRunning())
            m_state = stateTurnEnd;
        break;
    case stateBudgetSpent:
        // This goes through the virtual SetState, so an engine with its own version takes part in
        // ending the turn.
        SetState(stateTurnEnd);
        break;
    case stateTurnEnd:
        ResetTurnModifiers();
        m_state = stateTurnStart;
        break;
    case statePaused:
        if (!m_context.DialogCurrent())
            m_state = stateWaiting;
        break;
    default:
        break;
    }
}

void TurnEngine::HandOverAsStandard()
{
    // The state stays at turn end, so a second call before the next step would pass the turn on
    // once more.
    if (m_state == stateTurnEnd)
        SetPlayer(NextPlayer());
}

bool TurnEngine::LoadPiece(NSysFile& file, uint32_t size, const ReadOwn& readOwn)
{
    uint8_t bytes[kLargestPieceSize];
    // The size is checked before the read because the buffer holds just kLargestPieceSize bytes.
    if (size > kLargestPieceSize)
        return Reject("the piece is too large");
    try {
        if (file.Read(bytes, size) != size)
            return Reject("the piece is short");
    } catch (NSysException* e) {
        // The exception arrives as a pointer and has to be released here.
        e->Delete();
        return Reject("the file cannot be read");
    }
    PlatByteReader in(bytes, size);
    BasePiece base;
    // The order matters: readOwn applies its values as soon as they pass, so it may run only after
    // the base fields have passed.
    if (!ReadBase(in, base) || (readOwn && !readOwn(in)))
        return false;
    m_state = base.state;
    m_costPenalty = base.costPenalty;
    SetPlayer(base.player);
    return true;
}

bool TurnEngine::SavePiece(NSysFile& file, const WriteOwn& writeOwn) const
{
    PlatByteWriter out;
    // The base takes 4 + 4 + 1 + 3 = 12 bytes, which is kBasePieceSize. ReadBase reads the same
    // fields in the same order, so the three must change together.
    out.I32(m_currentPlayer);
    out.I32(m_state);
    out.U8(m_costPenalty);
    out.Zeros(3);
    if (writeOwn)
        writeOwn(out);
    const uint32_t size = static_cast<uint32_t>(out.Size());
    if (NSysNoThrow([&] { return file.Write(out.Bytes().data(), size) == size; }))
        return true;
    NSysLog("Couldn't SAVE TurnEngine data!\n");
    return false;
}

bool TurnEngine::ReadBase(PlatByteReader& in, BasePiece& piece)
{
    piece.player = in.I32();
    piece.state = in.I32();
    piece.costPenalty = in.U8();
    in.Skip(3);
    // Seat 4 is valid here, since a game can be saved without a current player; -1 and 5 are
    // refused.
    if (piece.player < 0 || piece.player > kNoPlayer)
        return Reject("current player out of range");
    // This relies on stateTurnStart being the lowest state value and stateNotStarted the highest.
    if (piece.state < stateTurnStart || piece.state > stateNotStarted)
        return Reject("turn state out of range");
    if (piece.costPenalty > 1)
        return Reject("cost penalty out of range");
    return true;
}

bool TurnEngine::Reject(const char* reason)
{
    NSysLog("Turn engine piece rejected: %s\n", reason);
    return false;
}
