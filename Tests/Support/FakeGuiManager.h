#pragma once

#include "Sys/NSysGuiManagerSeam.h"
#include "Sys/NSysObject.h"

// A GUI window manager that records its birth and death.
class FakeGuiManager : public NSysObject, public NSysGuiManagerSeam {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FakeGuiManager, NSysObject);
    FakeGuiManager();
    ~FakeGuiManager() override;
};
