#pragma once

#include "Base/GameCounts.h"
#include "UI/UIBase.h"

// The park map: where each player and the dog are, and the suspects seen in
// their areas. Hovering an area's hot spot marks the area on the bottom bar.
class MapDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(MapDlg, UIBase);

    static constexpr int32_t kId = 4200;
    enum Control : int32_t {
        kFirstPlayerMarker = 4201,
        kFirstPlace = 4237,
        kFirstSuspectMarker = 4246,
        kFirstDogMarker = 4253,
        kLastMarker = 4261,
        kFirstHotSpot = 4262,
    };

    MapDlg() : UIBase(true) {}

    void Setup();
    void Update() override;
};
