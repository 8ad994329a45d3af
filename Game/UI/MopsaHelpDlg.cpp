/*
 * Decides whether a requested topic may show, then sets up its page, buttons and voice line, and
 * acts on the buttons. ShowTopic tests in a fixed order: the opening hold, the timed-turns skip
 * list, a different page already up, then topics shown before and silent players. m_topic names
 * the page to hide and the voice to stop, so both must happen before it changes. m_shown remembers
 * the finished topics until OnInitDialog clears it.
 */
#include "UI/MopsaHelpDlg.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "AI/TurnBudget.h"
#include "AI/WorldPlayer.h"
#include "Base/DialogIds.h"
#include "Base/GameInstance.h"
#include "Gui/NGuiManager.h"
#include "Rules/World.h"
#include "Sys/NSysStopwatch.h"
#include "UI/GameUiServices.h"
#include "UI/UIManager.h"
#include "UI/UiSettings.h"
#include "UI/UiSound.h"
#include "UI/UiVolumes.h"

namespace {

constexpr int32_t kTimedTurnsSkips[] = {MopsaHelpDlg::kTurnPagesFirst,     MopsaHelpDlg::kTurnPagesFirst + 1,
                                        MopsaHelpDlg::kTurnPagesFirst + 2, MopsaHelpDlg::kTurnPagesLast,
                                        MopsaHelpDlg::kAreaSignTopic,      MopsaHelpDlg::kCompleteTrapTopic};
// Every control that one of the three layouts shows or hides.
constexpr int32_t kLayoutControls[] = {
    MopsaHelpDlg::kYes,         MopsaHelpDlg::kNo,        MopsaHelpDlg::kClose,
    MopsaHelpDlg::kAssign,      MopsaHelpDlg::kOk,        MopsaHelpDlg::kHintsOffText,
    MopsaHelpDlg::kHintsOffBox, MopsaHelpDlg::kInfoFrame, MopsaHelpDlg::kQuestionFrame,
    MopsaHelpDlg::kAssignFrame};

// Game time from the world's stopwatch; without a world it is 0, so a hold begun then counts from
// 0.
uint32_t Now()
{
    const World* world = UIManager::GetInstance().GetWorld();
    return world ? world->Services().stopwatch.Elapsed() : 0;
}

}  // namespace

bool MopsaHelpDlg::OnInitDialog()
{
    const bool created = UIBase::OnInitDialog();
    // Topic pages and controls share one run of ids up to kAssign, and kNotAPage is the one id in
    // it that is left alone.
    for (int32_t id = kFirstTopic; id <= kAssign; ++id) {
        if (id != kNotAPage)
            ShowControl(id, false);
    }
    m_shown.fill(false);
    // No page is up yet. Were the first page taken as up, the first request
    // after the hold would find "another topic" on a current help dialog
    // and keep an empty one on screen.
    m_topic = kNoTopic;
    m_released = false;
    m_holdStart = Now();
    return created;
}

bool MopsaHelpDlg::Silent(World& world)
{
    if (world.IsNetworkGame())
        return true;
    const TurnBudget* player = world.PlayerAt(world.CurrentPlayerIndex());
    return player && player->HasBrain();
}

bool MopsaHelpDlg::SkippedInTimedTurns(int32_t topic) noexcept
{
    return std::find(std::begin(kTimedTurnsSkips), std::end(kTimedTurnsSkips), topic) != std::end(kTimedTurnsSkips);
}

// The range test comes first because it guards the index; an id outside the topics counts as not
// shown.
bool MopsaHelpDlg::WasTopicShown(int32_t topic) const
{
    return IsTopic(topic) && m_shown[size_t(topic - kFirstTopic)];
}

