#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/FakeClock.h"
#include "Support/ProgramHarness.h"

class NGuiWindow;
class RufkinMenu;
class ShellUiServices;
class World;

// The whole program as a person meets it: the real application on the whole
// park (films and waves too) in the program harness, with the program's own menus and in-game
// interface over the shell's services in place of the harness's fakes. Each
// pass is one of the application's own frame passes with every clock 16 ms
// further on; input reaches it only as SDL events through the pump, the
// devices and the GUI's routing. One per test: the GUI is a singleton.
//
// On the real clock (programs that speak to other processes) nothing is
// stepped: each pass lasts at least a frame of real time, as a display's
// refresh would pace it, so that bounds in passes are bounds in time and two
// programs on one machine leave each other the processor.
//
// The sound device plays on the real clock whichever clock the program has:
// a voice takes its length in real time, however many stepped passes run
// meanwhile. While one plays (the game waits on it: a computer's turn stands
// still until a suspect's answer has been spoken), a stepped pass lasts a
// frame of real time too, so that a bound in passes still covers a turn's
// voices on a fast machine, and on a loaded one whose sound thread lags.
class ProgramDriver {
public:
    static constexpr int32_t kFrameMs = 16;
    static constexpr int32_t kLogLinesShown = 50;
    enum class Clock { stepped, real };

    explicit ProgramDriver(const char* commandLine = "-windowed -skipintro", Clock clock = Clock::stepped);
    ~ProgramDriver();
    ProgramDriver(const ProgramDriver&) = delete;
    ProgramDriver& operator=(const ProgramDriver&) = delete;

    // Starts the program; body runs once the start-up is done, with the clock
    // stepped by the passes and the pointer at the screen's top-left corner.
    void Run(const std::function<void(ProgramDriver&)>& body);
    void Pass(int32_t count = 1);

    // A left click at the centre of the control's visible screen rectangle,
    // the control found inside the current menu, the current dialog or the
    // bottom bar; false when it is missing or not on screen.
    [[nodiscard]] bool ClickMenu(int32_t id);
    [[nodiscard]] bool ClickDialog(int32_t id);
    [[nodiscard]] bool ClickBar(int32_t id);
    [[nodiscard]] bool Click(const NGuiWindow* window, int32_t id);
    // The same at a point of the control given as fractions of its width
    // and height (a slider's track, away from its thumb).
    [[nodiscard]] bool ClickInside(const NGuiWindow* window, int32_t id, double fx, double fy);
    // A left press and release at the screen point, then a pass.
    void ClickAt(int32_t x, int32_t y);
    // The left button pressed at the centre of the control and held there,
    // then a pass; false as for Click. Release lets it go where it was
    // pressed, then a pass.
    [[nodiscard]] bool Hold(const NGuiWindow* window, int32_t id);
    void Release();
    // The pointer to the screen point, then a pass.
    void MoveTo(int32_t x, int32_t y);
    // A key pressed and released (Shift held around it when asked), then a pass.
    void PressKey(SDL_Scancode key, bool shift = false);
    // Letters, digits and spaces as key presses; capitals with Shift.
    void Type(const char* text);

    // Passes until holds() is true, at most passes of them; the failure
    // names what was awaited and shows the last log lines.
    ::testing::AssertionResult WaitUntil(const std::function<bool()>& holds, int32_t passes, const std::string& what);
    // Every later wait fails once the real time is past the deadline, too.
    void SetDeadline(std::chrono::steady_clock::time_point deadline) { m_deadline = deadline; }
    ::testing::AssertionResult WaitForMenu(int32_t id, int32_t passes = 60);
    ::testing::AssertionResult WaitForDialog(int32_t id, int32_t passes = 60);
    // The text logged since the last MarkLog (or the start).
    ::testing::AssertionResult WaitForLog(const std::string& text, int32_t passes = 60);
    void MarkLog();
    bool LoggedSinceMark(const std::string& text) const;
    std::string LastLogLines(int32_t count = kLogLinesShown) const;
    // The seed of the game that runs (or of the next one), for a failure
    // to name: "-seed<n>" on the command line plays that game again.
    static int32_t Seed();
    // The log's lines that tell of a template that does not fit the code:
    // a class that is not registered, a control that is missing.
    std::vector<std::string> TemplateProblems() const;

    // The control inside window shows, and so does every window above it.
    static bool Visible(const NGuiWindow* window, int32_t id);
    // The 16-bit pixel last presented at the screen point.
    uint16_t Pixel(int32_t x, int32_t y) const;
    // Most points of a grid inside the window's screen rectangle are drawn
    // (the desktop under the menus is black).
    ::testing::AssertionResult Presented(const NGuiWindow& window) const;

    RufkinMenu* CurrentMenu() const;
    int32_t CurrentMenuId() const;
    NGuiWindow* CurrentDialog() const;
    // 0 when none.
    int32_t CurrentDialogId() const;
    // Null while no game runs.
    World* GetWorld();
    RufkinApp& App() { return harness.App(); }

    ProgramHarness harness;

private:
    void Push(const SDL_Event& event);
    // The point at the fractions of the visible control's screen rectangle.
    bool PointInside(const NGuiWindow* window, int32_t id, double fx, double fy, int32_t& x, int32_t& y) const;
    // Whether the sound manager has a voice under way.
    static bool VoicePlaying();
    // Waits for the end of the current pass's frame of real time.
    void PaceToRealTime();

    std::unique_ptr<ShellUiServices> m_services;
    Clock m_clockKind;
    std::optional<FakeClock> m_clock;
    std::chrono::steady_clock::time_point m_nextPass;
    std::optional<std::chrono::steady_clock::time_point> m_deadline;
    size_t m_logMark = 0;
    int32_t m_heldX = 0, m_heldY = 0;
};
