#include "Base/CommandLineOptions.h"
#include "Base/GameInstance.h"
#include "Base/ImageRLE16.h"
#include "BuildInfo.h"
#include "Gui/NGuiEngineClasses.h"
#include "Shell/RufkinApp.h"
#include "Shell/ShellUiServices.h"
#include "Sys/NSysEngineClasses.h"
#include "UI/MenuManager.h"
#include "UI/UIManager.h"

int main(int argc, char** argv)
{
    NGuiFillEngineClasses(NSysEngineClasses::Get());
    // Without the blitters sprites draw nothing; the load logs why.
    static_cast<void>(ImageRLE16::Install(ImageRLE16::DefaultModulePath()));
    static RufkinApp app;
    MenuManager& menus = MenuManager::GetInstance();
    static ShellUiServices shell(app, menus);
    const MenuServices services{GameInstance::Get(), CommandLineOptions::Get(), shell, shell, shell, shell, shell,
                                shell, shell};
    menus.SetServices(services);
    app.SetMenus(&menus);
    UIManager& ui = UIManager::GetInstance();
    ui.SetServices(services, shell);
    app.SetUi(&ui);
    static const NSysVersionRecord version{BuildInfo::kTitle, BuildInfo::kVersion};
    return NSysWinMain(argc, argv, &version);
}
