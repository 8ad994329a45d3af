#pragma once

#include "Base/NetMenuIds.h"
#include "UI/RufkinMenu.h"

// The host gives the characters no one took a computer player each, with
// its level; with four people playing there is nothing to give.
class HostSetComputerPlayers : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(HostSetComputerPlayers, RufkinMenu);

    using enum NetMenuIds::HostSetComputerPlayers::Control;

    void Activate() override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

private:
    void OpenRow(int32_t character);
    void ChooseLevel(int32_t id);

    // The first control of the level row shown, 0 when none.
    int32_t m_openRow = 0;
    NGuiWindow* m_button = nullptr;
};
