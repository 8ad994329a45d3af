#pragma once

#include <cstdint>

class GameInstance;
class NGuiWindow;

// The difficulty and timing choice of the game-type menus. Of each group one
// button is chosen: it is disabled, so it cannot be pressed again, and keeps
// the highlighted look. The start button shows while both groups have a
// choice: from the defaults on.
class GameTypeChoice {
public:
    struct Ids {
        int32_t hard, average, easy, untimed, timed, start;
    };

    explicit GameTypeChoice(const Ids& ids) noexcept : m_ids(ids) {}

    // Untimed and average, the earlier choice enabled again; the start
    // button shows.
    void Reset(const NGuiWindow* menu);
    // False when id is none of the group's buttons.
    bool OnClick(const NGuiWindow* menu, int32_t id);
    // Once a frame.
    void Highlight() const;
    // Enables both chosen buttons; they stay the choice.
    void Release() const;
    // Timed turns unless untimed was chosen, and the difficulty chosen.
    void Apply(GameInstance& setup) const;

    // Back from a game type: every seat that is neither human nor empty
    // becomes empty, the last one too. A computer left behind would still
    // play, and the next line-up mark would land a row too low.
    static void ClearComputerSeats(GameInstance& setup);
    // The button chosen in its group: enabled again the one chosen before,
    // disabled and highlighted this one.
    static void Choose(NGuiWindow*& chosen, NGuiWindow* button);

private:
    void ShowStart(const NGuiWindow* menu) const;

    Ids m_ids;
    NGuiWindow* m_difficulty = nullptr;
    NGuiWindow* m_timing = nullptr;
};
