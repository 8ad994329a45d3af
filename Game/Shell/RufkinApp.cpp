#include "Shell/RufkinApp.h"

#include <cstdlib>
#include <thread>

#include "Base/CommandLineOptions.h"
#include "Base/Directories.h"
#include "Base/ErrorStringTable.h"
#include "Base/GameInstance.h"
#include "Base/ImageRLE16.h"
#include "Base/RegistryReader.h"
#include "Gfx/NGfxCursor.h"
#include "Gfx/NGfxDX6Movie.h"
#include "Gfx/NGfxDX6System.h"
#include "Gfx/NGfxDisplayMode.h"
#include "Gfx/NGfxElementImage.h"
#include "Gfx/NGfxFactory.h"
#include "Gfx/NGfxSurface.h"
#include "Gui/NGuiDialog.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiTypes.h"
#include "Inp/NInpDXSystem.h"
#include "Inp/NInpDevice.h"
#include "Inp/NInpEvent.h"
#include "UI/AppMenus.h"
#include "Shell/AppNorvo.h"
#include "Shell/HotKeyHandler.h"
#include "Shell/InfoSettings.h"
#include "Shell/LEDText.h"
#include "Shell/MoviePlayer.h"
#include "Shell/NullAppMenus.h"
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
#include "World/ResourceManager.h"

namespace {

constexpr const char* kCursorImages[RufkinApp::kCursorCount] = {
    "cursor\\cursor_normA.img", "cursor\\cursor_hilighta.img", "cursor\\cursor_pt0a.img",
    "cursor\\cursor_pt1a.img",  "cursor\\cursor_pt2a.img",     "cursor\\cursor_pt3a.img",
    "cursor\\cursor_pt4a.img",  "cursor\\cursor_clueA.img",    "cursor\\cursor_snackA.img",
    "cursor\\cursor_pt1B.img",  "cursor\\cursor_pt2B.img",     "cursor\\cursor_pt3B.img",
    "cursor\\cursor_pt4B.img",
};

struct IntroMovie {
    const char* file;
    NGfxRect rect;
    const char* frame;
    bool newGroup;
};

constexpr const char* kSmallFrame = "UIRes\\AVIwindow_small.img";
constexpr const char* kLargeFrame = "UIRes\\AVIwindow_large.img";

const IntroMovie kIntro[] = {
    {"logo_QH.avi", {160, 120, 480, 400}, kSmallFrame, false},
    {"logo_LK.avi", {160, 120, 480, 400}, kSmallFrame, false},
    {"logo_OXR.avi", {160, 120, 480, 400}, kSmallFrame, false},
    {"rufkin_intro.avi", {80, 60, 560, 420}, kLargeFrame, true},
};

constexpr int32_t kOptionsMenuId = 8600;
constexpr uint32_t kFlipTimingMs = 1000;
constexpr uint32_t kMouseMove = 0x0200;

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

} // namespace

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

int32_t RufkinApp::MainLoop()
{
    if (!StartUp())
        return 1;
    while (FrameLoop() != 0) {
    }
    return 1;
}

bool RufkinApp::StartUp()
{
    ShellHost::SetCurrent(this);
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
    std::srand(static_cast<unsigned>(options.GetSeed()));
    LoadCursors();
    ShowMainMenu();
    NSysConsole::SetStatusCallback(&RufkinApp::ConsoleStatusText);
    if (options.GetSkipIntro())
        NSysApplication::ShowCursor(true);
    else
        PlayIntro();
    return true;
}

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
    if (m_video)
        resources->SetDisplayFormat(m_video->GetPixelFormatId());
    AddFolder(cache, folders.GetUIDir());
}

void RufkinApp::OnAfterModeChange()
{
    NSysApplication::OnAfterModeChange();
    if (ResourceManager* resources = ResourceManager::Get(); resources && m_video)
        resources->SetDisplayFormat(m_video->GetPixelFormatId());
}

void RufkinApp::Init()
{
    if (NGuiManager* manager = NGuiManager::Get()) {
        auto* desktop = new NGuiWindow();
        const int32_t width = m_video ? static_cast<int32_t>(m_video->GetModeWidth()) : 640;
        const int32_t height = m_video ? static_cast<int32_t>(m_video->GetModeHeight()) : 480;
        if (!desktop->Create(0, NGuiStyle::kVisible, 0, 0, width, height, nullptr, 0)) {
            delete desktop;
            desktop = nullptr;
        }
        manager->SetDesktop(desktop);
    }
    HotKeyHandler::Get().LoadKeyMap(kKeyMapFile);

    CommandLineOptions& options = CommandLineOptions::Get();
    const int32_t seed = options.GetSeed();
    static_cast<void>(options.SetSeed(seed));
    InfoSettings& info = InfoSettings::Get();
    if (info.IsSeedShown()) {
        info.ShowSeed(false);
        info.ShowSeed(true);
    }
    NSysLog("\n*** Random Seed = %d ***\n\n", int(seed));
    if (!options.GetShading())
        info.SetShading(false);
    if (!LEDText::Get())
        NSysLog("Could not create LEDText!\n");
    else if (options.GetShowInfo())
        info.SetInfoShown(true);

    AddFolder(NSysDataDriveCache::GetDefault(), Directories::Get().GetUIDir());

    if (!Menus().LoadMenuIni()) {
        ErrorStringTable::Get().FatalExit(kMenuFailedMessage);
        return;
    }

    SoundManager::Create(dynamic_cast<NSndInterface*>(m_soundInterface));
    SoundManager::SetNotifyWindow(&m_mainWindow);
    if (SoundManager* sound = SoundManager::Get())
        sound->PreloadSamples();
    GameInstance::Get().SetState(GameInstance::stateMenus);
}

