/*
 * Runs the program from start-up to exit. StartUp sets the display mode, builds the interface,
 * sound and services and shows the main menu; then FramePass repeats, pumping messages, feeding
 * input to the windows and acting on the state kept in GameInstance. A start request in the menus
 * builds a World, and when that World's Update returns false the program goes back to the menus. A
 * playing film takes over both input and drawing. OnExit shows the closing screen and takes the
 * shared objects down in an order that keeps each one alive while another still needs it.
 */
#include "Shell/RufkinApp.h"

#include <cstdlib>
#include <thread>

#include "AI/GameEvent.h"
#include "AI/SharedRandom.h"
#include "AI/TurnBudget.h"
#include "Base/CommandLineOptions.h"
#include "Base/DialogIds.h"
#include "Base/Directories.h"
#include "Base/ErrorStringTable.h"
#include "Base/GameCounts.h"
#include "Base/GameInstance.h"
#include "Base/ImageRLE16.h"
#include "Base/MenuIds.h"
#include "Base/RegistryReader.h"
#include "Gfx/NGfxCursor.h"
#include "Gfx/NGfxDX6Movie.h"
#include "Gfx/NGfxDX6System.h"
#include "Gfx/NGfxDisplayMode.h"
#include "Gfx/NGfxElement.h"
#include "Gfx/NGfxElementImage.h"
#include "Gfx/NGfxFactory.h"
#include "Gfx/NGfxSurface.h"
#include "Gui/NGuiDialog.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiTypes.h"
#include "Inp/NInpDXSystem.h"
#include "Inp/NInpDevice.h"
#include "Inp/NInpEvent.h"
#include "Net/NetSession.h"
#include "Plat/PlatWindowMessage.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Shell/AppNorvo.h"
#include "Shell/HotKeyHandler.h"
#include "Shell/InfoSettings.h"
#include "Shell/LEDText.h"
#include "Shell/LightGrid.h"
#include "Shell/Lighting.h"
#include "Shell/MoviePlayer.h"
#include "Shell/NullAppMenus.h"
#include "Shell/ProgramServices.h"
#include "Shell/ShadeMapManager.h"
#include "Shell/SoundManager.h"
#include "Snd/NSndInterface.h"
#include "Snd/NSndMilesSystem.h"
#include "Sys/NSysConsole.h"
#include "Sys/NSysDataDriveCache.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysGetTime.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysVideoInterfaceSeam.h"
#include "UI/AppMenus.h"
#include "UI/AppUi.h"
#include "UI/IsoViewWindow.h"
#include "UI/MenuManager.h"
#include "UI/RufkinElementAnimation.h"
#include "UI/UIManager.h"
#include "World/InterfaceSampleLoader.h"
#include "World/PathFinder.h"
#include "World/ResourceManager.h"

namespace {

// The position in this table is the cursor number: ShowLook takes the number from the turn engine
// and GetCursorElement uses it as the index, so entries must not be reordered. Entry 0 is the
// image set at start-up.
constexpr const char* kCursorImages[RufkinApp::kCursorCount] = {
    "cursor\\cursor_normA.img",  "cursor\\cursor_hilighta.img", "cursor\\cursor_pt0a.img", "cursor\\cursor_pt1a.img",
    "cursor\\cursor_pt2a.img",   "cursor\\cursor_pt3a.img",     "cursor\\cursor_pt4a.img", "cursor\\cursor_clueA.img",
    "cursor\\cursor_snackA.img", "cursor\\cursor_pt1B.img",     "cursor\\cursor_pt2B.img", "cursor\\cursor_pt3B.img",
    "cursor\\cursor_pt4B.img",
};

// One row of the start-up films; its fields are handed to MoviePlayer::Queue in this order.
struct IntroMovie {
    const char* file;
    NGfxRect rect;
    const char* frame;
    bool newGroup;
};

constexpr const char* kSmallFrame = "UIRes\\AVIwindow_small.img";
constexpr const char* kLargeFrame = "UIRes\\AVIwindow_large.img";

// The logos share the first group and the intro opens a second one. A key pressed during the first
// logo therefore drops the other two logos, but the intro still plays.
const IntroMovie kIntro[] = {
    {"logo_QH.avi", {160, 120, 480, 400}, kSmallFrame, false},
    {"logo_LK.avi", {160, 120, 480, 400}, kSmallFrame, false},
    {"logo_OXR.avi", {160, 120, 480, 400}, kSmallFrame, false},
    {"rufkin_intro.avi", {80, 60, 560, 420}, kLargeFrame, true},
};

// The shortest time between two measurements of the flip or shading time, so that the displayed
// figures change about once a second and stay readable.
constexpr uint32_t kFlipTimingMs = 1000;
constexpr uint32_t kMouseMove = 0x0200;
// The resource groups a game loads into.
constexpr int32_t kGameGroups = 4;

// A file that exists but cannot be opened for reading counts as missing.
bool FileExists(const char* name)
{
    NSysFile file;
    if (!file.Open(name, NSysFile::modeRead, nullptr))
        return false;
    file.CloseNoThrow();
    return true;
}

void AddFolder(NSysDataDriveCache& cache, const NSysString& folder)
{
    // A missing folder (no disc root) would put the working folder on the list.
    if (!folder.IsEmpty())
        cache.AddPath(folder);
}

}  // namespace

