#pragma once

#include <cstdint>

#include "Shell/AppMenus.h"

// Menus that count how often the current one was invalidated.
class FakeAppMenus : public AppMenus {
public:
    void InvalidateCurrent() override { ++invalidations; }

    int32_t invalidations = 0;
};