int32_t RufkinApp::FrameLoop()
{
    while (!m_quit)
        FramePass();
    return 0;
}

void RufkinApp::FramePass()
{
    do {
        PumpMessages();
        if (m_inactive && !m_quit)
            WaitForMessage();
    } while (m_inactive && !m_quit);

    NGuiManager* gui = NGuiManager::Get();
    MoviePlayer* movies = MoviePlayer::GetShared();
    if (!movies || !movies->IsPlaying()) {
        HotKeyHandler::Get().ProcessKeys(*this);
        if (NInpDevice* mouse = GetMouse()) {
            NInpEvent event;
            while (mouse->GetEvent(&event)) {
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
    case GameInstance::stateQuit:
        Menus().DestroyAllMenus();
        m_quit = true;
        break;
    default:
        break;
    }
    std::this_thread::yield();
}

void RufkinApp::MenuState()
{
    GameInstance& setup = GameInstance::Get();
    if (setup.GetStartOrLoad()) {
        // No in-game interface exists yet: the start stays asked for and is
        // refused again on the next pass.
        NSysLog("No in-game interface: the game cannot start.\n");
        return;
    }
    MenuFrame();
}

void RufkinApp::MenuFrame()
{
    MoviePlayer* movies = MoviePlayer::GetShared();
    const bool playing = movies && movies->IsPlaying();
    if (playing) {
        movies->Update();
        if (movies->IsPlaying())
            movies->Draw(GetBackPage());
    }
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

    InfoSettings& info = InfoSettings::Get();
    const auto now = static_cast<uint32_t>(NSysGetTime());
    if (info.IsFlipShown() && now - m_lastMenuFlip >= kFlipTimingMs) {
        NSysApplication::PresentFrame();
        const auto after = static_cast<uint32_t>(NSysGetTime());
        m_lastMenuFlip = after;
        info.SetFlipTime(after - now);
    } else {
        NSysApplication::PresentFrame();
    }
}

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

void RufkinApp::ReleaseCursors()
{
    for (NGfxElementImage*& element : m_cursors) {
        delete element;
        element = nullptr;
    }
}

bool RufkinApp::ShowMainMenu()
{
    GameInstance::Get().SetStartOrLoad(false);
    Menus().ApplyPreferences();
    NSysLog("Past the allocation stuff\n");
    NSysLog("Creating and showing the main menu\n");
    Menus().ShowMenu(kMainMenuId);
    return true;
}

void RufkinApp::PlayIntro()
{
    MoviePlayer& player = MoviePlayer::Get(*this, Menus());
    for (const IntroMovie& movie : kIntro)
        player.Queue(movie.file, movie.rect, movie.frame, movie.newGroup);
    player.PlayNext();
}

void RufkinApp::OnMciNotify()
{
    if (SoundManager* sound = SoundManager::Get())
        sound->ReplayCdTrack();
}

void RufkinApp::OnExit()
{
    // A film still playing would cover the closing screen.
    if (MoviePlayer* movies = MoviePlayer::GetShared())
        movies->Stop();
    if (!m_skipClosingScreen && NGuiManager::Get() && NGuiDialog::GetTemplateDocument()) {
        auto* screen = new NGuiDialog();
        if (!screen->Create(0, 0, 0, 0, 0, 0, nullptr, kClosingScreenId)) {
            delete screen;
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
    if (NGfxFactory* factory = NGfxFactory::Get())
        factory->Purge();
    ResourceManager::Destroy();
    ShellHost::SetCurrent(nullptr);
}

void RufkinApp::Teardown()
{
    ImageRLE16::UnloadBlitters();
    Directories::Destroy();
    MoviePlayer::Destroy();
    Menus().DestroyAllMenus();
    ShadeMapManager::Destroy();
    InfoSettings::Destroy();
    HotKeyHandler::Destroy();
    GameInstance::Destroy();
    CommandLineOptions::Destroy();
    LEDText::Destroy();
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
