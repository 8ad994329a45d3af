/*
 * Plays a computer player's turn as a chain of steps tried in a fixed order; the first step that
 * returns true ends the think. Turns by points and timed turns run the same chain, and the timed
 * flag changes goals, sounds and some conditions. A player and an engine must be set first, or a
 * think does nothing. The steps share the counters: accusations make later hunches rarer, and the
 * no-suspect flag turns a player with a complete trap towards suspects and clues. Those counters
 * are also what a saved game carries.
 */
#include "AI/EasyBrain.h"

#include <vector>

#include "AI/BrainPlayer.h"
#include "AI/PieceFile.h"
#include "AI/Player_AI.h"
#include "AI/SharedRandom.h"
#include "AI/TurnState.h"
#include "Base/GameCounts.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "World/RufkinObject.h"

namespace {

constexpr auto kSound = BrainThink::withSound;
constexpr auto kSilent = BrainThink::silent;

bool IsSeat(int32_t seat) noexcept
{
    return seat >= 0 && seat < kSeats;
}

}  // namespace

void EasyBrain::SetPlayer(Player_AI* player)
{
    m_player = player;
}

bool EasyBrain::SnackPolicy()
{
    return m_player && BrainThink::SnackPolicy(*m_player);
}

bool EasyBrain::WantsFunWheel()
{
    return m_player && m_player->Snacks() > 2;
}

// The draw comes before the snack test, so a call with a player uses up a draw even when there are
// too few snacks. With 3 snacks a draw of 20 spends one and 21 does not.
bool EasyBrain::SpendsSnackOnChaos()
{
    if (!m_player)
        return false;
    const int32_t pct = m_player->Random().DrawPercent();
    return m_player->Snacks() >= 3 && pct < 21;
}

int32_t EasyBrain::ChaosTarget()
{
    if (!m_player || m_player->Snacks() <= 2)
        return kNoPlayer;
    const int32_t own = m_player->Slot();
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        // Debts come before chance, lowest seat first: with one spin owed to seat 1 and two to
        // seat 3, three calls return 1, 3 and 3.
        int32_t& owed = m_counters.revenge[static_cast<size_t>(seat)];
        if (owed <= 0)
            continue;
        // A debt to a seat that lost its player (or to itself) is void.
        if (seat == own || !m_player->SeatHoldsPlayer(seat)) {
            owed = 0;
            continue;
        }
        // Naming the target is the payment, so a caller must ask only when it is about to give the
        // spin.
        --owed;
        return seat;
    }
    // Without debts a draw of 84 still names nobody, and 85 goes on to pick a seat.
    if (m_player->Random().DrawPercent() <= 84)
        return kNoPlayer;
    const auto u = static_cast<int32_t>(m_player->Random().Draw(3));
    // The draw is 0-2, so the search starts one to three seats after the player's own: own seat 2
    // with a draw of 1 starts at (1 + 2 + 1) % 4 = 0.
    int32_t seat = (u + own + 1) % kSeats;
    // Five tries pass each of the four seats at least once, so the search comes back empty only
    // when no other seat holds a player.
    for (int32_t tries = 0; tries < 5; ++tries) {
        if (seat != own && m_player->SeatHoldsPlayer(seat))
            return seat;
        seat = (seat + 1) % kSeats;
    }
    return kNoPlayer;
}

void EasyBrain::RecordChaosAssigner(int32_t seat)
{
    if (!m_player || !IsSeat(seat))
        return;
    // Draws 0-3 and replaces what was owed to that seat rather than adding to it, which keeps the
    // debt within the range that ReadPiece accepts; a 0 forgives the spin.
    m_counters.revenge[static_cast<size_t>(seat)] =
        static_cast<int32_t>(m_player->Random().Draw(static_cast<uint32_t>(kMostRevenge + 1)));
}

// The bar rises with each trap already set on the suspect: a draw of 66 is enough the first time,
// 86 the second and 96 the third. After three the hunch is dead, and only three known clues can
// bring another accusation.
bool EasyBrain::ShouldAccuse(int32_t suspect)
{
    if (!m_player || suspect < 0 || suspect >= kSuspects)
        return false;
    switch (m_counters.questions[static_cast<size_t>(suspect)]) {
    case 0:
        return m_player->Random().DrawPercent() > 65;
    case 1:
        return m_player->Random().DrawPercent() > 85;
    case 2:
        return m_player->Random().DrawPercent() >= 96;
    default:
        return false;
    }
}

