#include <cstdlib>

#include "Fuzz/FuzzInput.h"
#include "Gfx/NGfxPixelFormat.h"
#include "Gui/NGuiDialog.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiRegistry.h"
#include "Support/MemSurfaces.h"
#include "Sys/NSysScript.h"

// A GUI template document: a dialog is made from each of its tables by name
// on a desktop, with its children of the registered types and their
// background elements; the screen is then updated and painted, and the
// dialogs destroyed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MemSurfaces surfaces;
    static MemSurfaces::Surface page = surfaces.Make(64, 48, NGfxPixelFormat::kRgb565);
    NGuiRegisterAll();
    MemTextFile file = FuzzFile(data, size, "Templates.ini");
    NSysScript document;
    if (!document.Load(&file))
        return 0;
    NGuiDialog::SetTemplateDocument(&document);
    {
        NGuiManager manager;
        manager.SetScreenRect(NGfxRect{0, 0, 64, 48});
        auto* desktop = new NGuiWindow;
        manager.SetWindowPos(desktop, NGuiInsertAfter::Top(), 0, 0, 64, 48, NGuiSwp::kNoZOrder);
        desktop->ModifyStyle(0, NGuiStyle::kVisible);
        manager.SetDesktop(desktop);
        const NSysScriptValue& root = document.GetRoot();
        for (int32_t i = 0; i < root.GetCount(); ++i) {
            if (root.ChildAt(i)->GetType() != NSysScriptValue::kTable)
                continue;
            auto* dialog = new NGuiDialog;
            if (!dialog->Create(0, NGuiStyle::kVisible, 2, 2, 50, 40, nullptr, -1)) {
                manager.DestroyNow(dialog);
                continue;
            }
            (void)dialog->CreateFromTemplate(root.ChildAt(i)->GetName());
        }
        manager.Update();
        if (!page->Lock())
            std::abort();
        manager.Draw(page.get());
        page->Unlock();
    }
    NGuiDialog::SetTemplateDocument(nullptr);
    return 0;
}
