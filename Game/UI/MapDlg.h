#pragma once

#include "Base/DialogIds.h"
#include "Base/GameCounts.h"
#include "UI/UIBase.h"

// The park map: where each player and the dog are, and the suspects seen in
// their areas. Hovering an area's hot spot marks the area on the bottom bar.
class MapDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(MapDlg, UIBase);

    using enum DialogIds::MapDlg::Control;

    MapDlg() : UIBase(true) {}

    void Setup();
    void Update() override;
};
