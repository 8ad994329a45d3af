/*
 * Gives the menus and the UI manager the same service bundle, in which the one shell object fills
 * seven places, and sets up each manager before the application receives its pointer.
 */
#include "Shell/InstallInterface.h"

#include "Base/CommandLineOptions.h"
#include "Base/GameInstance.h"
#include "Shell/RufkinApp.h"
#include "Shell/ShellUiServices.h"
#include "UI/MenuManager.h"
#include "UI/UIManager.h"

void InstallInterface(RufkinApp& app, ShellUiServices& shell)
{
    const MenuServices services{
        GameInstance::Get(), CommandLineOptions::Get(), shell, shell, shell, shell, shell, shell, shell};
    MenuManager& menus = MenuManager::GetInstance();
    menus.SetServices(services);
    app.SetMenus(&menus);
    UIManager& ui = UIManager::GetInstance();
    ui.SetServices(services, shell);
    app.SetUi(&ui);
}
