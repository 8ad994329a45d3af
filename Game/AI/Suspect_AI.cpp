/*
 * Runs a suspect's walking, idling and answering. ChooseGoToPoint or StartGoToPoint begins an
 * errand, Update holds and resumes it, and DoneMoving ends it and may choose the next; m_going
 * marks an errand under way and m_waiting one that is held. An answer draws cards, turns them into
 * a distance by the suspect's kind and goes through Answer, which tells a player with a brain and
 * seeds the clue or snack. The decks are state that machines share, so draws must come in the same
 * number and order on each; the piece methods save and synchronise them.
 */
#include "AI/Suspect_AI.h"

#include <array>
#include <utility>
#include <vector>

#include "AI/GameEvent.h"
#include "AI/GameSound.h"
#include "AI/PieceFile.h"
#include "AI/PlayerGameView.h"
#include "AI/Player_AI.h"
#include "AI/QueuedAction.h"
#include "AI/SharedRandom.h"
#include "AI/TurnState.h"
#include "Base/CommandLineOptions.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Sys/NSysGetTime.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysRand.h"

namespace {

constexpr int32_t kFirstVoice = 268;
constexpr int32_t kVoicesPerSuspect = 23;
// Offsets of the voice kinds within a suspect's 23 samples. Kind 4 has eight samples (12-19), the
// others three each, so the highest is 22. Suspect 5 thus ends at 268 + 115 + 22 = 405, one below
// kNoVoice.
constexpr std::array<int32_t, 6> kVoiceOffsets{0, 3, 6, 9, 12, 20};
// The muttering line while fidgeting, and its chance in percent.
constexpr int32_t kMutterVoice = 4;
constexpr int32_t kMutterChance = 40;
// The bases lie eight apart because PlayAnimation adds facing - 1: base 25 with facing 3 gives
// animation 27, and facing 8 gives 32, just before the next base.
constexpr std::array<int32_t, 3> kFidgetBases{25, 33, 41};
constexpr int32_t kWalkBase = 49;

// A distance as the seeding takes it, paired with the log line that names it.
struct Distance {
    int32_t value;
    const char* line;
};
constexpr Distance kSame{0, "Same Area\n"};
constexpr Distance kOne{1, "One Area Away\n"};
constexpr Distance kTwo{2, "Two Areas Away\n"};
// The snack answers and one clue answer say it so.
constexpr Distance kTwoArea{2, "Two Area Away\n"};

}  // namespace

// Null when the suspect stands in no world or in one that is not a CharacterGame, so callers check
// the result before using it.
CharacterGame* Suspect_AI::Controller() const
{
    return dynamic_cast<CharacterGame*>(GetWorld());
}

// Fills the deck with 1-10 and swaps each place with a drawn one. The drawn value is used as an
// index, so it must lie in 0-9. Each shuffle takes exactly ten draws from the generator.
void Suspect_AI::Shuffle(NSysArray<int32_t>& deck, SharedRandom& random)
{
    deck.SetSize(kCards);
    for (int32_t card = 0; card < kCards; ++card)
        deck[card] = card + 1;
    for (int32_t j = 0; j < kCards; ++j)
        std::swap(deck[j], deck[random.DrawTen(SharedRandom::LogText::unSmall)]);
}

// Deck A goes before deck B; swapping the two would give both decks other orders from the same
// generator state.
void Suspect_AI::ShuffleDecks(SharedRandom& random)
{
    Shuffle(m_deckA, random);
    Shuffle(m_deckB, random);
}

// A deck gives each of its ten cards once before it is shuffled again, so the odds in the answers
// hold exactly over a full deck. The refill draws from the game's generator, which makes the
// moment a deck runs out part of what the machines must agree on.
int32_t Suspect_AI::Draw(NSysArray<int32_t>& deck)
{
    if (deck.IsEmpty()) {
        CharacterGame* world = Controller();
        Shuffle(deck, world ? world->Random() : SharedRandom::Get());
    }
    const int32_t card = deck[0];
    deck.RemoveAt(0);
    return card;
}

