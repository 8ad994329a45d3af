/*
 * Builds a dialog's children from a named table of one template document shared by all dialogs.
 * Entries are taken in table order: attributes go to the dialog itself, other names are looked up
 * as classes, created as children and then given their own attributes. An entry that fails is
 * skipped without stopping the rest. OnInitDialog runs in either case, even when no template was
 * found.
 */
#include "Gui/NGuiDialog.h"

#include "Gui/NGuiManager.h"
#include "Gui/NGuiRegistry.h"
#include "Plat/PlatCaseFold.h"
#include "Sys/NSysClassInfo.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysScript.h"

namespace {

// Borrowed: nothing here frees it, so it must stay alive while dialogs are created from it.
NSysScript* s_templates = nullptr;

}  // namespace

void NGuiDialog::SetTemplateDocument(NSysScript* document) noexcept
{
    s_templates = document;
}

NSysScript* NGuiDialog::GetTemplateDocument() noexcept
{
    return s_templates;
}

bool NGuiDialog::CreateFromTemplate(const char* name)
{
    const NSysScriptValue* table = s_templates ? s_templates->GetRoot().FindChild(name) : nullptr;
    if (!table || table->GetType() != NSysScriptValue::kTable) {
        // A misspelt template name would otherwise give an empty dialog in
        // silence.
        NSysLog("NORVO: Gui: No dialog template %s.\n", name);
    } else {
        NGuiManager* manager = NGuiManager::Get();
        for (int32_t index = 0; index < table->GetCount(); ++index) {
            const NSysScriptValue& entry = *table->ChildAt(index);
            const NSysString entryName = entry.GetName();
            // A window that reads only part of its attributes stays, with
            // what it read.
            if (PlatCaseFold::Equal(entryName, "Attributes")) {
                static_cast<void>(Import(entry));
                continue;
            }
            const NSysClassInfo* record = NGuiFindClass(entryName);
            if (!record) {
                NSysLog("Tried to create unregistered Class.\n");
                continue;
            }
            NSysObject* object = record->CreateObject(2);
            // A registered class need not be a window; such an object is deleted and its entry
            // skipped.
            auto* child = dynamic_cast<NGuiWindow*>(object);
            if (!child) {
                delete object;
                continue;
            }
            // Created empty at first, so that Import works on a window that already has its
            // parent.
            if (!child->Create(0, 0, 0, 0, 0, 0, this, -1)) {
                manager->DestroyNow(child);
                continue;
            }
            static_cast<void>(child->Import(entry));
        }
    }
    // Stored before OnInitDialog, so an override can read the name.
    m_templateName = name;
    return OnInitDialog();
}