// The body only records names and class records in appInfo; it creates none of the systems.
RufkinApp::RufkinApp()
{
    appInfo.SetSettingsFileName("Rufkin.ini");
    appInfo.SetLogFileName("Rufkin.log");
    appInfo.SetFactoryClass(&AppNorvo::s_classRecord);
    appInfo.SetVideoSystemClass(&NGfxDX6System::s_classRecord);
    appInfo.SetInputSystemClass(&NInpDXSystem::s_classRecord);
    appInfo.SetSoundSystemClass(&NSndMilesSystem::s_classRecord);
    appInfo.SetMovieClass(&NGfxDX6Movie::s_classRecord);
}

RufkinApp::~RufkinApp()
{
    // Only an application that never exited (a test's) still holds these.
    ReleaseCursors();
    // Another application may have registered itself since, and its entry must stay.
    if (ShellHost::GetCurrent() == this)
        ShellHost::SetCurrent(nullptr);
}

AppMenus& RufkinApp::Menus()
{
    if (m_menus)
        return *m_menus;
    if (!m_nullMenus)
        m_nullMenus = std::make_unique<NullAppMenus>();
    return *m_nullMenus;
}

// FrameLoop keeps running until m_quit is set and then returns 0, so the loop here ends with its
// first call.
int32_t RufkinApp::MainLoop()
{
    if (!StartUp())
        return 1;
    while (FrameLoop() != 0) {
    }
    return 1;
}

// Returns false when an exit has begun during the display mode or Init stage, so that no cursor or
// menu is made for an application that is already closing.
bool RufkinApp::StartUp()
{
    ShellHost::SetCurrent(this);
    // The lighting pass needs its component table, and it blends the
    // playfield's last cell row with the grid row below, which no shade map
    // reaches: that row must start neutral.
    InitLightTables();
    CommandLineOptions& options = CommandLineOptions::Get();
    if (!options.Parse(appInfo.m_commandLine ? appInfo.m_commandLine : ""))
        NSysLog("Could not parse all or some of the command-line options.\n");

    // The message table comes first: the display mode's failure is one of its
    // messages.
    if (!FileExists("errorstrings.ini"))
        Exit(true, "Couldn't find %s file.  Check your working directory.", "errorstrings.ini");
    static_cast<void>(ErrorStringTable::Get().Load(kMessageFile));
    SetInitialDisplayMode();
    if (ExitUnderWay())
        return false;

    Init();
    if (ExitUnderWay())
        return false;
    // This seeds the C library's generator, which is separate from the SharedRandom that Init
    // seeded through SeedNextGame; both start from the same option.
    std::srand(static_cast<unsigned>(options.GetSeed()));
    LoadCursors();
    ShowMainMenu();
    NSysConsole::SetStatusCallback(&RufkinApp::ConsoleStatusText);
    // LoadCursors left the cursor hidden. Without the intro it has to be shown here; with it, the
    // movie player shows it once its queue is empty.
    if (options.GetSkipIntro())
        NSysApplication::ShowCursor(true);
    else
        PlayIntro();
    return true;
}

// Asks for 640 by 480 in 16 bits, where a result of 0 means success. A refused window is tried
// once more as full screen, while a refused full-screen request goes straight to the fatal
// message. The resources are prepared last because they need the pixel format of the mode just
// set.
void RufkinApp::SetInitialDisplayMode()
{
    NGfxDisplayMode request;
    request.width = 640;
    request.height = 480;
    request.depth = 16;
    request.systemMemory = 1;
    request.fullScreen = CommandLineOptions::Get().GetFullScreen() ? 1 : 0;
    int32_t result = SetDisplayMode(request);
    if (result != 0 && !request.fullScreen) {
        request.fullScreen = 1;
        result = SetDisplayMode(request);
    }
    if (result != 0) {
        ErrorStringTable::Get().FatalExit(kNoDisplayModeMessage);
        return;
    }
    PrepareResources();
}

// Creates the manager that PrepareResources and OnAfterModeChange look up; without it, neither has
// anything to set up.
bool RufkinApp::PostInit()
{
    NSysDataDriveCache::GetDefault().SetMapFunction(&AppNorvo::MapDataDriveName);
    ResourceManager::Create();
    return true;
}

void RufkinApp::PrepareResources()
{
    // Menus take their element animations' images from the manager, so it
    // needs its folders and format before the first menu, not only at the
    // first game.
    ResourceManager* resources = ResourceManager::Get();
    if (!resources)
        return;
    Directories& folders = Directories::Get();
    NSysDataDriveCache& cache = resources->GetDriveCache();
    AddFolder(cache, folders.GetCdRoot());
    AddFolder(cache, folders.GetLevelsDir());
    AddFolder(cache, folders.GetResourceDir());
    AddFolder(cache, folders.GetSaveGamesDir());
    // With no video object there is no format to pass on yet; OnAfterModeChange hands it over once
    // a mode is set.
    if (m_video)
        resources->SetDisplayFormat(m_video->GetPixelFormatId());
    AddFolder(cache, folders.GetUIDir());
}