int32_t EasyBrain::ChooseSuspectToAccuse()
{
    if (!m_player)
        return kNoSuspect;
    // Three known clues settle the choice without a draw. Otherwise suspects with two clues get
    // their hunch in index order until one succeeds, so the number of draws depends on what the
    // player knows.
    int32_t chosen = m_player->FirstSuspectWithThreeClues();
    for (int32_t s = 0; chosen == kNoSuspect && s < kSuspects; ++s) {
        if (m_player->HasTwoClues(s) && ShouldAccuse(s))
            chosen = s;
    }
    // Both outcomes are written, so a later successful choice clears the flag again. TrapStep and
    // NoSuspectStep read it.
    m_counters.noSuspect = chosen == kNoSuspect ? 1 : 0;
    return chosen;
}

// An id outside 0-26 reads as not taken, and MarkRedHerringTaken ignores it.
bool EasyBrain::IsRedHerringTaken(int32_t id) const
{
    return id >= 0 && id < kRedHerrings && m_counters.taken[static_cast<size_t>(id)] != 0;
}

void EasyBrain::MarkRedHerringTaken(int32_t id)
{
    if (id >= 0 && id < kRedHerrings)
        m_counters.taken[static_cast<size_t>(id)] = 1;
}

void EasyBrain::ThinkPoints()
{
    Think(false);
}

void EasyBrain::ThinkTime()
{
    Think(true);
}

void EasyBrain::Think(bool timed)
{
    if (!m_player || !m_engine)
        return;
    BrainThink think(*m_player, *m_engine, timed);
    if (!think.Begin())
        return;
    if (think.Budget() <= 0) {
        // A timed turn without time does nothing; a spent turn ends, yet a
        // goal that costs nothing is still queued.
        if (timed)
            return;
        // The state test keeps EndTurn from being called for a turn that is already ending.
        if (think.EngineState() != TurnState::stateTurnEnd)
            think.EndTurn();
    }
    const bool trap = m_player->HasCompleteTrap();
    // "Nobody to accuse" speaks of a trap in hand. Left standing after the
    // trap was lost, it would have the player ask for snacks or wander for
    // ever and never gather a trap again.
    if (!trap)
        m_counters.noSuspect = 0;
    // Asked once, so that with a trap in hand exactly one of the two kinds of trap step can run in
    // this think.
    const bool policy = trap && SnackPolicy();
    // The order is the priority. A step that returns false may still have drawn numbers or changed
    // the flag: when TrapStep finds nobody to accuse it sets the flag and returns false, and
    // NoSuspectStep acts on it in this same think.
    HotspotStep(think) ||
        think.DroppedRarePieceStep(timed, timed ? "***** %s clicked closest hotpost.\n"
                                                : "***** %s clicked closest hotspot.\n") ||
        (policy && TrapStep(think)) ||
        (trap && !policy && (timed ? TrapWithoutSnacksTimedStep(think) : TrapWithoutSnacksStep(think))) ||
        NoSuspectStep(think) || RedHerringStep(think) || NearestObjectStep(think) || TrapPieceStep(think) ||
        SuspectStep(think) || LastStep(think);
}

// A seeded snack goes before a seeded clue when the area has both.
bool EasyBrain::HotspotStep(BrainThink& think)
{
    if (think.Budget() < think.ActionCost())
        return false;
    const bool timed = think.Timed();
    const auto sound = timed ? kSilent : kSound;
    if (m_player->HasSnackHotspotHere())
        return think.Push(12, sound,
                          timed ? "***** %s is clicking seeded snack.\n" : "***** %s clicked Suspect seeded snack.\n");
    if (m_player->HasClueHotspotHere())
        return think.Push(13, sound,
                          timed ? "***** %s is clicking seeded clue.\n" : "***** %s clicked suspect seeded clue.\n");
    return false;
}

