/*
 * Tests the path of a key from the keyboard queue to a command or to the GUI. Load writes a key
 * map and reads it into the handler; Press queues a key down and a key up, lets ProcessKeys turn
 * them into commands or posted messages, and then has the manager dispatch these. KeyWindow
 * records what arrives, as the focused window and as the playfield that receives command
 * characters. The handler, the settings, the LED text and the game instance are singletons, so the
 * fixture destroys them before and after each test.
 */
#include "Shell/HotKeyHandler.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Base/DialogIds.h"
#include "Base/GameInstance.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiWindow.h"
#include "Inp/NInpKeyboard.h"
#include "Plat/PlatWindowMessage.h"
#include "Shell/InfoSettings.h"
#include "Shell/LEDText.h"
#include "Support/FakeClock.h"
#include "Support/FakeConsoleView.h"
#include "Support/FakeShellHost.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"
#include "Sys/NSysConsole.h"

namespace {

namespace Msg = PlatWindowMessage;

// Key numbers as a key map holds them; the handler's log names 59 F1, 63 VK_F5 and 20 T.
constexpr uint8_t kF1 = 59;
constexpr uint8_t kF5 = 63;
constexpr uint8_t kT = 20;

// Records the key messages the GUI routes to it (it has the focus) and the
// characters handed to its character HotKeyHandler::Get().
class KeyWindow : public NGuiWindow {
public:
    intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        // Relies on the key up message lying between these two, so one range takes in all three
        // kinds.
        if (message >= Msg::kKeyDown && message <= Msg::kChar)
            messages.push_back({message, wParam});
        return NGuiWindow::WindowProc(message, wParam, lParam);
    }
    void OnChar(uintptr_t code, int32_t, int32_t) override
    {
        characters.push_back(code);
        // Moves the focus while the handler is still processing keys, so a test can see which
        // window gets the rest of that key's messages.
        if (code == HotKeyHandler::kChatCharacter && takesFocusOnChat)
            NGuiManager::Get()->SetFocus(this);
    }

    std::vector<std::pair<uint32_t, uintptr_t>> messages;
    std::vector<uintptr_t> characters;
    // As the playfield focuses the chat line on its chat command.
    bool takesFocusOnChat = false;
};

class HotKeyHandlerTest : public ::testing::Test {
protected:
    HotKeyHandlerTest()
    {
        // The next Get() then builds a fresh instance with no keys bound and default settings,
        // whatever ran before.
        HotKeyHandler::Destroy();
        InfoSettings::Destroy();
        LEDText::Destroy();
        GameInstance::Destroy();
        host.keyboard = &keyboard;
        manager.SetScreenRect(NGfxRect{0, 0, 640, 480});
        manager.SetWindowPos(desktop, NGuiInsertAfter::Top(), 0, 0, 640, 480, NGuiSwp::kNoZOrder);
        manager.SetDesktop(desktop);
        EXPECT_TRUE(focus->Create(0, NGuiStyle::kVisible, 0, 0, 100, 100, desktop, 1));
        manager.SetFocus(focus);
    }
    ~HotKeyHandlerTest() override
    {
        HotKeyHandler::Destroy();
        InfoSettings::Destroy();
        LEDText::Destroy();
        GameInstance::Destroy();
    }

    // Loads into the current handler without clearing it; a test that needs an empty map destroys
    // the handler first.
    void Load(const std::string& text)
    {
        folder.WriteFile("KeyMap.ini", text);
        HotKeyHandler::Get().LoadKeyMap(folder.HostPath("KeyMap.ini").c_str());
    }

    // A key pressed and released, then one frame's processing and the GUI's
    // dispatch.
    void Press(uint8_t key)
    {
        keyboard.PostKeyEvent(key, true, 1, 0);
        keyboard.PostKeyEvent(key, false, 1, 0);
        // Both events are handled in this one call. It posts the GUI's share, so the windows have
        // their messages only after the dispatch below.
        EXPECT_TRUE(HotKeyHandler::Get().ProcessKeys(host));
        manager.DispatchPosted();
    }

