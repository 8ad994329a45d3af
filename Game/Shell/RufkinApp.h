#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "Base/DialogIds.h"
#include "Base/MenuIds.h"
#include "Shell/LoadBar.h"
#include "Shell/MovieHost.h"
#include "Shell/ShellHost.h"
#include "Sys/NSysApplication.h"

class AppMenus;
class AppUi;
class InterfaceSampleLoader;
class NGfxElementImage;
class NGfxSurface;
class NGuiWindow;
class ProgramServices;
struct GameServices;
class World;

// The game's application: brings up the game shell after the engine, plays
// the logos and the intro, runs one frame pass after another over the menus
// until the program quits, shows the closing screen and tears every game
// singleton down. One per process, on the main thread.
class RufkinApp : public NSysApplication, public MovieHost, public ShellHost, public LoadBarHost {
public:
    static constexpr int32_t kCursorCount = 13;
    static constexpr uint32_t kClosingScreenMs = 3000;
    // The messages of "ErrorStrings.ini" that end the start-up.
    static constexpr int32_t kMenuFailedMessage = 1;
    static constexpr int32_t kNoDisplayModeMessage = 2;
    static constexpr const char* kMessageFile = "ErrorStrings.ini";
    static constexpr const char* kKeyMapFile = "KeyMap.ini";
    static constexpr const char* kClosingScreen = "ThreeSecondScreen";
    // The in-game playfield window, and the width from which a dialog over it
    // hides the whole area, which is then not drawn.
    static constexpr int32_t kFullWidthDialog = 640;
    // The cursor pick's bottom-bar hints: "no area" and the cursor
    // characters of the pick kinds.
    static constexpr int32_t kNoHint = -1;

    RufkinApp();
    ~RufkinApp() override;

    // The program's entry installs the menu manager; without menus the
    // application runs on an empty desktop after the intro. Not owned.
    void SetMenus(AppMenus* menus) noexcept { m_menus = menus; }
    // Null until the in-game interface installs itself: no game can start
    // without it. Not owned.
    void SetUi(AppUi* ui) noexcept { m_ui = ui; }

    int32_t MainLoop() override;
    bool PostInit() override;
    void OnAfterModeChange() override;
    void OnActivate(bool active) override;
    void OnExit() override;
    void OnMciNotify() override;
    void OnVideoInitFailed() override;

    // Everything before the first frame: options, messages, display mode,
    // the shell's start-up, cursors, the main menu and the intro. False when
    // an exit began.
    bool StartUp();
    // The game's start-up after the engine's and the display mode (the
    // message table is loaded by then); fatal exit when the menu file is
    // refused.
    void Init();
    // The shared state, the seed option and its readout take seed; a host
    // sends this state to its players when it starts a network game.
    void SeedNextGame(uint32_t seed);
    // Frame passes until quit; 0.
    int32_t FrameLoop();
    // One frame: messages, keys and mouse events, the GUI, and the state's work.
    void FramePass();
    void MenuState();
    // One frame of a running game: the World's update and drawing, the
    // ready report of a loaded area, and the way back to the menus.
    void GameState();
    // Draws and presents one frame of the menus (or the closing screen).
    virtual void MenuFrame();
    // Draws the running game into the back page and presents it.
    void GameFrame();
    // Makes the World and starts a new game or loads the slot the menus
    // chose; false when no game could start.
    bool StartGame();
    // The game controller of the next game; a program under test may watch it
    // through a World of its own.
    virtual std::unique_ptr<World> MakeWorld(const GameServices& services);
    void NewGame();
    // The World goes (the playfield forgets it first), with its sounds and
    // resource groups.
    void EndGame();
    void CloseMenus();
    // The cursor's shape and the bottom bar's hint for the screen point.
    void UpdateCursorPick(int32_t x, int32_t y);
    // The same for the pointer's last point, when the look there changed.
    void RefreshCursorPick();
    // The bottom bar's hint for a pick kind: the cursor character (-1 hides
    // the hint) and the area it names (14 none).
    struct CursorHint {
        int32_t character;
        int32_t area;
    };
    static CursorHint CursorHintFor(int32_t kind) noexcept;
    void LoadCursors();
    bool ShowMainMenu();
    void PlayIntro();
    // Every game singleton gone, in the order the shell needs.
    void Teardown();
    static const char* ConsoleStatusText();

    bool QuitRequested() const noexcept { return m_quit; }
    NGfxElementImage* GetCursorElement(int32_t index) const;
    World* GetWorld() const noexcept { return m_world.get(); }
    NSysStopwatch& Stopwatch() noexcept { return m_stopwatch; }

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

    // LoadBarHost (the back page and the cursor as above).
    NGfxSurface* GetPrimaryPage() override;
    NGfxInterface* GetVideoInterface() override;
    void PumpWindowMessages() override;

private:
    // A hosted or joined session: the other machines wait for this one's
    // moves, so its frames and clocks go on while the window is in the
    // background (only input stops).
    static bool InNetworkSession();
    // Sets the 640 x 480 16-bit mode the options ask for; fatal exit when
    // neither form can be set.
    void SetInitialDisplayMode();
    // The resource manager's folders and display format, once a mode is set.
    void PrepareResources();
    AppMenus& Menus();
    void ReleaseCursors();
    // What the pointer shows: the cursor image (-1 none), the pick kind, and
    // whether the bar's cursor hint follows it (not on a computer's turn).
    struct PointerLook {
        int32_t cursor = -1;
        int32_t kind = -1;
        bool hinted = false;
        bool operator==(const PointerLook&) const = default;
    };
    PointerLook LookAt(int32_t x, int32_t y);
    void ShowLook(const PointerLook& look);
    // While a film plays, its next frame into the back page; false when
    // none plays.
    bool DrawMovieFrame();
    // Presents the back page; once a second, when the readout shows, timed
    // and reported, with stamp the last timed flip.
    void Present(uint32_t& stamp);
    // The desktop's child window with the id, null when none.
    NGuiWindow* DesktopChild(int32_t id) const;
    // The software lighting pass over the locked back page.
    // Black behind the area, before the world draws over it.
    void ClearPlayfield(const NGuiWindow& playfield);
    void LightPlayfield(const NGuiWindow& playfield);
    static void LoadProgress(int32_t done, int32_t total);

    AppMenus* m_menus = nullptr;
    std::unique_ptr<AppMenus> m_nullMenus;
    std::array<NGfxElementImage*, kCursorCount> m_cursors{};
    AppUi* m_ui = nullptr;
    std::unique_ptr<InterfaceSampleLoader> m_sampleLoader;
    std::unique_ptr<ProgramServices> m_services;
    std::unique_ptr<World> m_world;
    // The pointer's last point in a game, and what was shown for it.
    struct {
        int32_t x = 0;
        int32_t y = 0;
        bool seen = false;
    } m_pointer;
    PointerLook m_look;
    LoadBar m_loadBar{*this};
    bool m_skipClosingScreen = false;
    // A refused start was logged for the start request that still stands.
    bool m_startRefusalLogged = false;
    uint32_t m_lastMenuFlip = 0;
    uint32_t m_lastGameFlip = 0;
    uint32_t m_lastShade = 0;
};
