#pragma once

#include "Sys/NSysObject.h"

// A device or interface of the fake engine: nothing but its existence.
class FakeHandle : public NSysObject {
public:
    NSYS_DECLARE_CLASS(FakeHandle, NSysObject);
};
