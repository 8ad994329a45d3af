/*
 * Runs the chase as a memory game: tiles light up in a random order and the player has to click
 * them in that order before time runs out. Start sets the stage, and repeated calls of Update then
 * lead through intro, show, two remember texts and the answer, where OnClick judges the clicks.
 * Either outcome ends in the idle state after a text, sets the player's goal state and gives the
 * turn clock back. The tile objects and exits belong to the current area and are registered from
 * outside, so the slots must be filled before Start.
 */
#include "Rules/ChaseSequence.h"

#include "AI/ChaseCircuit.h"
#include "AI/Mobile_AI.h"

#include "AI/GameApp.h"
#include "AI/GameSettings.h"
#include "AI/GameUi.h"
#include "AI/TurnDisplay.h"
#include "AI/WorldPlayer.h"
#include "AI/WorldVillain.h"
#include "Base/DialogIds.h"
#include "Base/GameCounts.h"
#include "Rules/GameSession.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysRand.h"
#include "Sys/NSysStopwatch.h"
#include "World/IsoFrames.h"
#include "World/RufkinObject.h"

namespace {

// The goal state of a player on the chase stage, and the villain's run.
constexpr int32_t kGoalInChase = 20;
constexpr int32_t kVillainChaseCircuit = 7;
// The stepped-on animation of a light-up tile.
constexpr int32_t kSteppedAnimation = 4;
// Passed to the progress bar once the answer time is over, in place of a number of seconds.
constexpr int32_t kNoProgress = -1;
// Draws of the tile generator before the lowest free slot is taken instead:
// a generator stuck on taken codes must not hang the game.
constexpr int32_t kMaxDraws = 1000;

// An object without an animation counts as finished, so the show cannot wait for ever on it. With
// 8 frames the test turns true at frame 7.
bool AtLastFrame(const RufkinObject& object)
{
    const IsoFrames* frames = object.GetAnimation();
    return !frames || object.GetFrame() + 1 >= frames->GetFrameCount();
}

}  // namespace

ChaseSequence::ChaseSequence(World& world) : m_world(world) {}

uint32_t ChaseSequence::Now() const
{
    return m_world.Services().stopwatch.Elapsed();
}

// True only on the machine whose own slot is the one now playing.
bool ChaseSequence::OwnsCurrentSeat() const
{
    return m_world.Services().session.OwnSlot() == m_world.CurrentPlayerIndex();
}

// Slots are numbered from 1 outside and from 0 inside, so slot 1 lands at index 0. Only the
// pointer is kept, and the object has to outlive the chase or be cleared through ForgetArea.
void ChaseSequence::SetSlotObject(RufkinObject* object, int32_t index)
{
    if (index < 1 || index > kSlots) {
        NSysLog("ERROR: chase: light-up tile slot %d is outside 1-%d; ignored.\n", index, kSlots);
        return;
    }
    m_slots[static_cast<size_t>(index - 1)] = object;
}

void ChaseSequence::AddExit(int32_t area, int32_t x, int32_t y)
{
    if (area < 0 || area >= kAreas) {
        NSysLog("ERROR: chase: exit to area %d is outside 0-8; ignored.\n", area);
        return;
    }
    // The whole table is searched for the area before a free entry is used, so the first exit to
    // an area wins and a second one is dropped. A full table ignores the new exit without a
    // message.
    for (Exit& exit : m_exits) {
        if (exit.area == area)
            return;
    }
    for (Exit& exit : m_exits) {
        if (exit.area == kNoArea) {
            exit = {x, y, area};
            return;
        }
    }
}

void ChaseSequence::ClearExits()
{
    m_exits.fill({});
}

// The slots hold plain pointers to objects of the area, so this has to run before those objects
// are used again after an area change.
void ChaseSequence::ForgetArea()
{
    m_slots.fill(nullptr);
    m_pointA = {};
    m_pointB = {};
    ClearExits();
}

