#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "Base/CommandLineOptions.h"
#include "Base/GameInstance.h"
#include "Gui/NGuiManager.h"
#include "Support/FakeUiShell.h"
#include "Support/MemSurfaces.h"
#include "Support/TempFolder.h"
#include "UI/MenuServices.h"

class NGuiWindow;
class SampleUiFactory;

// The real GUI headless, for tests of menus and dialogs: the park's fonts
// and interface art (written once per process), the park's "Menu.ini" (or
// the caller's) in a folder of this driver's own that is the working folder
// while it lives, a window manager with a 640 x 480 desktop drawing into a
// memory page, and the menu manager with its template document and a
// recorded shell. Input goes through the window manager's queue as the
// program's frame posts it, so the real controls send their notifications.
class GuiDriver {
public:
    // With the park's "Menu.ini", which must load.
    GuiDriver();
    // With menuIni as "Menu.ini", loaded or not (MenusLoaded).
    explicit GuiDriver(std::string_view menuIni);
    ~GuiDriver();
    GuiDriver(const GuiDriver&) = delete;
    GuiDriver& operator=(const GuiDriver&) = delete;

    // A left press and release at the centre of the control's visible screen
    // rectangle, the control found inside window; false when it is missing or
    // not on screen.
    bool Click(const NGuiWindow* window, int32_t id);
    // Characters, then the Enter key, to the focused window.
    void Type(const char* text);
    void Enter();
    // The control inside window shows, and so does every window above it.
    bool Visible(const NGuiWindow* window, int32_t id) const;
    // One frame of the menus: posted messages, update, draw.
    void Frame();

    bool MenusLoaded() const noexcept { return m_menusLoaded; }
    NGuiManager& Manager() noexcept { return m_manager; }
    const TempFolder& Folder() const noexcept { return m_folder; }
    MenuServices Services();

    FakeUiShell shell;
    GameInstance setup;
    CommandLineOptions options;

private:
    TempFolder m_folder;
    std::string m_previous;
    std::unique_ptr<SampleUiFactory> m_factory;
    NGuiManager m_manager;
    MemSurfaces m_surfaces;
    MemSurfaces::Surface m_page;
    bool m_menusLoaded = false;
};
