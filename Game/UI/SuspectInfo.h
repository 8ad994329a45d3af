#pragma once

#include <cstdint>

#include "Base/DialogIds.h"
#include "UI/UIBase.h"

// A suspect's card. No road of the game opens it; when it is shown, its
// close button ends it as any dialog's does, and its other controls change
// nothing: it holds no controls of its own to bring back.
class SuspectInfo : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(SuspectInfo, UIBase);
};