    // The key up is what tells whether a command took the key, since a key down reaches the GUI
    // either way.
    bool GuiHadKeyUp(uint8_t key) const
    {
        for (const auto& [message, wParam] : focus->messages) {
            if (message == Msg::kKeyUp && wParam == key)
                return true;
        }
        return false;
    }

    KeyWindow* MakePlayfield()
    {
        auto* playfield = new KeyWindow;
        // The handler's characters go to the window with this id. Giving the focus back to the
        // other window keeps plain key messages apart from command characters.
        EXPECT_TRUE(playfield->Create(0, NGuiStyle::kVisible, 0, 0, 640, 400, desktop, DialogIds::kIsoViewWindow));
        manager.SetFocus(focus);
        return playfield;
    }

    FakeClock clock;
    FakeShellHost host;
    NInpKeyboard keyboard;
    NGuiManager manager;
    NGuiWindow* desktop = new NGuiWindow;
    KeyWindow* focus = new KeyWindow;
    TempFolder folder;
};

TEST_F(HotKeyHandlerTest, LoadsTheKeyMapWithItsLogLines)
{
    struct Case {
        const char* name;
        const char* text;
        const char* log;
        std::map<int32_t, uint16_t> keys;
    };
    // In an item the first number is the command and each later one a key, so with {2, 59, 60} F1
    // is stored and then replaced by 60. An item whose command is not a number is passed over
    // whole, while a wrong value among the keys is passed over alone. A negative command or an
    // item that is not a table stops the loading, but bindings stored before it stay; a negative
    // key ends just its own item.
    const Case cases[] = {
        {"a binding", "KeyMaping = { {2, 59} }", "Toggle Info = F1\n", {{2, 59}}},
        {"an unknown key", "KeyMaping = { {1, 41} }", "Console Window = No Key\n", {}},
        {"the last key wins", "KeyMaping = { {2, 59, 60} }", "Toggle Info = F1\nVK_F2\n", {{2, 60}}},
        {"keys after an unknown one", "KeyMaping = { {2, 41, 59} }", "Toggle Info = No Key\nF1\n", {{2, 59}}},
        {"a negative command ends the loading",
         "KeyMaping = { {12, 62}, {-1, 59}, {2, 59} }",
         "Quick Load = VK_F4\nUNABLE TO LOAD COMMAND\n",
         {{12, 62}}},
        {"an unknown command stores nothing",
         "KeyMaping = { {14, 59}, {13, 20} }",
         "Unknown, dude = F1\nTogle Chat = T\n",
         {{13, 20}}},
        {"a negative key ends its item",
         "KeyMaping = { {2, -5, 59}, {3, 63} }",
         "Toggle Info = UNABLE TO LOAD KEY\nToggle Shading = VK_F5\n",
         {{3, 63}}},
        {"values of another type are skipped",
         "KeyMaping = { {\"x\", 59}, {}, {0, \"y\", 52} }",
         "Toggle Modes (Windowed/Full-screen) = . or >\n",
         {{0, 52}}},
        {"an item that is not a table ends the loading",
         "KeyMaping = { {7, 1}, 5, {2, 59} }",
         "Escape Menu = ESC\nUNABLE TO LOAD KEYMAPS\n",
         {{7, 1}}},
        {"no table", "KeyMaping = 5", "UNABLE TO LOAD KEYMAPS\n", {}},
        {"no entry", "Other = { {2, 59} }", "UNABLE TO LOAD KEYMAPS\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, keys bound by the case before would still be there.
        HotKeyHandler::Destroy();
        LogCapture log;
        Load(c.text);
        HotKeyHandler& loaded = HotKeyHandler::Get();
        EXPECT_EQ(log.Text(), c.log);
        // Goes through all commands, not just the expected ones, so a key stored under the wrong
        // command is noticed; an unbound command reads as 0.
        for (int32_t command = 0; command < HotKeyHandler::kCommands; ++command) {
            const auto bound = c.keys.find(command);
            EXPECT_EQ(loaded.GetKey(command), bound == c.keys.end() ? 0 : bound->second) << "command " << command;
        }
    }
}

TEST_F(HotKeyHandlerTest, AMissingFileKeepsTheKeys)
{
    Load("KeyMaping = { {2, 59} }");
    // Started after the first load, so it holds the lines of the failed one alone.
    LogCapture log;
    HotKeyHandler::Get().LoadKeyMap(folder.HostPath("Missing.ini").c_str());
    EXPECT_EQ(log.Text(), "UNABLE TO OPEN KEYMAP FILE\n");
    EXPECT_EQ(HotKeyHandler::Get().GetKey(HotKeyHandler::commandInfo), kF1);
}

TEST_F(HotKeyHandlerTest, NothingQueuedReturnsFalse)
{
    EXPECT_FALSE(HotKeyHandler::Get().ProcessKeys(host));
    // A host without a keyboard counts as one with nothing queued.
    host.keyboard = nullptr;
    EXPECT_FALSE(HotKeyHandler::Get().ProcessKeys(host));
}

TEST_F(HotKeyHandlerTest, TheKeyUpActsAndTheKeyDownReachesTheGui)
{
    Load("KeyMaping = { {2, 59} }");
    Press(kF1);
    EXPECT_TRUE(InfoSettings::Get().IsInfoShown());
    // The key down is all the GUI gets; the key up was used up by the command.
    EXPECT_EQ(focus->messages, (std::vector<std::pair<uint32_t, uintptr_t>>{{Msg::kKeyDown, kF1}}));
    EXPECT_EQ(keyboard.QueuedCount(), 0);
    // The command toggles, so a second press hides the information again.
    Press(kF1);
    EXPECT_FALSE(InfoSettings::Get().IsInfoShown());
}

TEST_F(HotKeyHandlerTest, OnlyTheFirstCommandOnAKeyActs)
{
    // Shading is listed first but compared after the information.
    Load("KeyMaping = { {3, 59}, {2, 59} }");
    Press(kF1);
    EXPECT_TRUE(InfoSettings::Get().IsInfoShown());
    // Shading starts on and its command would have switched it off, so true means that the second
    // command on the key did not run.
    EXPECT_TRUE(InfoSettings::Get().Shading());
}

TEST_F(HotKeyHandlerTest, EachCommandOnItsKeyUp)
{
    struct Case {
        HotKeyHandler::Command command;
        // True where the command leaves the key up to the GUI.
        bool reachesGui;
        // Null where there is no effect to check here; the case then tests just where the key up
        // goes.
        std::function<bool(const FakeShellHost&)> done;
    };
    const Case cases[] = {
        {HotKeyHandler::commandToggleModes, true, nullptr},
        {HotKeyHandler::commandShading, false, [&](const FakeShellHost&) { return !InfoSettings::Get().Shading(); }},
        {HotKeyHandler::commandShadows, false, [&](const FakeShellHost&) { return !InfoSettings::Get().Shadows(); }},
        {HotKeyHandler::command3DHardware, false,
         [&](const FakeShellHost&) { return !InfoSettings::Get().Is3DHardware(); }},
        {HotKeyHandler::commandSeedingInfo, true, nullptr},
        {HotKeyHandler::commandCdVolumeUp, false, [](const FakeShellHost& h) { return h.cdVolume == 60; }},
        {HotKeyHandler::commandCdVolumeDown, false, [](const FakeShellHost& h) { return h.cdVolume == 40; }},
        {HotKeyHandler::commandScreenGrab, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("command " + std::to_string(c.command));
        HotKeyHandler::Destroy();
        // Several commands are toggles checked against their defaults, so each case needs fresh
        // settings. The volume goes back to 50 for the same reason: the two commands move it by
        // ten, to 60 or 40.
        InfoSettings::Destroy();
        host.cdVolume = 50;
        focus->messages.clear();
        Load("KeyMaping = { {" + std::to_string(c.command) + ", 63} }");
        Press(kF5);
        EXPECT_EQ(GuiHadKeyUp(kF5), c.reachesGui);
        if (c.done) {
            EXPECT_TRUE(c.done(host));
        }
    }
}

TEST_F(HotKeyHandlerTest, TheConsoleKeyShowsAndHidesTheConsole)
{
    FakeConsoleView view;
    NSysConsole::SetView(&view);
    NSysConsole::Start();
    // Hidden first, so that the first press has to show it.
    NSysConsole::Show(false);
    Load("KeyMaping = { {1, 88} }");
    Press(88);
    EXPECT_TRUE(NSysConsole::IsVisible());
    Press(88);
    EXPECT_FALSE(NSysConsole::IsVisible());
    EXPECT_FALSE(GuiHadKeyUp(88));
    // The console is static and the view is local, so the console is stopped and lets go of the
    // view before the view is destroyed.
    NSysConsole::Stop();
    NSysConsole::SetView(nullptr);
}

TEST_F(HotKeyHandlerTest, ChatOnlyInARunningNetworkGame)
{
    KeyWindow* playfield = MakePlayfield();
    Load("KeyMaping = { {13, 20} }");
    GameInstance& game = GameInstance::Get();
    game.SetState(GameInstance::stateGame);
    game.SetGameMode(GameInstance::modeSinglePlayer);
    Press(kT);
    // In a single-player game the binding does not act: the key up passes on to the GUI and the
    // playfield gets no character.
    EXPECT_TRUE(GuiHadKeyUp(kT));
    EXPECT_TRUE(playfield->characters.empty());

    // GuiHadKeyUp searches all recorded messages, so the key up of the first press has to go.
    focus->messages.clear();
    game.SetGameMode(GameInstance::modeNetwork);
    playfield->takesFocusOnChat = true;
    Press(kT);
    EXPECT_FALSE(GuiHadKeyUp(kT));
    // The key's own press and character went to the window that had the
    // keyboard, not to the one that the chat command gave it to.
    EXPECT_EQ(playfield->characters, std::vector<uintptr_t>{HotKeyHandler::kChatCharacter});
    EXPECT_EQ(focus->messages, (std::vector<std::pair<uint32_t, uintptr_t>>{{Msg::kKeyDown, kT}, {Msg::kChar, 't'}}));
}

TEST_F(HotKeyHandlerTest, QuickSaveAndLoadGoToThePlayfieldInAGame)
{
    Load("KeyMaping = { {11, 60}, {12, 62} }");
    GameInstance& game = GameInstance::Get();
    // In the menus, and in a game without a playfield window, the GUI has them.
    game.SetState(GameInstance::stateMenus);
    KeyWindow* playfield = MakePlayfield();
    Press(60);
    Press(62);
    // The playfield window exists here, so it is the menu state alone that keeps the two commands
    // from acting.
    EXPECT_TRUE(GuiHadKeyUp(60) && GuiHadKeyUp(62));
    EXPECT_TRUE(playfield->characters.empty());

    focus->messages.clear();
    game.SetState(GameInstance::stateGame);
    Press(60);
    Press(62);
    EXPECT_FALSE(GuiHadKeyUp(60) || GuiHadKeyUp(62));
    // The characters arrive in the order of the presses: save for 60, then load for 62.
    EXPECT_EQ(playfield->characters,
              (std::vector<uintptr_t>{HotKeyHandler::kQuickSaveCharacter, HotKeyHandler::kQuickLoadCharacter}));

    focus->messages.clear();
    // The state is still that of a running game; with its window gone the command has no receiver,
    // and the key up goes to the GUI again.
    playfield->Destroy();
    Press(60);
    EXPECT_TRUE(GuiHadKeyUp(60));
}

}  // namespace
