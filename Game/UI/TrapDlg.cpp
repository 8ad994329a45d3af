/*
 * Shows the parts a player holds, a diagram for each area and whether the trap can be set. Prepare
 * puts the controls in front order; Setup then fills the dialog for a player, hiding the pictures
 * kept in m_partPictures from the last time. ViewArea and LeaveArea move the view between areas
 * and work as a pair around m_viewedArea. Dropping a part goes through the player and then
 * refreshes captions and diagram, and kSetTrap leads on to the accusation dialog.
 */
#include "UI/TrapDlg.h"

#include "AI/Player_AI.h"
#include "Base/DialogIds.h"
#include "Base/GameInstance.h"
#include "Gui/NGuiManager.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "UI/BottomBar.h"
#include "UI/ControlLookup.h"
#include "UI/DiagramDlg.h"
#include "UI/GameUiServices.h"
#include "UI/TrapSusDlg.h"
#include "UI/UIManager.h"
#include "UI/UiMovies.h"

namespace {

constexpr int32_t kComponents = 27;
// The rare parts 0, 3, ... 24 by area.
constexpr int32_t kRarePictures[kAreas] = {3509, 3512, 3508, 3507, 3515, 3513, 3514, 3511, 3510};
// Where each common part lies in a slot's block; the rare parts' entries
// are unused.
constexpr int32_t kBlockPositions[kComponents] = {-1, 11, 16, -1, 10, 8,  -1, 3,  9, -1, 6,  4, -1, 12,
                                                  14, -1, 0,  13, -1, 15, 1,  -1, 7, 2,  -1, 5, 17};
// Raised last by Prepare, so they end up in front of the area buttons and titles.
constexpr int32_t kCaptionsInFront[] = {TrapDlg::kSetTrap,       TrapDlg::kNoTrap,          UIBase::kCloseId,
                                        TrapDlg::kTrapElsewhere, TrapDlg::kCannotPayPoints, TrapDlg::kCannotPayTime};

void BringToTop(NGuiWindow* window)
{
    if (window)
        NGuiManager::Get()->BringToTop(window);
}

void Hide(NGuiWindow* window)
{
    if (window)
        NGuiManager::Get()->ShowWindow(window, 0);
}

}  // namespace

// Gives the control id of a part's picture, or 0 when it has none. A part divisible by 3 is rare
// and has one picture whatever the slot: part 6 gives kRarePictures[2], 3508. A common part has a
// picture in each slot from 1 up: part 4 in slot 1 gives kFirstAreaButton + kPicturesPerSlot + 10.
int32_t TrapDlg::PartPicture(int32_t component, int32_t slot) noexcept
{
    if (component < 0 || component >= kComponents)
        return 0;
    if (component % 3 == 0)
        return kRarePictures[component / 3];
    if (slot < 1 || slot >= kSlots)
        return 0;
    return kFirstAreaButton + kPicturesPerSlot * slot + kBlockPositions[component];
}

void TrapDlg::Prepare()
{
    for (int32_t area = 0; area < kAreas; ++area) {
        BringToTop(FindControl(this, kFirstAreaButton + area));
        // Raised after its button, so the title lies in front of it.
        BringToTop(FindControl(this, kFirstTitle + area));
        ShowControl(kFirstDiagram + area, false);
    }
    for (int32_t id : kCaptionsInFront)
        BringToTop(FindControl(this, id));
}

void TrapDlg::Setup(Player_AI* player)
{
    ShowCaptions(player);
    for (NGuiWindow*& picture : m_partPictures) {
        Hide(picture);
        picture = nullptr;
    }
    // Undoes the view of the last opening, so it must run before ViewArea overwrites m_viewedArea.
    LeaveArea();
    if (const World* world = UIManager::GetInstance().GetWorld())
        ViewArea(world->CurrentArea());
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        const int32_t component = player ? player->ComponentInSlot(slot) : -1;
        if (component < 0) {
            ShowControl(kFirstSlotButton + slot, false);
            continue;
        }
        // A part with no picture still gets its slot button.
        if (const int32_t id = PartPicture(component, slot); id != 0) {
            m_partPictures[size_t(slot)] = FindControl(this, id);
            ShowControl(id, true);
        }
        ShowControl(kFirstSlotButton + slot, true);
    }
}