int32_t Suspect_AI::AnswerForClue()
{
    // Both decks are drawn whatever the kind, so that every machine draws alike.
    const int32_t a = Draw(m_deckA);
    const int32_t b = Draw(m_deckB);
    Distance distance{};
    bool duplicated = false;
    switch (m_kind) {
    // Card 1 of deck B alone gives one area, the other nine give two. Drawing a = 4 and b = 1
    // makes a duplicated clue one area away.
    case culprit:
        duplicated = a <= 9;
        distance = b > 1 ? kTwo : kOne;
        break;
    case innocentKind1:
        // Cards 8-10 of deck A duplicate, three in ten. Deck B splits five, four and one: b = 5 is
        // the same area, b = 6 one area away, b = 10 two.
        duplicated = a > 7;
        distance = b <= 5 ? kSame : b <= 9 ? kOne : kTwoArea;
        break;
    case innocentKind2:
        duplicated = a == 10;
        distance = b <= 7 ? kSame : kOne;
        break;
    default:
        return kNoArea;
    }
    NSysLog("%s", distance.line);
    return Answer(distance.value, duplicated, true);
}

// Uses the same distance odds as a clue but draws from deck B only, so the two decks come to run
// out at different times. A snack is never marked as duplicated.
int32_t Suspect_AI::AnswerForSnack()
{
    const int32_t b = Draw(m_deckB);
    Distance distance{};
    switch (m_kind) {
    case culprit:
        distance = b > 1 ? kTwoArea : kOne;
        break;
    case innocentKind1:
        distance = b <= 5 ? kSame : b <= 9 ? kOne : kTwoArea;
        break;
    case innocentKind2:
        distance = b <= 7 ? kSame : kOne;
        break;
    default:
        return kNoArea;
    }
    NSysLog("%s", distance.line);
    return Answer(distance.value, false, false);
}

// Without a game nothing is recorded or seeded and the answer is kNoArea, though the cards are
// already drawn by then. Otherwise the seat and area are the current player's at this moment.
int32_t Suspect_AI::Answer(int32_t distance, bool duplicated, bool clue)
{
    CharacterGame* world = Controller();
    if (!world)
        return kNoArea;
    const int32_t seat = world->GetCurrentPlayerIndex();
    // Only brains keep a memory of the answers.
    if (auto* player = dynamic_cast<Player_AI*>(world->GetPlayer(seat)); player && player->HasBrain())
        player->RecordSuspectAnswer(distance);
    const int32_t area = world->GetCurrentArea();
    return clue ? world->SeedClue(area, seat, distance, duplicated) : world->SeedSnack(area, seat, distance);
}

void Suspect_AI::ChooseGoToPoint()
{
    CharacterGame* world = Controller();
    if (!world)
        return;
    const std::vector<GamePoint3>& points = world->GoToPoints();
    const auto count = static_cast<int32_t>(points.size());
    NSysLog("Suspect has %d choices for a go-to point\n", count);
    if (world->IsNetworkGame() && !world->IsHost())
        return;
    // Always 0: it only keeps the machines' generators in step.
    world->Random().Draw(1);
    // With no points to choose from, the errand is dropped after the one draw above, and no second
    // draw is made.
    if (count < 1) {
        m_going = 0;
        return;
    }
    const auto i = static_cast<int32_t>(world->Random().Draw(static_cast<uint32_t>(count)));
    const GamePoint3& point = points[static_cast<size_t>(i)];
    if (Mobile_AI::WalkTo({point.x, point.y, point.z}, nullptr, nullptr, false)) {
        NSysLog("Suspect choosing point #%d as go-to point: %d, %d\n", i, point.x, point.y);
        // The path was already laid by the WalkTo above, so walk is false and only the flags and
        // the index are set. The event is posted only once a path is known to exist.
        StartGoToPoint(i, false);
        if (world->IsNetworkGame())
            world->PostEvent({GameEvent::typeSusStartGotoPoint, i}, true);
    } else {
        NSysLog("Suspect could not find path to go-to point #%d: %d, %d\n", i, point.x, point.y);
        m_going = 0;
    }
}

