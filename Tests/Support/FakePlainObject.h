#pragma once

#include "Sys/NSysObject.h"

// A class made by record that implements no seam.
class FakePlainObject : public NSysObject {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FakePlainObject, NSysObject);
};
