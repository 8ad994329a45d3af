#pragma once

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <memory>

#include "Plat/PlatEvent.h"
#include "Plat/PlatMainWindow.h"
#include "Plat/PlatSingleInstance.h"
#include "Sys/NSysAppInfo.h"
#include "Sys/NSysCriticalSection.h"
#include "Sys/NSysCursorSeam.h"
#include "Sys/NSysInputSystemSeam.h"
#include "Sys/NSysSeamedObject.h"
#include "Sys/NSysSoundSystemSeam.h"
#include "Sys/NSysStopwatch.h"
#include "Sys/NSysString.h"
#include "Sys/NSysVideoSystemSeam.h"
#include "Sys/NSysWindowRecord.h"

class NSysFile;
class NSysInfo;
class NSysVideoInterfaceSeam;
struct NGfxDisplayMode;
class NSysScript;
class NSysSoundInterfaceSeam;

// What the build tells the program about itself, in place of a version
// resource: the product title and version ("1, 0, 0, 1" reads as "1.0.0.1").
struct NSysVersionRecord {
    const char* title;
    const char* version;
};

// The application frame: one object per process that brings the engine up in
// a fixed order, runs the program's main loop and takes everything down again
// in one orderly or fatal exit. A program derives one class, fills `appInfo`
// in its constructor, and enters through NSysWinMain.
class NSysApplication {
public:
    static constexpr int32_t kExitMessageSize = 1024;
    static constexpr uint32_t kDefaultHandOverTimeoutMs = 5000;

    // Makes this the current application and installs its Exit as the fatal
    // handler. One application per process: making one starts the
    // process-wide state (exit and alive counters, title, version) afresh.
    NSysApplication();
    virtual ~NSysApplication();
    NSysApplication(const NSysApplication&) = delete;
    NSysApplication& operator=(const NSysApplication&) = delete;

    // Starts the engine, runs the main loop and exits. Returns only when the
    // process terminator was replaced (tests) or an exit began elsewhere.
    void Run();
    // Ends the program: only the first exit runs, a later one returns at
    // once. Fatal: the log ends with "APP: *** Fatal Error ***" and the
    // message, the user sees it in a box, and the status is 1; otherwise 0.
    // The message is cut at 1023 characters. Called off the main thread it is
    // handed to the main thread (RunRequestedExit).
    void Exit(bool fatal, const char* format, ...) __attribute__((format(printf, 3, 4)));

    // The main thread's check for an exit asked for by another thread: runs
    // it and returns true (when the terminator returns). The message pump
    // calls it; GetExitRequestEvent wakes a main thread that waits.
    bool RunRequestedExit();
    PlatEvent& GetExitRequestEvent() noexcept { return m_exitRequested; }

    int32_t GetSettingInt(const char* section, const char* key, int32_t defaultValue);
    // Copies at most length bytes; returns the count copied.
    int32_t GetSettingBinary(const char* section, const char* key, void* buffer, int32_t length);
    void SetSettingInt(const char* section, const char* key, int32_t value);
    void SetSettingBinary(const char* section, const char* key, const void* data, int32_t length);

    // The start-up steps that Run calls, public so that tests drive them.
    void InitProductName();
    void ReadVersionInfo();
    void LoadSettings();
    // False when a fatal exit ended it (seen only when that exit returns).
    bool Init();
    // True when another copy of the program runs.
    bool CheckSingleInstance();