bool EasyBrain::TrapStep(BrainThink& think)
{
    const bool timed = think.Timed();
    const auto sound = timed ? kSilent : kSound;
    const int32_t budget = think.Budget();
    const bool inTrapArea = m_player->IsInTrapArea();
    // Timed turns head for the trap area first and set the trap wherever
    // they stand; turns by points set it only in the trap area.
    // The last look at the trap area found nobody to accuse: going back
    // before more clues are known would only shuttle the player between the
    // trap area and the suspects' areas for ever, so it gathers clues first.
    const bool headsForTrap = !inTrapArea && !m_counters.noSuspect && budget >= think.AreaSignCost();
    if (timed && headsForTrap)
        return think.Push(6, kSilent, "***** %s is moving to trap area.\n");
    // A timed turn gets here in the trap area, with the flag set, or with too little budget for
    // the area sign. Choosing a suspect may change the flag, which the tests further down read
    // afresh.
    if ((timed || inTrapArea) && budget >= think.TrapCost()) {
        const int32_t suspect = ChooseSuspectToAccuse();
        if (suspect != kNoSuspect) {
            m_player->SetAskedSuspect(suspect);
            // This count is what ShouldAccuse reads, so the next hunch about this suspect needs a
            // higher draw.
            ++m_counters.questions[static_cast<size_t>(suspect)];
            return think.Push(9, sound, "***** %s is setting trap.\n");
        }
    }
    if (!timed && headsForTrap)
        return think.Push(6, kSound, "***** %s is moving to trap area.\n");
    // With nobody to accuse the trap step gives way, so that the later steps can look for snacks,
    // clues and other areas.
    if (budget < think.ActionCost() || m_counters.noSuspect)
        return false;
    if (m_player->AreaHoldsSeeds())
        return think.Push(10, sound, timed ? "***** %s is clicking hotspot.\n" : "***** %s clicked hotspot.\n");
    return think.ApplySnacks("***** %s is applying snacks.\n");
}

bool EasyBrain::TrapWithoutSnacksStep(BrainThink& think)
{
    const int32_t budget = think.Budget();
    if (m_player->AnySeededObjectHere() && budget >= think.ActionCost())
        return think.Push(10, kSound, "***** %s clicked hotspot.\n");
    // Beside a suspect not believed to be the culprit the player stays: it asks for a snack or,
    // short of budget, applies snacks. It does not go on to the move below.
    if (m_player->IsSuspectInArea() && m_player->BeliefHere() != BrainPlayer::kBeliefCulprit) {
        if (budget >= think.SuspectCost())
            return think.Push(18, kSound, "***** %s asking suspect for snack.\n");
        return think.ApplySnacks("***** %s is applying snacks.\n");
    }
    return budget >= think.AreaSignCost() && think.Push(1, kSound, "***** %s is moving to area with suspect.\n");
}

bool EasyBrain::TrapWithoutSnacksTimedStep(BrainThink& think)
{
    const int32_t budget = think.Budget();
    if (!m_player->IsSuspectInArea()) {
        // Drawn before the budget test, so a turn too poor to move uses up the draw too. From 50
        // up it takes the area sign, below that the manhole.
        const int32_t pct = m_player->Random().DrawPercent();
        if (budget < think.AreaSignCost())
            return false;
        return pct >= 50 ? think.Push(4, kSilent, "***** %s is moving via area sign.\n")
                         : think.Push(5, kSilent, "***** %s is moving via manhole.\n");
    }
    if (m_player->BeliefHere() != BrainPlayer::kBeliefCulprit)
        return budget >= think.SuspectCost() && think.Push(18, kSilent, "***** %s is asking suspect for snack.\n");
    // Only a believed culprit is left at this point, and it is not asked for snacks: the player
    // moves on if it can pay, else opens what the area holds.
    if (budget >= think.AreaSignCost())
        return think.Push(1, kSilent, "***** %s is moving to area with suspect.\n");
    if (m_player->AreaHoldsSeeds())
        return think.Push(10, kSilent, "***** %s is clicking hotspot.\n");
    return think.ApplySnacks("***** %s is applying snacks.\n");
}

