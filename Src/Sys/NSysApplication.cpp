/*
 * Brings the engine up, runs the main loop and takes everything down again through one exit path.
 * NSysWinMain records the process-wide values and calls Run, which settles the names, log,
 * settings and GUI manager before Init creates the window, video, input and sound. Fatal start-up
 * failures, exceptions caught in Run and the fatal handler all reach ExitList, which admits a
 * single exit. That exit runs Teardown on the main thread, or is handed there from another thread
 * through m_handOver and three events. The static accessors share one ProcessState.
 */
#include "Sys/NSysApplication.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

#include "Plat/PlatCrashHandler.h"
#include "Plat/PlatMessageBox.h"
#include "Plat/PlatProgramPath.h"
#include "Plat/PlatTerminator.h"
#include "Plat/PlatThread.h"
#include "Plat/PlatVideo.h"
#include "Sys/NSysConsole.h"
#include "Sys/NSysCrashReport.h"
#include "Sys/NSysEngineClasses.h"
#include "Sys/NSysException.h"
#include "Sys/NSysFatalExit.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysGuiManagerSeam.h"
#include "Sys/NSysInfo.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysProgramName.h"
#include "Sys/NSysScript.h"
#include "Sys/NSysSoundInterfaceSeam.h"
#include "Sys/NSysThreadedMouseSeam.h"
#include "Sys/NSysVideoInterfaceSeam.h"

namespace {

// Used only as an argument for "%s", so the bracketed part is printed as it stands.
const char kUnknownException[] = "An exception of type [s] was thrown.";
const char kSection[] = "System";
constexpr int32_t kSoundRate = 44100;
constexpr int32_t kSoundBits = 16;
constexpr int32_t kSoundChannels = 16;
constexpr int32_t kDefaultWidth = 640;
constexpr int32_t kDefaultHeight = 480;

struct ProcessState {
    NSysApplication* current = nullptr;
    NSysString programPath;
    NSysString commandLine;
    const NSysVersionRecord* versionRecord = nullptr;
    NSysString title;
    NSysString version;
    // Read by the crash handler, so lock-free.
    std::atomic<int32_t> exitCounter{0};
    // Teardown takes this from 1 to 0; exitCounter leaves 0 earlier, when the exit is admitted.
    std::atomic<int32_t> aliveCounter{1};
    std::atomic<uint32_t> handOverTimeout{NSysApplication::kDefaultHandOverTimeoutMs};
    std::unique_ptr<NSysCrashReport> crashReport;
};

// Never destroyed: an exit runs the runtime's exit handlers while it is used.
ProcessState& State()
{
    // Built on first use, so an application object constructed before main can already reach it.
    static ProcessState* const state = new ProcessState;
    return *state;
}

// A counter with a hidden lock could hang the crash handler if the crashed thread held that lock,
// so such a platform does not compile.
static_assert(std::atomic<int32_t>::is_always_lock_free);

// One teardown step: whatever it throws is dropped and the exit goes on.
template <typename Step>
void Guarded(Step step) noexcept
{
    try {
        step();
    } catch (NSysException* e) {
        // These exceptions travel as pointers, so even a dropped one has to be released.
        e->Delete();
    } catch (...) {
    }
}

// Shared by Teardown and by an abandoned hand-over, so the log ends alike on both paths.
void LogExitLines(bool fatal, const char* message)
{
    if (fatal) {
        NSysLog("APP: *** Fatal Error ***\n");
        NSysLog("APP: %s\n", message);
    } else {
        NSysLog("APP: Exiting...\n");
    }
}

}  // namespace

NSysApplication::NSysApplication()
{
    ProcessState& state = State();
    state.current = this;
    state.exitCounter = 0;
    state.aliveCounter = 1;
    // The program path, command line and version record are not reset here.
    state.title.Empty();
    state.version.Empty();
    m_previousFatalHandler = NSysSetFatalHandler(&NSysApplication::FatalHandler);
}