    // The window half of the frame (NSysApplicationFrame.cpp): main loop,
    // window procedure, pump, display modes, frames and the cursor.
    // Pumps until quit, waiting while inactive; 1.
    virtual int32_t MainLoop();
    virtual intptr_t WindowProc(PlatMainWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
    virtual void OnBeforeModeChange() {}
    virtual void OnAfterModeChange() {}
    virtual void OnActivate(bool active);
    virtual bool PreInit() { return true; }
    virtual bool PostInit() { return true; }
    virtual void OnExit() {}
    // Redraws the software cursor at the mouse position; also called on the
    // mouse's input thread.
    virtual void UpdateCursor();
    // "Another copy of <title> is already running." in a box captioned with
    // the title.
    virtual void ShowAlreadyRunning();
    virtual void OnMciNotify() {}
    // A fatal exit: "Unable to initialize video subsystem.".
    virtual void OnVideoInitFailed();

    // Process-wide state.
    static NSysApplication* GetCurrent() noexcept;
    // The program's full path in host form.
    static const char* GetProgramPath() noexcept;
    static void SetProgramPath(const char* path);
    // What ReadVersionInfo reads; null for none. Not owned.
    static void SetVersionRecord(const NSysVersionRecord* record) noexcept;
    static const char* GetTitle() noexcept;
    // Empty without a version.
    static const char* GetVersion() noexcept;
    // Non-zero until an exit begins; the window procedure forwards messages
    // only while it is.
    static int32_t GetAliveCount() noexcept;
    static bool ExitUnderWay() noexcept;
    // How long an exit from another thread waits for the main thread to take
    // it before it ends the process itself.
    static void SetHandOverTimeout(uint32_t milliseconds) noexcept;

    // Serves the window's messages, the input devices and the cursor; true.
    bool PumpMessages();
    // Blocks until a message arrives or another thread wakes the window.
    bool WaitForMessage();
    // 0, or the interface's failure code (nothing is restored on failure).
    int32_t SetDisplayMode(const NGfxDisplayMode& request);
    // The current mode with the other full-screen flag; back on failure.
    bool ToggleFullScreen();
    // Locks the back page, restoring lost surfaces once; false without one.
    bool LockBackBuffer();
    bool UnlockBackBuffer();
    // Flips the back page with the cursor drawn on it and repairs the next
    // page from the one presented; nothing without a mode.
    bool PresentFrame();
    void ShowCursor(bool softwareCursorOn);
    void SetCursorImage(NSysObject* element);
    void SetCursorPosition(int32_t x, int32_t y);
    // Whether the last WM_SETCURSOR named the client area; any thread.
    static bool IsCursorInClient() noexcept;

    NSysAppInfo appInfo;

protected:
    // The window's style and size around a mode change.
    void PrepareWindowForMode(bool fullScreen);
    void RestyleWindowForMode();
    // x of -1 keeps the window's place.
    void SizeWindowToClient(int32_t x, int32_t y, int32_t width, int32_t height);
    // The video interface as the frame uses it; null without one.
    NSysVideoInterfaceSeam* m_video = nullptr;

    NSysString m_shortName;
    bool m_fullScreenToggleRequest = false;
    std::unique_ptr<NSysInfo> m_systemInfo;
    NSysSeamedObject<NSysVideoSystemSeam> m_videoSystem;
    NSysSeamedObject<NSysVideoSystemSeam> m_memoryVideoSystem;
    PlatMainWindow m_mainWindow;
    bool m_previousFullScreen = false;
    // Red, green, blue, flags.
    uint8_t m_palette[256][4] = {};
    NSysWindowRecord m_windowRecord;
    NSysWindowRecord m_windowedRecord;
    NSysWindowRecord m_consoleRecord;
    // Owned by their systems.
    NSysObject* m_videoInterface = nullptr;
    NSysObject* m_memoryVideoInterface = nullptr;
    NSysSeamedObject<NSysCursorSeam> m_cursor;
    bool m_softwareCursorOn = false;
    NSysSeamedObject<NSysInputSystemSeam> m_inputSystem;
    // Owned by the input system.
    NSysObject* m_mouse = nullptr;
    NSysObject* m_keyboard = nullptr;
    // Guards the software cursor and the mouse position.
    NSysCriticalSection m_appLock;
    NSysSeamedObject<NSysSoundSystemSeam> m_soundSystem;
    // Owned by the sound system.
    NSysSoundInterfaceSeam* m_soundInterface = nullptr;
    bool m_inactive = false;
    bool m_quit = false;
    NSysStopwatch m_stopwatch;
    std::unique_ptr<NSysScript> m_settings;
    PlatSingleInstance m_singleInstance;
    std::unique_ptr<NSysFile> m_logFile;
    std::unique_ptr<NSysObject> m_factory;
    uint32_t m_mainThreadId = 0;

private:
    enum HandOver : int { handOverNone, handOverPending, handOverTaken, handOverAbandoned };

    static void FatalHandler(const char* text);
    static void MouseThreadCallback();

    void ExitList(bool fatal, const char* format, va_list args) __attribute__((format(printf, 3, 0)));
    bool FailInit(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool InitVideo();
    bool InitInput();
    bool InitSound();
    void OpenLog();
    void CreateGuiManager();
    bool OnMainThread() const noexcept;
    void HandOverExit(bool fatal, const char* message);
    void Teardown(bool fatal, const char* message);
    void SaveWindowPositions();
    void ReadWindowRecord(const char* key, NSysWindowRecord& record, int32_t screenWidth, int32_t screenHeight);
    void WriteWindowRecord(const char* key, const NSysWindowRecord& record);

    int32_t ChangeDisplayMode(bool fullScreen, int32_t (*setMode)(NSysVideoInterfaceSeam&, const void*),
                              const void* context);
    // The pointer as PresentFrame and UpdateCursor see it.
    void GetPointerPosition(int32_t& x, int32_t& y) const;
    bool PointerInsideMouseClip(int32_t x, int32_t y) const;
    void SetDevicesAcquired(bool acquired);
    // Draws the cursor on the page shown, when that page is kept apart from
    // the primary (windowed, or system memory with pages).
    void DrawOnPresentedPage(uint32_t flags);

    bool m_modeChangeRunning = false;
    uint64_t m_lastPresentTime = 0;
    bool m_mainThreadKnown = false;
    std::atomic<int> m_handOver{handOverNone};
    bool m_handOverFatal = false;
    char m_handOverMessage[kExitMessageSize] = {};
    PlatEvent m_exitRequested{true};
    PlatEvent m_exitTaken{true};
    PlatEvent m_exitDone{true};
    void (*m_previousFatalHandler)(const char*) = nullptr;
};

// The program entry, called from main: records the program's path (procfs,
// else argv[0]) and version record, joins argv[1..] with blanks as the
// command line and runs the current application. Returns 1 when there is
// none, else 0 (reached only when the terminator returns).
int NSysWinMain(int argc, char** argv, const NSysVersionRecord* version);

// The main window's procedure: the current application's WindowProc while
// the program is alive, the default answer (0) once an exit has begun.
intptr_t NSysMainWindowProc(PlatMainWindow* window, uint32_t message, uintptr_t wParam, intptr_t lParam);
