/*
 * Keeps one map from type name to class record, filled by the register calls and read by
 * NGuiFindClass. A name resolves only once its registration has run, so register before the first
 * lookup. Control types go into this map, while the element types are handed to NGfxElement's own
 * registration. Nothing here locks, so calls must not overlap across threads.
 */
#include "Gui/NGuiRegistry.h"

#include <map>
#include <string>

#include "Gfx/NGfxElement.h"
#include "Gui/NGuiButton.h"
#include "Gui/NGuiComboBox.h"
#include "Gui/NGuiEdit.h"
#include "Gui/NGuiElementCaretSolidRectangle.h"
#include "Gui/NGuiElementImageFrame.h"
#include "Gui/NGuiElementSolidRectangle.h"
#include "Gui/NGuiListBox.h"
#include "Gui/NGuiListCtrl.h"
#include "Gui/NGuiSliderCtrl.h"
#include "Gui/NGuiStaticText.h"
#include "Gui/NGuiTextButton.h"
#include "Gui/NGuiWindow.h"

namespace {

// Built on the first call, so a registration made during another file's static initialization
// still finds a constructed map.
std::map<std::string, const NSysClassInfo*>& Registry()
{
    static std::map<std::string, const NSysClassInfo*> registry;
    return registry;
}

}  // namespace

void NGuiRegisterClass(const char* name, const NSysClassInfo* record)
{
    // The key is a copy of the name, so the caller's buffer may go away; the record is kept by
    // pointer and must outlive its lookups.
    Registry()[name] = record;
}

const NSysClassInfo* NGuiFindClass(const char* name)
{
    // Unlike operator[], find adds no entry for an unknown name.
    const auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second;
}

void NGuiRegisterControls()
{
    NGuiRegisterClass("Window", &NGuiWindow::s_classRecord);
    NGuiRegisterClass("Button", &NGuiButton::s_classRecord);
    NGuiRegisterClass("TextButton", &NGuiTextButton::s_classRecord);
    NGuiRegisterClass("Edit", &NGuiEdit::s_classRecord);
    NGuiRegisterClass("Static", &NGuiStaticText::s_classRecord);
    NGuiRegisterClass("Slider", &NGuiSliderCtrl::s_classRecord);
    NGuiRegisterClass("ListBox", &NGuiListBox::s_classRecord);
    NGuiRegisterClass("ComboBox", &NGuiComboBox::s_classRecord);
    NGuiRegisterClass("ListCtrl", &NGuiListCtrl::s_classRecord);
}

void NGuiRegisterAll()
{
    NGuiRegisterControls();
    NGfxElement::RegisterStandardTypes();
    NGfxElement::RegisterClass("GuiSolidRectangle", &NGuiElementSolidRectangle::s_classRecord);
    NGfxElement::RegisterClass("GuiImageFrame", &NGuiElementImageFrame::s_classRecord);
    NGfxElement::RegisterClass("CaretSolidRectangle", &NGuiElementCaretSolidRectangle::s_classRecord);
}