// The base class goes first, then the resource manager is told the format of the new mode. Without
// this it would keep the format that PrepareResources last gave it.
void RufkinApp::OnAfterModeChange()
{
    NSysApplication::OnAfterModeChange();
    if (ResourceManager* resources = ResourceManager::Get(); resources && m_video)
        resources->SetDisplayFormat(m_video->GetPixelFormatId());
}

// The order matters: the desktop comes before the menus, the element type is registered before the
// templates that name it are loaded, and the sound manager exists before the services that build a
// WorldSound on it. The menu state is set last, when all of this is ready.
void RufkinApp::Init()
{
    if (NGuiManager* manager = NGuiManager::Get()) {
        // The desktop covers the whole display mode, or 640 by 480 when there is no video object.
        // Once created it belongs to the window manager.
        auto* desktop = new NGuiWindow();
        const int32_t width = m_video ? static_cast<int32_t>(m_video->GetModeWidth()) : 640;
        const int32_t height = m_video ? static_cast<int32_t>(m_video->GetModeHeight()) : 480;
        if (!desktop->Create(0, NGuiStyle::kVisible, 0, 0, width, height, nullptr, 0)) {
            // Create may have linked it under an earlier desktop: only the manager may free it.
            manager->DestroyNow(desktop);
            desktop = nullptr;
        }
        manager->SetDesktop(desktop);
    }
    HotKeyHandler::Get().LoadKeyMap(kKeyMapFile);

    CommandLineOptions& options = CommandLineOptions::Get();
    SeedNextGame(static_cast<uint32_t>(options.GetSeed()));
    InfoSettings& info = InfoSettings::Get();
    // The options work in one direction only: they can turn shading off and the information
    // display on. Otherwise the stored setting stands.
    if (!options.GetShading())
        info.SetShading(false);
    if (!LEDText::Get())
        NSysLog("Could not create LEDText!\n");
    else if (options.GetShowInfo())
        info.SetInfoShown(true);

    AddFolder(NSysDataDriveCache::GetDefault(), Directories::Get().GetUIDir());
    // Templates name the game's own element types.
    NGfxElement::RegisterClass(RufkinElementAnimation::kTypeName, &RufkinElementAnimation::s_classRecord);

    // A failure here returns before the sound manager, session and services exist. StartUp then
    // sees the exit under way and goes no further.
    if (!Menus().LoadMenuIni()) {
        ErrorStringTable::Get().FatalExit(kMenuFailedMessage);
        return;
    }

    SoundManager::Create(dynamic_cast<NSndInterface*>(m_soundInterface));
    SoundManager::SetNotifyWindow(&m_mainWindow);
    if (SoundManager* sound = SoundManager::Get())
        sound->PreloadSamples();
    // The animations' frame sounds load through the sound interface, which
    // caches them by name as it does the sound manager's waves.
    if (auto* sound = dynamic_cast<NSndInterface*>(m_soundInterface); sound && ResourceManager::Get()) {
        // The application owns the loader and the manager only gets a pointer, so the manager has
        // to be destroyed first. OnExit does that while this member is still alive.
        m_sampleLoader = std::make_unique<InterfaceSampleLoader>(*sound);
        ResourceManager::Get()->SetSampleLoader(m_sampleLoader.get());
    }
    NetSession::Create(InfoSettings::Get());
    // Comes after SoundManager::Create, because Install makes the WorldSound only when a sound
    // manager is there.
    m_services = std::make_unique<ProgramServices>(*this);
    m_services->Install();
    GameInstance::Get().SetState(GameInstance::stateMenus);
}

int32_t RufkinApp::FrameLoop()
{
    while (!m_quit)
        FramePass();
    return 0;
}

// One turn of the main loop: messages, then input, then the windows, then the step that belongs to
// the current state. A quit chosen by a window in this pass is therefore carried out in the same
// pass.
void RufkinApp::FramePass()
{
    // An inactive program sleeps until a message arrives, then pumps again, since that message may
    // activate it or end it. During a network session it does not sleep, so the game goes on in
    // the background.
    do {
        PumpMessages();
        if (m_inactive && !m_quit && !InNetworkSession())
            WaitForMessage();
    } while (m_inactive && !m_quit && !InNetworkSession());

    NGuiManager* gui = NGuiManager::Get();
    MoviePlayer* movies = MoviePlayer::GetShared();
    // During a film the key and mouse events stay in their devices, because the player's Update
    // looks there for a skip. Draining them here would swallow the key press.
    if (!movies || !movies->IsPlaying()) {
        HotKeyHandler::Get().ProcessKeys(*this);
        if (NInpDevice* mouse = GetMouse()) {
            NInpEvent event;
            while (mouse->GetEvent(&event)) {
                // Only a mouse move in a running game with the cursor shown needs a new pick. The
                // event is still posted to the windows afterwards, like the others.
                if (m_world && event.message == kMouseMove && m_softwareCursorOn &&
                    GameInstance::Get().GetState() == GameInstance::stateGame) {
                    const auto lParam = static_cast<intptr_t>(event.lParam);
                    UpdateCursorPick(PlatWindowMessage::PointX(lParam), PlatWindowMessage::PointY(lParam));
                }
                if (gui)
                    gui->PostMessage(nullptr, event.message, event.wParam, static_cast<intptr_t>(event.lParam));
            }
        }
    }
    if (gui) {
        gui->DispatchPosted();
        gui->Update();
    }
    switch (GameInstance::Get().GetState()) {
    case GameInstance::stateMenus:
        MenuState();
        break;
    case GameInstance::stateGame:
        GameState();
        break;
    // The game is taken down here, while the loop still runs; m_quit then makes FrameLoop return
    // after this pass. The shared objects are left to OnExit.
    case GameInstance::stateQuit:
        CloseMenus();
        EndGame();
        m_quit = true;
        break;
    default:
        break;
    }
    std::this_thread::yield();
}