// The index is checked against the current area's points before anything changes. The errand's
// flags are set before the path is tried, and a failed search takes m_going back to 0.
void Suspect_AI::StartGoToPoint(int32_t index, bool walk)
{
    CharacterGame* world = Controller();
    const std::vector<GamePoint3>* points = world ? &world->GoToPoints() : nullptr;
    if (!points || index < 0 || static_cast<size_t>(index) >= points->size()) {
        NSysLog("Suspect has no go-to point %d\n", index);
        return;
    }
    m_going = 1;
    m_waiting = 0;
    m_goToPoint = index;
    if (!walk)
        return;
    const GamePoint3& point = (*points)[static_cast<size_t>(index)];
    if (Mobile_AI::WalkTo({point.x, point.y, point.z}, nullptr, nullptr, false)) {
        NSysLog("Suspect moving to point %d as go-to point: %d, %d\n", index, point.x, point.y);
    } else {
        NSysLog("Suspect could not find path to go-to point #%d: %d, %d\n", index, point.x, point.y);
        m_going = 0;
    }
}

bool Suspect_AI::WalkTo(int32_t x, int32_t y)
{
    return Mobile_AI::WalkTo({x, y, 0}, nullptr, nullptr, false);
}

// Compares squared distances between box centres, which avoids a root. Offsets of 105 and 140 give
// 11025 + 19600 = 30625, exactly the limit, and so count as far enough.
bool Suspect_AI::ActivePlayerTooCloseForMoving()
{
    CharacterGame* world = Controller();
    WorldPlayer* player = world ? world->CurrentPlayer() : nullptr;
    if (!player) {
        NSysLog("Uh, Suspect_AI::ActivePlayerTooCloseForMoving has no current player\n");
        return false;
    }
    const auto centre = [](const IsoObject& object, bool onX) {
        const IsoBox& box = object.GetBox();
        // Widened to 64 bits before adding, so that large coordinates cannot overflow the sums.
        return onX ? int64_t{object.GetX()} + box.x + box.sizeX / 2 : int64_t{object.GetY()} + box.y + box.sizeY / 2;
    };
    const RufkinObject& other = *player->Object();
    const int64_t dx = centre(other, true) - centre(*this, true);
    const int64_t dy = centre(other, false) - centre(*this, false);
    return dx * dx + dy * dy < kTooCloseSquared;
}

// For suspect 2 the base is 268 + 46 = 314, so a mutter (kind 4) falls in 326-333. A kind outside
// 0-5 gives the base itself and draws no random number.
int32_t Suspect_AI::PickVoiceSample(int32_t kind)
{
    const int32_t base = kFirstVoice + kVoicesPerSuspect * m_id;
    if (kind < 0 || kind >= static_cast<int32_t>(kVoiceOffsets.size()))
        return base;
    const int32_t draw = NSysRand();
    return base + kVoiceOffsets[static_cast<size_t>(kind)] + (kind == kMutterVoice ? draw & 7 : draw % 3);
}

int32_t Suspect_AI::WhereIsComponent(int32_t id) const
{
    const CharacterGame* world = Controller();
    return world ? world->WhereIsComponent(id) : kNoArea;
}

void Suspect_AI::OnAddedToWorld()
{
    Mobile_AI::OnAddedToWorld();
    if (CharacterGame* world = Controller()) {
        // The suspect is entered under its id, so SetSuspectId must have been called before it
        // joins the world.
        world->SetSuspect(m_id, this);
        world->AddPickable(this);
    }
}

