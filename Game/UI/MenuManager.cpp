/*
 * Builds the front end's menus from a table, keeps them and switches between them, with one
 * current menu at a time. GetMenu finds or builds a menu, GoToMenu links it to the one it was
 * entered from, and GoBack follows that link; both end in MakeCurrent. Menus need SetServices
 * first, and their layout comes from the document LoadMenuIni installs. The windows belong to the
 * window manager, so stored pointers are tested with IsWindow before a menu is destroyed or its
 * link followed.
 */
#include "UI/MenuManager.h"

#include "Base/MenuIds.h"
#include "Base/NetMenuIds.h"
#include "Base/Singleton.h"
#include "Gui/NGuiDialog.h"
#include "Gui/NGuiManager.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysScript.h"
#include "UI/AboutMenu.h"
#include "UI/BlankScreen.h"
#include "UI/CreateDialogFromClass.h"
#include "UI/HostNameGame.h"
#include "UI/HostOrJoin.h"
#include "UI/HostPlayerSelect.h"
#include "UI/HostSelectGameType.h"
#include "UI/HostSetComputerPlayers.h"
#include "UI/HostWait.h"
#include "UI/JoinSelectGame.h"
#include "UI/LoadGameMenu.h"
#include "UI/LocalOrRemoteMenu.h"
#include "UI/MainMenu.h"
#include "UI/MultiCompSelectMenu.h"
#include "UI/MultiHowManyPlayers.h"
#include "UI/MultiHumanSelectMenu.h"
#include "UI/MultiLobby.h"
#include "UI/MultiPlayerGameTypeMenu.h"
#include "UI/MultiStartGameMenu.h"
#include "UI/OptionsMenu.h"
#include "UI/PickCharacterMenu.h"
#include "UI/PickComputerPlayerMenu.h"
#include "UI/RulesSelectionMenu.h"
#include "UI/SelectConnectionType.h"
#include "UI/SinglePlayerGameTypeMenu.h"
#include "UI/SingleStartGameMenu.h"
#include "UI/TextViewMenu.h"

namespace {

// Every menu of the front end.
constexpr MenuManager::Row kRows[] = {
    {MenuIds::kMainMenu, &MainMenu::s_classRecord, "MainMenu", false, false},
    {MenuIds::kPickCharacterMenu, &PickCharacterMenu::s_classRecord, "PickCharacter", false, false},
    {MenuIds::kPickComputerPlayerMenu, &PickComputerPlayerMenu::s_classRecord, "PickComputerPlayers", false, false},
    {MenuIds::kSinglePlayerGameTypeMenu, &SinglePlayerGameTypeMenu::s_classRecord, "SinglePlayerSetGameType", false,
     false},
    {MenuIds::kSingleStartGameMenu, &SingleStartGameMenu::s_classRecord, "SinglePlayerStartGame", false, false},
    {MenuIds::kLocalOrRemoteMenu, &LocalOrRemoteMenu::s_classRecord, "LocalOrRemote", false, false},
    {MenuIds::kMultiHumanSelectMenu, &MultiHumanSelectMenu::s_classRecord, "MultiHumanSelect", false, false},
    {MenuIds::kMultiCompSelectMenu, &MultiCompSelectMenu::s_classRecord, "MultiCompSelect", true, false},
    {MenuIds::kMultiStartGameMenu, &MultiStartGameMenu::s_classRecord, "MultiPlayerStartGame", true, false},
    {MenuIds::kMultiPlayerGameTypeMenu, &MultiPlayerGameTypeMenu::s_classRecord, "MultiPlayerSetGameType", true, false},
    {NetMenuIds::kSelectConnectionType, &SelectConnectionType::s_classRecord, "NetworkConnectionSelect", false, false},
    {NetMenuIds::kHostOrJoin, &HostOrJoin::s_classRecord, "HostOrJoin", false, false},
    {NetMenuIds::kHostNameGame, &HostNameGame::s_classRecord, "HostNameGame", false, true},
    {NetMenuIds::kJoinSelectGame, &JoinSelectGame::s_classRecord, "JoinSelectGame", false, false},
    {NetMenuIds::kHostPlayerSelect, &HostPlayerSelect::s_classRecord, "HostPlayerSelect", false, false},
    {NetMenuIds::kHostWait, &HostWait::s_classRecord, "TempHostWait", false, false},
    {MenuIds::kOptionsMenu, &OptionsMenu::s_classRecord, "OptionsMenu", false, true},
    {MenuIds::kMultiHowManyPlayers, &MultiHowManyPlayers::s_classRecord, "MultiHowManyPlayers", false, false},
    {MenuIds::kRulesSelectionMenu, &RulesSelectionMenu::s_classRecord, "RulesSelectionMenu", false, false},
    {MenuIds::kTextViewMenu, &TextViewMenu::s_classRecord, "TextViewMenu", false, false},
    {MenuIds::kAboutMenu, &AboutMenu::s_classRecord, "AboutMenu", false, false},
    {MenuIds::kBlankScreen, &BlankScreen::s_classRecord, "BlankScreen", false, false},
    {NetMenuIds::kMultiLobby, &MultiLobby::s_classRecord, "MultiLobby", false, false},
    {MenuIds::kLoadGameMenu, &LoadGameMenu::s_classRecord, "LoadMenu", false, false},
    {NetMenuIds::kHostSelectGameType, &HostSelectGameType::s_classRecord, "HostSetGameType", false, false},
    {NetMenuIds::kHostSetComputerPlayers, &HostSetComputerPlayers::s_classRecord, "HostSetComputerPlayers", false,
     false},
};

// The rebuilt rows in the order of their slots.
constexpr int32_t kRebuiltIds[] = {MenuIds::kMultiCompSelectMenu, MenuIds::kMultiStartGameMenu,
                                   MenuIds::kMultiPlayerGameTypeMenu};

const MenuManager::Row* FindRow(int32_t id)
{
    for (const MenuManager::Row& row : kRows) {
        if (row.id == id)
            return &row;
    }
    return nullptr;
}

}  // namespace

