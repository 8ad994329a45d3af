#include "Support/RealUi.h"

#include <gtest/gtest.h>

#include "AI/WorldPlayer.h"
#include "Base/DialogIds.h"
#include "Gfx/NGfxPixelFormat.h"
#include "Gui/NGuiWindow.h"
#include "Rules/TurnEngine.h"
#include "Rules/WheelOutcome.h"
#include "Rules/World.h"
#include "SamplePark/SampleUiFactory.h"
#include "Support/GuiClick.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysStopwatch.h"
#include "UI/AVIBack.h"
#include "UI/MenuManager.h"
#include "UI/TrapSusDlg.h"
#include "UI/UIManager.h"

namespace {

constexpr int32_t kScreenWidth = 640;
constexpr int32_t kScreenHeight = 480;
// The wheel question's notice of an assigned chaos spin.
constexpr int32_t kChaosSpinNotice = 0;

// The control of that id anywhere under window, or null: unlike the
// dialogs' own lookup, which logs a control missing from its template, a
// person looking for a button that a dialog lacks leaves no trace.
const NGuiWindow* ControlUnder(const NGuiWindow* window, int32_t id)
{
    // Depth first: a child is tested before its own descendants, and window itself is not tested.
    // When an id occurs twice, the first one met wins.
    for (const NGuiWindow* child = window->GetFirstChild(); child; child = child->GetNextSibling()) {
        if (child->GetId() == id)
            return child;
        if (const NGuiWindow* found = ControlUnder(child, id))
            return found;
    }
    return nullptr;
}

int32_t WheelDialog(SharedRandom::Wheel wheel)
{
    return wheel == SharedRandom::Wheel::fun ? DialogIds::kSpinFunWheelDlg : DialogIds::kSpinChaosWheelDlg;
}

}  // namespace

RealUi::RealUi(const std::string& uiFolder)
    : m_factory(std::make_unique<SampleUiFactory>(uiFolder)),
      m_page(m_surfaces.Make(kScreenWidth, kScreenHeight, NGfxPixelFormat::kRgb565))
{
    m_factory->SetDisplayFormat(NGfxPixelFormat::kRgb565);
    m_gui.SetScreenRect(NGfxRect{0, 0, kScreenWidth, kScreenHeight});
    auto* desktop = new NGuiWindow();
    m_gui.SetWindowPos(desktop, NGuiInsertAfter::Top(), 0, 0, kScreenWidth, kScreenHeight, NGuiSwp::kNoZOrder);
    desktop->ModifyStyle(0, NGuiStyle::kVisible);
    m_gui.SetDesktop(desktop);
    MenuManager& menus = MenuManager::CreateInstance();
    menus.SetServices(MenuServices{m_menuSetup, m_menuOptions, shell, shell, shell, shell, shell, shell, shell});
    EXPECT_TRUE(menus.LoadMenuIni());
}

RealUi::~RealUi()
{
    // The singletons are taken down in the destructor's body, while the window manager, the
    // factory and the setup they were given still exist; members are destroyed only after it.
    UIManager::DestroyInstance();
    MenuManager::GetInstance().DestroyAllMenus();
    MenuManager::DestroyInstance();
}

bool RealUi::HasDialog(int32_t id)
{
    for (const UIManager::Row& row : UIManager::Table()) {
        if (row.id == id)
            return row.record != nullptr;
    }
    return false;
}

UIManager& RealUi::Manager()
{
    return UIManager::GetInstance();
}

void RealUi::Begin(World& world)
{
    // Games may follow one another in one interface, so the spin and the winner of the last one
    // are cleared before the new world is shown.
    m_world = &world;
    m_spin.reset();
    m_winner = 4;
    UIManager& ui = Manager();
    const GameServices& services = world.Services();
    ui.SetServices(MenuServices{services.setup, services.options, shell, shell, shell, shell, shell, shell, shell},
                   shell);
    ui.Init(world);
    ui.ShowHud();
}

