/*
 * Shows the state of the turn on the bar and opens dialogs from its buttons. Callers push the
 * portrait, counts, hints and clock in through the setters, while Update expires hints, lifts the
 * toggles after a dialog closes and corrects the point counter. Some state lives only in the
 * controls: the bar is paused while the overlay shows, and points stay hidden while the clock
 * shows. m_hint and m_areaHint hold hint windows on screen, and m_frozen holds the bar as it is
 * until ClearFrozen or Setup.
 */
#include "UI/BottomBar.h"

#include <algorithm>

#include "AI/Player_AI.h"
#include "AI/TurnBudget.h"
#include "Base/DialogIds.h"
#include "Base/GameInstance.h"
#include "Gfx/NGfxElementAnimation.h"
#include "Gui/NGuiButton.h"
#include "Gui/NGuiManager.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysStopwatch.h"
#include "UI/ControlLookup.h"
#include "UI/GameUiServices.h"
#include "UI/MapDlg.h"
#include "UI/SuspectMenu.h"
#include "UI/TrapDlg.h"
#include "UI/UIManager.h"
#include "UI/UiCursor.h"

namespace {

// In this engine state Update does not check the point counter.
constexpr int32_t kEndOfTurnState = 6;
constexpr int32_t kButtons[] = {BottomBar::kSuspectsButton, BottomBar::kMapButton, BottomBar::kWheelButton,
                                BottomBar::kMenuButton, BottomBar::kTrapButton};

// The dialog each game button opens; 0 for the others.
int32_t DialogOf(int32_t button)
{
    switch (button) {
    case BottomBar::kTrapButton:
        return DialogIds::kTrapDlg;
    case BottomBar::kSuspectsButton:
        return DialogIds::kSuspectMenu;
    case BottomBar::kMapButton:
        return DialogIds::kMapDlg;
    default:
        return 0;
    }
}

World* CurrentWorld()
{
    return UIManager::GetInstance().GetWorld();
}

// The game buttons that open a dialog are toggles: held down while their
// dialog is up, and pressed again they close it. A disabled button would
// show the same but could never be pressed again.
NGuiButton* DialogButton(const NGuiWindow* bar, int32_t id)
{
    return DialogOf(id) != 0 ? dynamic_cast<NGuiButton*>(FindControl(bar, id)) : nullptr;
}

// The picture of a count: a count past the pictures (a fun-wheel bonus
// gives 8 or 9 points) shows the last, so the id never reaches the
// neighbouring controls.
int32_t CountPicture(int32_t first, int32_t count)
{
    return first + std::clamp(count, 0, BottomBar::kMaxCount);
}

}  // namespace

// Hint times run on the world's stopwatch; with no world the time reads 0.
uint32_t BottomBar::Now() const
{
    const World* world = CurrentWorld();
    return world ? world->Services().stopwatch.Elapsed() : 0;
}

NGfxElementAnimation* BottomBar::AnimationOf(int32_t id) const
{
    const NGuiWindow* control = FindControl(this, id);
    return control ? dynamic_cast<NGfxElementAnimation*>(control->GetElement(0)) : nullptr;
}

void BottomBar::Repaint(int32_t id) const
{
    if (NGuiWindow* control = FindControl(this, id))
        control->Invalidate();
}

void BottomBar::HideRange(int32_t first, int32_t last) const
{
    for (int32_t id = first; id <= last; ++id)
        ShowControl(id, false);
}

void BottomBar::Setup()
{
    // Starts as the first portrait, so the first SelectPortrait has it to hide.
    m_portrait = FindControl(this, kFirstPortrait);
    for (int32_t id : kButtons) {
        if (NGuiButton* button = DialogButton(this, id))
            button->SetButtonType(NGuiButton::kToggle);
    }
    if (m_movesHidden)
        HideRange(kFirstPoints, kFirstPoints + 3);
    HideRange(kFirstHint, kLastHint);
    ShowCursorHint(-1, kNoArea);
    const World* world = CurrentWorld();
    if (world && world->Services().setup.GetVariant() == GameInstance::variantExplore)
        ShowControl(kWheelButton, false);
    HideRange(kFirstMarker, kFirstMarker + kAreas - 1);
    HideRange(kFirstAreaPicture, kFirstAreaPicture + kAreas - 1);
    ShowControl(kPauseOverlay, false);
    ShowControl(kCloseHint, false);
    m_frozen = false;
}

// Puts every button back to enabled and up. The wheel and menu buttons have no entry in DialogOf,
// so DialogButton gives null for them and they are only enabled.
void BottomBar::EnableButtons()
{
    for (int32_t id : kButtons) {
        EnableControl(id, true);
        NGuiButton* button = DialogButton(this, id);
        if (button && button->GetToggleState())
            button->SetToggleState(false);
    }
}

