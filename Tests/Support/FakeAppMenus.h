#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Gui/NGuiDialog.h"
#include "Sys/NSysScript.h"
#include "UI/AppMenus.h"

// Menus that record what the shell asked of them. A load that succeeds
// installs the working folder's "Menu.ini" as the template document, so the
// shell's own screens (the closing screen) still build.
class FakeAppMenus : public AppMenus {
public:
    ~FakeAppMenus() override
    {
        if (document && NGuiDialog::GetTemplateDocument() == document.get())
            NGuiDialog::SetTemplateDocument(nullptr);
    }
    bool LoadMenuIni() override
    {
        ++loads;
        if (!loadSucceeds)
            return false;
        document = std::make_unique<NSysScript>();
        static_cast<void>(document->Load("Menu.ini"));
        NGuiDialog::SetTemplateDocument(document.get());
        return true;
    }
    void DestroyAllMenus() override { ++destroys; }
    int32_t TakeLoadSlot() override
    {
        const int32_t slot = loadSlot;
        loadSlot = -1;
        return slot;
    }
    void ApplyPreferences() override { ++preferences; }
    void ShowMenu(int32_t id) override { shown.push_back(id); }
    void InvalidateCurrent() override { ++invalidations; }

    bool loadSucceeds = true;
    int32_t loadSlot = -1;
    int32_t loads = 0;
    int32_t destroys = 0;
    int32_t preferences = 0;
    std::vector<int32_t> shown;
    int32_t invalidations = 0;
    std::unique_ptr<NSysScript> document;
};