void RufkinApp::MenuState()
{
    // A start that fails leaves the flag set: the next pass tries again.
    if (GameInstance::Get().GetStartOrLoad())
        static_cast<void>(StartGame());
    else {
        // The request is gone, so the next one that is refused may write its line to the log
        // again.
        m_startRefusalLogged = false;
        MenuFrame();
    }
}

// Update returns true while the game goes on. False means it is over: the rest of the method then
// carries the random state on, resets the setup and returns to the menus, unless the program is
// quitting.
void RufkinApp::GameState()
{
    if (!m_world)
        return;
    GameInstance& setup = GameInstance::Get();
    if (m_world->Update()) {
        // The pointer may rest while what lies under it changes: the player
        // walks off, the camera follows, the turn passes.
        RefreshCursorPick();
        GameFrame();
        // After an area has loaded in a network game, the host is told that this player is ready.
        // The flag is cleared first, so each load reports once. The host puts the event in its own
        // queue; a client sends it.
        if (m_world && setup.GetGameMode() == GameInstance::modeNetwork && m_world->IsAreaLoaded()) {
            m_world->ClearAreaLoaded();
            if (NetSession* session = NetSession::Get()) {
                if (session->IsHost())
                    session->QueueEvent(GameEvent::typeReady);
                else
                    session->SendToHost(GameEvent{GameEvent::typeReady});
            }
        }
        return;
    }
    // Quit chosen in a dialog: the next pass ends the game and the loop.
    if (setup.GetState() == GameInstance::stateQuit)
        return;
    // The next game goes on from where this one stopped: a state freed to 0
    // would start every later game of the run, and the setup a host sends to
    // its players, from one seed.
    SeedNextGame(*RandomState());
    setup.Reset();
    setup.SetState(GameInstance::stateMenus);
    // The World is deleted in here, through EndGame. Its Update has already returned, so none of
    // its methods is still running at that point.
    ShowMainMenu();
}

// Tells whether a film was playing when the frame began. Update may end the last film, so the
// state is asked again before drawing; the result stays true, and that one frame shows neither
// menus nor game. Both callers run this before they lock the back buffer.
bool RufkinApp::DrawMovieFrame()
{
    MoviePlayer* movies = MoviePlayer::GetShared();
    if (!movies || !movies->IsPlaying())
        return false;
    movies->Update();
    if (movies->IsPlaying())
        movies->Draw(GetBackPage());
    return true;
}

// Also serves the closing screen and the services' PresentFrame. When the back buffer cannot be
// locked the frame is dropped without a flip. The LED texts are drawn after the windows so that
// they lie on top.
void RufkinApp::MenuFrame()
{
    const bool playing = DrawMovieFrame();
    if (!LockBackBuffer())
        return;
    if (!playing) {
        InfoSettings::Get().Tick();
        if (NGuiManager* gui = NGuiManager::Get())
            gui->Draw(GetBackPage());
        if (LEDText* texts = LEDText::Get())
            texts->Draw(GetBackPage());
    }
    UnlockBackBuffer();
    Present(m_lastMenuFlip);
}

// Times the flip only while its display is on, and at most once per kFlipTimingMs. The stamp
// belongs to the caller, so menus and game are timed apart. Unsigned subtraction survives a wrap
// of the clock: a stamp of 0xFFFFFF00 and a time of 0x300 give 0x400, or 1024 ms, which is enough
// for a new measurement.
void RufkinApp::Present(uint32_t& stamp)
{
    InfoSettings& info = InfoSettings::Get();
    const auto now = static_cast<uint32_t>(NSysGetTime());
    if (info.IsFlipShown() && now - stamp >= kFlipTimingMs) {
        NSysApplication::PresentFrame();
        const auto after = static_cast<uint32_t>(NSysGetTime());
        stamp = after;
        info.SetFlipTime(after - now);
    } else {
        NSysApplication::PresentFrame();
    }
}

// Gives null when there is no manager, no desktop or no child with this id, so callers test a
// single pointer.
NGuiWindow* RufkinApp::DesktopChild(int32_t id) const
{
    NGuiManager* gui = NGuiManager::Get();
    return gui && gui->GetDesktop() ? gui->GetChildById(gui->GetDesktop(), id) : nullptr;
}

