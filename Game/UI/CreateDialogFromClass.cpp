/*
 * Turns a class record into a created window or into nothing: an object that cannot be used is
 * disposed of before null goes back.
 */
#include "UI/CreateDialogFromClass.h"

#include "Gui/NGuiManager.h"
#include "Gui/NGuiWindow.h"
#include "Sys/NSysClassInfo.h"

namespace {

// Pool of the interface's windows.
constexpr int32_t kWindowPool = 2;

}  // namespace

NGuiWindow* CreateDialogFromClass(const NSysClassInfo* record, uint32_t exStyle, uint32_t style, const NGfxRect& rect,
                                  NGuiWindow* parent, int32_t id)
{
    NSysObject* object = record ? record->CreateObject(kWindowPool) : nullptr;
    auto* window = dynamic_cast<NGuiWindow*>(object);
    // The object may be of another type than a window; delete also accepts the null object.
    if (!window) {
        delete object;
        return nullptr;
    }
    // An edge of exactly 0 means no size: left 10 with right 0 gives width 0, without asking
    // Width().
    const int32_t width = rect.right == 0 ? 0 : static_cast<int32_t>(rect.Width());
    const int32_t height = rect.bottom == 0 ? 0 : static_cast<int32_t>(rect.Height());
    if (window->Create(exStyle, style, rect.left, rect.top, width, height, parent, id))
        return window;
    if (NGuiManager* manager = NGuiManager::Get(); manager && manager->IsWindow(window))
        manager->DestroyNow(window);
    else
        delete window;
    return nullptr;
}