void Suspect_AI::Update()
{
    if (CharacterGame* world = Controller()) {
        const TurnState* engine = world->Engine();
        // A paused network game freezes the suspect wholly: even the base update at the end is
        // skipped.
        if (world->IsNetworkGame() && engine && engine->State() == TurnState::statePaused)
            return;
        GameSound& sound = world->Sound();
        // Forgetting a voice that has finished lets IdleFidget start another mutter.
        if (m_voice != kNoVoice && !sound.IsTransientPlaying(m_voice))
            m_voice = kNoVoice;
        if (m_going) {
            const bool close = ActivePlayerTooCloseForMoving();
            // Nearness holds the walk only while the suspect-move option is off. When the player
            // is farther away, a pick of a suspect holds it instead; m_waiting then remembers that
            // the walk must be laid again.
            if (close && !world->Options().GetSuspectMove()) {
                SetMotionState(motionIdle, true);
                m_waiting = 1;
            } else if (!close && world->GetPickKind() == PlayerGameView::kPickSuspect) {
                SetMotionState(motionIdle, true);
                m_waiting = 1;
            } else if (m_waiting) {
                // After a hold the path is searched afresh from where the suspect now stands. An
                // index outside the area's points falls back on its own place.
                const GamePoint3 point =
                    m_goToPoint >= 0 && static_cast<size_t>(m_goToPoint) < world->GoToPoints().size()
                        ? world->GoToPoints()[static_cast<size_t>(m_goToPoint)]
                        : GamePoint3{GetX(), GetY(), GetZ()};
                const bool network = world->IsNetworkGame();
                if (Mobile_AI::WalkTo({point.x, point.y, point.z}, nullptr, nullptr, false)) {
                    if (network && world->IsHost())
                        world->PostEvent({GameEvent::typeSusGotoPoint, point.x, point.y, GetX(), GetY()}, true);
                    // A network client stays waiting here until something else clears m_waiting,
                    // such as ClearPendingWalk or StartGoToPoint.
                    if (!network || world->IsHost()) {
                        m_waiting = 0;
                        SetMotionState(motionWalk, true);
                    }
                } else {
                    // With no path left the errand is given up, so the search is not repeated on
                    // each frame.
                    m_waiting = 0;
                    m_going = 0;
                    SetMotionState(motionIdle, true);
                }
            } else {
                SetMotionState(motionWalk, true);
            }
        }
        // Tested after the walk was decided, so a suspect halted in this frame turns to the player
        // at once.
        if (GetMotionState() == motionIdle) {
            if (WorldPlayer* player = world->CurrentPlayer())
                SetFacing(CharacterGame::DirectionBetween(*this, *player->Object()), true);
            IdleFidget(*world);
        }
    }
    Mobile_AI::Update();
}

// Steps the timer through its cycle: the first call starts it, a running fidget rests after its
// last frame, and a rested one plays again when due. While the suspect is hidden, actions are
// queued or a sound plays, the cycle does not advance.
void Suspect_AI::IdleFidget(CharacterGame& world)
{
    if (!IsVisible() || !world.ActionQueue().empty() || world.PlayingSound() != QueuedAction::kNoSound)
        return;
    const auto now = static_cast<uint32_t>(NSysGetTime());
    if (!m_fidget.IsStarted()) {
        m_fidget.Start(now);
        PlayAnimation(GetMotionState(), GetFacing());
        return;
    }
    if (!m_fidget.IsIdle()) {
        if (FidgetTimer::ShowsLastFrame(*this)) {
            m_fidget.Rest(now);
            PlayAnimation(GetMotionState(), GetFacing());
        }
        return;
    }
    if (!m_fidget.IsDue(now))
        return;
    m_fidget.Play(kFidgetBases[static_cast<size_t>(NSysRand() % 3)]);
    PlayAnimation(GetMotionState(), GetFacing());
    // Remainders 0-39 of 0-99 pass, which makes 40 percent. StopIdleTalk silences only the mutter;
    // the fidget still plays.
    if (m_mayAct && m_voice == kNoVoice && NSysRand() % 100 < kMutterChance) {
        m_voice = PickVoiceSample(kMutterVoice);
        GameSound& sound = world.Sound();
        // The listener's place is taken now, by value: the player may be gone
        // by the next play.
        if (WorldPlayer* player = world.CurrentPlayer())
            sound.SetListener(player->Object()->GetX(), player->Object()->GetY());
        sound.PlayTransient(m_voice, true, GetX(), GetY());
    }
}

bool Suspect_AI::PlayAnimation(int32_t state, int32_t facing)
{
    // Leaving idle ends the fidget. A state other than idle or walk starts no animation and
    // answers false.
    if (state != motionIdle)
        m_fidget.End();
    if (state == motionIdle)
        StartAnimation(static_cast<int32_t>(int64_t{m_fidget.GetBase()} + facing - 1));
    else if (state == motionWalk)
        StartAnimation(static_cast<int32_t>(int64_t{kWalkBase} + facing - 1));
    else
        return false;
    return true;
}

// Resets more than the path: the errand is forgotten and idle talk is allowed again, so a caller
// that wants silence must call StopIdleTalk afterwards.
int32_t Suspect_AI::ClearPath()
{
    m_fidget.Clear(0);
    m_mayAct = 1;
    m_voice = kNoVoice;
    m_going = 0;
    m_waiting = 0;
    m_goToPoint = 0;
    return Mobile_AI::ClearPath();
}

void Suspect_AI::DoneMoving()
{
    Mobile_AI::DoneMoving();
    // Cleared before choosing, because ChooseGoToPoint sets them anew for the next errand. With
    // the suspect-move option on, each arrival thus leads to another walk.
    m_going = 0;
    m_waiting = 0;
    CharacterGame* world = Controller();
    if (world && world->Options().GetSuspectMove())
        ChooseGoToPoint();
}

