#pragma once

#include <cstdint>

#include "Base/MenuIds.h"
#include "Gfx/NGfxRect.h"

class GameInstance;
class RufkinMenu;

// The last steps of every setup menu's start button.
namespace NewGameStart {

constexpr const char* kFrameImage = "UIRes\\AVIwindow_large.img";
constexpr const char* kOpeningFilm = "rufkin_opening.avi";
constexpr int32_t kFilmMode = 2;
constexpr NGfxRect kFilmRect{80, 60, 560, 420};

// A game of one player explores; any other keeps timed turns or is standard.
void SettleVariant(GameInstance& setup);
// The keyboard focus goes to the menu, so the film's skip keys reach no
// control. With "skipleadin" the game is asked for at once; otherwise the
// opening film starts over its frame picture. Then the blank screen, which
// asks for the game once no film plays. True when the film started.
bool Begin(RufkinMenu& menu);
// For the start menus' Update: once the film they started has ended, the
// game is asked for and started cleared.
void AskAfterFilm(bool& started);

}  // namespace NewGameStart
