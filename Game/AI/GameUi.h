#pragma once

#include <cstdint>

#include "AI/SharedRandom.h"
#include "Plat/PlatRect.h"

class TurnDisplay;

// What the game controller asks of the in-game interface: the dialogs, the
// chat area, the wheel question dialog, the bottom bar, the playfield window
// and the help topics. The UI manager implements it.
class GameUi {
public:
    virtual ~GameUi() = default;

    // A dialog is current in the UI manager.
    virtual bool DialogCurrent() const = 0;
    virtual void HideCurrentDialog() = 0;
    // The id of the current dialog, 0 when none is current.
    virtual int32_t CurrentDialogId() const = 0;
    // The wheel dialog (4000 fun, 4100 chaos) is shown and its wheel started.
    virtual void ShowWheel(SharedRandom::Wheel wheel) = 0;
    // A wheel of those dialogs turns.
    virtual bool IsWheelSpinning() const = 0;
    // A line in the chat area (dialog 4940).
    virtual void AddChatLine(const char* text) = 0;
    // The wheel question dialog (3900) starts its spin of that wheel and is shown.
    virtual void StartWheelSpin(SharedRandom::Wheel wheel) = 0;
    // Clears the bottom bar's hint-shown flag.
    virtual void ClearHintFreeze() = 0;
    virtual TurnDisplay& Bar() = 0;
    // The playfield window (6000) in screen pixels.
    virtual PlatRect ViewRect() const = 0;
    // The help dialog (4700) and the topics it showed in this game.
    virtual bool WasHelpTopicShown(int32_t topic) const = 0;
    virtual void ShowHelpTopic(int32_t topic) = 0;
    // The loading dialog (4900) with the picture of seat (4: none).
    virtual void ShowLoadScreen(int32_t seat) = 0;
    // Redraws the bottom bar (3000).
    virtual void RedrawBottomBar() = 0;
    // The accusation dialog (4500) plays its sequence for the accused suspect:
    // the culprit caught, or the trap bungled.
    virtual void PlaySuccessMovies(int32_t suspect) = 0;
    virtual void PlayBungledMovie(int32_t suspect) = 0;
    // A message over the playfield for ms milliseconds.
    virtual void ShowMessage(const char* text, int32_t ms) = 0;

    // The help dialog (4700) is the current dialog.
    virtual bool IsHelpShown() const = 0;
    // Destroys the window that the wheel dialogs left for destruction, if
    // any, and forgets it.
    virtual void DestroyLeftWindow() = 0;
    // The question dialog (3200) for the seat's player and the suspect.
    virtual void ShowAskSuspect(int32_t seat, int32_t suspect) = 0;
    // The wheel question dialog (3900): 0 chaos spin, 1 fun wheel for a
    // snack, 5 give another player a chaos spin for a snack.
    virtual void ShowWheelQuestion(int32_t mode) = 0;
    // The lost-turn dialog (4930), which ends the turn.
    virtual bool IsLostTurnShown() const = 0;
    virtual void ShowLostTurn() = 0;
    // The chase text dialog (3800) at a stage; done once it has said all.
    virtual void ShowChaseText(int32_t stage) = 0;
    virtual bool IsChaseTextShown() const = 0;
    virtual bool IsChaseTextDone() const = 0;
    virtual void CloseChaseTextIfCurrent() = 0;
};