// Picks kTiles different slots that have an object and stores their order and places in m_tiles.
// With too few objects it returns false and leaves m_tiles as it was, so the tiles must not be
// used then.
bool ChaseSequence::DrawTiles()
{
    std::array<bool, kSlots> taken{};
    int32_t available = 0;
    for (RufkinObject* object : m_slots)
        available += object ? 1 : 0;
    if (available < kTiles)
        return false;

    for (Tile& tile : m_tiles) {
        int32_t code = -1;
        for (int32_t draw = 0; draw < kMaxDraws && code < 0; ++draw) {
            const int32_t column = (NSysRand() % 10) % kSide;
            const int32_t row = (NSysRand() % 10) % kSide;
            // The code packs column and row into one slot index; the remainder and quotient by
            // kSide give them back below.
            const int32_t drawn = column + kSide * row;
            if (m_slots[static_cast<size_t>(drawn)] && !taken[static_cast<size_t>(drawn)])
                code = drawn;
        }
        // Runs only when the random draws found nothing. At least kTiles slots have objects and
        // fewer than that are taken, so a free one is always left and code cannot stay -1.
        for (int32_t c = 0; c < kSlots && code < 0; ++c) {
            if (m_slots[static_cast<size_t>(c)] && !taken[static_cast<size_t>(c)])
                code = c;
        }
        taken[static_cast<size_t>(code)] = true;
        tile = {{m_centre.x + kCell * (code % kSide), m_centre.y + kCell * (code / kSide)}, code};
    }
    return true;
}

// Resets the progress of an earlier chase, draws the tiles and moves player and villain to their
// starting places. Without a current player it does nothing at all.
void ChaseSequence::Start(int32_t x, int32_t y)
{
    WorldPlayer* player = m_world.CurrentPlayer();
    if (!player)
        return;
    // The clock stands still for the whole chase; FinishOutcome starts it again.
    player->StopTurnClock();
    m_centre = {x, y};
    m_showing = true;
    m_showIndex = 0;
    m_showFrames = 0;
    m_lastStep = 0;
    m_showStarted = false;
    m_answerIndex = 0;
    m_tilesStepped = 0;
    m_getawayTextClosed = false;
    m_world.SetChaseRunning(true);
    if (TurnEngine* engine = m_world.Engine())
        engine->SetState(TurnEngine::stateChase);
    // With the chase flag set the dog follows nobody.
    m_world.Dog();
    m_world.SetCameraFollowsPlayer(false);

    // DrawTiles works out the tile places from m_centre, so the centre has to be set before this
    // call. The result is acted on only further down, after both characters have been placed.
    const bool enough = DrawTiles();

    // Both keep where they stood as their return point: the player goes back
    // there after a getaway, the villain home.
    RufkinObject* playerObject = player->Object();
    // The return point must be taken before MoveTo, or the player would come back to the chase
    // stage itself.
    player->Mobile()->SetReturnPoint(playerObject->GetX(), playerObject->GetY());
    playerObject->MoveTo(x + ChaseCircuit::kPlayerStart.x, y + ChaseCircuit::kPlayerStart.y, playerObject->GetZ());
    WorldVillain* villain = m_world.Villain();
    if (villain) {
        // A phantom still playing ends first: its spot is no place to come
        // back to, and a loaded game has the villain at its own.
        villain->Hide();
        RufkinObject* villainObject = villain->Object();
        if (auto* mover = dynamic_cast<Mobile_AI*>(villainObject))
            mover->SetReturnPoint(villainObject->GetX(), villainObject->GetY());
        villainObject->MoveTo(x + ChaseCircuit::kVillainStart.x, y + ChaseCircuit::kVillainStart.y,
                              villainObject->GetZ());
        villain->SetCurrentAction(kVillainChaseCircuit);
    }
    player->SetGoalState(kGoalInChase);

    m_state = stateIntro;
    if (!enough) {
        // Without five tiles there is nothing to remember: the player gets
        // away rather than waiting on a show that cannot run.
        NSysLog("Error not enough light up tiles for villian chase\n");
        // The outcome state replaces the intro set just above. No tile has been stepped on, so
        // ReturnStepped later finds a count of 0 and leaves m_tiles alone.
        m_showing = false;
        m_state = stateGotAway;
    }
    if (villain)
        villain->SetVisible(true);
}

