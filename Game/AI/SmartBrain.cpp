/*
 * Chooses the next move for a player and pushes it as a numbered step. ThinkPoints and ThinkTime
 * both run Think, whose timed flag changes some conditions and log texts. Think tries step methods
 * in a fixed order; they weigh the budget held by BrainThink against the cost of a move, and the
 * first to answer true ends the search. The player given to SetPlayer supplies beliefs, pieces,
 * snacks and the random generator, and without one no move is chosen. Save and Load carry one
 * byte, m_accused, which plays no part in these choices.
 */
#include "AI/SmartBrain.h"

#include <vector>

#include "AI/BrainPlayer.h"
#include "AI/BrainThink.h"
#include "AI/PieceFile.h"
#include "AI/Player_AI.h"
#include "AI/SharedRandom.h"
#include "AI/TurnState.h"
#include "Base/GameCounts.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Sys/NSysLog.h"

namespace {

constexpr auto kSound = BrainThink::withSound;

// Scans upwards, so the lowest-numbered suspect wins when several are believed to be the culprit.
// A leastClues of 0 accepts a belief that no clue backs.
int32_t FirstBelievedCulprit(const BrainPlayer& player, int32_t leastClues)
{
    for (int32_t s = 0; s < kSuspects; ++s) {
        if (player.Belief(s) == BrainPlayer::kBeliefCulprit && player.ClueCount(s) >= leastClues)
            return s;
    }
    return kNoSuspect;
}

}  // namespace

void SmartBrain::SetPlayer(Player_AI* player)
{
    m_player = player;
}

bool SmartBrain::SnackPolicy()
{
    return m_player && BrainThink::SnackPolicy(*m_player);
}

bool SmartBrain::WantsFunWheel()
{
    return SnackPolicy();
}

bool SmartBrain::SpendsSnackOnChaos()
{
    if (!m_player)
        return false;
    // Drawn before the policy is asked, so the generator advances whichever way the policy
    // answers. Values 0 to 20 pass, 21 in 100.
    const int32_t pct = m_player->Random().DrawPercent();
    return SnackPolicy() && pct < 21;
}

int32_t SmartBrain::ChaosTarget()
{
    if (!m_player)
        return kNoPlayer;
    // The draw is made even when the policy then refuses, which keeps the number of draws
    // independent of it. Masking 0-9 with 3 maps 0, 4 and 8 to seat 0, 1, 5 and 9 to seat 1, but
    // only two values each to seats 2 and 3.
    const int32_t r = m_player->Random().DrawTen();
    if (!SnackPolicy())
        return kNoPlayer;
    // Seats are characters with possible gaps: name only a seat that holds a
    // player other than this one.
    const int32_t seat = r & 3;
    return seat != m_player->Slot() && m_player->SeatHoldsPlayer(seat) ? seat : kNoPlayer;
}

void SmartBrain::ThinkPoints()
{
    Think(false);
}

void SmartBrain::ThinkTime()
{
    Think(true);
}

void SmartBrain::Think(bool timed)
{
    if (!m_player || !m_engine)
        return;
    BrainThink think(*m_player, *m_engine, timed);
    if (!think.Begin())
        return;
    // With nothing left the turn ends, yet a goal that costs nothing (a free
    // area change) is still queued.
    if (think.Budget() <= 0 && think.EngineState() != TurnState::stateTurnEnd)
        think.EndTurn();
    // The order is the priority: the || chain stops at the first step that answers true. A step
    // that cannot afford its move must answer false, or the cheaper moves after it are never
    // tried.
    HotspotSteps(think) ||
        think.DroppedRarePieceStep(false, timed ? "***** %s clicked closest hotspot.\n"
                                                : "***** %s clicked closest hostspot.\n") ||
        TrapPieceSteps(think) || ThreeCluesStep(think) || KnownCulpritStep(think) || SuspectStep(think) ||
        LastSteps(think);
}

bool SmartBrain::HotspotSteps(BrainThink& think)
{
    const bool timed = think.Timed();
    if (think.Budget() < think.ActionCost())
        return false;
    // A snack is taken before a clue when the area offers both. Both cost one action, which the
    // test above has already covered.
    if (m_player->HasSnackHotspotHere())
        return think.Push(12, kSound,
                          timed ? "***** %s is picking suspect spawned snack (SMART).\n"
                                : "***** %s is clicking suspect spawned snack.(SMART)\n");
    if (m_player->HasClueHotspotHere())
        return think.Push(13, kSound,
                          timed ? "***** %s is picking suspect spawned clue (SMART).\n"
                                : "***** %s clicking suspect spawned clue.(SMART)\n");
    return false;
}

