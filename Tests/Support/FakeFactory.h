#pragma once

#include "Sys/NSysObject.h"

// A graphics factory that records its birth and death.
class FakeFactory : public NSysObject {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FakeFactory, NSysObject);
    FakeFactory();
    ~FakeFactory() override;
};