NSysApplication::~NSysApplication()
{
    // A process that ends without the exit (its display server went away
    // and the library called exit) destroys the application while threads
    // and exit handlers can still log: the log lets go of the file first.
    if (m_logFile) {
        NSysSetLogFile(nullptr);
        PlatCrashHandler::SetLogDescriptor(-1);
    }
    NSysSetFatalHandler(m_previousFatalHandler);
    // An application made after this one stays current.
    if (State().current == this)
        State().current = nullptr;
}

void NSysApplication::Run()
{
    ProcessState& state = State();
    if (!appInfo.m_factoryClass)
        appInfo.m_factoryClass = NSysEngineClasses::Get().factory;
    // Recorded before the first possible exit below, because ExitList compares thread ids to
    // choose between Teardown and a hand-over.
    m_mainThreadId = PlatThread::CurrentId();
    m_mainThreadKnown = true;
    // Must precede the instance check, which tells copies of the program apart by title.
    InitProductName();

    // Asked before the log is deleted: a second copy must not delete the log
    // of the copy that runs.
    if (CheckSingleInstance()) {
        ShowAlreadyRunning();
        Exit(false, nullptr);
        return;
    }
    if (appInfo.m_logFileName)
        NSysFile::Remove(appInfo.m_logFileName);
    // Needs the title and version that InitProductName settled.
    state.crashReport = std::make_unique<NSysCrashReport>(state.programPath, state.title, state.version,
                                                          &NSysApplication::ExitUnderWay);

    try {
        // The log opens first so that the steps after it can write to it.
        OpenLog();
        NSysConsole::Start();
        m_systemInfo = std::make_unique<NSysInfo>(true);
        m_systemInfo->Log();
        if (appInfo.m_factoryClass)
            m_factory.reset(appInfo.m_factoryClass->CreateObject(NSysMemPools::kHeapPool));
        // Comes before Init, which creates the main window at the rectangle read here.
        LoadSettings();
        CreateGuiManager();
        // False comes only after an exit has begun, so no second one is requested.
        if (!Init())
            return;
        m_stopwatch.Restart();
        MainLoop();
        Exit(false, nullptr);
    } catch (NSysException* e) {
        char text[kExitMessageSize] = "";
        if (!e->GetMessageText(text, sizeof text, nullptr) || text[0] == '\0')
            std::snprintf(text, sizeof text, "%s", kUnknownException);
        // The text already sits in the local buffer, so the exception can go before an exit that
        // normally does not return.
        e->Delete();
        // Passed as an argument, so a percent sign in the text is not taken for a format.
        Exit(true, "%s", text);
    } catch (const std::exception& e) {
        Exit(true, "%s", e.what());
    } catch (...) {
        Exit(true, "%s", kUnknownException);
    }
}

void NSysApplication::OpenLog()
{
    if (!appInfo.m_logFileName)
        return;
    std::unique_ptr<NSysObject> object(NSysFile::s_classRecord.CreateObject(NSysMemPools::kHeapPool));
    auto* file = dynamic_cast<NSysFile*>(object.get());
    // A failed open is not an error: the unique_ptr deletes the object and the program runs
    // without a log file.
    if (!file || !file->Open(appInfo.m_logFileName, NSysFile::modeWrite | NSysFile::modeCreate, nullptr))
        return;
    // Ownership moves to m_logFile; if both pointers kept the object it would be deleted twice.
    object.release();
    m_logFile.reset(file);
    NSysSetLogFile(file);
    PlatCrashHandler::SetLogDescriptor(file->GetDescriptor());
}

void NSysApplication::CreateGuiManager()
{
    // A manager that is already installed is kept.
    if (NSysGuiManagerSeam::GetCurrent())
        return;
    const NSysClassInfo* record = NSysEngineClasses::Get().guiManager;
    NSysObject* object = record ? record->CreateObject(NSysMemPools::kHeapPool) : nullptr;
    auto* manager = dynamic_cast<NSysGuiManagerSeam*>(object);
    if (!manager) {
        delete object;
        return;
    }
    // Constructing the object may itself have made a manager current, so this is asked again.
    if (!NSysGuiManagerSeam::GetCurrent())
        NSysGuiManagerSeam::SetCurrent(manager);
}

