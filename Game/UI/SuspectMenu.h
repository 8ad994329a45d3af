#pragma once

#include <cstdint>

#include "Base/DialogIds.h"
#include "UI/UIBase.h"

class Player_AI;

// The player's clue book: the clues found about each suspect, a biography
// per suspect, and in a hot-seat game covers over the clues that lift only
// while a book button is held, so the other players at the screen do not
// read along. The newest clue blinks.
class SuspectMenu : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(SuspectMenu, UIBase);

    using enum DialogIds::SuspectMenu::Control;
    static constexpr uint32_t kBlinkMs = 400;

    SuspectMenu() : UIBase(true) {}

    // The six biography pages, made hidden from their sections once the
    // book itself is built.
    void AddBiographies();

    // The clue book of the player; with none, no clue shows.
    void Setup(Player_AI* player);
    // A book button went down or up.
    void BookPressed(int32_t book);
    void BookReleased(int32_t book);

    void OnControl(int32_t id, int32_t code, int32_t) override;
    void PreDraw(NGfxSurface* surface) override;

    // The clue picture that blinks, 0 when none does.
    int32_t BlinkingClue() const noexcept { return m_blinking; }

private:
    void ShowClues(int32_t suspect);
    void HideClues(int32_t suspect);
    // The suspects a book button stands for: one, or all six.
    template <class Action>
    void ForBook(int32_t book, Action action);
    static uint32_t Now();

    Player_AI* m_player = nullptr;
    int32_t m_blinking = 0;
    uint32_t m_lastBlink = 0;
};
