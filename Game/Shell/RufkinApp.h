#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Shell/MovieHost.h"
#include "Shell/ShellHost.h"
#include "Sys/NSysApplication.h"

class AppMenus;
class NGfxElementImage;
class NGfxSurface;

// The game's application: brings up the game shell after the engine, plays
// the logos and the intro, runs one frame pass after another over the menus
// until the program quits, shows the closing screen and tears every game
// singleton down. One per process, on the main thread.
class RufkinApp : public NSysApplication, public MovieHost, public ShellHost {
public:
    static constexpr int32_t kCursorCount = 13;
    static constexpr int32_t kClosingScreenId = 4928;
    static constexpr uint32_t kClosingScreenMs = 3000;
    static constexpr int32_t kMainMenuId = 7000;
    // The messages of "ErrorStrings.ini" that end the start-up.
    static constexpr int32_t kMenuFailedMessage = 1;
    static constexpr int32_t kNoDisplayModeMessage = 2;
    static constexpr const char* kMessageFile = "ErrorStrings.ini";
    static constexpr const char* kKeyMapFile = "KeyMap.ini";
    static constexpr const char* kClosingScreen = "ThreeSecondScreen";

    RufkinApp();
    ~RufkinApp() override;

    // The program's entry installs the menu manager; without menus the
    // application runs on an empty desktop after the intro. Not owned.
    void SetMenus(AppMenus* menus) noexcept { m_menus = menus; }

    int32_t MainLoop() override;
    bool PostInit() override;
    void OnAfterModeChange() override;
    void OnExit() override;
    void OnMciNotify() override;

    // Everything before the first frame: options, messages, display mode,
    // the shell's start-up, cursors, the main menu and the intro. False when
    // an exit began.
    bool StartUp();
    // The game's start-up after the engine's; fatal exits on a missing
    // message table or menu file.
    void Init();
    // Frame passes until quit; 0.
    int32_t FrameLoop();
    // One frame: messages, keys and mouse events, the GUI, and the state's work.
    void FramePass();
    void MenuState();
    // Draws and presents one frame of the menus (or the closing screen).
    virtual void MenuFrame();
    void LoadCursors();
    bool ShowMainMenu();
    void PlayIntro();
    // Every game singleton gone, in the order the shell needs.
    void Teardown();
    static const char* ConsoleStatusText();

    bool QuitRequested() const noexcept { return m_quit; }
    NGfxElementImage* GetCursorElement(int32_t index) const;

    // MovieHost.
    NGfxSurface* GetBackPage() override;
    bool LockBackPage() override;
    void UnlockBackPage() override;
    void PresentFrame() override;
    void ShowCursor(bool on) override;
    bool IsCursorShown() const override;
    NInpDevice* GetKeyboard() override;
    NInpDevice* GetMouse() override;
    const NSysClassInfo* GetMovieClass() const override;

    // ShellHost.
    uint32_t StopwatchElapsed() const override;
    uint32_t PixelFormatId() const override;
    void ReapplyDisplayMode() override;
    NInpDevice* Keyboard() override;
    int32_t GetCdVolume() override;
    void SetCdVolume(int32_t volume) override;

private:
    // Sets the 640 x 480 16-bit mode the options ask for; fatal exit when
    // neither form can be set.
    void SetInitialDisplayMode();
    // The resource manager's folders and display format, once a mode is set.
    void PrepareResources();
    AppMenus& Menus();
    void ReleaseCursors();

    AppMenus* m_menus = nullptr;
    std::unique_ptr<AppMenus> m_nullMenus;
    std::array<NGfxElementImage*, kCursorCount> m_cursors{};
    bool m_skipClosingScreen = false;
    uint32_t m_lastMenuFlip = 0;
};