void NSysApplication::InitProductName()
{
    ProcessState& state = State();
    // A short name set beforehand, for example by the derived class, wins over the one taken from
    // the program path.
    if (m_shortName.IsEmpty())
        m_shortName = NSysProgramName::ShortName(static_cast<const char*>(state.programPath));
    ReadVersionInfo();
    if (state.title.IsEmpty())
        state.title = m_shortName;
}

void NSysApplication::ReadVersionInfo()
{
    ProcessState& state = State();
    const NSysVersionRecord* record = state.versionRecord;
    if (!record)
        return;
    state.title = record->title && record->title[0] != '\0' ? NSysString(record->title) : m_shortName;
    NSysString version;
    for (const char* c = record->version ? record->version : ""; *c != '\0'; ++c)
        if (*c != ' ')
            version += *c == ',' ? '.' : *c;
    state.version = version;
}

void NSysApplication::LoadSettings()
{
    const ProcessState& state = State();
    const bool hasVersion = !state.version.IsEmpty();
    // Title "Demo" with version "1.2" logs "APP: Demo 1.2 Release"; without a version the blank
    // before it goes too, giving "APP: Demo Release".
    NSysLog("APP: %s%s%s Release\n", static_cast<const char*>(state.title), hasVersion ? " " : "",
            static_cast<const char*>(state.version));

    m_windowRecord = NSysWindowRecord{1, PlatRect{0, 0, kDefaultWidth, kDefaultHeight}};
    // Copied before the stored position is read, so that a rejected record can be replaced by the
    // default below.
    m_windowedRecord = m_windowRecord;
    m_consoleRecord.valid = 0;
    if (appInfo.m_settingsFileName) {
        m_settings = std::make_unique<NSysScript>();
        // No settings file yet is the first start: the defaults serve.
        static_cast<void>(m_settings->Load(appInfo.m_settingsFileName));
    }

    int screenWidth = 0, screenHeight = 0;
    PlatVideo::DesktopSize(screenWidth, screenHeight);
    ReadWindowRecord("WindowPos", m_windowRecord, screenWidth, screenHeight);
    if (m_windowRecord.valid)
        m_windowedRecord = m_windowRecord;
    else
        m_windowRecord = m_windowedRecord;
    // The console has no default place: without a usable stored record its rectangle is not
    // touched.
    ReadWindowRecord("ConsoleWindowPos", m_consoleRecord, screenWidth, screenHeight);
    if (m_consoleRecord.valid)
        NSysConsole::SetRect(m_consoleRecord.rect);
    NSysConsole::Show(GetSettingInt(kSection, "ConsoleWindowVisible", 0) != 0);
}

void NSysApplication::ReadWindowRecord(const char* key, NSysWindowRecord& record, int32_t screenWidth,
                                       int32_t screenHeight)
{
    uint8_t bytes[NSysWindowRecord::kSize];
    // Only a result of exactly kSize bytes is decoded; a missing or shorter value leaves the
    // caller's record as it was.
    if (GetSettingBinary(kSection, key, bytes, sizeof bytes) == static_cast<int32_t>(sizeof bytes))
        record = NSysWindowRecord::Read(bytes);
    // Checked even when nothing was read, so a default can lose its valid flag too; for the main
    // window LoadSettings then puts the default back.
    if (!record.Usable(screenWidth, screenHeight))
        record.valid = 0;
}

void NSysApplication::WriteWindowRecord(const char* key, const NSysWindowRecord& record)
{
    // Stored in the record's own byte form, whose length ReadWindowRecord insists on.
    uint8_t bytes[NSysWindowRecord::kSize];
    record.Write(bytes);
    SetSettingBinary(kSection, key, bytes, sizeof bytes);
}

