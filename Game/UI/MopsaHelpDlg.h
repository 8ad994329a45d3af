#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "UI/UIBase.h"

class World;

// Mopsa's context help: the first time something happens to a human player
// one page of advice and its voice line, each topic once per game. Nothing
// shows in a network game or on a computer's turn, and nothing in the first
// five seconds after the dialog is built, so a game's opening goes by without
// advice. The player may switch the hints off from here.
class MopsaHelpDlg : public UIBase {
public:
    NSYS_DECLARE_CREATABLE_CLASS(MopsaHelpDlg, UIBase);

    static constexpr int32_t kId = 4700;
    // The topic shown while no page is up.
    static constexpr int32_t kNoTopic = 4701;
    // Each topic is the id of its page.
    static constexpr int32_t kFirstTopic = 4703;
    static constexpr int32_t kLastTopic = 4728;
    static constexpr int32_t kTopicCount = kLastTopic - kFirstTopic + 1;
    static constexpr int32_t kFirstVoiceWave = 179;
    static constexpr uint32_t kHoldMs = 5000;
    // The questions, whose buttons do what the wheel question does.
    static constexpr int32_t kFunSpinQuestion = 4703;
    static constexpr int32_t kAvoidChaosQuestion = 4704;
    static constexpr int32_t kChaosSpinNotice = 4705;
    static constexpr int32_t kAssignQuestion = 4711;
    // How a turn goes: four pages walked with the next button.
    static constexpr int32_t kTurnPagesFirst = 4715;
    static constexpr int32_t kTurnPagesLast = 4718;
    // Controls.
    static constexpr int32_t kNext = 4730;
    static constexpr int32_t kYes = 4731;
    static constexpr int32_t kNo = 4732;
    static constexpr int32_t kClose = 4733;
    static constexpr int32_t kAssign = 4734;
    static constexpr int32_t kOk = 4736;
    static constexpr int32_t kHintsOffText = 4737;
    static constexpr int32_t kHintsOffBox = 4738;
    static constexpr int32_t kHintsOffMark = 4739;
    static constexpr int32_t kInfoFrame = 4740;
    static constexpr int32_t kQuestionFrame = 4741;
    static constexpr int32_t kAssignFrame = 4742;

    bool OnInitDialog() override;
    void OnControl(int32_t id, int32_t code, int32_t) override;

    // The topic's page, unless it is held back, was shown already in this
    // game, or belongs to no one who may see it; callers ask only while the
    // help hints are on.
    void ShowTopic(int32_t topic);
    bool WasTopicShown(int32_t topic) const;
    int32_t ShownTopic() const noexcept { return m_topic; }
    // No topic shows in a network game or on a computer's turn.
    static bool Silent(World& world);
    // Topics the TimedTurns variant never shows: its turns have no steps.
    static bool SkippedInTimedTurns(int32_t topic) noexcept;

private:
    static bool IsTopic(int32_t topic) noexcept { return topic >= kFirstTopic && topic <= kLastTopic; }
    // Hides the help; the current dialog ends only when it is this one,
    // since a request held back while another dialog is up (the chase text,
    // a wheel spin) must leave that dialog alone.
    void Withdraw();
    void ShowPage(int32_t topic);
    void HidePage();
    void StopVoice() const;
    // Shows these of the layout controls (buttons, switch, frames), hides
    // the others.
    void Layout(std::initializer_list<int32_t> shown) const;
    // Closes the help after a button: no page is up any more.
    void Close();

    std::array<bool, kTopicCount> m_shown{};
    int32_t m_topic = kNoTopic;
    bool m_released = false;
    uint32_t m_holdStart = 0;
};
