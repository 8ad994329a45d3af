/*
 * Setup places the markers from the world's seeding, and Update passes the hover state of the hot
 * spots on to the bottom bar. Setup works once per call, so later changes in the world show only
 * after another one.
 */
#include "UI/MapDlg.h"

#include "Gui/NGuiManager.h"
#include "Rules/World.h"
#include "UI/BottomBar.h"
#include "UI/ControlLookup.h"
#include "UI/UIManager.h"

void MapDlg::Setup()
{
    // Through the last dog marker: the Miniworld's would stay lit otherwise.
    for (int32_t id = kFirstPlayerMarker; id <= kLastMarker; ++id)
        ShowControl(id, false);
    World* world = UIManager::GetInstance().GetWorld();
    if (!world)
        return;
    const AreaSeeding& seeding = world->Seeding();
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        const int32_t area = seeding.GetPlayerArea(seat);
        // A seat without a player is in no area (14): no marker.
        if (area < 0 || area >= kAreas)
            continue;
        // Marker ids lie in blocks of kSeats, one block per area: with four seats, seat 1 in area
        // 2 has offset 9.
        ShowControl(kFirstPlayerMarker + kSeats * area + seat, true);
        // The dog has no area of its own here; it is shown where its owner is, and not at all when
        // no placed seat owns it.
        if (world->DogOwner() == seat)
            ShowControl(kFirstDogMarker + area, true);
    }
    NGuiManager* gui = NGuiManager::Get();
    for (int32_t area = 0; area < kAreas; ++area) {
        const int32_t suspect = seeding.AreaSuspect(area);
        if (suspect < 0 || suspect >= kNoSuspect)
            continue;
        NGuiWindow* marker = FindControl(this, kFirstSuspectMarker + suspect);
        const NGuiWindow* place = FindControl(this, kFirstPlace + area);
        if (!marker || !place)
            continue;
        const NGfxRect rect = place->GetWindowRect();
        gui->MoveWindow(marker, rect.left, rect.top, int32_t(rect.Width()), int32_t(rect.Height()));
        gui->ShowWindow(marker, 1);
    }
}

void MapDlg::Update()
{
    BottomBar* bar = UIManager::GetInstance().GetBar();
    for (int32_t area = 0; area < kAreas && bar; ++area) {
        const NGuiWindow* spot = FindControl(this, kFirstHotSpot + area);
        // Visual state 1 is the highlighted look. A missing hot spot falls to the other branch, so
        // its marker goes off as well.
        if (spot && spot->GetVisualState() == 1)
            bar->ShowAreaMarker(area, true);
        else if (bar->ControlShown(BottomBar::kFirstMarker + area))
            bar->HideAreaMarker(area);
    }
    UIBase::Update();
}