// Builds the picture from back to front: cleared playfield, World, windows, lighting, LED texts.
// The World and the lighting are left out when the playfield window is missing or hidden.
void RufkinApp::GameFrame()
{
    const bool playing = DrawMovieFrame();
    if (!LockBackBuffer())
        return;
    if (!playing) {
        InfoSettings& info = InfoSettings::Get();
        info.Tick();
        NGuiWindow* playfield = DesktopChild(DialogIds::kIsoViewWindow);
        const bool playfieldShown = playfield && playfield->IsVisible() && m_ui && m_world;
        if (playfieldShown) {
            m_ui->RefreshCurrent();
            // A dialog as wide as the screen hides the whole area.
            const NGuiWindow* dialog = m_ui->DialogCurrent() ? DesktopChild(m_ui->CurrentDialogId()) : nullptr;
            if (!dialog || !dialog->IsVisible() || dialog->GetScreenRect().Width() < kFullWidthDialog) {
                ClearPlayfield(*playfield);
                m_world->Draw();
            }
        }
        if (NGuiManager* gui = NGuiManager::Get())
            gui->Draw(GetBackPage());
        // The lighting works on the page as drawn so far, so it follows the windows; the LED texts
        // come after it and stay unshaded.
        if (playfieldShown && !info.Is3DHardware() && info.Shading())
            LightPlayfield(*playfield);
        if (LEDText* texts = LEDText::Get())
            texts->Draw(GetBackPage());
    }
    UnlockBackBuffer();
    Present(m_lastGameFlip);
}

void RufkinApp::ClearPlayfield(const NGuiWindow& playfield)
{
    NGfxSurface* page = GetBackPage();
    if (!page)
        return;
    // An area need not cover the whole view: beyond its floor the pages would
    // keep what earlier frames drew there, trails of every object the camera
    // passes.
    NGfxSurfaceState state;
    // The window's rectangle is in screen coordinates, so view, origin and clip are first opened
    // to the whole page. The saved state is put back at the end, or later drawing would use these
    // settings.
    page->GetState(state);
    const NGfxRect whole{0, 0, page->GetWidth(), page->GetHeight()};
    static_cast<void>(page->SetViewRect(whole));
    static_cast<void>(page->SetOrigin(0, 0));
    static_cast<void>(page->SetClipRect(whole));
    page->SetColor(0);
    const NGfxRect screen = playfield.GetScreenRect();
    page->FillRect(screen.left, screen.top, screen.right, screen.bottom);
    page->SetState(state);
}

// The caller has checked that m_ui is set. The steps depend on each other: the grid is built, the
// interface adds its own shading, and only then is the result applied to the page. A dialog id of
// 0 stands for no dialog.
void RufkinApp::LightPlayfield(const NGuiWindow& playfield)
{
    InfoSettings& info = InfoSettings::Get();
    const auto start = static_cast<uint32_t>(NSysGetTime());
    const bool timed = info.IsShadeShown() && start - m_lastShade >= kFlipTimingMs;
    const NGfxRect screen = playfield.GetScreenRect();
    const PlatRect rect{screen.left, screen.top, screen.right, screen.bottom};
    const int32_t dialog = m_ui->DialogCurrent() ? m_ui->CurrentDialogId() : 0;
    BeginLighting(GetBackPage());
    ShadeMapManager::Get().BuildLightGrid(dialog, &rect);
    m_ui->ShadeCurrent();
    ApplyLighting(dialog != 0);
    EndLighting();
    if (timed) {
        const auto end = static_cast<uint32_t>(NSysGetTime());
        m_lastShade = end;
        info.SetShadeTime(end - start);
    }
}

// Stores the seed in the generator and also in the options, so that GetSeed names the seed of the
// coming game. The cast keeps all the bits: 4294967295 is stored as -1 and logged as 4294967295
// again.
void RufkinApp::SeedNextGame(uint32_t seed)
{
    SharedRandom::Get().SetState(seed);
    static_cast<void>(CommandLineOptions::Get().SetSeed(static_cast<int32_t>(seed)));
    InfoSettings& info = InfoSettings::Get();
    // Switching the display off and on makes it show anew with the new seed; a hidden display
    // stays hidden.
    if (info.IsSeedShown()) {
        info.ShowSeed(false);
        info.ShowSeed(true);
    }
    // Unsigned, as the command line's seed option reads it back.
    NSysLog("\n*** Random Seed = %u ***\n\n", static_cast<unsigned>(seed));
}