bool SmartBrain::TrapPieceSteps(BrainThink& think)
{
    const bool timed = think.Timed();
    if (think.Budget() < think.TrapComponentCost())
        return false;
    // When PickAndPush answers false for the rare piece, control goes on to the common ones. An
    // untimed turn may then still take a common piece, while a timed one stops here until the rare
    // piece is held.
    if (!m_player->HasRarePiece() && think.PickAndPush(m_player->RarePieceInArea(), 14,
                                                       timed ? "***** %s is picking rare trap component (SMART).\n"
                                                             : "***** %s picking up rare trap component (SMART).\n"))
        return true;
    // Timed turns look for common pieces only once the rare one is held.
    const bool commons = !m_player->HasCommonPieces() && (!timed || m_player->HasRarePiece());
    return commons && think.PickAndPush(m_player->NeededComponentInArea(), 15,
                                        timed ? "***** %s is picking common component (SMART).\n"
                                              : "***** %s picking up common trap component (SMART).\n");
}

// Acts on a suspect with three clues: without snacks it goes after one, with a complete trap it
// hands over to TrapSteps, and otherwise it looks for a missing piece. False lets the later steps
// use the budget.
bool SmartBrain::ThreeCluesStep(BrainThink& think)
{
    const int32_t suspect = m_player->FirstSuspectWithThreeClues();
    if (suspect == kNoSuspect)
        return false;
    const bool timed = think.Timed();
    const int32_t budget = think.Budget();
    NSysLog("*** %s has 3 clues for suspect.\n", BrainPlayer::PlayerName(m_player->Slot()));
    NSysLog("*** %d is Villian, %d is Suspect\n", m_player->Culprit(), suspect);
    // The trap branch below is reached only with at least one snack. A player with none moves to a
    // suspect first, then asks for a snack, and on timed turns may fall back to picking one up.
    if (m_player->Snacks() == 0) {
        if (!m_player->IsSuspectInArea())
            return budget >= think.AreaSignCost() &&
                   think.Push(1, kSound, "***** %s is moving to area with suspect (SMART).\n");
        if (budget >= think.SuspectCost())
            return think.Push(18, kSound, "***** %s is asking suspect for snack (SMART).\n");
        return timed && budget >= think.ActionCost() &&
               think.Push(12, kSound, "***** %s is picking suspect spawned snack (SMART).\n");
    }
    if (m_player->HasCompleteTrap())
        return TrapSteps(think, suspect, false);
    // Look only where looking leads somewhere. The route area cannot tell
    // whether a route is under way (placing the player in an area sets it
    // too, so it reads "none" only in the turn a route ended); and a look
    // that finds nothing ends at once and would be pushed again, for ever.
    return budget >= think.AreaSignCost() && m_player->NeedsPieceElsewhere() &&
           think.Push(2, kSound,
                      timed ? "***** %s is moving to area with component (SMART).\n"
                            : "***** %s is moving to area with trap component(SMART).\n");
}

bool SmartBrain::KnownCulpritStep(BrainThink& think)
{
    // Asked with no clue minimum, this match serves for the early exit and the log; the suspect
    // acted on is looked up again below.
    const int32_t believed = FirstBelievedCulprit(*m_player, 0);
    if (believed == kNoSuspect)
        return false;
    const bool timed = think.Timed();
    if (!timed) {
        NSysLog("*** %s knows who villian is.\n", BrainPlayer::PlayerName(m_player->Slot()));
        NSysLog("*** %d is Villian, %d is Suspect\n", m_player->Culprit(), believed);
    }
    // May differ from the suspect just logged: if suspects 2 and 4 are both believed to be the
    // culprit but only 4 has a clue, 2 is logged and 4 is used.
    const int32_t suspect = FirstBelievedCulprit(*m_player, 1);
    if (suspect == kNoSuspect || !m_player->HasSnacksForTrap())
        return false;
    if (m_player->HasCompleteTrap())
        return TrapSteps(think, suspect, true);
    return think.Budget() >= think.AreaSignCost() &&
           think.Push(2, kSound,
                      timed ? "***** %s is moving to area with component (SMART).\n"
                            : "***** %s is moving to an area with trap component (SMART).\n");
}