// Handles one state per call, so a change of state takes effect at the next call. In the idle
// state nothing happens.
void ChaseSequence::Update()
{
    switch (m_state) {
    case stateIntro:
        UpdateIntro();
        break;
    case stateShow:
        UpdateShow();
        break;
    case stateRemember:
        if (RunText(stateRemember, kRememberMs, false))
            m_state = stateRememberMore;
        break;
    case stateRememberMore:
        if (RunText(stateRememberMore, kRememberMs, false)) {
            m_state = stateAnswer;
            // The cursor was hidden in the intro and comes back now that clicks count.
            m_world.Services().app.ShowCursor(true);
            // The answer time starts here and not at Start, so the texts and the show cost the
            // player nothing.
            m_answerStart = Now();
        }
        break;
    case stateAnswer:
        UpdateAnswer();
        break;
    case stateCaught:
        UpdateCaught();
        break;
    case stateGotAway:
        UpdateGotAway();
        break;
    default:
        break;
    }
}

// Called again and again until it returns true. The first call shows the text and notes the time,
// and later calls wait until more than ms have passed or, with closeWhenDone, until the text
// itself is done. With ms at 3000 it still waits at 3000 and ends at 3001.
bool ChaseSequence::RunText(int32_t stage, uint32_t ms, bool closeWhenDone)
{
    GameUi& ui = m_world.Services().ui;
    if (!ui.IsChaseTextShown()) {
        ui.ShowChaseText(stage);
        m_stageStart = Now();
        return false;
    }
    if (Since(m_stageStart) <= ms && !(closeWhenDone && ui.IsChaseTextDone()))
        return false;
    ui.CloseChaseTextIfCurrent();
    return true;
}

// Waits while help is open, then offers the intro topic if hints are on and it has not been shown
// yet, and only then shows the chase text. The text's time therefore starts after the player has
// closed the help.
void ChaseSequence::UpdateIntro()
{
    GameUi& ui = m_world.Services().ui;
    if (ui.IsHelpShown())
        return;
    if (m_world.Services().settings.HelpHints() && !ui.WasHelpTopicShown(DialogIds::MopsaHelpDlg::kChaseIntroTopic)) {
        ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kChaseIntroTopic);
        return;
    }
    if (ui.IsChaseTextShown()) {
        if (Since(m_stageStart) > kIntroMs) {
            ui.CloseChaseTextIfCurrent();
            m_state = stateShow;
        }
        return;
    }
    m_world.Services().app.ShowCursor(false);
    ui.HideCurrentDialog();
    ui.ShowChaseText(stateIntro);
    m_stageStart = Now();
}

// Goes from the position in the drawn order to the slot and its object. It is valid only after
// DrawTiles succeeded and while the slots are still filled, because the result is used without a
// null test.
RufkinObject* ChaseSequence::TileObject(int32_t index) const
{
    return m_slots[static_cast<size_t>(m_tiles[static_cast<size_t>(index)].code)];
}

void ChaseSequence::BeginShowTile(int32_t index)
{
    RufkinObject* object = TileObject(index);
    const Tile& tile = m_tiles[static_cast<size_t>(index)];
    // The object's own place is saved before the move; both the end of the show and ReturnStepped
    // depend on it.
    m_saved[static_cast<size_t>(index)] = {object->GetX(), object->GetY()};
    object->MoveTo(tile.at.x, tile.at.y, object->GetZ());
    if (object->GetFrame() != 0)
        object->SetFrame(0);
    m_showFrames = 0;
    m_lastStep = Now();
}

