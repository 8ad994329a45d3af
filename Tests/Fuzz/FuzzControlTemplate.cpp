#include <cstdlib>

#include "Fuzz/FuzzInput.h"
#include "Gfx/NGfxFactory.h"
#include "Gfx/NGfxPixelFormat.h"
#include "Gui/NGuiDialog.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiRegistry.h"
#include "Plat/PlatWindowMessage.h"
#include "Support/FakeFont.h"
#include "Support/MemSurfaces.h"
#include "Sys/NSysRef.h"
#include "Sys/NSysScript.h"

namespace {

// Every font name gives the same fixed-width font; nothing else loads.
class AnyFontFactory : public NGfxFactory {
public:
    NGfxFont* LoadFont(const char*, NSysFile*) override
    {
        m_font->AddRef();
        return m_font.Get();
    }
    int32_t Release(NSysObject* object) override
    {
        object->Release();
        return 1;
    }

private:
    NSysRef<FakeFont> m_font{new FakeFont()};
};

}  // namespace

// A GUI template document: each root table is built as a dialog of controls,
// drawn, and every control gets a click, a drag, keys and characters, then
// it is drawn again and destroyed.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    namespace Msg = PlatWindowMessage;
    static MemSurfaces surfaces;
    static MemSurfaces::Surface page = surfaces.Make(160, 120, NGfxPixelFormat::kRgb565);
    static AnyFontFactory factory;
    MemTextFile file = FuzzFile(data, size, "GuiControls.ini");
    NSysScript script;
    if (!script.Load(&file))
        return 0;
    NGuiRegisterAll();
    NGuiManager manager;
    manager.SetScreenRect(NGfxRect{0, 0, 160, 120});
    auto* desktop = new NGuiWindow();
    manager.SetWindowPos(desktop, NGuiInsertAfter::Top(), 0, 0, 160, 120, NGuiSwp::kNoZOrder);
    desktop->ModifyStyle(0, NGuiStyle::kVisible);
    manager.SetDesktop(desktop);
    NGuiDialog::SetTemplateDocument(&script);
    const NSysScriptValue& root = script.GetRoot();
    if (!page->Lock())
        std::abort();
    for (int32_t i = 0; i < root.GetCount(); ++i) {
        const NSysScriptValue* entry = root.ChildAt(i);
        if (entry->GetType() != NSysScriptValue::kTable)
            continue;
        auto* dialog = new NGuiDialog();
        if (!dialog->Create(0, NGuiStyle::kVisible, 0, 0, 160, 120, nullptr, 1)) {
            manager.DestroyNow(dialog);
            continue;
        }
        dialog->CreateFromTemplate(entry->GetName());
        manager.Draw(page.get());
        for (NGuiWindow* child = dialog->GetFirstChild(); child; child = child->GetNextSibling()) {
            const NGfxRect screen = child->GetClientScreenRect();
            const intptr_t at = Msg::PackPoint(screen.left + 3, screen.top + 3);
            const intptr_t away = Msg::PackPoint(screen.left + 40, screen.top + 25);
            manager.PostMessage(child, Msg::kLeftButtonDown, 1, at);
            manager.PostMessage(child, Msg::kMouseMove, 1, away);
            manager.PostMessage(child, Msg::kLeftButtonUp, 1, away);
            for (uintptr_t key : {14u, 28u, 199u, 200u, 201u, 203u, 205u, 207u, 208u, 209u, 211u})
                manager.PostMessage(child, Msg::kKeyDown, key, 3);
            for (uintptr_t c : {'a', ' ', '\n', 'b'})
                manager.PostMessage(child, Msg::kChar, c, 1);
            manager.DispatchPosted();
        }
        manager.Update();
        manager.Draw(page.get());
        manager.DestroyNow(dialog);
    }
    page->Unlock();
    NGuiDialog::SetTemplateDocument(nullptr);
    return 0;
}
