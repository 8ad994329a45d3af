#pragma once

#include <cstdint>

#include "Base/DialogIds.h"
#include "Base/GameCounts.h"
#include "UI/UIBase.h"

class PlayerHoldings;

// The accusation: the current player picks the suspect its trap is for.
// A suspect is dearer the fewer of its clues the player found, and one
// without any clue, or dearer than the player's snacks, cannot be picked.
// The player then decides, and this dialog plays what follows: the area's
// trap springing and the culprit unveiled, or the trap bungled.
class TrapSusDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(TrapSusDlg, UIBase);

    using enum DialogIds::TrapSusDlg::Control;
    // The clue state of a suspect without any clue: it cannot be accused.
    static constexpr int32_t kNoClueState = 4;

    // 1 + the suspect's clues the player has not found: the snacks a wrong
    // accusation costs. kNoClueState for a suspect without a clue found.
    static int32_t ClueState(const PlayerHoldings& player, int32_t suspect);
    // The films of an area (0-8) and a suspect (0-5); "" outside.
    static const char* SuccessMovie(int32_t area) noexcept;
    static const char* BungledMovie(int32_t area) noexcept;
    static const char* UnveilingMovie(int32_t suspect) noexcept;

    TrapSusDlg() : UIBase(true) {}

    void Setup();
    void OnControl(int32_t id, int32_t code, int32_t) override;
    // The chosen suspect's button stays pressed.
    void Update() override;

    // The right suspect: the movie dialog plays the area's success, then the
    // suspect's unveiling.
    void PlaySuccessMovies(int32_t suspect);
    // A wrong one: the player pays its clue state in snacks and loses the
    // trap's parts while the area's bungled film plays.
    void PlayBungledMovie(int32_t suspect);

    int32_t Accused() const noexcept { return m_accused; }

private:
    int32_t m_accused = kNoSuspect;
    NGuiWindow* m_chosen = nullptr;
};
