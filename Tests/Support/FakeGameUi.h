#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "AI/GameUi.h"
#include "Support/FakeTurnDisplay.h"

// The in-game interface in plain members. Records, in order: "HideCurrentDialog",
// "StartWheelSpin fun" (or "chaos"), "ClearHintFreeze", "ShowHelpTopic 3",
// "PlaySuccessMovies 2", "PlayBungledMovie 2", "ShowWheel fun" (or "chaos"), "DestroyLeftWindow" (when one
// was left), "ShowAskSuspect 1 4" (seat, suspect), "ShowWheelQuestion 1",
// "ShowLostTurn", "ShowChaseText 2", "CloseChaseTextIfCurrent",
// "ShowLoadScreen 2", "RedrawBottomBar". Chat lines go
// to chat; the bottom bar is a FakeTurnDisplay. The question and wheel
// dialogs become the current dialog, as a player would see them, unless
// answerAtOnce: then the player has answered "no" at once. The help dialog
// is current while helpShown. Interface is GameUi, or an interface derived
// from it whose fake adds the rest.
template <class Interface>
class FakeGameUiOf : public Interface {
public:
    bool DialogCurrent() const override { return dialogCurrent; }
    void HideCurrentDialog() override
    {
        dialogCurrent = false;
        calls.push_back("HideCurrentDialog");
    }
    int32_t CurrentDialogId() const override { return dialogCurrent ? dialogId : 0; }
    void ShowWheel(SharedRandom::Wheel wheel) override
    {
        calls.push_back(wheel == SharedRandom::Wheel::fun ? "ShowWheel fun" : "ShowWheel chaos");
    }
    bool IsWheelSpinning() const override { return wheelSpinning; }
    void AddChatLine(const char* text) override { chat.emplace_back(text); }
    void StartWheelSpin(SharedRandom::Wheel wheel) override
    {
        dialogCurrent = !answerAtOnce;
        calls.push_back(wheel == SharedRandom::Wheel::fun ? "StartWheelSpin fun" : "StartWheelSpin chaos");
    }
    void ClearHintFreeze() override { calls.push_back("ClearHintFreeze"); }
    TurnDisplay& Bar() override { return bar; }
    PlatRect ViewRect() const override { return viewRect; }
    bool WasHelpTopicShown(int32_t topic) const override { return topicsShown.count(topic) != 0; }
    void ShowHelpTopic(int32_t topic) override
    {
        topicsShown.insert(topic);
        calls.push_back("ShowHelpTopic " + std::to_string(topic));
    }

    void ShowLoadScreen(int32_t seat) override { calls.push_back("ShowLoadScreen " + std::to_string(seat)); }
    void RedrawBottomBar() override { calls.push_back("RedrawBottomBar"); }
    void PlaySuccessMovies(int32_t suspect) override
    {
        calls.push_back("PlaySuccessMovies " + std::to_string(suspect));
    }
    void PlayBungledMovie(int32_t suspect) override { calls.push_back("PlayBungledMovie " + std::to_string(suspect)); }
    void ShowMessage(const char* text, int32_t ms) override
    {
        messages.push_back(std::string(text) + " " + std::to_string(ms));
    }

    bool IsHelpShown() const override { return helpShown; }
    void DestroyLeftWindow() override
    {
        if (leftWindow)
            calls.push_back("DestroyLeftWindow");
        leftWindow = false;
    }
    void ShowAskSuspect(int32_t seat, int32_t suspect) override
    {
        dialogCurrent = !answerAtOnce;
        calls.push_back("ShowAskSuspect " + std::to_string(seat) + " " + std::to_string(suspect));
    }
    void ShowWheelQuestion(int32_t mode) override
    {
        dialogCurrent = !answerAtOnce;
        calls.push_back("ShowWheelQuestion " + std::to_string(mode));
    }
    bool IsLostTurnShown() const override { return lostTurnShown; }
    void ShowLostTurn() override
    {
        lostTurnShown = true;
        calls.push_back("ShowLostTurn");
    }
    void ShowChaseText(int32_t stage) override
    {
        chaseTextShown = true;
        chaseTextDone = false;
        chaseStage = stage;
        calls.push_back("ShowChaseText " + std::to_string(stage));
    }
    bool IsChaseTextShown() const override { return chaseTextShown; }
    bool IsChaseTextDone() const override { return chaseTextDone; }
    void CloseChaseTextIfCurrent() override
    {
        chaseTextShown = false;
        calls.push_back("CloseChaseTextIfCurrent");
    }

    bool dialogCurrent = false;
    // The current dialog's id while dialogCurrent.
    int32_t dialogId = 1;
    bool wheelSpinning = false;
    bool answerAtOnce = false;
    // A wheel dialog left its window for destruction.
    bool leftWindow = false;
    bool helpShown = false;
    bool lostTurnShown = false;
    bool chaseTextShown = false;
    bool chaseTextDone = false;
    int32_t chaseStage = -1;
    // "A CLUE.\n 2500": text and milliseconds.
    std::vector<std::string> messages;
    PlatRect viewRect{0, 0, 640, 424};
    FakeTurnDisplay bar;
    std::set<int32_t> topicsShown;
    std::vector<std::string> chat;
    std::vector<std::string> calls;
};

using FakeGameUi = FakeGameUiOf<GameUi>;
