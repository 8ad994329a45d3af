#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "Base/DialogIds.h"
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

    using enum DialogIds::MopsaHelpDlg::Control;
    // The topic shown while no page is up.
    // Each topic is the id of its page.
    static constexpr int32_t kTopicCount = kLastTopic - kFirstTopic + 1;
    static constexpr int32_t kFirstVoiceWave = 179;
    static constexpr uint32_t kHoldMs = 5000;
    // The questions, whose buttons do what the wheel question does.
    // How a turn goes: four pages walked with the next button.
    // Controls.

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
