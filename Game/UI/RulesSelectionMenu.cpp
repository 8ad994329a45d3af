/*
 * Opens the text view at the rules page whose button was clicked, or returns to the previous menu.
 */
#include "UI/RulesSelectionMenu.h"

#include "Base/MenuIds.h"
#include "UI/MenuManager.h"
#include "UI/TextViewMenu.h"

namespace {

// A page button's heading in the text view.
constexpr int32_t kHeadingOffset = int32_t{TextViewMenu::kFirstHeading} - RulesSelectionMenu::kFirstPage;

}  // namespace

void RulesSelectionMenu::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    MenuManager& menus = MenuManager::GetInstance();
    if (id == kBack) {
        menus.GoBack(this);
    } else if (id >= kFirstPage && id <= kLastPage) {
        // The page is set before the switch. Button kFirstPage + 2 asks for heading
        // TextViewMenu::kFirstHeading + 2.
        if (auto* view = dynamic_cast<TextViewMenu*>(menus.GetMenu(MenuIds::kTextViewMenu)))
            view->ShowPage(id + kHeadingOffset);
        menus.GoToMenu(MenuIds::kTextViewMenu);
    }
}
