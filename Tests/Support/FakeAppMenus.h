#pragma once

#include <cstdint>
#include <vector>

#include "UI/AppMenus.h"

// Menus that record what the shell asked of them.
class FakeAppMenus : public AppMenus {
public:
    bool LoadMenuIni(NSysScript&) override
    {
        ++loads;
        return loadSucceeds;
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
};
