#pragma once

#include <cstdint>

#include "Sys/NSysString.h"

class NGuiWindow;

// The character pick with a name box of the people's menus: a character
// button shows that character's name box and label, and the box takes the
// keyboard with the caret at the end of its text.
class NameEntry {
public:
    // The first of four controls each, in character order.
    struct Ids {
        int32_t firstButton, firstEdit, firstLabel;
    };

    explicit NameEntry(const Ids& ids) noexcept : m_ids(ids) {}

    // Hides the box and label shown so far (every box and label on the
    // first choice), enables the button chosen before, and shows this
    // character's.
    void Choose(const NGuiWindow* menu, int32_t character);
    // Hides the box and label and enables the button.
    void PutBack() const;
    void Forget() noexcept { m_button = m_edit = m_label = nullptr; }
    // Null before a choice.
    NGuiWindow* GetButton() const noexcept { return m_button; }
    // -1 before a choice.
    int32_t GetCharacter() const;
    NSysString GetName() const;
    bool IsEdit(int32_t id) const noexcept { return id >= m_ids.firstEdit && id < m_ids.firstEdit + 4; }

private:
    Ids m_ids;
    NGuiWindow* m_button = nullptr;
    NGuiWindow* m_edit = nullptr;
    NGuiWindow* m_label = nullptr;
};
