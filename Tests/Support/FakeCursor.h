#pragma once

#include "Sys/NSysCursorSeam.h"
#include "Sys/NSysObject.h"

// A software cursor that records its calls.
class FakeCursor : public NSysObject, public NSysCursorSeam {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FakeCursor, NSysObject);
    ~FakeCursor() override;

    void Bind(NSysObject* videoInterface) override;
    void ClearImage() override;
};