// Advances the animation of the current tile by one frame per call, then moves on to the next
// tile. Lighting is switched off once, at the first call.
void ChaseSequence::UpdateShow()
{
    if (!m_showing)
        return;
    if (!m_showStarted) {
        m_showStarted = true;
        m_world.Services().settings.SetChaseLighting(false);
        BeginShowTile(0);
        return;
    }
    RufkinObject* object = TileObject(m_showIndex);
    if (!AtLastFrame(*object)) {
        object->NextFrame();
        ++m_showFrames;
        return;
    }
    // The time runs from the moment the tile appeared, not from its last frame. A tile thus stays
    // for its animation or for kShowStepMs, whichever is longer.
    if (Since(m_lastStep) <= kShowStepMs)
        return;
    if (++m_showIndex < kTiles) {
        BeginShowTile(m_showIndex);
        return;
    }
    m_showing = false;
    m_state = stateRemember;
    m_showIndex = 0;
    m_showFrames = 0;
    m_showStarted = false;
    // All tiles go back to their saved places, so that the order is no longer to be seen while the
    // player has to remember it.
    for (int32_t i = 0; i < kTiles; ++i) {
        RufkinObject* shown = TileObject(i);
        const GamePoint& saved = m_saved[static_cast<size_t>(i)];
        shown->MoveTo(saved.x, saved.y, shown->GetZ());
    }
}

void ChaseSequence::UpdateAnswer()
{
    const uint32_t elapsed = Since(m_answerStart);
    // Exactly at the limit the bar shows 0 but the chase goes on; the player is caught only once
    // the limit has been passed.
    if (elapsed > kAnswerMs)
        m_state = stateCaught;
    // Signed and clamped: on the time-out frame the seconds left are 0, not
    // an unsigned wrap.
    const int32_t left = elapsed >= kAnswerMs ? 0 : static_cast<int32_t>(kAnswerMs - elapsed);
    // The division drops the fraction, so 7500 ms left are shown as 7.
    m_world.Services().ui.Bar().SetProgress(left / 1000);
}

// Judges one click against the next tile in the drawn order. Clicks outside the answer state are
// ignored, as are those made when the player's goal state already holds an outcome.
void ChaseSequence::OnClick(int32_t x, int32_t y)
{
    if (m_state != stateAnswer || m_showing)
        return;
    WorldPlayer* player = m_world.CurrentPlayer();
    if (!player || player->GoalState() == WorldPlayer::kGoalGotAway ||
        player->GoalState() == WorldPlayer::kGoalGetCaught)
        return;
    if (m_answerIndex < kTiles) {
        const Tile& tile = m_tiles[static_cast<size_t>(m_answerIndex)];
        // The tile's point is its far corner, so the cell reaches back from it by kCell on both
        // axes. For a tile at (200, 100) and a cell of 50, x may be 150 to 199 and y 50 to 99.
        // Leaving out the upper edge keeps neighbouring cells from sharing a point.
        const bool right = tile.at.x - kCell <= x && x < tile.at.x && tile.at.y - kCell <= y && y < tile.at.y;
        if (!right) {
            // The index equals the number of tiles stepped on correctly: a miss at index 2 means
            // that tiles 0 and 1 have to be put back.
            m_tilesStepped = static_cast<int8_t>(m_answerIndex);
            m_answerIndex = 0;
            m_state = stateCaught;
            return;
        }
        RufkinObject* object = TileObject(m_answerIndex);
        object->MoveTo(tile.at.x, tile.at.y, object->GetZ());
        object->StartAnimation(kSteppedAnimation);
        ++m_answerIndex;
    }
    // Tested after the increment, so the click on the last tile decides the chase at once.
    if (m_answerIndex == kTiles) {
        m_tilesStepped = kTiles;
        m_answerIndex = 0;
        m_state = stateGotAway;
    }
}

// Puts back the first m_tilesStepped tiles of the order, using the places saved during the show.
// The count is cleared afterwards, so a second call moves nothing.
void ChaseSequence::ReturnStepped()
{
    for (int32_t i = m_tilesStepped - 1; i >= 0; --i) {
        RufkinObject* object = TileObject(i);
        const GamePoint& saved = m_saved[static_cast<size_t>(i)];
        object->MoveTo(saved.x, saved.y, object->GetZ());
    }
    m_tilesStepped = 0;
}