bool EasyBrain::NoSuspectStep(BrainThink& think)
{
    if (!m_counters.noSuspect)
        return false;
    const int32_t budget = think.Budget();
    // Away from a suspect only a timed turn travels here; a turn by points returns false and
    // leaves the move to the later steps.
    if (!m_player->IsSuspectInArea())
        return think.Timed() && budget >= think.AreaSignCost() &&
               think.Push(1, kSilent, "***** %s is moving to area with suspect.\n");
    if (m_player->BeliefHere() != BrainPlayer::kBeliefCulprit) {
        // With every snack it can hold, one more gains nothing: asking for
        // it again and again would be all that the player ever did, so the
        // think goes on to clues and other areas.
        if (m_player->Snacks() >= BrainPlayer::kMaxSnacks)
            return false;
        return budget >= think.SuspectCost() && think.Push(18, kSilent, "***** %s is asking suspect for snack.\n");
    }
    if (budget >= think.AreaSignCost())
        return think.Push(1, kSilent, "***** %s is moving to area with suspect.\n");
    if (budget >= think.ActionCost() && m_player->AreaHoldsSeeds())
        return think.Push(10, kSilent, "***** %s is clicking hotspot.\n");
    return think.ApplySnacks("***** %s is applying snacks.\n");
}

bool EasyBrain::RedHerringStep(BrainThink& think)
{
    const int32_t pct = m_player->Random().DrawPercent();
    if (pct >= 20 || think.Budget() < think.RedHerringCost())
        return false;
    // The two kinds of turn have different gates: a timed one needs red herrings left, one by
    // points a difficulty other than 0.
    if (think.Timed())
        return m_counters.redHerringsLeft && think.PushPicked(16, kSilent, "***** %s is picking redherring.\n");
    return m_player->Difficulty() != 0 && think.Push(16, kSilent, "***** %s clicked redherring.\n");
}

bool EasyBrain::NearestObjectStep(BrainThink& think)
{
    if (!m_player->AnySeededObjectHere())
        return false;
    int32_t index = -1;
    RufkinObject* nearest = m_player->NearestSeededObject(index);
    if (!nearest || !nearest->IsActive())
        return false;
    const bool timed = think.Timed();
    const int32_t budget = think.Budget();
    const bool paysAction = budget >= think.ActionCost();
    const bool paysPiece = budget >= think.TrapComponentCost();
    if (!m_player->HasRarePiece()) {
        RufkinObject* rare = m_player->RarePieceInArea();
        // The rare piece must be strictly nearer; at equal distance the hotspot wins. When the
        // rare piece is nearer but can't be paid for or picked, the step goes on to the common
        // pieces.
        if (rare && m_player->DistanceTo(*rare) < m_player->DistanceTo(*nearest)) {
            if (paysPiece && think.PickAndPush(rare, 14,
                                               timed ? "***** %s is picking rare component.\n"
                                                     : "***** %s clicked rare component.\n"))
                return true;
        } else if (paysAction && think.PickAndPush(nearest, 11,
                                                   timed ? "***** %s is clicking hotspot.\n"
                                                         : "***** %s picking closest hotspot.\n")) {
            return true;
        }
    }
    if (!m_player->HasCommonPieces()) {
        // A needed component in the area decides the step either way: if it is inactive or too
        // dear, the result is false and the nearest hotspot is not tried below.
        if (RufkinObject* needed = m_player->NeededComponentInArea())
            return needed->IsActive() && paysPiece &&
                   think.PickAndPush(needed, 15,
                                     timed ? "***** %s is picking common component.\n"
                                           : "***** %s picking common component.\n");
    }
    return paysAction && think.PickAndPush(nearest, 11, "***** %s is clicking hotspot.\n");
}

// Distance plays no part here, so this step still gathers pieces in an area without seeded
// objects, where NearestObjectStep gives up at once.
bool EasyBrain::TrapPieceStep(BrainThink& think)
{
    if (think.Budget() < think.TrapComponentCost())
        return false;
    const bool timed = think.Timed();
    // With slot 0 empty the needed component is the area's rare piece.
    RufkinObject* rare = m_player->HasRarePiece() ? nullptr : m_player->RarePieceInArea();
    if (rare && rare->IsActive() &&
        think.PickAndPush(rare, 14,
                          timed ? "***** %s is clicking rare trap component.\n"
                                : "***** %s picking up rare trap component.\n"))
        return true;
    RufkinObject* needed = m_player->HasCommonPieces() ? nullptr : m_player->NeededComponentInArea();
    return needed && needed->IsActive() &&
           think.PickAndPush(needed, 15,
                             timed ? "***** %s is clicking common trap component.\n"
                                   : "***** %s is picking up common trap component.\n");
}