bool NSysApplication::Init()
{
    PreInit();
    if (!PlatVideo::Start()) {
        const std::string reason = PlatVideo::LastError();
        NSysLog("NORVO: Video: %s\n", reason.c_str());
        // Without a display nobody sees the log: the terminal that started
        // the program hears the reason beside the message.
        std::fprintf(stderr, "%s\n", reason.c_str());
        return FailInit("Unable to register window class (error %d).", PlatVideo::ErrorNumber());
    }
    NSysString caption = State().title;
    if (!State().version.IsEmpty())
        caption += " " + State().version;
    if (!m_mainWindow.Create(caption, m_windowRecord.rect))
        return FailInit("Unable to create application window (error %d).", m_mainWindow.ErrorNumber());

    if (m_memoryVideoSystem.Create(NSysEngineClasses::Get().memoryVideoSystem)) {
        m_memoryVideoSystem->Init();
        m_memoryVideoInterface = m_memoryVideoSystem->CreateInterface(&m_mainWindow);
    }
    // The member starts null, so this one check covers both a system that could not be created and
    // a failed CreateInterface.
    if (!m_memoryVideoInterface)
        return FailInit("Unable to initialize memory graphic subsystem.");
    if (!InitVideo())
        return false;
    // Follows InitVideo because the cursor is bound to the video interface. A cursor that cannot
    // be created does not stop start-up.
    if (m_cursor.Create(NSysEngineClasses::Get().cursor))
        m_cursor->Bind(m_videoInterface);
    // Sound is not tried after an input failure, since that failure has already run the exit.
    if (!InitInput() || !InitSound())
        return false;
    PostInit();
    return true;
}

bool NSysApplication::InitVideo()
{
    if (!m_videoSystem.Create(appInfo.m_videoSystemClass))
        return FailInit("Unable to initialize video subsystem. (Class invalid)");
    if (!m_videoSystem->Init()) {
        OnVideoInitFailed();
        // An override may go on without video; an exit that returned may not.
        if (ExitUnderWay())
            return false;
    }
    m_videoInterface = m_videoSystem->CreateInterface(&m_mainWindow);
    if (!m_videoInterface)
        return FailInit("Unable to initialize video interface.");
    // A null result does not stop start-up; m_videoInterface still holds the object for Teardown
    // to destroy.
    m_video = dynamic_cast<NSysVideoInterfaceSeam*>(m_videoInterface);
    return true;
}

bool NSysApplication::InitInput()
{
    if (!m_inputSystem.Create(appInfo.m_inputSystemClass)) {
        NSysLog("Unable to initialize input subsystem. (Class invalid).  Please set "
                "appInfo.SetInputSystemClass(...).\n");
        return true;
    }
    m_inputSystem->Init();
    m_mouse = m_inputSystem->CreateMouse(&m_mainWindow);
    if (!m_mouse)
        return FailInit("Unable to initialize the mouse device.");
    // Once the thread starts, MouseThreadCallback can run alongside the rest of start-up, so
    // m_mouse is set before this.
    if (auto* threaded = dynamic_cast<NSysThreadedMouseSeam*>(m_mouse))
        threaded->StartThread(&NSysApplication::MouseThreadCallback);
    m_keyboard = m_inputSystem->CreateKeyboard(&m_mainWindow);
    if (!m_keyboard)
        return FailInit("Unable to initialize the keyboard device.");
    return true;
}

bool NSysApplication::InitSound()
{
    if (!appInfo.m_soundSystemClass)
        return true;
    NSysObject* created = nullptr;
    if (m_soundSystem.Create(appInfo.m_soundSystemClass)) {
        m_soundSystem->Init();
        created = m_soundSystem->CreateInterface(&m_mainWindow);
    }
    // The cast passes null through, so a missing system, a failed CreateInterface and an object
    // without this seam all end in the same message.
    m_soundInterface = dynamic_cast<NSysSoundInterfaceSeam*>(created);
    if (!m_soundInterface)
        return FailInit("Unable to create sound interface.");
    // Unlike a missing interface, a failed open is only logged and the program runs on.
    if (!m_soundInterface->Open(kSoundRate, kSoundBits, true, kSoundChannels))
        NSysLog("NORVO: App: Unable to initialize sound interface.\n");
    return true;
}

// Lets a start-up step fail in one statement: it runs the fatal exit and, if that returns, gives
// the caller the false to pass up.
bool NSysApplication::FailInit(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ExitList(true, format, args);
    va_end(args);
    return false;
}

