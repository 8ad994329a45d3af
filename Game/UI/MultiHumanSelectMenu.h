#pragma once

#include "UI/RufkinMenu.h"

// Each person of a hot-seat game in turn picks a character and types a name;
// the line-up marks show who plays in which order. Once everyone is in, the
// computer menu follows.
class MultiHumanSelectMenu : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(MultiHumanSelectMenu, RufkinMenu);

    static constexpr int32_t kId = 7700;

    void Activate() override;
    void PreDraw(NGfxSurface* surface) override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

private:
    void Choose(int32_t character);
    void Next();
    void PutBack() const;

    NGuiWindow* m_label = nullptr;
    NGuiWindow* m_button = nullptr;
    NGuiWindow* m_edit = nullptr;
    int32_t m_entered = 0;
};