// Shared by ThreeCluesStep and KnownCulpritStep once the trap is complete; known merely selects
// log texts. The move to the trap area is tried first, then setting the trap, then cheaper ways to
// use the turn.
bool SmartBrain::TrapSteps(BrainThink& think, int32_t suspect, bool known)
{
    const bool timed = think.Timed();
    const int32_t budget = think.Budget();
    if (!m_player->IsInTrapArea() && budget >= think.AreaSignCost())
        return think.Push(6, kSound,
                          known && !timed ? "***** %s is going to trap area (SMART).\n"
                                          : "***** %s is moving to trap area (SMART).\n");
    if (budget >= think.TrapCost()) {
        // Push takes no suspect, so the choice is left on the player before the step is pushed.
        m_player->SetAskedSuspect(suspect);
        return think.Push(9, BrainThink::silent, "***** %s is setting trap (SMART).\n");
    }
    // A timed turn does not apply snacks from here. If it cannot pick a hotspot it answers false,
    // and Think goes on to SuspectStep and LastSteps.
    if (timed)
        return budget >= think.ActionCost() && m_player->AreaHoldsSeeds() &&
               think.Push(11, kSound, "***** %s is picking picking closest hotspot (SMART).\n");
    if (budget <= 0)
        return false;
    if (m_player->AreaHoldsSeeds())
        return think.Push(11, kSound,
                          known ? "***** %s is picking closest hotspot (SMART).\n"
                                : "***** %s is clicking hotspot (SMART).\n");
    return think.ApplySnacks("***** %s is applying snacks(SMART).\n");
}

bool SmartBrain::SuspectStep(BrainThink& think)
{
    const bool timed = think.Timed();
    const int32_t budget = think.Budget();
    if (!m_player->IsSuspectInArea())
        return budget >= think.AreaSignCost() &&
               think.Push(1, kSound, "***** %s is moving to area with suspect (SMART).\n");
    // Nothing to learn from the suspect here when it is believed to be the
    // culprit or the kind-1 innocent.
    const int32_t belief = m_player->BeliefHere();
    const bool nothingToLearn = belief == BrainPlayer::kBeliefCulprit || belief == BrainPlayer::kBeliefInnocentKind1;
    // If the budget does not cover the move, control falls through and the suspect here may still
    // be asked.
    if (nothingToLearn && budget >= think.AreaSignCost())
        return think.Push(1, kSound,
                          timed ? "***** %s is moving to area with suspect (SMART).\n"
                                : "***** %s is moving to area wih suspect (SMART).\n");
    // The policy decides what to seek, a clue when it holds and a snack otherwise. In both cases
    // asking the suspect comes first, and picking up a hotspot is the fallback when the budget is
    // below SuspectCost.
    if (SnackPolicy()) {
        if (budget >= think.SuspectCost())
            return think.Push(17, kSound, "***** %s is asking suspect for clue (SMART).\n");
        return budget >= think.ActionCost() && think.Push(13, kSound,
                                                          timed ? "***** %s is picking suspect spawned clue (SMART).\n"
                                                                : "***** %s is picking suspect seeded clue (SMART).\n");
    }
    if (budget >= think.SuspectCost())
        return think.Push(18, kSound,
                          timed ? "***** %s is asking suspect for snack (SMART).\n"
                                : "***** %s is asking suspect for a snack (SMART).\n");
    return budget >= think.ActionCost() && think.Push(12, kSound,
                                                      timed ? "***** %s is picking suspect spawned snack (SMART).\n"
                                                            : "***** %s is picking hotspot with snack (SMART).\n");
}

// The end of the chain. A timed turn reaches ApplySnacks whatever its budget, while an untimed one
// needs a budget above 0 even for that.
bool SmartBrain::LastSteps(BrainThink& think)
{
    if (think.Timed()) {
        if (think.Budget() >= think.ActionCost() && m_player->AreaHoldsSeeds())
            return think.Push(11, kSound, "***** %s is clicking hotspot (SMART).\n");
        return think.ApplySnacks("***** %s is applying snacks (SMART).\n");
    }
    if (think.Budget() <= 0)
        return false;
    if (m_player->AreaHoldsSeeds())
        return think.Push(11, kSound, "***** %s is picking closest hotspot (SMART).\n");
    return think.ApplySnacks("***** %s is applying snacks(SMART).\n");
}

bool SmartBrain::Save(NSysFile& file)
{
    PlatByteWriter out;
    WritePiece(out);
    return PieceFile::Write(file, out);
}

bool SmartBrain::Load(NSysFile& file)
{
    std::vector<uint8_t> bytes;
    if (!PieceFile::Read(file, kPieceSize, bytes))
        return false;
    PlatByteReader in(bytes);
    // Held apart from m_accused until the piece has been accepted, so a failed load keeps the old
    // value.
    uint8_t accused = 0;
    if (!ReadPiece(in, accused))
        return false;
    m_accused = accused;
    return true;
}

void SmartBrain::WritePiece(PlatByteWriter& out) const
{
    out.U8(m_accused);
}

bool SmartBrain::ReadPiece(PlatByteReader& in, uint8_t& accused)
{
    // Failed is tested together with the range because a short read must not pass as a valid 0 or
    // 1. The output is written only after both tests succeed.
    const uint8_t value = in.U8();
    if (in.Failed() || value > 1)
        return false;
    accused = value;
    return true;
}