void TrapDlg::ShowCaptions(Player_AI* player)
{
    World* world = UIManager::GetInstance().GetWorld();
    if (player && world && player->HasTrapSetHere()) {
        ShowControl(kTrapElsewhere, false);
        ShowControl(kNoTrap, false);
        TurnEngine* engine = world->Engine();
        // Without a turn engine the trap counts as not affordable.
        const bool affordable = engine && engine->CanAffordTrap();
        const int32_t variant = world->Services().setup.GetVariant();
        const bool points = variant == GameInstance::variantStandard || variant == GameInstance::variantMultiStandard;
        ShowControl(kSetTrap, affordable);
        ShowControl(kCannotPayPoints, !affordable && points);
        // A variant other than the two standard ones is taken to be played for time.
        ShowControl(kCannotPayTime, !affordable && !points);
        return;
    }
    ShowControl(kCannotPayPoints, false);
    ShowControl(kCannotPayTime, false);
    ShowControl(kSetTrap, false);
    const bool elsewhere = player && player->HasTrapSetElsewhere();
    ShowControl(kNoTrap, !elsewhere);
    ShowControl(kTrapElsewhere, elsewhere);
}

void TrapDlg::ViewArea(int32_t area)
{
    // An area out of range leaves m_viewedArea as it was.
    if (area < 0 || area >= kAreas)
        return;
    m_viewedArea = area;
    ShowControl(kFirstTitle + area, true);
    // The button of the area on view is disabled until LeaveArea enables it again.
    EnableControl(kFirstAreaButton + area, false);
    if (auto* diagram = FindControlAs<DiagramDlg>(this, kFirstDiagram + area)) {
        NGuiManager::Get()->ShowWindow(diagram, 1);
        diagram->ShowParts(area);
    }
}

void TrapDlg::LeaveArea()
{
    EnableControl(kFirstAreaButton + m_viewedArea, true);
    ShowControl(kFirstTitle + m_viewedArea, false);
    ShowControl(kFirstDiagram + m_viewedArea, false);
}

void TrapDlg::OnControl(int32_t id, int32_t, int32_t)
{
    UIManager& ui = UIManager::GetInstance();
    World* world = ui.GetWorld();
    WorldPlayer* player = world ? world->CurrentPlayer() : nullptr;
    if (id >= kFirstSlotButton && id < kFirstSlotButton + kSlots) {
        const int32_t slot = id - kFirstSlotButton;
        ShowControl(id, false);
        // A reference, so clearing it below empties the slot's entry and a second press drops
        // nothing.
        NGuiWindow*& picture = m_partPictures[size_t(slot)];
        if (!picture || !player)
            return;
        player->DropTrapComponent(slot, false);
        Hide(picture);
        picture = nullptr;
        // A trap that was complete is no longer: the way to the accusation
        // closes, and the diagram loses the part's mark.
        ShowCaptions(dynamic_cast<Player_AI*>(player));
        ViewArea(m_viewedArea);
        return;
    }
    if (id >= kFirstAreaButton && id < kFirstAreaButton + kAreas) {
        // Must come first, while m_viewedArea still names the old area.
        LeaveArea();
        ViewArea(id - kFirstAreaButton);
        return;
    }
    if (id == kSetTrap) {
        if (player)
            PlayTrapVoice(player->Slot());
        if (auto* accusation = dynamic_cast<TrapSusDlg*>(ui.ShowDialog(DialogIds::kTrapSusDlg)))
            accusation->Setup();
        // The bar is called even when no accusation dialog came up.
        if (BottomBar* bar = ui.GetBar())
            bar->EnableButtons();
    }
}

void TrapDlg::Update()
{
    UIBase::Update();
    Services().menus.movies.Update();
}
