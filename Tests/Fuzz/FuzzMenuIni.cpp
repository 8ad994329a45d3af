#include <algorithm>
#include <string_view>
#include <vector>

#include "Gui/NGuiWindow.h"
#include "Support/GuiDriver.h"
#include "Support/InProcessNetwork.h"
#include "Support/NetMenuSide.h"
#include "UI/MenuManager.h"
#include "UI/RufkinMenu.h"

namespace {

// Bounds on one input's work, so that a run gets through thousands of them:
// the park's largest menu section is about 40 KB.
constexpr size_t kMaxInput = 64 * 1024;
constexpr size_t kMaxControlsPerMenu = 24;
constexpr int32_t kMaxClicks = 96;

// The ids of the windows inside window, each once, at most kMaxControlsPerMenu.
void CollectIds(const NGuiWindow* window, std::vector<int32_t>& ids)
{
    for (const NGuiWindow* child = window->GetFirstChild(); child && ids.size() < kMaxControlsPerMenu;
         child = child->GetNextSibling()) {
        if (std::find(ids.begin(), ids.end(), child->GetId()) == ids.end())
            ids.push_back(child->GetId());
        CollectIds(child, ids);
    }
}

}  // namespace

// "Menu.ini": the real menus are built from it in the headless GUI with the
// park's art and a session on an in-process network. Each menu of the table
// is opened and drawn, then each of its controls is clicked, a line typed and
// Enter pressed, and the screen drawn again; a click that leads to another
// menu leads back before the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > kMaxInput)
        return 0;
    GuiDriver gui(std::string_view(reinterpret_cast<const char*>(data), size));
    InProcessNetwork net;
    NetMenuSide side{gui, [&net] { return std::unique_ptr<PlatTransport>(net.Add(DPlayConnection::kApplication)); }};
    if (!gui.MenusLoaded())
        return 0;
    MenuManager& menus = MenuManager::GetInstance();
    int32_t clicks = 0;
    for (const MenuManager::Row& row : MenuManager::Table()) {
        menus.GoToMenu(row.id);
        RufkinMenu* menu = menus.GetCurrentMenu();
        if (!menu || menu->GetId() != row.id)
            continue;
        gui.Frame();
        std::vector<int32_t> ids;
        CollectIds(menu, ids);
        for (int32_t id : ids) {
            if (clicks++ >= kMaxClicks)
                return 0;
            if (menus.GetCurrentMenu() != menu || !gui.Manager().IsWindow(menu)) {
                menus.GoToMenu(row.id);
                menu = menus.GetCurrentMenu();
                if (!menu || menu->GetId() != row.id)
                    break;
            }
            if (!gui.Click(menu, id))
                continue;
            gui.Type("ab 1");
            gui.Enter();
            gui.Frame();
        }
    }
    return 0;
}
