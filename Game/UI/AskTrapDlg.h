#pragma once

#include <cstdint>

#include "Base/DialogIds.h"
#include "Base/GameCounts.h"
#include "UI/UIBase.h"

class Player_AI;
class Suspect_AI;

// Asking a suspect where a trap part is: one page per area with a button
// for each of its three parts, paged through in a ring. The pages repeat
// the same control ids, so every lookup of a button or mark stays inside
// the page it is meant for. Asking costs a question; a part the asker
// already holds cannot be asked for.
class AskTrapDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(AskTrapDlg, UIBase);

    using enum DialogIds::AskTrapDlg::Control;
    // The template sections of the pages, by area.
    static constexpr const char* kPageSections[kAreas] = {"ATFUNDlg", "ATMIDDlg", "ATLOGDlg", "ATFERDlg", "ATBMPDlg",
                                                          "ATPIRDlg", "ATROLDlg", "ATMGRDlg", "ATMNIDlg"};
    static constexpr int32_t kPartsPerArea = 3;

    // For the asker (null: nothing held) and the suspect it reached.
    void Setup(Player_AI* asker, Suspect_AI* suspect);
    void OnControl(int32_t id, int32_t code, int32_t) override;
    // The marks light with their buttons.
    void Draw(NGfxSurface* surface) override;

    // The area of the page shown, -1 before the first setup.
    int32_t ShownArea() const;

private:
    void ShowPage(int32_t area);
    void Ask(int32_t part);

    Suspect_AI* m_suspect = nullptr;
    NGuiWindow* m_shownPage = nullptr;
};