void BottomBar::SelectPortrait(int32_t seat)
{
    if (m_portrait)
        NGuiManager::Get()->ShowWindow(m_portrait, 0);
    // A seat outside 0 to 3 shows the nearest portrait: -1 gives the first.
    m_portrait = FindControl(this, kFirstPortrait + std::clamp(seat, 0, 3));
    if (m_portrait)
        NGuiManager::Get()->ShowWindow(m_portrait, 1);
    Invalidate();
}

void BottomBar::SetMovePoints(int32_t points)
{
    HideRange(kFirstPoints, kFirstPoints + kMaxCount);
    // A timed game's clock stands where the points would: a chase or an
    // extra turn sets points there too, which must not show beside it.
    if (ControlShown(kClock)) {
        Invalidate();
        return;
    }
    // The count is read as a signed byte before clamping, so 255 becomes -1 and shows the picture
    // of 0.
    const int32_t id = CountPicture(kFirstPoints, static_cast<int8_t>(points));
    ShowControl(id, true);
    Repaint(id);
    Invalidate();
}

void BottomBar::HideMovePoints(bool hide)
{
    m_movesHidden = hide;
    if (hide)
        HideRange(kFirstPoints, kFirstPoints + 3);
}

void BottomBar::SetSnackCount(int32_t snacks)
{
    HideRange(kFirstSnacks, kFirstSnacks + kMaxCount);
    ShowControl(CountPicture(kFirstSnacks, snacks), true);
}

// Replaces the hint on screen. Any number outside the pictures, such as the -1 that SetPaused
// sends, just clears it. During a pause the call does nothing, not even clear.
void BottomBar::ShowHint(int32_t hint)
{
    if (Paused())
        return;
    ShowControl(kQuoteHint, false);
    ShowControl(kOpenHint, false);
    NGuiManager* gui = NGuiManager::Get();
    if (m_hint)
        gui->ShowWindow(m_hint, 0);
    if (m_areaHint)
        gui->ShowWindow(m_areaHint, 0);
    m_hint = nullptr;
    m_areaHint = nullptr;
    // Past the last picture lie the cursor hints: such a number only hides.
    if (hint < kFirstHintNumber || hint > kLastHintNumber)
        return;
    m_hint = FindControl(this, hint + kHintOffset);
    const bool buttonHint = hint >= kWheelButton - kButtonHintOffset && hint <= kMapButton - kButtonHintOffset;
    // A button hint is dated back by 3000 - 300 = 2700 ms, so Update's single limit of 3000 ms
    // drops it after 300. If the clock has not reached 2700 yet the unsigned value wraps, and the
    // subtraction in Update wraps it back.
    m_hintTime = buttonHint ? Now() - (kHintMs - kButtonHintMs) : Now();
    const World* world = CurrentWorld();
    // When the current player is a human at another machine, the chase hint freezes the bar: it
    // then outlasts its three seconds, and cursor hints cannot replace it.
    if (hint == kChaseHint && world && world->Services().setup.GetGameMode() == GameInstance::modeNetwork) {
        const int32_t seat = world->CurrentPlayerIndex();
        if (world->Services().setup.GetPlayerKind(seat) == GameInstance::kindHuman && seat != world->OwnSeat())
            m_frozen = true;
    }
    if (m_hint)
        gui->ShowWindow(m_hint, 1);
}

// Shows the hint that belongs to a cursor character; -1 clears it. During a pause only the
// clearing gets through, and on a frozen bar nothing does.
void BottomBar::ShowCursorHint(int32_t character, int32_t area)
{
    if (m_frozen || (Paused() && character != -1))
        return;
    const World* world = CurrentWorld();
    // Difficulty 0, or no world, allows every character. At other difficulties only '*', '+' and
    // the clearing -1 pass.
    const bool easy = !world || world->Services().setup.GetDifficulty() == 0;
    if (!easy && character != '*' && character != '+' && character != -1)
        return;
    NGuiManager* gui = NGuiManager::Get();
    if (m_areaHint)
        gui->ShowWindow(m_areaHint, 0);
    m_areaHint = nullptr;
    ShowControl(kQuoteHint, false);
    ShowControl(kOpenHint, false);
    const int32_t current = world ? world->CurrentArea() : kNoArea;
    const bool currentIsArea = current >= 0 && current < kAreas;
    // The current area's marker goes off in every case; the default branch below lights it again
    // if it is wanted.
    if (currentIsArea)
        ShowControl(kFirstMarker + current, false);
    if (character == -1)
        return;
    // The timed hint gives way only to a new cursor hint. Clearing with -1 has returned by now and
    // leaves it to run out in Update.
    if (m_hint)
        gui->ShowWindow(m_hint, 0);
    m_hint = nullptr;
    // An area outside the park (14 between areas) has no marker or picture.
    switch (character) {
    case '+':
        if (area >= 0 && area < kAreas) {
            m_areaHint = FindControl(this, kFirstAreaPicture + area);
            if (m_areaHint)
                gui->ShowWindow(m_areaHint, 1);
        }
        break;
    case '\'':
        ShowControl(kQuoteHint, true);
        break;
    case '(':
        ShowControl(kOpenHint, true);
        break;
    case ')':
        ShowControl(kCloseHint, true);
        break;
    // All other characters, '*' among them, light the marker of the area the turn is in.
    default:
        if (currentIsArea)
            ShowControl(kFirstMarker + current, true);
        break;
    }
}

