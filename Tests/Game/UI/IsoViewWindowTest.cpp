/*
 * Sends mouse and key messages to an IsoViewWindow and checks what reaches the world, the log and
 * the application's interface. The fixture puts the window on a desktop of its own and sets the
 * turn engine waiting, but leaves the window without a world. Each test links one with SetWorld
 * when it needs it, then reads the results from the fake player's calls, from FakeAppUi or from
 * the captured log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Base/DialogIds.h"
#include "Gui/NGuiManager.h"
#include "Plat/PlatWindowMessage.h"
#include "Rules/TurnEngine.h"
#include "Support/FakeAppUi.h"
#include "Support/LogCapture.h"
#include "Support/PickArea.h"
#include "UI/IsoViewWindow.h"

namespace {

namespace Msg = PlatWindowMessage;

// The playfield over a picks' test area, in a window manager of its own.
class IsoViewWindowTest : public PickArea {
protected:
    IsoViewWindowTest()
    {
        gui.SetScreenRect(NGfxRect{0, 0, 640, 480});
        // The manager deletes the desktop's windows with it.
        auto* desktop = new NGuiWindow();
        gui.SetWindowPos(desktop, NGuiInsertAfter::Top(), 0, 0, 640, 480, NGuiSwp::kNoZOrder);
        gui.SetDesktop(desktop);
        window = new IsoViewWindow();
        EXPECT_TRUE(window->Create(0, 0, 0, 0, 640, 424, desktop, DialogIds::kIsoViewWindow));
        world().Engine()->SetState(TurnEngine::stateWaiting);
    }

    void Send(uint32_t message, uintptr_t wParam = 0, int32_t x = 0, int32_t y = 0)
    {
        // The point travels packed in the message's last parameter; key messages leave it at 0,0.
        gui.SendMessage(window, message, wParam, Msg::PackPoint(x, y));
    }
    // Counts the recorded calls of player 0 that begin with "WalkTo ". With a start position of 0,
    // rfind can match only at the front of the text.
    int32_t Walks() const
    {
        int32_t walks = 0;
        for (const std::string& call : m.world->FakePlayer(0)->calls)
            walks += call.rfind("WalkTo ", 0) == 0 ? 1 : 0;
        return walks;
    }

    // Members are destroyed before the base class, so the manager and its windows go while the
    // world in PickArea still exists.
    NGuiManager gui;
    FakeAppUi ui;
    IsoViewWindow* window = nullptr;
};

TEST_F(IsoViewWindowTest, OnlyAReleaseAfterAPressOnTheWindowClicks)
{
    const struct {
        const char* name;
        std::vector<uint32_t> messages;
        int32_t clicks;
    } cases[] = {
        {"press and release", {Msg::kLeftButtonDown, Msg::kLeftButtonUp}, 1},
        {"release without a press", {Msg::kLeftButtonUp}, 0},
        {"one press, two releases", {Msg::kLeftButtonDown, Msg::kLeftButtonUp, Msg::kLeftButtonUp}, 1},
        {"two presses and releases",
         {Msg::kLeftButtonDown, Msg::kLeftButtonUp, Msg::kLeftButtonDown, Msg::kLeftButtonUp},
         2},
    };
    window->SetWorld(m.world.get(), &ui);
    // The cases share one window, so order matters: the lone release of the second case also shows
    // that the first case left no press armed.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        player().calls.clear();
        for (uint32_t message : c.messages)
            Send(message, 0, 20, 30);
        EXPECT_EQ(Walks(), c.clicks);
    }
}

TEST_F(IsoViewWindowTest, TheClickGoesToTheWorldAtTheWindowPointPlusTheScroll)
{
    window->SetWorld(m.world.get(), &ui);
    // The rectangle is given by its edges, 640 by 424 like the window. Its corner moves the window
    // point 20,30 to the world point 120,80, and 140,20 is where the pick there sends the player.
    world().SetVisibleRect({100, 50, 740, 474});
    Send(Msg::kLeftButtonDown, 0, 20, 30);
    Send(Msg::kLeftButtonUp, 0, 20, 30);
    ASSERT_FALSE(player().calls.empty());
    EXPECT_EQ(player().calls.front(), "WalkTo 140,20");
}

TEST_F(IsoViewWindowTest, NothingReachesAWorldNotOrNoLongerLinked)
{
    // In a network game a quick save or load that reached the world would log a refusal, so the
    // empty log below proves that neither did.
    m.MakeNetworkGame(true, 0);
    LogCapture log;
    Send(Msg::kChar, IsoViewWindow::kQuickSaveKey);
    Send(Msg::kChar, IsoViewWindow::kQuickLoadKey);
    Send(Msg::kChar, IsoViewWindow::kChatKey);
    Send(Msg::kLeftButtonDown, 0, 20, 30);
    Send(Msg::kLeftButtonUp, 0, 20, 30);

    // Linked, then unlinked as the game ends: the armed click is not sent.
    window->SetWorld(m.world.get(), &ui);
    Send(Msg::kLeftButtonDown, 0, 20, 30);
    window->SetWorld(nullptr, nullptr);
    Send(Msg::kLeftButtonUp, 0, 20, 30);
    Send(Msg::kChar, IsoViewWindow::kQuickSaveKey);

    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(Walks(), 0);
    EXPECT_TRUE(ui.calls.empty());
}

TEST_F(IsoViewWindowTest, KeysSaveLoadAndFocusTheChat)
{
    // Quick save and load are refused in a network game.
    m.MakeNetworkGame(true, 0);
    window->SetWorld(m.world.get(), &ui);
    LogCapture log;
    Send(Msg::kChar, IsoViewWindow::kQuickSaveKey);
    Send(Msg::kChar, IsoViewWindow::kQuickLoadKey);
    Send(Msg::kChar, 'a');
    const std::string text = log.Take();
    EXPECT_NE(text.find("COULD NOT SAVE GAME!"), std::string::npos) << text;
    EXPECT_NE(text.find("COULD NOT LOAD GAME!"), std::string::npos) << text;
    // Neither the refused keys nor the plain letter may focus the chat; only kChatKey does, next.
    EXPECT_TRUE(ui.calls.empty());
    Send(Msg::kChar, IsoViewWindow::kChatKey);
    EXPECT_EQ(ui.calls, std::vector<std::string>{"FocusChat"});
}

TEST_F(IsoViewWindowTest, MovingOrSizingTheWindowMakesTheWorldTakeItsRectangleAgain)
{
    // The World reads the rectangle from its game interface.
    m.ui.viewRect = {0, 0, 640, 424};
    window->SetWorld(m.world.get(), &ui);
    world().Draw();
    EXPECT_EQ(world().ViewRect(), (PlatRect{0, 0, 640, 424}));

    // Only the interface's answer changes here, not the window, so the next Draw must keep the old
    // rectangle.
    m.ui.viewRect = {0, 20, 600, 400};
    world().Draw();
    EXPECT_EQ(world().ViewRect(), (PlatRect{0, 0, 640, 424})) << "read again without a change";
    // SetWindowPos takes a size where the rectangle holds edges: 380 high from 20 ends at 400.
    gui.SetWindowPos(window, NGuiInsertAfter::Top(), 0, 20, 600, 380, NGuiSwp::kNoZOrder);
    world().Draw();
    EXPECT_EQ(world().ViewRect(), (PlatRect{0, 20, 600, 400}));
}

}  // namespace
