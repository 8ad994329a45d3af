#pragma once

#include <cstdint>

#include "AI/GameUi.h"

class World;

// What the game application asks of the in-game interface beyond what the
// game controller asks: building the game's windows around a World, showing
// them, tearing them down, and the per-frame refresh and shading of the
// current dialog. The UI manager implements it.
class AppUi : public GameUi {
public:
    // Builds the playfield, the bottom bar and (in a network game) the chat
    // area for the World, all hidden.
    virtual void Init(World& world) = 0;
    // Shows the playfield and the bottom bar (and the chat area).
    virtual void ShowHud() = 0;
    // Destroys every window of the game and forgets the World.
    virtual void DestroyAll() = 0;
    // Per game frame while the playfield shows: keeps the current dialog
    // up to date, and shades it after the lighting pass.
    virtual void RefreshCurrent() = 0;
    virtual void ShadeCurrent() = 0;
    // Shows the chat area and focuses its input line, when there is one.
    virtual void FocusChat() = 0;
    // The bottom bar's hint for the cursor character under the mouse
    // (-1 hides it) and the area it names (14 none).
    virtual void ShowCursorHint(int32_t character, int32_t area) = 0;
};
