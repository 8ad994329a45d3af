#pragma once

#include <cstdint>

#include "Base/DialogIds.h"
#include "UI/UIBase.h"

// One suspect's biography page inside the clue book. Its own close button
// hides only this page; the id repeats in every page, so it is looked up
// here and nowhere else.
class SuspectBio : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(SuspectBio, UIBase);

    using enum DialogIds::SuspectBio::Control;

    void OnControl(int32_t id, int32_t code, int32_t) override;
};
