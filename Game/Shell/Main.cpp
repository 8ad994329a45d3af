/*
 * Sets up the GUI classes, the sprite blitters, the application and its interface in that order,
 * then runs NSysWinMain and returns its result as the exit code.
 */
#include "Base/ImageRLE16.h"
#include "BuildInfo.h"
#include "Gui/NGuiEngineClasses.h"
#include "Shell/InstallInterface.h"
#include "Shell/RufkinApp.h"
#include "Shell/ShellUiServices.h"
#include "Sys/NSysEngineClasses.h"
#include "UI/MenuManager.h"

int main(int argc, char** argv)
{
    NGuiFillEngineClasses(NSysEngineClasses::Get());
    // Without the blitters sprites draw nothing; the load logs why.
    static_cast<void>(ImageRLE16::Install(ImageRLE16::DefaultModulePath()));
    static RufkinApp app;
    // Built after app, which it refers to, and therefore destroyed before it.
    static ShellUiServices shell(app, MenuManager::CreateInstance());
    InstallInterface(app, shell);
    static const NSysVersionRecord version{BuildInfo::kTitle, BuildInfo::kVersion};
    return NSysWinMain(argc, argv, &version);
}