// One step of the interface. Clicks posted since the last frame are dispatched before the update
// and the drawing, so the page shows their effect. The winner and the end of a spin are looked at
// last, once the dialogs have reacted.
void RealUi::Frame()
{
    shell.Tick();
    UIManager& ui = Manager();
    ui.RefreshCurrent();
    m_gui.DispatchPosted();
    m_gui.Update();
    EXPECT_TRUE(m_page->Lock());
    m_gui.Draw(m_page.get());
    m_page->Unlock();
    if (m_world && ui.CurrentDialogId() == DialogIds::kWhoWonDlg)
        m_winner = m_world->CurrentPlayerIndex();
    // The unsigned difference stays right if the clock wraps. A fun spin begun at 5000 is still
    // running at 22999 (17999 is below 18000) and ends with the first frame at 23000 or later.
    if (!m_spin || !m_world || Now() - m_spin->startedAt < m_spin->lasts)
        return;
    // The spin is copied and cleared before its outcome runs: whatever the outcome asks of this
    // interface then finds no spin, and a spin it might start is not wiped afterwards.
    const Spin spin = *m_spin;
    m_spin.reset();
    m_world->SetDialogOpen(false);
    WheelOutcome(*m_world).EndSpin(spin.wheel, spin.outcome);
}

void RealUi::End()
{
    // The messages left by the destroyed dialogs are worked off while m_world is still set.
    // m_winner is kept, so that it can be read after the game; Begin resets it.
    Manager().DestroyAll();
    m_gui.DispatchPosted();
    m_gui.Update();
    m_world = nullptr;
    m_spin.reset();
}

void RealUi::Click(int32_t x, int32_t y)
{
    EXPECT_TRUE(PostClick(m_gui, x, y));
}

const NGuiWindow* RealUi::ClickableControl(int32_t id)
{
    // A hidden or disabled window anywhere on the way up to the root rules the control out, and so
    // does an empty visible rectangle. Without a dialog or a matching control the loop does not
    // run and the answer is null.
    const NGuiWindow* dialog = Manager().GetCurrent();
    const NGuiWindow* control = dialog ? ControlUnder(dialog, id) : nullptr;
    for (const NGuiWindow* shown = control; shown; shown = shown->GetParent()) {
        if (!shown->IsVisible() || !shown->IsEnabled())
            return nullptr;
    }
    return control && !control->GetVisibleScreenRect().IsEmpty() ? control : nullptr;
}

uint32_t RealUi::Now() const
{
    return m_world ? m_world->Services().stopwatch.Elapsed() : 0;
}

bool RealUi::DialogCurrent() const
{
    return (m_spin && m_spin->shown) || Manager().DialogCurrent();
}

void RealUi::HideCurrentDialog()
{
    if (m_spin && m_spin->shown) {
        // Hiding does not cancel: m_spin stays set, IsWheelSpinning remains true, and Frame still
        // applies the outcome at its time.
        m_spin->shown = false;
        return;
    }
    Manager().HideCurrentDialog();
}

int32_t RealUi::CurrentDialogId() const
{
    return m_spin && m_spin->shown ? WheelDialog(m_spin->wheel) : Manager().CurrentDialogId();
}

void RealUi::ShowWheel(SharedRandom::Wheel wheel)
{
    // Without a world there is no generator to draw from, so the manager gets the call even when
    // the table lacks the dialog.
    if (HasDialog(WheelDialog(wheel)) || !m_world) {
        Manager().ShowWheel(wheel);
        return;
    }
    // Every machine of a network game draws the segment, so that their
    // generators stay alike.
    const bool fun = wheel == SharedRandom::Wheel::fun;
    const int32_t segment = fun ? m_world->SpinFunWheel() : m_world->SpinChaosWheel();
    if (fun)
        NSysLog("Fun Wheel Result = %d\n", segment);
    else
        NSysLog("Chaos Wheel Result = %d\n", segment);
    // A dialog that may not be replaced keeps the spin hidden: it never ends.
    if (DialogCurrent())
        return;
    // The outcome is settled from the segment now and only applied by Frame once the time has run
    // out.
    m_spin =
        Spin{wheel, WheelOutcome::ForSegment(wheel, segment), Now(), uint32_t(fun ? kFunSpinMs : kChaosSpinMs), true};
    // Frame sets this back to false just before it applies the outcome.
    m_world->SetDialogOpen(true);
}

bool RealUi::IsWheelSpinning() const
{
    return m_spin.has_value() || Manager().IsWheelSpinning();
}

