#pragma once

class NGuiWindow;

// One group of buttons of which one is chosen (difficulty, timing): the
// chosen button is disabled, so it cannot be pressed again, and keeps the
// highlighted look.
class ChoiceGroup {
public:
    // The previous choice is enabled again.
    void Choose(NGuiWindow* button);
    // Enables the chosen button; it stays the choice.
    void Release() const;
    // Once a frame: the chosen button highlighted.
    void Highlight() const;
    NGuiWindow* Get() const noexcept { return m_chosen; }

private:
    NGuiWindow* m_chosen = nullptr;
};
