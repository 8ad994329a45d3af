#pragma once

#include <array>
#include <cstdint>

#include "Base/DialogIds.h"
#include "Base/GameCounts.h"
#include "UI/UIBase.h"

class Player_AI;

// The trap: the parts the current player carries, one picture per slot, a
// button per slot that drops its part, each area's diagram with the parts
// already held marked, and, when a complete trap is set in the current area
// and the turn can pay for it, the way to the accusation.
class TrapDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(TrapDlg, UIBase);

    using enum DialogIds::TrapDlg::Control;
    // Each slot 1-3 has its own block of pictures of the common parts.
    static constexpr int32_t kPicturesPerSlot = 18;
    static constexpr int32_t kSlots = 4;
    // The template sections of the diagrams, by area.
    static constexpr const char* kDiagramSections[kAreas] = {
        "FunhouseDiagram",   "MidwayDiagram",        "LogFlumeDiagram",     "FerriswheelDiagram", "BumperCarsDiagram",
        "PirateShipDiagram", "RollerCoasterDiagram", "MerryGoRoundDiagram", "MiniworldDiagram"};

    // The picture control of a part (0-26) in a slot (0-3): a rare part has
    // one picture whatever the slot, a common part one in each slot 1-3's
    // block. 0 for a part or slot without one.
    static int32_t PartPicture(int32_t component, int32_t slot) noexcept;

    TrapDlg() : UIBase(true) {}

    // Once, after the diagrams are added: area buttons, titles and captions
    // lie in front of the diagrams, which start hidden.
    void Prepare();
    // Each time the dialog opens, for the current player (null: nothing held).
    void Setup(Player_AI* player);
    void OnControl(int32_t id, int32_t code, int32_t) override;
    // A film started from the dialog keeps playing while it is up.
    void Update() override;

    int32_t ViewedArea() const noexcept { return m_viewedArea; }

private:
    // The captions: set the trap, no trap, a trap elsewhere, or too dear.
    void ShowCaptions(Player_AI* player);
    // The area's title and diagram with its marks; its button disabled.
    void ViewArea(int32_t area);
    void LeaveArea();

    int32_t m_viewedArea = 0;
    std::array<NGuiWindow*, kSlots> m_partPictures{};
};
