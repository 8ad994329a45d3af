/*
 * Sets up the window manager, the menu manager and a working folder for one test, then feeds them
 * input through the message queue. Click, Type and Enter post their messages and dispatch them at
 * once, so their effects are visible on return. Frame also updates and draws. The menu manager and
 * the working folder belong to the whole process, so two drivers must not live at the same time.
 */
#include "Support/GuiDriver.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "Gfx/NGfxPixelFormat.h"
#include "Gui/NGuiWindow.h"
#include "Plat/PlatWindowMessage.h"
#include "SamplePark/SampleFonts.h"
#include "SamplePark/SampleMenus.h"
#include "SamplePark/SampleUiArt.h"
#include "SamplePark/SampleUiFactory.h"
#include "Support/GuiClick.h"
#include "UI/ControlLookup.h"
#include "UI/MenuManager.h"

namespace {

constexpr uintptr_t kEnterScan = 28;

// The fonts and pictures take a while to draw; every driver of the process
// reads the same ones.
const std::string& SharedPark()
{
    static TempFolder folder;
    // Runs once per process; both writes are tried even if the first fails, and every caller
    // checks the result.
    static const bool written = [] {
        const bool fonts = SampleFonts::Write(folder.Path());
        const bool art = SampleUiArt::Write(folder.Path());
        return fonts && art;
    }();
    EXPECT_TRUE(written);
    return folder.Path();
}

}  // namespace

GuiDriver::GuiDriver() : GuiDriver(SampleMenus::Text())
{
    EXPECT_TRUE(m_menusLoaded);
}

GuiDriver::GuiDriver(std::string_view menuIni)
    : m_previous(std::filesystem::current_path().string()),
      m_factory(std::make_unique<SampleUiFactory>(SharedPark() + "/UI")),
      m_page(m_surfaces.Make(640, 480, NGfxPixelFormat::kRgb565))
{
    m_factory->SetDisplayFormat(NGfxPixelFormat::kRgb565);
    m_folder.WriteFile(SampleMenus::kFile, menuIni);
    m_folder.MakeFolder("SaveGames");
    // The menu file must be written and the working folder changed before LoadMenuIni below.
    std::filesystem::current_path(m_folder.Path());

    m_manager.SetScreenRect(NGfxRect{0, 0, 640, 480});
    auto* desktop = new NGuiWindow();
    m_manager.SetWindowPos(desktop, NGuiInsertAfter::Top(), 0, 0, 640, 480, NGuiSwp::kNoZOrder);
    desktop->ModifyStyle(0, NGuiStyle::kVisible);
    m_manager.SetDesktop(desktop);

    MenuManager& menus = MenuManager::CreateInstance();
    menus.SetServices(Services());
    m_menusLoaded = menus.LoadMenuIni();
}

GuiDriver::~GuiDriver()
{
    // The menus go while the window manager and the shell, members of this driver, still exist.
    MenuManager::GetInstance().DestroyAllMenus();
    MenuManager::DestroyInstance();
    std::error_code error;
    // Leaves m_folder before its destructor runs; the error_code form reports a failure without
    // throwing from a destructor.
    std::filesystem::current_path(m_previous, error);
}

MenuServices GuiDriver::Services()
{
    return MenuServices{setup, options, shell, shell, shell, shell, shell, shell, shell};
}

bool GuiDriver::Click(const NGuiWindow* window, int32_t id)
{
    const NGuiWindow* control = FindControl(window, id);
    if (!control)
        return false;
    const NGfxRect rect = control->GetVisibleScreenRect();
    if (rect.IsEmpty())
        return false;
    // Half the size from the corner: left 100 and width 51 give x 125.
    EXPECT_TRUE(PostClick(m_manager, rect.left + int32_t(rect.Width()) / 2, rect.top + int32_t(rect.Height()) / 2));
    m_manager.DispatchPosted();
    return true;
}

void GuiDriver::Type(const char* text)
{
    for (const char* c = text; *c; ++c)
        EXPECT_TRUE(m_manager.PostMessage(nullptr, PlatWindowMessage::kChar, static_cast<unsigned char>(*c), 0));
    m_manager.DispatchPosted();
}

void GuiDriver::Enter()
{
    EXPECT_TRUE(m_manager.PostMessage(nullptr, PlatWindowMessage::kKeyDown, kEnterScan, 0));
    EXPECT_TRUE(m_manager.PostMessage(nullptr, PlatWindowMessage::kKeyUp, kEnterScan, 0));
    m_manager.DispatchPosted();
}

bool GuiDriver::Visible(const NGuiWindow* window, int32_t id) const
{
    const NGuiWindow* control = FindControl(window, id);
    for (const NGuiWindow* shown = control; shown; shown = shown->GetParent()) {
        if (!shown->IsVisible())
            return false;
    }
    // A missing control never enters the loop, so it must count as not visible here.
    return control != nullptr;
}

void GuiDriver::Frame()
{
    m_manager.DispatchPosted();
    m_manager.Update();
    EXPECT_TRUE(m_page->Lock());
    m_manager.Draw(m_page.get());
    m_page->Unlock();
}