void BottomBar::ShowAreaMarker(int32_t area, bool show)
{
    // Hiding is handled before the pause test, so a marker can still be taken away during a pause.
    if (!show) {
        HideAreaMarker(area);
        return;
    }
    if (Paused() || area < 0 || area >= kAreas)
        return;
    NGuiManager* gui = NGuiManager::Get();
    if (m_hint)
        gui->ShowWindow(m_hint, 0);
    if (m_areaHint)
        gui->ShowWindow(m_areaHint, 0);
    m_hint = nullptr;
    m_areaHint = nullptr;
    ShowControl(kQuoteHint, false);
    ShowControl(kOpenHint, false);
    ShowControl(kFirstMarker + area, true);
    Repaint(kFirstMarker + area);
}

void BottomBar::HideAreaMarker(int32_t area)
{
    if (area < 0 || area >= kAreas)
        return;
    ShowControl(kFirstMarker + area, false);
    Repaint(kFirstMarker + area);
}

void BottomBar::SetPaused(bool paused)
{
    // This has to precede the overlay when a pause begins, because ShowHint returns at once while
    // the overlay shows.
    ShowHint(-1);
    HideRange(kFirstMarker, kFirstMarker + kAreas - 1);
    ShowControl(kPauseOverlay, paused);
}

// The visible clock is itself the sign of a timed game: SetMovePoints looks for it and then keeps
// the point pictures hidden.
void BottomBar::ShowTurnClock()
{
    HideRange(kFirstPoints, kFirstPoints + kMaxCount);
    ShowControl(kClock, true);
}

int32_t BottomBar::ClockFrameCount() const
{
    const NGfxElementAnimation* clock = AnimationOf(kClock);
    return clock && clock->GetAnimation() ? clock->GetAnimation()->GetFrameCount() : 0;
}

void BottomBar::ShowClockFrame(int32_t frame)
{
    if (NGfxElementAnimation* clock = AnimationOf(kClock)) {
        // With no frames the upper bound would be -1, below the lower one, which std::clamp does
        // not permit; the inner max keeps it at 0.
        clock->SetFrame(std::clamp(frame, 0, std::max(ClockFrameCount() - 1, 0)));
        Repaint(kClock);
    }
}

void BottomBar::SetProgress(int32_t seconds)
{
    // Outside the chase's seconds the bar and its background both go, or
    // the background stays behind for the rest of the game.
    const bool shown = seconds >= 0 && seconds <= kProgressSteps;
    ShowControl(kProgressBack, shown);
    ShowControl(kProgress, shown);
    if (!shown)
        return;
    NGfxElementAnimation* bar = AnimationOf(kProgress);
    if (!bar || !bar->GetAnimation())
        return;
    const int32_t frames = bar->GetAnimation()->GetFrameCount();
    // The bar starts at frame 0 for 20 seconds and reaches its last frame at 0. With 41 frames and
    // 5 seconds the result is 40 * (15 * 0.05) = 30.
    bar->SetFrame(static_cast<int32_t>((frames - 1) * ((kProgressSteps - seconds) * 0.05)));
    Repaint(kProgress);
}

