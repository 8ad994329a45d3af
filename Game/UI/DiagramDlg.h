#pragma once

#include <cstdint>

#include "Base/DialogIds.h"
#include "UI/UIBase.h"

// One area's trap diagram inside the trap dialog, with a mark for each of
// the area's three parts.
class DiagramDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(DiagramDlg, UIBase);

    using enum DialogIds::DiagramDlg::Control;
    static constexpr int32_t kPartsPerArea = 3;

    // Marks the area's parts that the current player holds, and only those.
    void ShowParts(int32_t area);
};
