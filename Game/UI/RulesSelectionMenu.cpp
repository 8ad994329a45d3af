#include "UI/RulesSelectionMenu.h"

#include "UI/MenuManager.h"
#include "UI/TextViewMenu.h"

namespace {

constexpr int32_t kBack = 8701;
constexpr int32_t kFirstPage = 8702;
constexpr int32_t kLastPage = 8707;
// A page button's heading in the text view.
constexpr int32_t kHeadingOffset = TextViewMenu::kFirstHeading - kFirstPage;

}  // namespace

void RulesSelectionMenu::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    MenuManager& menus = MenuManager::GetInstance();
    if (id == kBack) {
        menus.GoBack(this);
    } else if (id >= kFirstPage && id <= kLastPage) {
        if (auto* view = dynamic_cast<TextViewMenu*>(menus.GetMenu(TextViewMenu::kId)))
            view->ShowPage(id + kHeadingOffset);
        menus.GoToMenu(TextViewMenu::kId);
    }
}