// False means only that the interface or the services are missing, and MenuState then tries again.
// A saved game that fails to load counts as dealt with, because ShowMainMenu withdraws the
// request.
bool RufkinApp::StartGame()
{
    if (!m_ui || !m_services) {
        // The start is tried again every frame while the request stands; one
        // line per request keeps the log readable.
        if (!m_startRefusalLogged)
            NSysLog("No in-game interface: the game cannot start.\n");
        m_startRefusalLogged = true;
        return false;
    }
    // The slot has to be fetched before CloseMenus destroys the menus that supply it. A slot of -1
    // stands for a new game; 3, for example, loads saved game 3.
    const int32_t slot = Menus().TakeLoadSlot();
    CloseMenus();
    // The level objects register their lights while the first area loads.
    m_services->InstallLights();
    m_world = MakeWorld(m_services->Make(*m_ui));
    // The callbacks are set before NewGame or LoadGame, so that the first area load already drives
    // the bar. They capture this object, which outlives the World.
    m_world->SetAreaLoadCallbacks([this] { m_loadBar.Begin(); }, [this] { m_loadBar.End(); });
    m_world->SetProgressCallback(&RufkinApp::LoadProgress);
    PrepareResources();
    m_ui->Init(*m_world);
    if (slot == -1) {
        NewGame();
        return true;
    }
    m_ui->ShowHud();
    m_world->SetNameAndClasses("Rufkin");
    if (!m_world->LoadGame(slot)) {
        // The load left the menus' state as it was; they show again.
        NSysLog("The saved game %d could not be loaded.\n", int(slot));
        ShowMainMenu();
    }
    return true;
}

std::unique_ptr<World> RufkinApp::MakeWorld(const GameServices& services)
{
    return std::make_unique<World>(services, ResourceManager::Get());
}

void RufkinApp::NewGame()
{
    m_ui->ShowHud();
    m_world->SetNameAndClasses("Rufkin");
    m_world->NewGame();
}

// Does nothing without a World, so the quit state, ShowMainMenu and Teardown can each call it.
// After the World is deleted, its sounds are stopped and its resource groups unloaded.
void RufkinApp::EndGame()
{
    if (!m_world)
        return;
    // The playfield window may outlive the World until its scheduled
    // destruction; a click meanwhile must not reach a deleted World.
    if (auto* playfield = dynamic_cast<IsoViewWindow*>(DesktopChild(DialogIds::kIsoViewWindow)))
        playfield->SetWorld(nullptr, nullptr);
    m_world.reset();
    if (auto* sound = dynamic_cast<NSndInterface*>(m_soundInterface))
        sound->StopAllChannels();
    if (ResourceManager* resources = ResourceManager::Get()) {
        for (int32_t group = 0; group < kGameGroups; ++group)
            resources->UnloadGroup(group);
    }
    // WorldServices holds a pointer to the shade map manager, so it is cleared before that manager
    // is destroyed. StartGame sets it again for the next game.
    if (m_services)
        m_services->RemoveLights();
    ShadeMapManager::Destroy();
}

void RufkinApp::CloseMenus()
{
    Menus().DestroyAllMenus();
}

// The World takes a plain function without an object, so the load bar is found through the current
// application. If that is not a RufkinApp, the progress is ignored.
void RufkinApp::LoadProgress(int32_t done, int32_t total)
{
    if (auto* app = dynamic_cast<RufkinApp*>(NSysApplication::GetCurrent()))
        app->m_loadBar.Progress(done, total);
}

// Works out the cursor and hint for a point without showing them. On the turn of a player with a
// brain, the neutral cursor is used and nothing is picked, except when that seat is this machine's
// own in a network game. Without a turn engine a default look is returned.
RufkinApp::PointerLook RufkinApp::LookAt(int32_t x, int32_t y)
{
    TurnEngine* engine = m_world ? m_world->Engine() : nullptr;
    if (!engine)
        return {};
    const int32_t seat = m_world->CurrentPlayerIndex();
    TurnBudget* player = m_world->PlayerAt(seat);
    const bool ownNetworkSeat =
        GameInstance::Get().GetGameMode() == GameInstance::modeNetwork && seat == m_world->OwnSeat();
    if (player && player->HasBrain() && !ownNetworkSeat)
        return {engine->CursorForPick(World::kNoPick), World::kNoPick, false};
    const int32_t kind = m_world->PickKindAt({x, y});
    return {engine->CursorForPick(kind), kind, true};
}

// Remembers the position, so that RefreshCursorPick can pick there again while the mouse rests.
void RufkinApp::UpdateCursorPick(int32_t x, int32_t y)
{
    m_pointer = {x, y, true};
    ShowLook(LookAt(x, y));
}

void RufkinApp::RefreshCursorPick()
{
    if (!m_pointer.seen || !m_softwareCursorOn)
        return;
    // Only a change is shown: the bar's cursor hint cuts a timed hint short,
    // so showing it again every frame would hide each hint at once.
    const PointerLook look = LookAt(m_pointer.x, m_pointer.y);
    if (look != m_look)
        ShowLook(look);
}

// The look is stored even if it has no cursor, since RefreshCursorPick compares against it. A
// negative cursor number leaves both the image and the hint as they are.
void RufkinApp::ShowLook(const PointerLook& look)
{
    m_look = look;
    if (look.cursor < 0)
        return;
    SetCursorImage(GetCursorElement(look.cursor));
    if (m_ui && look.hinted) {
        const CursorHint hint = CursorHintFor(look.kind);
        m_ui->ShowCursorHint(hint.character, hint.area);
    }
}

// Translates a pick kind into the hint character and, for area signs, the area number. Kind 12
// gives '+' with area 3; a kind not listed gives no hint.
RufkinApp::CursorHint RufkinApp::CursorHintFor(int32_t kind) noexcept
{
    if (kind == 3)
        return {'\'', kNoArea};
    if (kind == 4)
        return {'(', kNoArea};
    if (kind == 8 || kind == 20)
        return {'*', kNoArea};
    // The area signs: kinds 9-17 name areas 0-8.
    if (kind >= 9 && kind <= 17)
        return {'+', kind - 9};
    return {kNoHint, kNoArea};
}