void RealUi::StartWheelSpin(SharedRandom::Wheel wheel)
{
    if (HasDialog(WheelDialog(wheel))) {
        Manager().StartWheelSpin(wheel);
        return;
    }
    // A fun spin costs a snack; a chaos spin is free.
    WorldPlayer* player = m_world ? m_world->CurrentPlayer() : nullptr;
    // Only this path charges the snack; a direct call of ShowWheel spins without cost. With a real
    // dialog the call has already gone to the manager, so nothing is charged here.
    if (wheel == SharedRandom::Wheel::fun && player)
        player->AddSnacks(-1);
    ShowWheel(wheel);
}

void RealUi::ShowWheelQuestion(int32_t mode)
{
    if (HasDialog(DialogIds::kWheelQuestDlg)) {
        Manager().ShowWheelQuestion(mode);
        return;
    }
    // The notice's button, then "no" to spending a snack instead, spins the
    // chaos wheel; a network machine shows it only in its own seat's turn.
    if (mode != kChaosSpinNotice || !m_world ||
        (m_world->IsNetworkGame() && m_world->OwnSeat() != m_world->CurrentPlayerIndex()))
        return;
    StartWheelSpin(SharedRandom::Wheel::chaos);
}

void RealUi::PlayFilm(const char* film, const char* followUp)
{
    // The cast gives null when no dialog came up or it is of another class; then no film plays and
    // followUp is not acted on.
    if (auto* movies = dynamic_cast<AVIBack*>(Manager().ShowDialog(DialogIds::kAVIBack)))
        movies->Play(film, followUp);
}

void RealUi::PlaySuccessMovies(int32_t suspect)
{
    if (HasDialog(DialogIds::kTrapSusDlg)) {
        Manager().PlaySuccessMovies(suspect);
        return;
    }
    PlayFilm(AVIBack::kClosingMovie, AVIBack::kGoToMenu);
}

void RealUi::PlayBungledMovie(int32_t suspect)
{
    if (HasDialog(DialogIds::kTrapSusDlg)) {
        Manager().PlayBungledMovie(suspect);
        return;
    }
    WorldPlayer* player = m_world ? m_world->CurrentPlayer() : nullptr;
    if (!player)
        return;
    // The clue state is the price: a state of 2 takes 2 snacks. It is read before the trap
    // components are dropped.
    player->AddSnacks(-TrapSusDlg::ClueState(*player, suspect));
    player->DropAllTrapComponents(false);
    PlayFilm(kBungledFilm, AVIBack::kNoVideo);
}

bool RealUi::IsHelpShown() const
{
    return Manager().IsHelpShown();
}
void RealUi::AddChatLine(const char* text)
{
    Manager().AddChatLine(text);
}
void RealUi::ClearHintFreeze()
{
    Manager().ClearHintFreeze();
}
TurnDisplay& RealUi::Bar()
{
    return Manager().Bar();
}
PlatRect RealUi::ViewRect() const
{
    return Manager().ViewRect();
}
bool RealUi::WasHelpTopicShown(int32_t topic) const
{
    return Manager().WasHelpTopicShown(topic);
}
void RealUi::ShowHelpTopic(int32_t topic)
{
    Manager().ShowHelpTopic(topic);
}
void RealUi::ShowLoadScreen(int32_t seat)
{
    Manager().ShowLoadScreen(seat);
}
void RealUi::RedrawBottomBar()
{
    Manager().RedrawBottomBar();
}
void RealUi::ShowMessage(const char* text, int32_t ms)
{
    Manager().ShowMessage(text, ms);
}
void RealUi::DestroyLeftWindow()
{
    Manager().DestroyLeftWindow();
}
void RealUi::ShowAskSuspect(int32_t seat, int32_t suspect)
{
    Manager().ShowAskSuspect(seat, suspect);
}
bool RealUi::IsLostTurnShown() const
{
    return Manager().IsLostTurnShown();
}
void RealUi::ShowLostTurn()
{
    Manager().ShowLostTurn();
}
void RealUi::ShowChaseText(int32_t stage)
{
    Manager().ShowChaseText(stage);
}
bool RealUi::IsChaseTextShown() const
{
    return Manager().IsChaseTextShown();
}
bool RealUi::IsChaseTextDone() const
{
    return Manager().IsChaseTextDone();
}
void RealUi::CloseChaseTextIfCurrent()
{
    Manager().CloseChaseTextIfCurrent();
}
