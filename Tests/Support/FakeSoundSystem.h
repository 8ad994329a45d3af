/*
 * Declares a creatable sound system that owns the interface it returns, so callers must not delete
 * it; the pointer stays null until CreateInterface makes one.
 */
#pragma once

#include "Sys/NSysObject.h"
#include "Sys/NSysSoundSystemSeam.h"

// A sound system whose interface is a FakeSoundInterface.
class FakeSoundSystem : public NSysObject, public NSysSoundSystemSeam {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FakeSoundSystem, NSysObject);
    ~FakeSoundSystem() override;

    bool Init() override;
    NSysObject* CreateInterface(PlatMainWindow* window) override;

private:
    NSysObject* m_interface = nullptr;
};
