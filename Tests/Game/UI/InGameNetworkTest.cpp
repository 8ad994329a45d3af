#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Base/DialogIds.h"
#include "Base/GameCounts.h"
#include "Base/GameInstance.h"
#include "Net/NetSession.h"
#include "Rules/World.h"
#include "Support/HeadlessGame.h"
#include "Support/HeadlessNetworkGame.h"
#include "Support/RealUi.h"
#include "Support/RealUiPark.h"
#include "UI/BottomBar.h"
#include "UI/ChatArea.h"
#include "UI/MapDlg.h"
#include "UI/OptionsDlg.h"
#include "UI/PrefsFile.h"
#include "UI/ReallyExitDlg.h"
#include "UI/UIManager.h"

namespace {

// Frames enough for an event to cross the in-process network and be run.
constexpr int32_t kDeliveryFrames = 60;
// A turn's bound in a network game: its minute and a half, and room.
constexpr int32_t kTurnFrames = (60000 + 30000) / HeadlessNetworkGame::kFrameMs + 1000;

GameSetup Computers(uint32_t seed)
{
    return GameSetup::AllSeats(GameInstance::variantStandard, GameInstance::kindSmartComputer, 1, seed);
}

// A click on the control, as the control notifies its dialog.
void Click(NGuiWindow* dialog, int32_t id)
{
    ASSERT_NE(dialog, nullptr);
    dialog->OnCommand(uintptr_t(id), 0);
}

bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// A two-machine network game of computers, machine realMachine in the real
// interface, started and one frame in.
void StartNetworkGame(HeadlessNetworkGame& net, RealUi& real, int32_t realMachine, uint32_t seed)
{
    net.Machine(realMachine).UseInterface(&real);
    ASSERT_TRUE(net.Start(Computers(seed))) << net.Failure();
    ASSERT_TRUE(net.Frame()) << net.Failure();
}

void PlayUntil(HeadlessNetworkGame& net, const std::function<bool()>& done)
{
    for (int32_t frame = 0; frame < kDeliveryFrames && !done(); ++frame)
        net.Frame();
}

}  // namespace

// The chat area of a network game goes with the game's other windows; the
// next game, of one machine, has none and never reaches the old one.
TEST(InGameNetworkTest, TheNextGameAfterANetworkGameHasNoChatArea)
{
    RealUiPark ui;
    UIManager& manager = RealUi::Manager();
    {
        HeadlessNetworkGame net(2);
        StartNetworkGame(net, ui.real, 0, 3);
        ASSERT_NE(manager.GetChat(), nullptr);
        EXPECT_TRUE(manager.GetChat()->IsVisible());
        EXPECT_EQ(manager.GetDialog(DialogIds::kChatArea), manager.GetChat());
        net.Machine(0).GetWorld().SetGameOver();
        net.Frame();
        EXPECT_FALSE(net.Playing(0));
        EXPECT_EQ(manager.GetChat(), nullptr);
    }
    HeadlessGame game;
    game.Machine().UseInterface(&ui.real);
    game.Start(Computers(3));
    for (int32_t frame = 0; frame < 30; ++frame)
        ASSERT_TRUE(game.Frame()) << game.Failure();
    EXPECT_EQ(manager.GetChat(), nullptr);
    EXPECT_EQ(manager.GetDialog(DialogIds::kChatArea), nullptr);
    manager.FocusChat();
    EXPECT_TRUE(manager.GetBar()->IsVisible());
}

// Leaving a network game from the exit confirmation: the host tells every
// client it left (17), a client announces its window closed (38) and asks
// the host to drop its seat (7); either way the machine's seats are reset
// and its game is over.
TEST(InGameNetworkTest, LeavingTellsTheOthersThenResetsTheSeats)
{
    RealUiPark ui;
    for (int32_t leaving : {0, 1}) {
        SCOPED_TRACE(leaving == 0 ? "the host leaves" : "a client leaves");
        HeadlessNetworkGame net(2);
        StartNetworkGame(net, ui.real, leaving, 7);
        // The game menu opens only in the machine's own turn.
        for (int32_t frame = 0; frame < kTurnFrames && net.Machine(leaving).CurrentSeat() != leaving; ++frame)
            ASSERT_TRUE(net.Frame()) << net.Failure();
        ASSERT_EQ(net.Machine(leaving).CurrentSeat(), leaving) << net.Failure();
        auto* exit = dynamic_cast<ReallyExitDlg*>(RealUi::Manager().GetDialog(DialogIds::kReallyExitDlg));
        ASSERT_NE(exit, nullptr);
        exit->Setup(true);
        Click(exit, ReallyExitDlg::kConfirm);
        NetSession& session = *net.Machine(leaving).network;
        EXPECT_EQ(session.OwnSlot(), kNoPlayer);
        EXPECT_EQ(session.GetPhase(), NetSession::Phase::idle);
        GameMachine& other = net.Machine(1 - leaving);
        if (leaving == 0) {
            PlayUntil(net, [&] { return Has(other.ui.chat, "HOST HAS LEFT GAME"); });
            EXPECT_TRUE(Has(other.ui.chat, "HOST HAS LEFT GAME")) << net.Failure();
        } else {
            PlayUntil(net, [&] { return Has(other.ui.chat, "P1 HAS BEEN DROPPED"); });
            EXPECT_TRUE(Has(other.ui.chat, "P1 HAS BEEN DROPPED")) << net.Failure();
            EXPECT_EQ(other.setup.GetPlayerKind(1), GameInstance::kindNone);
            EXPECT_TRUE(Has(net.Record(0).Lines(), "log Got MP packet for multiplayer window open with data 0"))
                << net.Failure();
        }
        EXPECT_FALSE(net.Playing(leaving));
    }
}