// Init creates the session object for every run, so its existence alone says nothing; the phase
// has to be other than idle.
bool RufkinApp::InNetworkSession()
{
    const NetSession* session = NetSession::Get();
    return session && session->GetPhase() != NetSession::Phase::idle;
}

// In a network session, losing the focus must not halt the game, so the stopwatch and sound are
// set going again after the base class has run. Outside a session the turn clock stops with the
// focus and starts again with it, provided a player is on turn.
void RufkinApp::OnActivate(bool active)
{
    NSysApplication::OnActivate(active);
    if (InNetworkSession()) {
        if (!active) {
            m_stopwatch.Resume();
            if (m_soundInterface)
                m_soundInterface->Resume();
        }
        return;
    }
    if (!m_world || !m_world->CurrentPlayer())
        return;
    if (active)
        m_world->StartTurnClock();
    else
        m_world->StopTurnClock();
}

// The flag is set before Exit because OnExit reads it: without video the closing screen could not
// be shown.
void RufkinApp::OnVideoInitFailed()
{
    m_skipClosingScreen = true;
    NSysLog("No video installer exists on this system; none is started.\n");
    Exit(true, "DirectX is not installed correctly.\r\nPlease Select Ok on the DirectX(R) Setup Dialog.");
}

// Each slot gets an element even if its image cannot be loaded, so a valid index does not yield
// null. LoadImage's reference is released once the element has been given the image.
void RufkinApp::LoadCursors()
{
    NGfxFactory* factory = NGfxFactory::Get();
    for (int32_t index = 0; index < kCursorCount; ++index) {
        NGfxImage* image = factory ? factory->LoadImage(kCursorImages[index], nullptr) : nullptr;
        auto* element = new NGfxElementImage();
        element->SetImage(image);
        if (image)
            image->Release();
        m_cursors[size_t(index)] = element;
    }
    SetCursorImage(m_cursors[0]);
    NSysApplication::ShowCursor(false);
    if (auto* cursor = dynamic_cast<NGfxCursor*>(m_cursor.Get()))
        cursor->SetHotSpot(1, 1);
}

NGfxElementImage* RufkinApp::GetCursorElement(int32_t index) const
{
    return index >= 0 && index < kCursorCount ? m_cursors[size_t(index)] : nullptr;
}

// The pointers are cleared as they are deleted, so the destructor can call this again after OnExit
// without deleting twice.
void RufkinApp::ReleaseCursors()
{
    for (NGfxElementImage*& element : m_cursors) {
        delete element;
        element = nullptr;
    }
}

// The old World goes first, then the in-game windows that were showing it, and only then does the
// menu appear.
bool RufkinApp::ShowMainMenu()
{
    EndGame();
    if (m_ui)
        m_ui->DestroyAll();
    // With the request left standing, the next MenuState would start a game instead of drawing the
    // menu.
    GameInstance::Get().SetStartOrLoad(false);
    Menus().ApplyPreferences();
    NSysLog("Past the allocation stuff\n");
    NSysLog("Creating and showing the main menu\n");
    Menus().ShowMenu(MenuIds::kMainMenu);
    return true;
}

// The first Get makes the shared player. If the intro is skipped there may be none, which is why
// the frame code tests GetShared for null.
void RufkinApp::PlayIntro()
{
    MoviePlayer& player = MoviePlayer::Get(*this, Menus());
    for (const IntroMovie& movie : kIntro)
        player.Queue(movie.file, movie.rect, movie.frame, movie.newGroup);
    player.PlayNext();
}

// Starts the CD track again on the notification, which keeps the music going.
void RufkinApp::OnMciNotify()
{
    if (SoundManager* sound = SoundManager::Get())
        sound->ReplayCdTrack();
}

// Shows the closing screen for a fixed time, then takes everything down. The main loop no longer
// runs here, so the wait pumps messages and draws frames itself. An exit early in start-up, before
// the window manager or the templates exist, goes straight to Teardown.
void RufkinApp::OnExit()
{
    // A film still playing would cover the closing screen.
    if (MoviePlayer* movies = MoviePlayer::GetShared())
        movies->Stop();
    if (!m_skipClosingScreen && NGuiManager::Get() && NGuiDialog::GetTemplateDocument()) {
        auto* screen = new NGuiDialog();
        if (!screen->Create(0, 0, 0, 0, 0, 0, nullptr, DialogIds::kThreeSecondScreen)) {
            // Create has linked it into the tree: only the manager may free it.
            NGuiManager::Get()->DestroyNow(screen);
            screen = nullptr;
        }
        if (screen) {
            static_cast<void>(screen->CreateFromTemplate(kClosingScreen));
            NGuiManager::Get()->ShowWindow(screen, 1);
            // The engine clock runs also while the program is inactive, when
            // the application stopwatch stands still.
            const uint64_t start = NSysGetTime();
            while (NSysGetTime() - start < kClosingScreenMs) {
                PumpMessages();
                MenuFrame();
                std::this_thread::yield();
            }
            NGuiManager::Get()->ScheduleDestroy(screen);
        }
    }
    Teardown();
    // The cursor elements go while the window manager and the factory that
    // made them still exist.
    SetCursorImage(nullptr);
    ReleaseCursors();
    // A fatal exit during an area load never ended the load bar.
    m_loadBar.Release();
    if (NGfxFactory* factory = NGfxFactory::Get())
        factory->Purge();
    ResourceManager::Destroy();
    ShellHost::SetCurrent(nullptr);
}

