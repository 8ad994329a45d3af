#pragma once

#include "Base/MenuIds.h"
#include "UI/RufkinMenu.h"

// How many people play a hot-seat game: two, three or four.
class MultiHowManyPlayers : public RufkinMenu {
public:
    NSYS_DECLARE_CREATABLE_CLASS(MultiHowManyPlayers, RufkinMenu);

    using enum MenuIds::MultiHowManyPlayers::Control;

    void OnControl(int32_t id, int32_t code, int32_t) override;
    int32_t GetPeople() const noexcept { return m_people; }

private:
    int32_t m_people = 0;
};