void MopsaHelpDlg::ShowTopic(int32_t topic)
{
    UIManager& ui = UIManager::GetInstance();
    World* world = ui.GetWorld();
    if (!world || !IsTopic(topic))
        return;
    // Held back, the request is dropped unmarked, the releasing one too:
    // the topic comes again when its moment does.
    if (!m_released) {
        // Only a request can end the hold, and it does so for the next one. Built at 2000, the
        // dialog still holds at 7000, since 5000 is not above kHoldMs; a request at 7001 sets
        // m_released and is dropped, and the one after it may show.
        m_released = Now() - m_holdStart > kHoldMs;
        Withdraw();
        return;
    }
    if (world->Services().setup.GetVariant() == GameInstance::variantTimedTurns && SkippedInTimedTurns(topic)) {
        // Marked although nothing was displayed, so WasTopicShown answers true from here on.
        m_shown[size_t(topic - kFirstTopic)] = true;
        Withdraw();
        return;
    }
    // A page on screen stays until the player closes it.
    if (ui.GetCurrent() == this && IsTopic(m_topic) && m_topic != topic)
        return;
    StopVoice();
    ShowControl(kHintsOffMark, false);
    if (WasTopicShown(topic) || Silent(*world)) {
        Withdraw();
        return;
    }
    const GameUiServices& services = Services();
    // The voice line plays at the effects volume, so the master volume is set before PlayStream.
    services.menus.volumes.SetMasterVolume(services.menus.settings.GetAppliedEffectsVolume());
    if (!ui.GetCurrent())
        static_cast<void>(ui.ShowDialog(DialogIds::kMopsaHelpDlg));
    ShowControl(kNext, topic == kTurnPagesFirst);
    ShowPage(topic);
    // The questions ask again whenever their moment comes.
    if (topic == kFunSpinQuestion || topic == kAvoidChaosQuestion) {
        Layout({kYes, kNo, kQuestionFrame});
    } else if (topic == kAssignQuestion) {
        Layout({kClose, kAssign, kAssignFrame});
    } else {
        m_shown[size_t(topic - kFirstTopic)] = true;
        Layout({kOk, kHintsOffText, kHintsOffBox, kInfoFrame});
    }
    // Voice waves run parallel to the topics: the third topic has index 2 and plays wave 179 + 2 =
    // 181.
    services.menus.sound.PlayStream(kFirstVoiceWave + topic - kFirstTopic);
}

void MopsaHelpDlg::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    StopVoice();
    UIManager& ui = UIManager::GetInstance();
    // Kept in a local because Close resets m_topic, and the cases below still test the topic
    // afterwards.
    const int32_t topic = m_topic;
    switch (id) {
    case kNext:
        if (topic < kTurnPagesFirst || topic >= kTurnPagesLast)
            return;
        ShowPage(topic + 1);
        // m_topic is already the new page here while the local still holds the old one; the last
        // page has no next button.
        if (m_topic == kTurnPagesLast)
            ShowControl(kNext, false);
        Services().menus.sound.PlayStream(kFirstVoiceWave + m_topic - kFirstTopic);
        return;
    case kOk: {
        const bool hintsOff = ControlShown(kHintsOffMark);
        Close();
        if (hintsOff)
            Services().menus.settings.SetHelpHints(false);
        if (topic == kChaosSpinNotice)
            ui.StartWheelSpin(SharedRandom::Wheel::chaos);
        return;
    }
    case kHintsOffText:
    case kHintsOffBox:
        ShowControl(kHintsOffMark, !ControlShown(kHintsOffMark));
        return;
    case kYes:
        if (topic == kAvoidChaosQuestion) {
            if (WorldPlayer* player = ui.GetWorld() ? ui.GetWorld()->CurrentPlayer() : nullptr)
                static_cast<void>(player->AddSnacks(-1));
        }
        Close();
        if (topic == kFunSpinQuestion)
            ui.StartWheelSpin(SharedRandom::Wheel::fun);
        return;
    case kNo:
        Close();
        if (topic == kAvoidChaosQuestion)
            ui.StartWheelSpin(SharedRandom::Wheel::chaos);
        return;
    case kClose:
        Close();
        return;
    case kAssign:
        Close();
        static_cast<void>(ui.ShowDialog(DialogIds::kWheelOChaos));
        return;
    default:
        return;
    }
}

void MopsaHelpDlg::Withdraw()
{
    UIManager& ui = UIManager::GetInstance();
    if (ui.GetCurrent() == this)
        ui.HideCurrent();
    else
        NGuiManager::Get()->ShowWindow(this, 0);
}

void MopsaHelpDlg::ShowPage(int32_t topic)
{
    // HidePage reads the old m_topic, so it has to run before the assignment.
    HidePage();
    m_topic = topic;
    ShowControl(topic, true);
}

void MopsaHelpDlg::HidePage()
{
    if (IsTopic(m_topic))
        ShowControl(m_topic, false);
}

void MopsaHelpDlg::StopVoice() const
{
    if (IsTopic(m_topic))
        Services().menus.sound.StopStream(kFirstVoiceWave + m_topic - kFirstTopic);
}

void MopsaHelpDlg::Close()
{
    Withdraw();
    HidePage();
    m_topic = kNoTopic;
}

// A control missing from kLayoutControls is not touched here, so a new layout control must be
// added there as well; kNext and kHintsOffMark are switched separately.
void MopsaHelpDlg::Layout(std::initializer_list<int32_t> shown) const
{
    for (int32_t id : kLayoutControls)
        ShowControl(id, std::find(shown.begin(), shown.end(), id) != shown.end());
}