bool Suspect_AI::WritePiece(NSysFile& file, bool withKind) const
{
    PlatByteWriter out;
    if (withKind)
        out.I32(m_kind);
    // The count goes first because a deck may be partly drawn; an empty one is written as 0 and
    // refilled at its next draw.
    for (const NSysArray<int32_t>* deck : {&m_deckA, &m_deckB}) {
        out.I32(deck->GetSize());
        for (int32_t card : *deck)
            out.I32(card);
    }
    return PieceFile::Write(file, out);
}

// Appends to decks, so they must come in empty. Without the kind in the piece, kind is set to the
// current one. On failure both may be partly filled, which is why callers pass locals.
bool Suspect_AI::ParsePiece(NSysFile& file, bool withKind, int32_t& kind,
                            std::array<std::vector<int32_t>, 2>& decks) const
{
    std::vector<uint8_t> bytes;
    kind = m_kind;
    if (withKind) {
        if (!PieceFile::Read(file, sizeof(int32_t), bytes))
            return false;
        kind = PlatByteReader(bytes).I32();
        if (kind < culprit || kind > noKind)
            return false;
    }
    for (std::vector<int32_t>& deck : decks) {
        int32_t count = 0;
        if (!PieceFile::ReadCounted(file, kCards, sizeof(int32_t), bytes, count))
            return false;
        PlatByteReader in(bytes);
        for (int32_t i = 0; i < count; ++i) {
            const int32_t card = in.I32();
            if (card < 1 || card > kCards)
                return false;
            deck.push_back(card);
        }
    }
    return true;
}

bool Suspect_AI::ReadPiece(NSysFile& file, bool withKind)
{
    int32_t kind = m_kind;
    std::array<std::vector<int32_t>, 2> decks;
    if (!ParsePiece(file, withKind, kind, decks))
        return false;
    // Reached only when both decks have parsed, so the live state is replaced as a whole or not at
    // all.
    m_kind = kind;
    NSysArray<int32_t>* targets[] = {&m_deckA, &m_deckB};
    for (size_t d = 0; d < decks.size(); ++d) {
        targets[d]->RemoveAll();
        for (int32_t card : decks[d])
            targets[d]->Add(card);
    }
    return true;
}

bool Suspect_AI::Save(NSysFile& file) const
{
    if (WritePiece(file, true))
        return true;
    NSysLog("Couldn't SAVE Suspect_AI data!\n");
    return false;
}

bool Suspect_AI::Load(NSysFile& file)
{
    if (ReadPiece(file, true))
        return true;
    NSysLog("Couldn't LOAD Suspect_AI data!\n");
    return false;
}

bool Suspect_AI::WriteSynch(NSysFile& file) const
{
    if (WritePiece(file, false))
        return true;
    NSysLog("Couldn't SAVE Suspect_AI synch data!\n");
    return false;
}

// Parses into locals that are then dropped, so it reads the file just as ReadSynch does but leaves
// the suspect unchanged.
bool Suspect_AI::CheckSynch(NSysFile& file) const
{
    int32_t kind = m_kind;
    std::array<std::vector<int32_t>, 2> decks;
    if (ParsePiece(file, false, kind, decks))
        return true;
    NSysLog("Couldn't LOAD Suspect_AI synch data!\n");
    return false;
}

bool Suspect_AI::ReadSynch(NSysFile& file)
{
    if (ReadPiece(file, false))
        return true;
    NSysLog("Couldn't LOAD Suspect_AI synch data!\n");
    return false;
}

// Always holds a value. The voice and the fidget timer are no part of an errand and are not
// restored by ResumeErrand.
std::optional<WorldSuspect::Errand> Suspect_AI::CurrentErrand() const
{
    return Errand{CurrentWalk(), m_going != 0, m_waiting != 0, m_mayAct != 0, m_goToPoint};
}

void Suspect_AI::ResumeErrand(const Errand& errand)
{
    ResumeWalk(errand.walk);
    m_going = errand.going ? 1 : 0;
    m_waiting = errand.waiting ? 1 : 0;
    m_mayAct = errand.mayAct ? 1 : 0;
    m_goToPoint = errand.goToPoint;
}