std::span<const MenuManager::Row> MenuManager::Table()
{
    return kRows;
}

MenuManager& MenuManager::GetInstance()
{
    // Stands in while no instance exists, so callers need no null check. It takes no services and
    // loads no document, which makes its GetMenu return null and its GoToMenu do nothing.
    static MenuManager closed{Closed{}};
    return Singleton<MenuManager>::Exists() ? Singleton<MenuManager>::Get() : closed;
}

MenuManager& MenuManager::CreateInstance()
{
    return Singleton<MenuManager>::Get();
}

void MenuManager::DestroyInstance()
{
    Singleton<MenuManager>::Destroy();
}

MenuManager::MenuManager() = default;

MenuManager::MenuManager(Closed) : m_closed(true) {}

// The installed document is compared first, so one that somebody else has installed since stays in
// place.
MenuManager::~MenuManager()
{
    // The windows belong to the window manager, which may be gone already;
    // only the document's installation is undone here.
    if (m_document && NGuiDialog::GetTemplateDocument() == m_document.get())
        NGuiDialog::SetTemplateDocument(nullptr);
}

void MenuManager::SetServices(const MenuServices& services)
{
    if (!m_closed)
        m_services.emplace(services);
}

bool MenuManager::LoadMenuIni()
{
    if (m_closed)
        return false;
    // Loaded into a new object so that a missing or empty file leaves the document in use
    // untouched.
    auto document = std::make_unique<NSysScript>();
    if (!document->Load(kMenuFile))
        return false;
    if (document->GetRoot().GetCount() == 0) {
        NSysLog("ERROR: %s holds no menu.\n", kMenuFile);
        return false;
    }
    // The old document is taken out before the assignment below frees it; otherwise the dialogs
    // would hold a dangling pointer for a moment.
    if (m_document && NGuiDialog::GetTemplateDocument() == m_document.get())
        NGuiDialog::SetTemplateDocument(nullptr);
    m_document = std::move(document);
    NGuiDialog::SetTemplateDocument(m_document.get());
    return true;
}

// Rows marked rebuilt get a new window on every call, so asking for one is not a mere lookup: it
// replaces the menu handed out before. Other rows are built on first use and then returned from
// m_menus. Null means an unknown id, no services yet or a failed build.
RufkinMenu* MenuManager::GetMenu(int32_t id)
{
    const Row* row = FindRow(id);
    if (!row || !row->record || !m_services)
        return nullptr;
    if (row->rebuilt) {
        RufkinMenu*& slot = RebuiltSlot(id);
        // Built before the old one is given up, so a failure leaves the slot as it was.
        RufkinMenu* menu = Build(*row);
        if (!menu)
            return nullptr;
        // The window manager may have destroyed the old one at its shutdown.
        NGuiManager* gui = NGuiManager::Get();
        if (slot && gui && gui->IsWindow(slot)) {
            // Scheduled and not destroyed at once, because the call may come from a handler of
            // that very menu.
            gui->ScheduleDestroy(slot);
            // Menus entered from the old one would otherwise go back to a window about to vanish.
            ForgetPrevious(slot);
        }
        slot = menu;
        return menu;
    }
    RufkinMenu* menu = nullptr;
    if (m_menus.Lookup(static_cast<uint32_t>(id), menu))
        return menu;
    menu = Build(*row);
    // A failed build is not stored, so the next call tries again.
    if (menu)
        m_menus[static_cast<uint32_t>(id)] = menu;
    return menu;
}

RufkinMenu* MenuManager::Build(const Row& row)
{
    NGuiWindow* window = CreateDialogFromClass(row.record, 0, 0, NGfxRect{}, nullptr, row.id);
    auto* menu = dynamic_cast<RufkinMenu*>(window);
    // The cast also fails for a window of another class; that window is destroyed here, since
    // nobody else would hold it.
    if (!menu) {
        if (window)
            NGuiManager::Get()->DestroyNow(window);
        return nullptr;
    }
    // The result is ignored: a menu whose section could not be applied is still handed out.
    static_cast<void>(menu->CreateFromTemplate(row.section));
    // Lets a menu be built without appearing, as ApplyPreferences does with the options menu;
    // MakeCurrent shows it later.
    if (row.hiddenWhenBuilt)
        NGuiManager::Get()->ShowWindow(menu, 0);
    return menu;
}