void NSysApplication::OnVideoInitFailed()
{
    Exit(true, "Unable to initialize video subsystem.");
}

// Buffered input is read before the cursor is redrawn, so the redraw can use the newest position.
void NSysApplication::MouseThreadCallback()
{
    NSysApplication* app = GetCurrent();
    if (!app)
        return;
    if (auto* mouse = dynamic_cast<NSysThreadedMouseSeam*>(app->m_mouse))
        mouse->ReadBuffered();
    app->UpdateCursor();
}

// Does nothing without a current application, as after its destructor has run.
void NSysApplication::FatalHandler(const char* text)
{
    if (NSysApplication* app = GetCurrent())
        app->Exit(true, "%s", text);
}

bool NSysApplication::CheckSingleInstance()
{
    return m_singleInstance.AnotherRunning(static_cast<const char*>(State().title));
}

void NSysApplication::ShowAlreadyRunning()
{
    const char* title = State().title;
    char text[512];
    // A very long title shortens the text, which is cut at 511 characters.
    std::snprintf(text, sizeof text,
                  "Another copy of %s is already running.\nPlease switch to the other copy by clicking on the icon "
                  "in the taskbar.",
                  title);
    PlatMessageBox::Show(title, text, PlatMessageBox::Kind::Information);
}

void NSysApplication::Exit(bool fatal, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    ExitList(fatal, format, args);
    va_end(args);
}

void NSysApplication::ExitList(bool fatal, const char* format, va_list args)
{
    ProcessState& state = State();
    // The old value decides: if two threads arrive together, one sees 0 and goes on, the other
    // sees 1, takes its own count back and returns. The winner's count stays, which keeps
    // ExitUnderWay true and also stops an exit requested from inside Teardown.
    if (state.exitCounter.fetch_add(1) != 0) {
        state.exitCounter.fetch_sub(1);
        return;
    }
    char message[kExitMessageSize] = "";
    if (format)
        std::vsnprintf(message, sizeof message, format, args);
    if (OnMainThread())
        Teardown(fatal, message);
    else
        HandOverExit(fatal, message);
}

bool NSysApplication::OnMainThread() const noexcept
{
    // Until Run has recorded the thread, every caller counts as the main thread and tears down in
    // place.
    return !m_mainThreadKnown || PlatThread::CurrentId() == m_mainThreadId;
}

// The state goes from none to pending, then either to taken by the main thread or to abandoned by
// this one. Both sides use compare-exchange from pending, so just one of them can win.
void NSysApplication::HandOverExit(bool fatal, const char* message)
{
    // The main thread may hold any lock or be inside the heap, so it is never
    // suspended: it takes the exit at its next check.
    m_handOverFatal = fatal;
    std::snprintf(m_handOverMessage, sizeof m_handOverMessage, "%s", message);
    // Written after the flag and message, because RunRequestedExit reads both as soon as it sees
    // the pending state.
    m_handOver = handOverPending;
    // Set only once the state is pending; a main thread woken earlier could find nothing to take.
    m_exitRequested.Set();
    if (!m_exitTaken.Wait(State().handOverTimeout)) {
        int expected = handOverPending;
        // The main thread may take the exit just as the wait runs out. The exchange then fails,
        // and this thread waits for the end as in a normal hand-over.
        if (m_handOver.compare_exchange_strong(expected, handOverAbandoned)) {
            // The main thread is stuck: end without the teardown that is its to run.
            LogExitLines(fatal, message);
            if (message[0] != '\0')
                std::fprintf(stderr, "%s\n", message);
            PlatTerminator::ExitImmediately(fatal ? 1 : 0);
            return;
        }
    }
    // No limit here: once taken, a fatal teardown can sit in its message box until the user
    // answers.
    m_exitDone.Wait(PlatEvent::kInfinite);
}

