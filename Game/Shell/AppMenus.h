#pragma once

// What the program's shell asks of the front end's menus.
class AppMenus {
public:
    virtual ~AppMenus() = default;

    // Repaints the current menu, when there is one.
    virtual void InvalidateCurrent() = 0;
};
