/*
 * Searches a window's descendants level by level with a queue of parents, so of two controls with
 * the same id the shallower one wins, and among siblings the earlier in the child chain. The
 * window itself is not tested against the id. A miss walks the whole subtree before it logs.
 */
#include "UI/ControlLookup.h"

#include <deque>

#include "Gui/NGuiDialog.h"
#include "Gui/NGuiWindow.h"
#include "Sys/NSysLog.h"

NGuiWindow* FindControl(const NGuiWindow* window, int32_t id)
{
    // A null window is answered without a log line.
    if (!window)
        return nullptr;
    std::deque<const NGuiWindow*> parents{window};
    while (!parents.empty()) {
        const NGuiWindow* parent = parents.front();
        parents.pop_front();
        for (NGuiWindow* child = parent->GetFirstChild(); child; child = child->GetNextSibling()) {
            if (child->GetId() == id)
                return child;
            parents.push_back(child);
        }
    }
    // A window that was not built from a template goes by its class.
    const auto* dialog = dynamic_cast<const NGuiDialog*>(window);
    const bool named = dialog && !dialog->GetTemplateName().IsEmpty();
    const char* section = named ? static_cast<const char*>(dialog->GetTemplateName()) : window->GetClassName();
    NSysLog("ERROR: Control %d is missing from %s.\n", int(id), section);
    return nullptr;
}