bool NSysApplication::RunRequestedExit()
{
    int expected = handOverPending;
    // Fails in every state but pending, so the pump can call this on each pass and a request still
    // runs once.
    if (!m_handOver.compare_exchange_strong(expected, handOverTaken))
        return false;
    // Signalled before Teardown, so the other thread's timeout covers only the taking and not a
    // slow teardown.
    m_exitTaken.Set();
    Teardown(m_handOverFatal, m_handOverMessage);
    // Reached only when the terminator returned; it releases the thread that asked for the exit.
    m_exitDone.Set();
    return true;
}

// Users of a resource go before the resource. Each step has its own guard, so one that throws does
// not keep the later ones from running, and null checks let an exit from halfway through start-up
// pass through the same steps.
void NSysApplication::Teardown(bool fatal, const char* message)
{
    ProcessState& state = State();
    // Lowered first, so window messages caused by the steps below are no longer forwarded to the
    // application.
    state.aliveCounter.fetch_sub(1);

    Guarded([&] { LogExitLines(fatal, message); });
    // Positions are read while the window still exists; the settings file itself is written
    // further down.
    Guarded([&] { SaveWindowPositions(); });
    // The input thread draws the cursor with the mouse on the video
    // interface: it ends before any of them changes or goes.
    Guarded([&] {
        if (auto* threaded = dynamic_cast<NSysThreadedMouseSeam*>(m_mouse))
            threaded->StopThread();
    });
    // The image is cleared while the video interface the cursor is bound to still exists; the
    // cursor object goes later.
    Guarded([&] {
        if (m_cursor)
            m_cursor->ClearImage();
    });
    // The program's own cleanup runs while sound, input and video are still there to use.
    Guarded([&] { OnExit(); });
    Guarded([&] {
        // The sound system owns the interface, so the pointer is cleared before deleting the
        // system leaves it dangling.
        m_soundInterface = nullptr;
        m_soundSystem.Delete();
    });
    Guarded([&] {
        m_mouse = nullptr;
        m_keyboard = nullptr;
        m_inputSystem.Delete();
    });
    Guarded([&] { m_cursor.Delete(); });
    m_video = nullptr;
    // The program's video system goes first and the memory one second, each after its own
    // interface.
    for (auto [system, videoInterface] :
         {std::pair{&m_videoSystem, &m_videoInterface}, std::pair{&m_memoryVideoSystem, &m_memoryVideoInterface}}) {
        Guarded([&] {
            // The exchange clears the member before DestroyInterface runs, so nothing called from
            // there can find the dying interface through it.
            if (*system && *videoInterface)
                (*system)->DestroyInterface(std::exchange(*videoInterface, nullptr));
        });
        // Guarded apart from the interface, so the system is deleted even if destroying the
        // interface threw.
        Guarded([&] { system->Delete(); });
    }
    Guarded([&] { m_mainWindow.Destroy(); });
    // Shown after the video systems and main window have been taken down, so a full-screen picture
    // does not hide it.
    if (fatal)
        Guarded([&] { PlatMessageBox::Show("Fatal Error", message, PlatMessageBox::Kind::Error); });
    Guarded([&] { NSysConsole::Stop(); });
    // Saved this late so that values stored by OnExit and SaveWindowPositions both reach the file.
    Guarded([&] {
        if (m_settings && appInfo.m_settingsFileName)
            // On the way out nobody is left to tell; the old file stays whole.
            static_cast<void>(m_settings->Save(appInfo.m_settingsFileName));
    });
    Guarded([&] { m_settings.reset(); });
    Guarded([&] {
        NSysGuiManagerSeam* manager = NSysGuiManagerSeam::GetCurrent();
        // Unset before the delete, so no one can fetch a manager that is being destroyed.
        NSysGuiManagerSeam::SetCurrent(nullptr);
        if (auto* object = dynamic_cast<NSysObject*>(manager))
            delete object;
        else
            delete manager;
    });
    Guarded([&] { m_factory.reset(); });
    // Closed near the end so the steps above can still log; the log and crash handler let go of
    // the file before it is deleted.
    Guarded([&] {
        NSysSetLogFile(nullptr);
        PlatCrashHandler::SetLogDescriptor(-1);
        m_logFile.reset();
    });
    Guarded([&] { m_systemInfo.reset(); });

    state.title.Empty();
    state.version.Empty();
    m_shortName.Empty();
    state.crashReport.reset();
    // Given up only after the settings are saved and the log is closed, so a new copy does not
    // start in the middle of that.
    m_singleInstance.Close();
    PlatTerminator::Exit(fatal ? 1 : 0);
}