// The common end of both outcomes: it undoes the dark stage of UpdateShow and the stopped clock of
// Start. The player may be null, but the lighting and tiles are restored all the same.
void ChaseSequence::FinishOutcome(PlayerTurn* player)
{
    m_world.Services().settings.SetChaseLighting(true);
    ReturnStepped();
    if (player)
        player->StartTurnClock();
}

void ChaseSequence::UpdateCaught()
{
    m_world.Services().ui.Bar().SetProgress(kNoProgress);
    if (!RunText(stateCaught, kOutcomeMs, true))
        return;
    // Leaving the state first makes sure that the steps below run once for a chase.
    m_state = stateIdle;
    WorldPlayer* player = m_world.CurrentPlayer();
    if (player)
        player->SetGoalState(WorldPlayer::kGoalGetCaught);
    if (WorldVillain* villain = m_world.Villain())
        villain->SetCurrentAction(WorldVillain::kActionCatch);
    // Only the machine that owns the current seat posts the result, so it is not sent once by each
    // machine.
    if (m_world.IsNetworkGame() && OwnsCurrentSeat())
        m_world.PostEvent({GameEvent::typePhantomResult, 0}, false);
    FinishOutcome(player);
    if (m_world.Services().settings.HelpHints())
        m_world.Services().ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kChaseCaughtTopic);
}

void ChaseSequence::UpdateGotAway()
{
    GameUi& ui = m_world.Services().ui;
    ui.Bar().SetProgress(kNoProgress);
    // The flag splits the outcome into two phases. Without it, the calls made while the hint is
    // open would start the text over again.
    if (!m_getawayTextClosed) {
        if (!RunText(stateGotAway, kOutcomeMs, true))
            return;
        m_getawayTextClosed = true;
        if (m_world.Services().settings.HelpHints() &&
            !ui.WasHelpTopicShown(DialogIds::MopsaHelpDlg::kChaseGotAwayTopic)) {
            ui.ShowHelpTopic(DialogIds::MopsaHelpDlg::kChaseGotAwayTopic);
            return;
        }
    }
    // The getaway takes effect once the hint has been closed.
    if (ui.IsHelpShown())
        return;
    // Reached only when no help is open, so the player is not moved back behind an open hint.
    m_state = stateIdle;
    m_getawayTextClosed = false;
    WorldPlayer* player = m_world.CurrentPlayer();
    if (player) {
        player->ReturnToChaseStart();
        player->SetGoalState(WorldPlayer::kGoalGotAway);
    }
    if (WorldVillain* villain = m_world.Villain())
        villain->ReturnHome();
    FinishOutcome(player);
}

// Sets the outcome directly, without a text and without touching m_state or the tiles, unlike
// UpdateCaught.
void ChaseSequence::ResolveCaught()
{
    // The machine that decided the chase tells the others.
    if (m_world.IsNetworkGame() && m_world.DecidesFor(m_world.CurrentPlayerIndex()))
        m_world.PostEvent({GameEvent::typePhantomResult, 0}, false);
    if (WorldPlayer* player = m_world.CurrentPlayer())
        player->SetGoalState(WorldPlayer::kGoalGetCaught);
    NSysLog("Got Caught\n");
}

// Sets only the goal state and, in contrast to ResolveCaught, posts no event.
void ChaseSequence::ResolveGetaway()
{
    if (WorldPlayer* player = m_world.CurrentPlayer())
        player->SetGoalState(WorldPlayer::kGoalGotAway);
}

// Fills point only when an exit to the area is known; otherwise point keeps its old value.
bool ChaseSequence::ExitTo(int32_t area, GamePoint& point) const
{
    for (const Exit& exit : m_exits) {
        // Free entries carry kNoArea, so without the second test a search for kNoArea would find
        // an unused entry.
        if (exit.area == area && area != kNoArea) {
            point = {exit.x, exit.y};
            return true;
        }
    }
    return false;
}
