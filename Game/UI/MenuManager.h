#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "Sys/NSysMap.h"
#include "UI/AppMenus.h"
#include "UI/MenuServices.h"

class NSysScript;
class RufkinMenu;
struct NSysClassInfo;

// Makes each front-end menu the first time its id is asked for, keeps it, and
// switches between them: one menu is current and shown at a time, and each
// remembers the menu it was entered from for "back". Three setup menus are
// built anew on every request and kept outside the map. It also owns the
// template document "Menu.ini", which the in-game dialogs build from too.
// Main thread only.
class MenuManager : public AppMenus {
public:
    static constexpr const char* kMenuFile = "Menu.ini";
    static constexpr int32_t kNoLoadSlot = -1;

    struct Row {
        int32_t id;
        // Null while the menu's class is still to come: the id then yields
        // no menu, as an unknown one does.
        const NSysClassInfo* record;
        const char* section;
        bool rebuilt;
        bool hiddenWhenBuilt;
    };
    static std::span<const Row> Table();

    // The live manager; before CreateInstance and once DestroyInstance has
    // run, a closed one that takes no services and builds nothing, so that a
    // late call (a window torn down after the menus) does nothing.
    static MenuManager& GetInstance();
    // Makes the live manager when there is none.
    static MenuManager& CreateInstance();
    static void DestroyInstance();

    MenuManager();
    ~MenuManager() override;
    MenuManager(const MenuManager&) = delete;
    MenuManager& operator=(const MenuManager&) = delete;

    // The game application's objects; menus are built only once they are set.
    void SetServices(const MenuServices& services);
    const MenuServices& Services() const { return *m_services; }

    // Null for an id outside the table, a row whose class is still to come,
    // no services yet, or a menu that cannot be made.
    RufkinMenu* GetMenu(int32_t id);
    // An id that yields no menu leaves the current menu as it is.
    void GoToMenu(int32_t id);
    // Back to the menu's previous menu; nothing when it has none.
    void GoBack(RufkinMenu* menu);
    RufkinMenu* GetCurrentMenu() const noexcept { return m_current; }
    void SetLoadSlot(int32_t slot) noexcept { m_loadSlot = slot; }

    // AppMenus. LoadMenuIni reads "Menu.ini" from the working folder and
    // installs it as the template document; false when it does not open or
    // holds no section (the script loader logs its syntax errors).
    [[nodiscard]] bool LoadMenuIni() override;
    void DestroyAllMenus() override;
    int32_t TakeLoadSlot() override;
    void ApplyPreferences() override;
    void ShowMenu(int32_t id) override { GoToMenu(id); }
    void InvalidateCurrent() override;

private:
    static constexpr size_t kRebuiltCount = 3;
    struct Closed {};

    explicit MenuManager(Closed);

    // The menu made and built from its row, or null.
    RufkinMenu* Build(const Row& row);
    // The slot of a rebuilt row.
    RufkinMenu*& RebuiltSlot(int32_t id);
    // Hides the current menu; the menu becomes current, activates and shows.
    void MakeCurrent(RufkinMenu* menu);
    // A menu scheduled for destruction is no one's way back any more.
    void ForgetPrevious(const RufkinMenu* gone);

    RufkinMenu* m_current = nullptr;
    NSysMap<uint32_t, RufkinMenu*> m_menus;
    std::array<RufkinMenu*, kRebuiltCount> m_rebuilt{};
    int32_t m_loadSlot = kNoLoadSlot;
    std::optional<MenuServices> m_services;
    std::unique_ptr<NSysScript> m_document;
    bool m_closed = false;
};