void BottomBar::Update()
{
    UIBase::Update();
    // A frozen bar skips everything below, so its hint does not expire and its buttons bring up no
    // hints of their own.
    if (m_frozen)
        return;
    const uint32_t now = Now();
    if (m_hint && now - m_hintTime > kHintMs) {
        NGuiManager::Get()->ShowWindow(m_hint, 0);
        m_hint = nullptr;
    }
    UIManager& ui = UIManager::GetInstance();
    const bool dialogNow = ui.DialogCurrent();
    // True only on the frame after a dialog has gone, whichever way it was closed, so its toggle
    // does not stay down.
    if (!dialogNow && ui.DialogSeenLastFrame())
        EnableButtons();
    ui.SetDialogSeenLastFrame(dialogNow);
    World* world = ui.GetWorld();
    TurnBudget* player = world ? world->PlayerAt(world->CurrentPlayerIndex()) : nullptr;
    if (!player)
        return;
    const GameInstance& setup = world->Services().setup;
    const TurnEngine* engine = world->Engine();
    const int32_t points = CountPicture(kFirstPoints, player->MovePoints());
    // In a network game the picture for the current player's points has to be on screen. If it is
    // not, the counter is set again from the player, except at the end of a turn and in the
    // multi-timed variant.
    if (engine && engine->State() != kEndOfTurnState && setup.GetGameMode() == GameInstance::modeNetwork &&
        setup.GetVariant() != GameInstance::variantMultiTimed && !ControlShown(points)) {
        NSysLog("Wrong number of points displayed.  Adjusting...\n");
        SetMovePoints(player->MovePoints());
    }
    Repaint(points);
    Repaint(CountPicture(kFirstSnacks, player->Snacks()));
    // The wheel costs a snack, so its button comes and goes with the current player's count.
    ShowControl(kWheelButton, player->Snacks() > 0 && setup.GetVariant() != GameInstance::variantExplore);
    // Needs the ids from the wheel to the map button to be consecutive. A lit button asks for its
    // hint again every frame, which renews the 300 ms, so the hint stays up while the button is
    // lit and goes shortly after.
    for (int32_t id = kWheelButton; id <= kMapButton; ++id) {
        const NGuiWindow* button = FindControl(this, id);
        if (button && button->GetVisualState() == 1)
            ShowHint(id - kButtonHintOffset);
    }
}

void BottomBar::OnChar(uintptr_t code, int32_t, int32_t)
{
    // A key typed while the bar holds the keyboard is no command.
    if (code == kEscapeCharacter)
        OpenGameMenu();
}

void BottomBar::OpenGameMenu()
{
    EnableButtons();
    Services().menus.cursor.ShowCursor(true);
    UIManager& ui = UIManager::GetInstance();
    static_cast<void>(ui.ShowDialog(DialogIds::kEscapeDlg));
    // The button is disabled only if the menu really came up; after a refusal it stays usable.
    // EnableButtons turns it on again once Update sees the dialog gone.
    EnableControl(kMenuButton, ui.CurrentDialogId() != DialogIds::kEscapeDlg);
}

void BottomBar::OnControl(int32_t id, int32_t code, int32_t)
{
    UIManager& ui = UIManager::GetInstance();
    World* world = ui.GetWorld();
    if (code != 0 || !world)
        return;
    // The click has flipped the toggle; whether its dialog is up decides.
    if (NGuiButton* button = DialogButton(this, id))
        button->SetToggleState(ui.CurrentDialogId() == DialogOf(id));
    const GameInstance& setup = world->Services().setup;
    const int32_t seat = world->CurrentPlayerIndex();
    // Clicks during the turn of a player who is not human end here. The toggle is corrected before
    // this test, or such a click would leave it flipped.
    if (setup.GetPlayerKind(seat) != GameInstance::kindHuman)
        return;
    if (id == kWheelButton) {
        const TurnBudget* player = world->PlayerAt(seat);
        // The wheel opens only with more than one player in the game and a snack in hand.
        if (setup.CountPlayers() > 1 && player && player->Snacks() > 0)
            static_cast<void>(ui.ShowDialog(DialogIds::kWheelOChaos));
        return;
    }
    if (id == kMenuButton) {
        OpenGameMenu();
        return;
    }
    const int32_t dialog = DialogOf(id);
    if (dialog == 0)
        return;
    // A second press on the button of the open dialog closes it.
    if (ui.CurrentDialogId() == dialog) {
        EnableButtons();
        ui.HideCurrent();
        return;
    }
    // Lifts the toggle of any other dialog before the new one takes its place.
    EnableButtons();
    NGuiWindow* window = ui.ShowDialog(dialog);
    // A refused dialog leaves its button up, ready for another try.
    if (NGuiButton* button = DialogButton(this, id))
        button->SetToggleState(ui.CurrentDialogId() == dialog);
    // The casts pick the setup that fits the window; a null window fails them all and gets none.
    // Setup runs at each opening, with the player whose turn it is at that moment.
    if (auto* map = dynamic_cast<MapDlg*>(window))
        map->Setup();
    if (auto* suspects = dynamic_cast<SuspectMenu*>(window))
        suspects->Setup(dynamic_cast<Player_AI*>(world->CurrentPlayer()));
    else if (auto* trap = dynamic_cast<TrapDlg*>(window))
        trap->Setup(dynamic_cast<Player_AI*>(world->CurrentPlayer()));
}
