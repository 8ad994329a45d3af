/*
 * Builds selected menus with the real GUI classes and reports controls that cover each other. A
 * desk supplies the window manager, the loaded file becomes the template document for the
 * duration, and each built menu has its direct children compared pair by pair.
 */
#include "SamplePark/SampleMenuLayout.h"

#include <string>
#include <typeinfo>
#include <utility>

#include "Gfx/NGfxRect.h"
#include "Gui/NGuiDialog.h"
#include "Gui/NGuiWindow.h"
#include "SamplePark/SampleGuiDesk.h"
#include "SamplePark/SampleMenus.h"
#include "Sys/NSysScript.h"

namespace {

// Gives the id and edges, as in "7 at 10,20-122,48".
std::string Describe(const NGuiWindow& control)
{
    const NGfxRect& r = control.GetWindowRect();
    return std::to_string(control.GetId()) + " at " + std::to_string(r.left) + "," + std::to_string(r.top) + "-" +
           std::to_string(r.right) + "," + std::to_string(r.bottom);
}

// A frame is a plain window: the templates' panels round a group.
bool Frames(const NGuiWindow& outer, const NGuiWindow& inner)
{
    // Shared edges still count as inside. The exact type test matters: a class derived from the
    // plain window, such as a label, is no frame even if it encloses the other control.
    const NGfxRect& o = outer.GetWindowRect();
    const NGfxRect& i = inner.GetWindowRect();
    return typeid(outer) == typeid(NGuiWindow) && o.left <= i.left && o.top <= i.top && i.right <= o.right &&
           i.bottom <= o.bottom;
}

std::vector<std::string> Overlaps(const char* section, const NGuiWindow& menu)
{
    std::vector<std::string> problems;
    for (const NGuiWindow* a = menu.GetFirstChild(); a; a = a->GetNextSibling()) {
        // Starting after the outer control visits each pair once and never compares a control with
        // itself.
        for (const NGuiWindow* b = a->GetNextSibling(); b; b = b->GetNextSibling()) {
            NGfxRect common;
            if (common.Intersect(a->GetWindowRect(), b->GetWindowRect()) && !Frames(*a, *b) && !Frames(*b, *a))
                problems.push_back(std::string("the menu ") + section + " has control " + Describe(*a) +
                                   " overlapping control " + Describe(*b));
        }
    }
    return problems;
}

}  // namespace

std::vector<std::string> SampleMenuLayout::Check(const std::string& park)
{
    NSysScript document;
    if (!document.Load((park + "/" + SampleMenus::kFile).c_str()))
        return {std::string("the file ") + SampleMenus::kFile + " does not open"};
    SampleGuiDesk desk(park);
    if (!desk.IsCurrent())
        return {"another window manager is current"};

    std::vector<std::string> problems;
    // The early returns lie above this point, so the swap is always undone below. The document is
    // local, and leaving it set would leave the GUI with a dangling pointer.
    NSysScript* previous = NGuiDialog::GetTemplateDocument();
    NGuiDialog::SetTemplateDocument(&document);
    for (const char* section : kSections) {
        // A menu that is refused stays with the desktop, which the manager frees.
        auto* menu = new NGuiDialog();
        if (!menu->Create(0, 0, 0, 0, 0, 0, nullptr, -1) || !menu->CreateFromTemplate(section)) {
            problems.push_back(std::string("the menu ") + section + " does not build");
            continue;
        }
        for (std::string& problem : Overlaps(section, *menu))
            problems.push_back(std::move(problem));
    }
    NGuiDialog::SetTemplateDocument(previous);
    return problems;
}
