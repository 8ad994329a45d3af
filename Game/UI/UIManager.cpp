/*
 * Makes, shows and hides the windows of a running game and tracks the one dialog that is current.
 * Init builds the playfield, the bar and, in a network game, the chat area; GetDialog builds the
 * other dialogs from kRows when first asked and keeps them in m_dialogs, except the wheel spins,
 * which are made anew and held in m_spins. ShowDialog makes a dialog current unless Refused or an
 * irreplaceable dialog stands in the way, and HideCurrent or RefreshCurrent later releases the
 * world again. SetServices has to come before Init, and GetDialog builds nothing without it.
 */
#include "UI/UIManager.h"

#include <string>

#include "AI/NoTurnDisplay.h"
#include "AI/Player_AI.h"
#include "AI/Suspect_AI.h"
#include "AI/TurnBudget.h"
#include "AI/WorldSuspect.h"
#include "Base/DialogIds.h"
#include "Base/GameInstance.h"
#include "Base/Singleton.h"
#include "Gui/NGuiEdit.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiRegistry.h"
#include "Net/NetSession.h"
#include "Rules/TurnEngine.h"
#include "Rules/WheelOutcome.h"
#include "Rules/World.h"
#include "Sys/NSysLog.h"
#include "UI/AVIBack.h"
#include "UI/AskSuspectDlg.h"
#include "UI/AskTrapDlg.h"
#include "UI/BookButton.h"
#include "UI/BottomBar.h"
#include "UI/ChaseTextDlg.h"
#include "UI/ChatArea.h"
#include "UI/ControlLookup.h"
#include "UI/CreateDialogFromClass.h"
#include "UI/DiagramDlg.h"
#include "UI/EscapeDlg.h"
#include "UI/InnerDlg.h"
#include "UI/IsoViewWindow.h"
#include "UI/LostTurnDlg.h"
#include "UI/MapDlg.h"
#include "UI/MiniLoadDlg.h"
#include "UI/MopsaChaseDlg.h"
#include "UI/MopsaHelpDlg.h"
#include "UI/OptionsDlg.h"
#include "UI/ReallyExitDlg.h"
#include "UI/RulesSelectionDlg.h"
#include "UI/SaveGameDlg.h"
#include "UI/SpinChaosWheelDlg.h"
#include "UI/SpinFunWheelDlg.h"
#include "UI/SusResponse.h"
#include "UI/SuspectInfo.h"
#include "UI/SuspectMenu.h"
#include "UI/TextViewDlg.h"
#include "UI/TrapDlg.h"
#include "UI/TrapSusDlg.h"
#include "UI/UiMessages.h"
#include "UI/WheelOChaos.h"
#include "UI/WheelQuestDlg.h"
#include "UI/WhoWonDlg.h"

