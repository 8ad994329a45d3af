#pragma once

#include <cstdint>

// What the program's shell asks of the front end's menus.
class AppMenus {
public:
    virtual ~AppMenus() = default;

    // Reads "Menu.ini" and installs it as the template document of every
    // menu and dialog; false makes the start-up's fatal exit.
    [[nodiscard]] virtual bool LoadMenuIni() = 0;
    virtual void DestroyAllMenus() = 0;
    // The save slot a menu chose to load, -1 for a new game; the remembered
    // slot goes back to -1.
    virtual int32_t TakeLoadSlot() = 0;
    // The options menu loads "Prefs.ini" and applies it.
    virtual void ApplyPreferences() = 0;
    // Goes to the menu with the id (7000 the main menu).
    virtual void ShowMenu(int32_t id) = 0;
    // Repaints the current menu, when there is one.
    virtual void InvalidateCurrent() = 0;
};