bool EasyBrain::SuspectStep(BrainThink& think)
{
    const bool timed = think.Timed();
    const auto sound = timed ? kSilent : kSound;
    const int32_t first = m_player->Random().DrawPercent();
    const bool innocentHere = m_player->BeliefHere() != BrainPlayer::kBeliefCulprit;
    // A timed turn may question even the believed culprit; a turn by points asks only others. A
    // first draw of 20 or more goes to AreaStep in both.
    const bool asks = first < 20 && m_player->IsSuspectInArea() && (timed || innocentHere);
    if (!asks)
        return AreaStep(think, sound,
                        timed ? "***** %s is moving to suspect area area.\n" : "***** %s is moving to suspect area.\n");
    const int32_t second = m_player->Random().DrawPercent();
    if (think.Budget() < think.SuspectCost())
        return false;
    // The snack policy is consulted only for a draw below 80. From 80 up, or when the policy says
    // no, the player asks for a snack instead of a clue.
    if (second < 80 && SnackPolicy())
        return think.Push(
            17, sound, timed ? "***** %s is asking suspect for clue.\n" : "***** %s is asking suspect for a clue.\n");
    return think.Push(18, sound,
                      timed ? "***** %s is asking suspect for snack.\n" : "***** %s is asking suspect for a snack.\n");
}

bool EasyBrain::AreaStep(BrainThink& think, BrainThink::Sound sound, const char* areaLine)
{
    const int32_t pct = m_player->Random().DrawPercent();
    if (think.Budget() < think.AreaSignCost())
        return false;
    return pct >= 10 ? think.Push(1, sound, areaLine) : think.Push(5, sound, "***** %s is moving via manhole.\n");
}

// Ends the chain, so its result is not used by Think.
bool EasyBrain::LastStep(BrainThink& think)
{
    if (think.Timed() && think.Budget() >= think.ActionCost() && m_player->AreaHoldsSeeds())
        return think.Push(10, kSilent, "***** %s is clicking hotspot 'cause there is nothing else to do.\n");
    return think.ApplySnacks("***** %s is applying snacks.\n");
}

bool EasyBrain::Save(NSysFile& file)
{
    PlatByteWriter out;
    WritePiece(out);
    return PieceFile::Write(file, out);
}

bool EasyBrain::Load(NSysFile& file)
{
    std::vector<uint8_t> bytes;
    if (!PieceFile::Read(file, kPieceSize, bytes))
        return false;
    PlatByteReader in(bytes);
    return ReadPiece(in, m_counters);
}

// Six questions and four debts of 4 bytes, 27 taken bytes and two flags make 24 + 16 + 27 + 2 = 69
// bytes, which is kPieceSize. ReadPiece must keep the same order.
void EasyBrain::WritePiece(PlatByteWriter& out) const
{
    for (const int32_t count : m_counters.questions)
        out.I32(count);
    for (const int32_t owed : m_counters.revenge)
        out.I32(owed);
    for (const uint8_t taken : m_counters.taken)
        out.U8(taken);
    out.U8(m_counters.noSuspect);
    out.U8(m_counters.redHerringsLeft);
}

bool EasyBrain::ReadPiece(PlatByteReader& in, Counters& counters)
{
    // Filled apart from the caller's counters, so a bad piece leaves those as they were.
    Counters read;
    bool good = true;
    for (int32_t& count : read.questions) {
        count = in.I32();
        // Questions need no upper limit, since ShouldAccuse treats 3 and more alike; a negative
        // count would index nothing there but is refused as never written.
        good = good && count >= 0;
    }
    for (int32_t& owed : read.revenge) {
        owed = in.I32();
        good = good && owed >= 0 && owed <= kMostRevenge;
    }
    for (uint8_t& taken : read.taken) {
        taken = in.U8();
        good = good && taken <= 1;
    }
    read.noSuspect = in.U8();
    read.redHerringsLeft = in.U8();
    // A bad value does not stop the reading early; range faults and a piece that ran short are
    // judged together here.
    if (!good || in.Failed() || read.noSuspect > 1 || read.redHerringsLeft > 1)
        return false;
    counters = read;
    return true;
}