RufkinMenu*& MenuManager::RebuiltSlot(int32_t id)
{
    size_t index = 0;
    // The search stops at the last slot without comparing it, so an id outside kRebuiltIds would
    // end up there. Each row marked rebuilt therefore needs its own entry in that list.
    while (index + 1 < kRebuiltCount && kRebuiltIds[index] != id)
        ++index;
    return m_rebuilt[index];
}

void MenuManager::GoToMenu(int32_t id)
{
    RufkinMenu* menu = GetMenu(id);
    // When the menu cannot be had, the current one stays on screen.
    if (!menu)
        return;
    // The link must be set before MakeCurrent overwrites m_current.
    if (m_current)
        menu->SetPreviousMenu(m_current);
    MakeCurrent(menu);
}

void MenuManager::GoBack(RufkinMenu* menu)
{
    RufkinMenu* target = menu ? menu->GetPreviousMenu() : nullptr;
    // The first menu after start-up or after a game has nowhere to go back to,
    // and a previous menu may have gone with the menus of a finished game.
    NGuiManager* gui = NGuiManager::Get();
    if (!target || !gui || !gui->IsWindow(target))
        return;
    // Going through MakeCurrent leaves the target's own link alone. After going from A to B to C,
    // back from C shows B, and back from B still shows A.
    MakeCurrent(target);
}

void MenuManager::MakeCurrent(RufkinMenu* menu)
{
    NGuiManager* gui = NGuiManager::Get();
    if (m_current)
        gui->ShowWindow(m_current, 0);
    // Set before Activate, so that a GoToMenu made inside it takes this menu as the one to go back
    // to and hides it.
    m_current = menu;
    menu->Activate();
    // An Activate may go on to another menu at once (the computer menu with
    // every seat taken); that one is current and shown already.
    if (m_current == menu)
        gui->ShowWindow(menu, 1);
}

void MenuManager::ForgetPrevious(const RufkinMenu* gone)
{
    // A kept rebuilt menu may have gone with the window manager's shutdown.
    NGuiManager* gui = NGuiManager::Get();
    // IsWindow comes before GetPreviousMenu, as a stored pointer may name a window already
    // destroyed and must not be followed.
    const auto forget = [gone, gui](RufkinMenu* menu) {
        if (menu && gui && gui->IsWindow(menu) && menu->GetPreviousMenu() == gone)
            menu->SetPreviousMenu(nullptr);
    };
    for (RufkinMenu* menu : m_rebuilt)
        forget(menu);
    NSysMap<uint32_t, RufkinMenu*>::Position position = m_menus.GetStartPosition();
    while (position) {
        uint32_t id = 0;
        RufkinMenu* menu = nullptr;
        m_menus.GetNextAssoc(position, id, menu);
        forget(menu);
    }
}

// Clears the kept menus but leaves the rebuilt ones alive, only cutting their links to menus that
// go. Afterwards no menu is current, so the next GoToMenu sets no link.
void MenuManager::DestroyAllMenus()
{
    NGuiManager* gui = NGuiManager::Get();
    NSysMap<uint32_t, RufkinMenu*>::Position position = m_menus.GetStartPosition();
    while (position) {
        uint32_t id = 0;
        RufkinMenu* menu = nullptr;
        m_menus.GetNextAssoc(position, id, menu);
        if (gui && gui->IsWindow(menu))
            gui->ScheduleDestroy(menu);
        // The kept rebuilt menus may have been entered from it.
        for (RufkinMenu* kept : m_rebuilt) {
            if (kept && gui && gui->IsWindow(kept) && kept->GetPreviousMenu() == menu)
                kept->SetPreviousMenu(nullptr);
        }
    }
    // With the entries gone, the next GetMenu builds anew and does not return a pointer to a
    // destroyed window.
    m_menus.RemoveAll();
    m_current = nullptr;
}

// The slot can be taken once: after SetLoadSlot(3) the first call gives 3, and the next gives
// kNoLoadSlot.
int32_t MenuManager::TakeLoadSlot()
{
    const int32_t slot = m_loadSlot;
    m_loadSlot = kNoLoadSlot;
    return slot;
}

// Uses the options menu as the holder of the preferences, building it if need be without making it
// current. They are loaded first, so that what is applied are the stored values.
void MenuManager::ApplyPreferences()
{
    if (auto* options = dynamic_cast<OptionsMenu*>(GetMenu(MenuIds::kOptionsMenu))) {
        options->LoadPrefs();
        options->ApplyPrefs();
    }
}

void MenuManager::InvalidateCurrent()
{
    if (m_current)
        m_current->Invalidate();
}
