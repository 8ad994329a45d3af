#include <cstdlib>

#include "Fuzz/FuzzInput.h"
#include "Gfx/NGfxElement.h"
#include "Gfx/NGfxPixelFormat.h"
#include "Support/MemSurfaces.h"
#include "Sys/NSysRef.h"
#include "Sys/NSysScript.h"

// A script document whose root entries are element definitions ({type name,
// parameter table}); every element made is sized, updated and drawn in each
// draw mode on a small page. No factory is set, so named files load nothing.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static MemSurfaces surfaces;
    static MemSurfaces::Surface page = surfaces.Make(32, 24, NGfxPixelFormat::kRgb565);
    NGfxElement::RegisterStandardTypes();
    MemTextFile file = FuzzFile(data, size, "Elements.ini");
    NSysScript script;
    if (!script.Load(&file))
        return 0;
    const NSysScriptValue& root = script.GetRoot();
    if (!page->Lock())
        std::abort();
    for (int32_t i = 0; i < root.GetCount(); ++i) {
        NSysRef<NGfxElement> element(NGfxElement::CreateFromKeyList(root.ChildAt(i)));
        if (!element)
            continue;
        (void)element->GetWidth();
        (void)element->Update(nullptr);
        for (int32_t mode = 0; mode < 3; ++mode) {
            element->SetDrawMode(mode);
            element->Draw(page.get(), -3, 5, nullptr);
        }
    }
    page->Unlock();
    return 0;
}
