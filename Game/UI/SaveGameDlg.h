#pragma once

#include "Base/DialogIds.h"
#include "UI/UIBase.h"

class NGuiEdit;

// Saving during a game: eight slot buttons showing the saved games'
// descriptions; a click turns the slot's button into an edit box, and Enter
// there saves under the typed description.
class SaveGameDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(SaveGameDlg, UIBase);

    using enum DialogIds::SaveGameDlg::Control;
    static constexpr int32_t kSlots = 8;
    static constexpr int32_t kEnterCode = 4096;

    void Setup();
    void OnControl(int32_t id, int32_t code, int32_t) override;

private:
    void StopEditing();
    void Edit(int32_t slot);
    void Save(int32_t slot);

    NGuiWindow* m_button = nullptr;
    NGuiEdit* m_edit = nullptr;
};