void RufkinApp::Teardown()
{
    // The World holds the setup record, the options, the session and the
    // sound: it goes before them.
    EndGame();
    ImageRLE16::UnloadBlitters();
    Directories::Destroy();
    // The player keeps references to the application and the menus, so it goes before the menus
    // are destroyed below.
    MoviePlayer::Destroy();
    if (m_ui)
        m_ui->DestroyAll();
    // The program's interface and menus are these managers: nothing may
    // reach them once they are gone.
    UIManager::DestroyInstance();
    m_ui = nullptr;
    Menus().DestroyAllMenus();
    MenuManager::DestroyInstance();
    m_menus = nullptr;
    ShadeMapManager::Destroy();
    InfoSettings::Destroy();
    FreeRandomState();
    HotKeyHandler::Destroy();
    GameInstance::Destroy();
    NetSession::Destroy();
    CommandLineOptions::Destroy();
    PathFinder::Destroy();
    LEDText::Destroy();
    // The world's frame sounds play through the sound manager.
    m_services.reset();
    if (SoundManager* sound = SoundManager::Get()) {
        sound->StopAll();
        sound->StopCdMusic();
        SoundManager::Destroy();
    }
    RegistryReader::Destroy();
}

const char* RufkinApp::ConsoleStatusText()
{
    return "Rufkin-Tam";
}

// Null without a video object or when its page is not an NGfxSurface; code that uses the page
// directly has to test for that.
NGfxSurface* RufkinApp::GetBackPage()
{
    return m_video ? dynamic_cast<NGfxSurface*>(m_video->GetBackPageSurface()) : nullptr;
}

bool RufkinApp::LockBackPage()
{
    return LockBackBuffer();
}

void RufkinApp::UnlockBackPage()
{
    UnlockBackBuffer();
}

void RufkinApp::PresentFrame()
{
    NSysApplication::PresentFrame();
}

void RufkinApp::ShowCursor(bool on)
{
    NSysApplication::ShowCursor(on);
}

bool RufkinApp::IsCursorShown() const
{
    return m_softwareCursorOn;
}

NInpDevice* RufkinApp::GetKeyboard()
{
    return dynamic_cast<NInpDevice*>(m_keyboard);
}

NInpDevice* RufkinApp::GetMouse()
{
    return dynamic_cast<NInpDevice*>(m_mouse);
}

const NSysClassInfo* RufkinApp::GetMovieClass() const
{
    return appInfo.m_movieClass;
}

uint32_t RufkinApp::StopwatchElapsed() const
{
    return m_stopwatch.Elapsed();
}

uint32_t RufkinApp::PixelFormatId() const
{
    return m_video ? m_video->GetPixelFormatId() : 0;
}

// Sets the current mode again, first with its surfaces outside system memory and, if that is
// refused, with the setting it had before. That setting is read before the first attempt, which
// might change it. Without a mode there is nothing to repeat.
void RufkinApp::ReapplyDisplayMode()
{
    if (!m_video || !m_video->HasMode())
        return;
    NGfxDisplayMode request;
    request.width = m_video->GetModeWidth();
    request.height = m_video->GetModeHeight();
    request.depth = m_video->GetModeBits();
    request.fullScreen = m_video->IsModeFullScreen() ? 1 : 0;
    const uint8_t systemMemory = m_video->IsModeSystemMemory() ? 1 : 0;
    request.systemMemory = 0;
    if (SetDisplayMode(request) != 0) {
        request.systemMemory = systemMemory;
        static_cast<void>(SetDisplayMode(request));
    }
}

NInpDevice* RufkinApp::Keyboard()
{
    return GetKeyboard();
}

NGfxSurface* RufkinApp::GetPrimaryPage()
{
    return m_video ? dynamic_cast<NGfxSurface*>(m_video->GetPrimarySurface()) : nullptr;
}

NGfxInterface* RufkinApp::GetVideoInterface()
{
    return dynamic_cast<NGfxInterface*>(m_videoInterface);
}

void RufkinApp::PumpWindowMessages()
{
    PumpMessages();
}

// Without a sound interface the volume reads as 0, and SetCdVolume has no effect.
int32_t RufkinApp::GetCdVolume()
{
    auto* sound = dynamic_cast<NSndInterface*>(m_soundInterface);
    return sound ? sound->GetCDVolume() : 0;
}

void RufkinApp::SetCdVolume(int32_t volume)
{
    if (auto* sound = dynamic_cast<NSndInterface*>(m_soundInterface))
        sound->SetCDVolume(volume);
}