// Another machine's player meets the villain: this machine's bar shows the
// chase's hint and stands still until that machine reports the chase's end.
// When the player leaves in the middle of it, the drop lets the bar go.
TEST(InGameNetworkTest, APlayerWhoLeavesMidChaseLetsTheBarGo)
{
    RealUiPark ui;
    HeadlessNetworkGame net(2);
    StartNetworkGame(net, ui.real, 0, 7);
    for (int32_t frame = 0; frame < kTurnFrames && net.Machine(0).CurrentSeat() != 1; ++frame)
        ASSERT_TRUE(net.Frame()) << net.Failure();
    ASSERT_EQ(net.Machine(0).CurrentSeat(), 1) << net.Failure();
    // Games of computers meet the villain late: the bar is told of it as the
    // rules tell it when seat 1 opens the villain's hiding place.
    BottomBar& bar = *RealUi::Manager().GetBar();
    bar.ShowHint(BottomBar::kChaseHint);
    ASSERT_TRUE(bar.IsFrozen());

    net.Leave(1);
    GameMachine& host = net.Machine(0);
    PlayUntil(net, [&] { return host.setup.GetPlayerKind(1) == GameInstance::kindNone; });
    ASSERT_EQ(host.setup.GetPlayerKind(1), GameInstance::kindNone) << net.Failure();
    EXPECT_FALSE(bar.IsFrozen());
    // The chase's hint goes as any hint does.
    for (uint32_t ms = 0; ms <= BottomBar::kHintMs; ms += HeadlessNetworkGame::kFrameMs)
        net.Frame();
    EXPECT_FALSE(bar.ControlShown(BottomBar::kHintOffset + BottomBar::kChaseHint));
}

// In a network game the help switch is hidden, and on a client the walking
// switch too, which the host decides for everyone: the host's OK sends it.
// The player's own file keeps the bytes of the switches it could not set.
TEST(InGameNetworkTest, OptionsHideTheSwitchesANetworkGameDecides)
{
    RealUiPark ui;
    for (int32_t machine : {0, 1}) {
        SCOPED_TRACE(machine == 0 ? "on the host" : "on a client");
        HeadlessNetworkGame net(2);
        StartNetworkGame(net, ui.real, machine, 9);
        PrefsRecord own;
        own.helpHints = 1;
        own.walking = 0;
        ASSERT_TRUE(PrefsFile::Save(own));
        net.Machine(0).settings.walkingOption = 0;
        net.Machine(1).settings.walkingOption = 1;
        auto* options = dynamic_cast<OptionsDlg*>(RealUi::Manager().GetDialog(DialogIds::kOptionsDlg));
        ASSERT_NE(options, nullptr);
        options->Setup();
        EXPECT_FALSE(options->ControlShown(OptionsDlg::kHelpOn) || options->ControlShown(OptionsDlg::kHelpOn + 1));
        const bool walkingShown =
            options->ControlShown(OptionsDlg::kWalkingOn) || options->ControlShown(OptionsDlg::kWalkingOn + 1);
        EXPECT_EQ(walkingShown, machine == 0);
        Click(options, OptionsDlg::kOk);
        PrefsRecord saved;
        PrefsFile::Load(saved);
        EXPECT_EQ(saved.helpHints, 1);
        EXPECT_EQ(saved.walking, 0);
        // Only the host's OK sends its walking choice.
        PlayUntil(net, [&] { return net.Machine(1).settings.walkingOption == 0; });
        EXPECT_EQ(net.Machine(1).settings.walkingOption, machine == 0 ? 0 : 1);
    }
}

// Every dialog this interface has builds from the park's templates, the bar
// and the chat area with it, and their set-ups and a few drawn frames find
// every control they ask for.
TEST(InGameNetworkTest, EveryDialogBuildsFromTheParkWithoutAMissingControl)
{
    RealUiPark ui;
    HeadlessNetworkGame net(2);
    StartNetworkGame(net, ui.real, 0, 5);
    UIManager& manager = RealUi::Manager();
    ASSERT_NE(manager.GetBar(), nullptr);
    ASSERT_NE(manager.GetChat(), nullptr);
    for (const UIManager::Row& row : UIManager::Table()) {
        if (row.record) {
            EXPECT_NE(manager.GetDialog(row.id), nullptr) << row.section;
        }
    }
    dynamic_cast<OptionsDlg&>(*manager.GetDialog(DialogIds::kOptionsDlg)).Setup();
    dynamic_cast<MapDlg&>(*manager.GetDialog(DialogIds::kMapDlg)).Setup();
    dynamic_cast<ReallyExitDlg&>(*manager.GetDialog(DialogIds::kReallyExitDlg)).Setup(false);
    for (int32_t frame = 0; frame < 3; ++frame)
        net.Frame();
    for (const std::string& line : net.Record(0).Lines())
        EXPECT_EQ(line.find(" is missing from "), std::string::npos) << line;
}