namespace {

constexpr int32_t kScreenWidth = 640;
constexpr int32_t kScreenHeight = 480;
constexpr const char* kExitChildSection = "ThreeSecondScreen";
// Turn states in which a system dialog may open: waiting for an action, and
// the pause that alternates with it while a modal dialog is up.
constexpr int32_t kWaitingState = 2;
constexpr int32_t kPausedState = 8;

// The in-game dialogs. The rows with a null class record wait for the
// help and chase dialogs.
constexpr UIManager::Row kRows[] = {
    {DialogIds::kSuspectMenu, &SuspectMenu::s_classRecord, "SuspectMenu"},
    {DialogIds::kAskSuspectDlg, &AskSuspectDlg::s_classRecord, "AskSuspectDlg"},
    {DialogIds::kSuspectInfo, &SuspectInfo::s_classRecord, "SuspectInfo"},
    {DialogIds::kWheelOChaos, &WheelOChaos::s_classRecord, "AssignAWheel"},
    {DialogIds::kTrapDlg, &TrapDlg::s_classRecord, "TrapDlg"},
    {DialogIds::kMopsaChaseDlg, &MopsaChaseDlg::s_classRecord, "MopsaChaseDlg"},
    {DialogIds::kChaseTextDlg, &ChaseTextDlg::s_classRecord, "ChaseTextDlg"},
    {DialogIds::kWheelQuestDlg, &WheelQuestDlg::s_classRecord, "WheelQuestDlg"},
    {DialogIds::kSpinFunWheelDlg, &SpinFunWheelDlg::s_classRecord, "SpinFunWheelDlg1"},
    {DialogIds::kSpinChaosWheelDlg, &SpinChaosWheelDlg::s_classRecord, "SpinChaosWheelDlg1"},
    {DialogIds::kMapDlg, &MapDlg::s_classRecord, "MapDlg"},
    {DialogIds::kEscapeDlg, &EscapeDlg::s_classRecord, "EscapeDlg"},
    {DialogIds::kAVIBack, &AVIBack::s_classRecord, "AVIBackground"},
    {DialogIds::kTrapSusDlg, &TrapSusDlg::s_classRecord, "WhoDunnitDlg"},
    {DialogIds::kAskTrapDlg, &AskTrapDlg::s_classRecord, "AskForTrapDlg"},
    {DialogIds::kSusResponse, &SusResponse::s_classRecord, "SuspectResponseDlg"},
    {DialogIds::kOptionsDlg, &OptionsDlg::s_classRecord, "OptionsDialog"},
    {DialogIds::kMopsaHelpDlg, &MopsaHelpDlg::s_classRecord, "MopsaDlg"},
    {DialogIds::kSaveGameDlg, &SaveGameDlg::s_classRecord, "SaveGameDlg"},
    {DialogIds::kRulesSelectionDlg, &RulesSelectionDlg::s_classRecord, "RulesSelectionDlg"},
    {DialogIds::kTextViewDlg, &TextViewDlg::s_classRecord, "TextViewDlg"},
    {DialogIds::kMiniLoadDlg, &MiniLoadDlg::s_classRecord, "MiniLoadScreen"},
    {DialogIds::kReallyExitDlg, &ReallyExitDlg::s_classRecord, "ReallyExitDlg"},
    {DialogIds::kLostTurnDlg, &LostTurnDlg::s_classRecord, "LostTurnDlg"},
    {DialogIds::kWhoWonDlg, &WhoWonDlg::s_classRecord, "WhoWonDlg"},
};

// The diagrams sit this far right of where their sections put them.
constexpr int32_t kDiagramShift = 2;

// The dialogs that show on another machine's turn and on a computer's.
constexpr int32_t kAlwaysShown[] = {DialogIds::kSpinFunWheelDlg, DialogIds::kSpinChaosWheelDlg, DialogIds::kAVIBack,
                                    DialogIds::kMiniLoadDlg,     DialogIds::kLostTurnDlg,       DialogIds::kWhoWonDlg};

bool AlwaysShown(int32_t id)
{
    for (int32_t shown : kAlwaysShown) {
        if (shown == id)
            return true;
    }
    return false;
}

// The result points into the constant table, so it stays valid. Ids without a row, such as those
// of the playfield, the bar and the chat area, give null.
const UIManager::Row* FindRow(int32_t id)
{
    for (const UIManager::Row& row : kRows) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

void Hide(NGuiWindow* window)
{
    if (window)
        NGuiManager::Get()->ShowWindow(window, 0);
}

void ScheduleDestroy(NGuiManager* gui, NGuiWindow* window)
{
    // The manager may already have destroyed the window, which leaves the caller's pointer stale;
    // IsWindow is asked before the pointer is used.
    if (gui && window && gui->IsWindow(window))
        gui->ScheduleDestroy(window);
}

// Children of the dialog, one per section, with ids from firstId on, each
// made hidden.
void AddAreaChildren(UIBase& dialog, const NSysClassInfo* record, int32_t firstId,
                     std::span<const char* const> sections, int32_t shiftRight)
{
    NGuiManager* gui = NGuiManager::Get();
    int32_t id = firstId;
    for (const char* section : sections) {
        // The id moves on even when a child cannot be made, so the others keep their places: the
        // fourth section is always firstId + 3.
        auto* child = dynamic_cast<UIBase*>(CreateDialogFromClass(record, 0, 0, NGfxRect{}, &dialog, id++));
        if (!child)
            continue;
        static_cast<void>(child->CreateFromTemplate(section));
        // The position is read only after the template has been applied, since the shift is
        // relative to where the section puts the child.
        const NGfxRect rect = child->GetWindowRect();
        if (shiftRight != 0)
            gui->MoveWindow(child, rect.left + shiftRight, rect.top, int32_t(rect.Width()), int32_t(rect.Height()));
        gui->ShowWindow(child, 0);
    }
}

// The turn engines' display while no bar could be made (no template).
}  // namespace

std::span<const UIManager::Row> UIManager::Table()
{
    return kRows;
}

UIManager& UIManager::GetInstance()
{
    return Singleton<UIManager>::Get();
}

void UIManager::DestroyInstance()
{
    // The windows go first, while the manager still knows them: its destructor frees none.
    GetInstance().DestroyAll();
    Singleton<UIManager>::Destroy();
}

UIManager::UIManager() = default;

// The windows belong to the window manager, which may be gone already.
UIManager::~UIManager() = default;

void UIManager::SetServices(const MenuServices& menus, UiMessages& messages)
{
    // This builds a new record, and Init then fills in its world and session. A call after Init
    // would lose both.
    m_services.emplace(GameUiServices{menus, messages});
}

void UIManager::Init(World& world)
{
    m_world = &world;
    m_helpTopicsShown.clear();
    if (m_services) {
        m_services->world = &world;
        // The session stays null unless the network branch further down finds one.
        m_services->session = nullptr;
    }
    NGuiManager* gui = NGuiManager::Get();
    if (!gui)
        return;
    // Templates name these types of their own.
    NGuiRegisterClass("SaveEdit", &NGuiEdit::s_classRecord);
    // The types have to be registered before the first template that names them is loaded.
    NGuiRegisterClass(BookButton::kTypeName, &BookButton::s_classRecord);
    NGuiRegisterClass("DiagramDlg", &DiagramDlg::s_classRecord);
    const bool network = world.Services().setup.GetGameMode() == GameInstance::modeNetwork;
    // The session the world plays over: the program's, or a test machine's.
    if (m_services && network)
        m_services->session = dynamic_cast<NetSession*>(&world.Services().session);

    // The playfield starts at the full 640 by 480 and is shortened further down, once the bar's
    // real height is known.
    auto* playfield = new IsoViewWindow();
    if (playfield->Create(0, 0, 0, 0, kScreenWidth, kScreenHeight, nullptr, DialogIds::kIsoViewWindow)) {
        playfield->SetWorld(&world, this);
        m_playfield = playfield;
        // Being in the map lets GetDialog find the playfield, which has no row in kRows, and lets
        // DestroyAll take it down with the dialogs.
        m_dialogs[DialogIds::kIsoViewWindow] = playfield;
    } else {
        // Create has linked it into the tree: only the manager may free it.
        gui->DestroyNow(playfield);
    }

    NGuiWindow* window = CreateDialogFromClass(&BottomBar::s_classRecord, 0, 0, NGfxRect{0, kBarTop, 0, 0}, nullptr,
                                               DialogIds::kBottomBar);
    m_bar = dynamic_cast<BottomBar*>(window);
    if (m_bar) {
        static_cast<void>(m_bar->CreateFromTemplate("BottomBar"));
        m_bar->Setup();
        m_dialogs[DialogIds::kBottomBar] = m_bar;
    }
    if (m_playfield && m_bar) {
        // The playfield ends where the bar begins.
        const NGfxRect field = m_playfield->GetWindowRect();
        const NGfxRect bar = m_bar->GetWindowRect();
        // The field gives up exactly the bar's height: a bar 80 high, for example, leaves 400 of
        // the 480.
        const int32_t height = int32_t(field.bottom - field.top) - int32_t(bar.bottom - bar.top);
        gui->MoveWindow(m_playfield, field.left, field.top, int32_t(field.Width()), height);
    }
    // Both stay hidden until ShowHud; Hide accepts a null window, so a failed creation above does
    // no harm here.
    Hide(m_playfield);
    Hide(m_bar);

    if (network) {
        // The chat area is kept in m_chat alone and not in m_dialogs, which is why GetDialog and
        // DestroyAll each deal with it separately.
        window = CreateDialogFromClass(&ChatArea::s_classRecord, 0, 0, NGfxRect{}, nullptr, DialogIds::kChatArea);
        m_chat = dynamic_cast<ChatArea*>(window);
        if (m_chat) {
            static_cast<void>(m_chat->CreateFromTemplate("ChatArea"));
            Hide(m_chat);
        }
    }
}

void UIManager::ShowHud()
{
    NGuiManager* gui = NGuiManager::Get();
    if (!gui)
        return;
    if (m_playfield)
        gui->ShowWindow(m_playfield, 1);
    if (m_bar)
        gui->ShowWindow(m_bar, 1);
    if (m_chat) {
        // The chat area is raised before it is shown so that the playfield and the bar, shown just
        // before, do not cover it.
        gui->BringToTop(m_chat);
        gui->ShowWindow(m_chat, 1);
    }
}

// Looks among the windows already made, then at the chat area, and only then builds from the
// table. A kept dialog comes back with the state of its last use, so callers set it up again for
// each opening. Asking for a wheel-spin dialog is not a mere lookup: it draws a new result from
// the world.
NGuiWindow* UIManager::GetDialog(int32_t id)
{
    if (NGuiWindow* made = Made(id))
        return made;
    if (id == DialogIds::kChatArea)
        return m_chat;
    const Row* row = FindRow(id);
    // Null answers an id without a row, a row without a class record, and a request made before
    // the services or the window manager exist.
    if (!row || !row->record || !m_services || !NGuiManager::Get())
        return nullptr;
    // A new spin dialog at every request, kept apart from the map.
    if (id == DialogIds::kSpinFunWheelDlg || id == DialogIds::kSpinChaosWheelDlg)
        return MakeSpin(*row);
    NGuiWindow* window = Build(*row);
    // A failed build is not stored, so the next request tries again.
    if (window)
        m_dialogs[static_cast<uint32_t>(id)] = window;
    return window;
}

// The world draws the segment before the dialog is built, so the wheel only shows a result that
// already stands. The draw is made even if the dialog then fails to build or ShowDialog keeps it
// hidden, so one request must stand for one spin.
SpinWheelDlg* UIManager::MakeSpin(const Row& row)
{
    if (!m_world)
        return nullptr;
    int32_t segment = 0;
    if (row.id == DialogIds::kSpinFunWheelDlg) {
        segment = m_world->SpinFunWheel();
        NSysLog("Fun Wheel Result = %d\n", segment);
    } else {
        segment = m_world->SpinChaosWheel();
        NSysLog("Chaos Wheel Result = %d\n", segment);
    }
    SpinWheelDlg* spin = SetWheelResult(row, segment);
    if (spin)
        m_spins.Add(spin, m_current);
    return spin;
}

// The section comes from the wheel's base name and the segment counted from 1, so segment 0 uses
// the section ending in 1 and segment 4 the one ending in 5. The outcome is taken from the same
// segment, which keeps the picture and the result in step.
SpinWheelDlg* UIManager::SetWheelResult(const Row& row, int32_t segment)
{
    const bool fun = row.id == DialogIds::kSpinFunWheelDlg;
    const std::string section = std::string(fun ? SpinFunWheelDlg::kKind.section : SpinChaosWheelDlg::kKind.section) +
                                std::to_string(segment + 1);
    auto* spin = dynamic_cast<SpinWheelDlg*>(Build(row, section.c_str()));
    if (spin)
        spin->SetOutcome(WheelOutcome::ForSegment(spin->GetKind().wheel, segment));
    return spin;
}

// Makes the window, fills it from its section and returns it hidden; a given section replaces the
// one in the row. The children that some dialogs need are added afterwards, because they hang on
// the finished parent. Null means that nothing was left behind.
NGuiWindow* UIManager::Build(const Row& row, const char* section)
{
    NGuiManager* gui = NGuiManager::Get();
    if (row.id == DialogIds::kSuspectMenu)
        NSysLog("Starting Suspect Menu Load\n");
    NGuiWindow* window = CreateDialogFromClass(row.record, 0, 0, NGfxRect{}, nullptr, row.id);
    auto* dialog = dynamic_cast<UIBase*>(window);
    if (!dialog) {
        // A window that is not a UIBase cannot be used by the callers, so it is destroyed at once
        // and not left in the manager's tree.
        if (window)
            gui->DestroyNow(window);
        return nullptr;
    }
    static_cast<void>(dialog->CreateFromTemplate(section ? section : row.section));
    gui->ShowWindow(dialog, 0);
    if (auto* suspects = dynamic_cast<SuspectMenu*>(dialog)) {
        suspects->AddBiographies();
        NSysLog("SuspectMenu Creation finished\n");
    }
    if (row.id == DialogIds::kReallyExitDlg) {
        // The exit dialog carries a second screen as a hidden child, made here so that it is ready
        // when the dialog needs it.
        auto* child = new NGuiDialog();
        if (child->Create(0, 0, 0, 0, 0, 0, dialog, DialogIds::kThreeSecondScreen)) {
            static_cast<void>(child->CreateFromTemplate(kExitChildSection));
            gui->ShowWindow(child, 0);
        } else {
            // Create has linked it into the tree: only the manager may free it.
            gui->DestroyNow(child);
        }
    }
    // The diagrams have to exist before Prepare runs, since it orders the buttons, titles and
    // captions in front of them.
    if (auto* trap = dynamic_cast<TrapDlg*>(dialog)) {
        AddTrapDiagrams(*trap);
        trap->Prepare();
    } else if (row.id == DialogIds::kAskTrapDlg) {
        AddAskTrapPages(*dialog);
    }
    return dialog;
}

void UIManager::AddTrapDiagrams(UIBase& dialog)
{
    AddAreaChildren(dialog, &DiagramDlg::s_classRecord, TrapDlg::kFirstDiagram, TrapDlg::kDiagramSections,
                    kDiagramShift);
}

void UIManager::AddAskTrapPages(UIBase& dialog)
{
    // A shift of 0 leaves the pages where their templates put them.
    AddAreaChildren(dialog, &InnerDlg::s_classRecord, AskTrapDlg::kFirstPage, AskTrapDlg::kPageSections, 0);
}

// Sorts the system dialogs from the rest for Refused. A new system dialog has to be listed here:
// by default an id counts as gameplay, which would block it on a computer's turn and let it open
// in any turn state.
bool UIManager::IsGameplayDialog(int32_t id) noexcept
{
    switch (id) {
    case DialogIds::kEscapeDlg:
    case DialogIds::kOptionsDlg:
    case DialogIds::kSaveGameDlg:
    case DialogIds::kRulesSelectionDlg:
    case DialogIds::kTextViewDlg:
    case DialogIds::kReallyExitDlg:
    case DialogIds::kThreeSecondScreen:
        return false;
    default:
        return true;
    }
}

// Decides whether a dialog must stay hidden for now. The tests run from the general to the
// particular: the help being current, no world, the turn state for system dialogs, another
// machine's turn, and last a computer's turn. On a computer's turn the trap dialog is refused,
// while the movie dialog passes as one of kAlwaysShown and the options pass as a system dialog.
bool UIManager::Refused(int32_t id) const
{
    // The requested id does not matter here: while the help is current nothing can take its place
    // through ShowDialog.
    if (CurrentDialogId() == DialogIds::kMopsaHelpDlg)
        return true;
    if (!m_world)
        return true;
    const bool gameplay = IsGameplayDialog(id);
    const TurnEngine* engine = m_world->Engine();
    // Without an engine the state is -1, which matches neither allowed state, so system dialogs
    // are refused then.
    const int32_t state = engine ? engine->State() : -1;
    if (!gameplay && state != kWaitingState && state != kPausedState)
        return true;
    const int32_t seat = m_world->CurrentPlayerIndex();
    const bool network = m_world->Services().setup.GetGameMode() == GameInstance::modeNetwork;
    // This test covers system dialogs too, unlike the one for a computer's turn: during another
    // seat's turn only the ids in kAlwaysShown get through.
    if (network && seat != m_world->OwnSeat() && !AlwaysShown(id))
        return true;
    // A computer's turn: the system dialogs still open.
    const TurnBudget* player = m_world->PlayerAt(seat);
    return gameplay && player && player->HasBrain() && !AlwaysShown(id);
}

// Returns the window even when it stays hidden, so that callers can still set it up. A result that
// is not null therefore does not mean the dialog is on the screen; a caller that needs to know
// compares it with m_current, as ShowLoadPicture does.
NGuiWindow* UIManager::ShowDialog(int32_t id)
{
    NGuiWindow* window = GetDialog(id);
    auto* dialog = dynamic_cast<UIBase*>(window);
    // Refused answers true without a world, so m_world can be used freely after this test.
    if (!dialog || Refused(id))
        return window;
    NGuiManager* gui = NGuiManager::Get();
    if (m_current) {
        // An irreplaceable dialog keeps its place, and the new one is hidden and not queued.
        if (!m_current->IsReplaceable()) {
            gui->ShowWindow(dialog, 0);
            return window;
        }
        gui->ShowWindow(m_current, 0);
    }
    m_current = dialog;
    gui->ShowWindow(dialog, 1);
    // The world is told that a dialog is open and the suspect in the area stops its idle talk;
    // ReleaseWorld undoes both when the dialog goes.
    m_world->SetDialogOpen(true);
    if (WorldSuspect* suspect = m_world->AreaSuspect())
        suspect->StopIdleTalk();
    return window;
}

void UIManager::HideCurrent()
{
    if (m_current)
        Hide(m_current);
    // The dialog is only hidden and forgotten as current; it stays in m_dialogs for its next use.
    m_current = nullptr;
    ReleaseWorld();
}

void UIManager::ReleaseWorld()
{
    if (!m_world)
        return;
    m_world->SetDialogOpen(false);
    if (WorldSuspect* suspect = m_world->AreaSuspect())
        suspect->ResumeIdleTalk();
}

// Catches a dialog that was hidden without HideCurrent: it is still m_current but no longer
// visible. It is then dropped and the world released, since otherwise the world would go on
// counting a dialog as open. A visible one is just marked for redrawing.
void UIManager::RefreshCurrent()
{
    if (!m_current)
        return;
    if (m_current->IsVisible()) {
        m_current->Invalidate();
        return;
    }
    m_current = nullptr;
    ReleaseWorld();
}

void UIManager::ShadeCurrent()
{
    if (m_current)
        m_current->ShadeRect();
}

void UIManager::FocusChat()
{
    if (!m_chat)
        return;
    NGuiManager* gui = NGuiManager::Get();
    gui->ShowWindow(m_chat, 1);
    if (NGuiWindow* input = FindControl(m_chat, ChatArea::kInputId))
        gui->SetFocus(input);
}

// Ends the game's windows and clears the pointers to them, so that a later Init starts afresh.
// Windows are scheduled for destruction and not destroyed on the spot, and one the manager no
// longer knows is passed over.
void UIManager::DestroyAll()
{
    NGuiManager* gui = NGuiManager::Get();
    NSysMap<uint32_t, NGuiWindow*>::Position position = m_dialogs.GetStartPosition();
    while (position) {
        uint32_t id = 0;
        NGuiWindow* window = nullptr;
        m_dialogs.GetNextAssoc(position, id, window);
        ScheduleDestroy(gui, window);
    }
    m_dialogs.RemoveAll();
    m_spins.DestroyAll();
    // The chat area lives outside the map; a field left set here would reach
    // a destroyed window in the next game, which may have no chat area.
    ScheduleDestroy(gui, m_chat);
    // The playfield is only scheduled for destruction, so it must let go of the world and of this
    // manager now, before either can disappear under it.
    if (m_playfield && gui && gui->IsWindow(m_playfield))
        m_playfield->SetWorld(nullptr, nullptr);
    m_chat = nullptr;
    m_bar = nullptr;
    m_playfield = nullptr;
    m_current = nullptr;
    m_world = nullptr;
    m_dialogSeenLastFrame = false;
    // Only the parts that belong to one game are cleared; the menu services and the messages
    // remain for the next Init.
    if (m_services) {
        m_services->world = nullptr;
        m_services->session = nullptr;
    }
}

void UIManager::ShowWheel(SharedRandom::Wheel wheel)
{
    static_cast<void>(SpinWheelDlg::Open(wheel));
}

bool UIManager::IsWheelSpinning() const
{
    // Only the current dialog counts; with none, or one of another type, the cast gives null and
    // the answer is false.
    const auto* spin = dynamic_cast<const SpinWheelDlg*>(m_current);
    return spin && spin->IsSpinning();
}

void UIManager::StartWheelSpin(SharedRandom::Wheel wheel)
{
    if (wheel == SharedRandom::Wheel::fun)
        WheelQuestDlg::StartFunSpin();
    else
        WheelQuestDlg::StartChaosSpin();
}

void UIManager::ShowWheelQuestion(int32_t mode)
{
    // Set up even when it stays hidden, which shows nothing.
    if (auto* question = dynamic_cast<WheelQuestDlg*>(ShowDialog(DialogIds::kWheelQuestDlg)))
        question->Setup(mode);
}

void UIManager::ShowCursorHint(int32_t character, int32_t area)
{
    if (m_bar)
        m_bar->ShowCursorHint(character, area);
}

int32_t UIManager::CurrentDialogId() const
{
    // 0 stands for no current dialog.
    return m_current ? m_current->GetId() : 0;
}

void UIManager::AddChatLine(const char* text)
{
    if (m_chat)
        m_chat->AddLine(text);
}

void UIManager::ClearHintFreeze()
{
    if (m_bar)
        m_bar->ClearFrozen();
}

TurnDisplay& UIManager::Bar()
{
    // The turn engines draw on the bar from the first turn; Init made it.
    if (m_bar)
        return *m_bar;
    static NoTurnDisplay none;
    return none;
}

PlatRect UIManager::ViewRect() const
{
    // Without a playfield the answer is the space it would have above the bar: the full width,
    // down to kBarTop.
    if (!m_playfield)
        return {0, 0, kScreenWidth, kBarTop};
    const NGfxRect rect = m_playfield->GetScreenRect();
    return {rect.left, rect.top, rect.right, rect.bottom};
}

// False means that another dialog was already up and nothing was done. True means the request was
// made, even if the screen could not be shown.
bool UIManager::ShowLoadPicture(int32_t seat)
{
    if (m_current)
        return false;
    NGuiWindow* window = ShowDialog(DialogIds::kMiniLoadDlg);
    // ShowDialog also returns a screen it kept hidden, so the picture is set only when the screen
    // really became current.
    if (auto* screen = dynamic_cast<MiniLoadDlg*>(window); screen && m_current == screen)
        screen->SetPicture(seat);
    return true;
}

void UIManager::PlaySuccessMovies(int32_t suspect)
{
    // GetDialog is enough here: the accusation dialog need not be visible, because it opens the
    // movie dialog itself.
    if (auto* accusation = dynamic_cast<TrapSusDlg*>(GetDialog(DialogIds::kTrapSusDlg)))
        accusation->PlaySuccessMovies(suspect);
}

void UIManager::PlayBungledMovie(int32_t suspect)
{
    if (auto* accusation = dynamic_cast<TrapSusDlg*>(GetDialog(DialogIds::kTrapSusDlg)))
        accusation->PlayBungledMovie(suspect);
}

// Looks up without building anything, so the const queries can ask about a dialog without bringing
// it into being.
NGuiWindow* UIManager::Made(int32_t id) const
{
    NGuiWindow* window = nullptr;
    return m_dialogs.Lookup(static_cast<uint32_t>(id), window) ? window : nullptr;
}

bool UIManager::WasHelpTopicShown(int32_t topic) const
{
    // A topic counts as shown if it was noted here for lack of a help dialog, or if the help is
    // silent in this world; otherwise the help dialog itself knows, provided it has been made.
    if (m_helpTopicsShown.contains(topic) || (m_world && MopsaHelpDlg::Silent(*m_world)))
        return true;
    const auto* help = dynamic_cast<const MopsaHelpDlg*>(Made(DialogIds::kMopsaHelpDlg));
    return help && help->WasTopicShown(topic);
}

// When no help dialog can be had, the topic is noted as shown, so WasHelpTopicShown answers true
// for it from then on.
void UIManager::ShowHelpTopic(int32_t topic)
{
    // The help makes itself current only once it has a page to show: made
    // current for every request it then drops, it would come and go each
    // frame of its hold and blank its place on the screen.
    if (auto* help = dynamic_cast<MopsaHelpDlg*>(GetDialog(DialogIds::kMopsaHelpDlg)))
        help->ShowTopic(topic);
    else
        m_helpTopicsShown.insert(topic);
}

void UIManager::ShowChaseText(int32_t stage)
{
    // The stage is set even if the dialog was kept hidden.
    if (auto* text = dynamic_cast<ChaseTextDlg*>(ShowDialog(DialogIds::kChaseTextDlg)))
        text->SetStage(stage);
}

bool UIManager::IsChaseTextShown() const
{
    const auto* text = dynamic_cast<const ChaseTextDlg*>(Made(DialogIds::kChaseTextDlg));
    return text && text->TextShown();
}

bool UIManager::IsChaseTextDone() const
{
    // A text dialog that has not been made yet counts as not done.
    const auto* text = dynamic_cast<const ChaseTextDlg*>(Made(DialogIds::kChaseTextDlg));
    return text && text->ContinuePressed();
}

void UIManager::CloseChaseTextIfCurrent()
{
    if (auto* text = dynamic_cast<ChaseTextDlg*>(Made(DialogIds::kChaseTextDlg)))
        text->CloseIfCurrent();
}

void UIManager::RedrawBottomBar()
{
    if (m_bar)
        m_bar->Invalidate();
}

void UIManager::ShowMessage(const char* text, int32_t ms)
{
    // The sign is tested before the cast: -1 would otherwise turn into a time of 4294967295 ms.
    if (m_services && ms > 0)
        m_services->messages.ShowMessage(text, static_cast<uint32_t>(ms));
}

void UIManager::ShowAskSuspect(int32_t seat, int32_t suspect)
{
    auto* dialog = dynamic_cast<AskSuspectDlg*>(ShowDialog(DialogIds::kAskSuspectDlg));
    if (!dialog || !m_world)
        return;
    // Setup runs whether or not the dialog could be shown. A player or suspect of another type
    // reaches it as null, because both are passed on through dynamic_cast.
    dialog->Setup(dynamic_cast<Player_AI*>(m_world->GetPlayer(seat)),
                  dynamic_cast<Suspect_AI*>(m_world->Suspect(suspect)));
}