void NSysApplication::SaveWindowPositions()
{
    // An exit before the window was created leaves the stored position as it was.
    if (m_mainWindow.Exists())
        WriteWindowRecord("WindowPos", NSysWindowRecord{1, m_mainWindow.ClientRect()});
    // A console that cannot tell its place must not save a made-up one as valid.
    PlatRect consoleRect;
    const bool known = NSysConsole::GetRect(&consoleRect);
    WriteWindowRecord("ConsoleWindowPos", NSysWindowRecord{static_cast<uint8_t>(known ? 1 : 0), consoleRect});
    SetSettingInt(kSection, "ConsoleWindowVisible", NSysConsole::IsVisible() ? 1 : 0);
}

// Without a settings document, as when no file name was given or Teardown has dropped it, the
// getters return the default or 0 and the setters do nothing.
int32_t NSysApplication::GetSettingInt(const char* section, const char* key, int32_t defaultValue)
{
    return m_settings ? m_settings->GetInteger(section, key, defaultValue) : defaultValue;
}

int32_t NSysApplication::GetSettingBinary(const char* section, const char* key, void* buffer, int32_t length)
{
    // Length 0 would ask the document for the stored size instead.
    return m_settings && buffer && length > 0 ? m_settings->GetBinary(section, key, buffer, length) : 0;
}

void NSysApplication::SetSettingInt(const char* section, const char* key, int32_t value)
{
    if (m_settings)
        m_settings->SetInteger(section, key, value);
}

void NSysApplication::SetSettingBinary(const char* section, const char* key, const void* data, int32_t length)
{
    if (m_settings)
        m_settings->SetBinary(section, key, data, length);
}

NSysApplication* NSysApplication::GetCurrent() noexcept
{
    return State().current;
}

const char* NSysApplication::GetProgramPath() noexcept
{
    return State().programPath;
}

void NSysApplication::SetProgramPath(const char* path)
{
    State().programPath = path;
}

void NSysApplication::SetVersionRecord(const NSysVersionRecord* record) noexcept
{
    State().versionRecord = record;
}

// Empty until InitProductName has run, and again at the end of Teardown.
const char* NSysApplication::GetTitle() noexcept
{
    return State().title;
}

const char* NSysApplication::GetVersion() noexcept
{
    return State().version;
}

int32_t NSysApplication::GetAliveCount() noexcept
{
    return State().aliveCounter;
}

bool NSysApplication::ExitUnderWay() noexcept
{
    return State().exitCounter.load() != 0;
}

void NSysApplication::SetHandOverTimeout(uint32_t milliseconds) noexcept
{
    State().handOverTimeout = milliseconds;
}

int NSysWinMain(int argc, char** argv, const NSysVersionRecord* version)
{
    // With argc 0 there is no argv[0] to offer, so null is passed instead.
    NSysApplication::SetProgramPath(PlatProgramPath::Get(argc > 0 ? argv[0] : nullptr).c_str());
    NSysApplication::SetVersionRecord(version);
    NSysString commandLine;
    for (int i = 1; i < argc; ++i) {
        // The blank goes before each argument but the first. Arguments "x" and "y z" become "x y
        // z", so the borders between arguments are lost.
        if (i > 1)
            commandLine += ' ';
        commandLine += argv[i];
    }
    // The program's application object must exist by now, since its constructor is what makes it
    // current.
    NSysApplication* app = NSysApplication::GetCurrent();
    if (!app) {
        std::fputs("No application to run.\n", stderr);
        return 1;
    }
    // Kept process-wide: the application info points at it.
    State().commandLine = commandLine;
    app->appInfo.m_commandLine = State().commandLine;
    app->Run();
    return 0;
}
