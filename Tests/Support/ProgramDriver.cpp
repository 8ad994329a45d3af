/*
 * Plays the program from inside the body given to Run, by way of ProgramHarness. Clicks, pointer
 * moves and key presses queue SDL events and then call Pass, which moves the stepped clock on and
 * runs a frame that can take them in. Methods that work on a control first turn its id into a
 * screen point, and the waits share WaitUntil, which tests a condition between passes. Anything
 * that runs a pass needs the application, which exists only once Run has made it.
 */
#include "Support/ProgramDriver.h"

#include <algorithm>
#include <cctype>
#include <thread>

#include "Base/CommandLineOptions.h"
#include "Gui/NGuiWindow.h"
#include "SamplePark/SampleFilms.h"
#include "SamplePark/SampleWaves.h"
#include "Shell/InstallInterface.h"
#include "Shell/RufkinApp.h"
#include "Shell/ShellUiServices.h"
#include "Shell/SoundManager.h"
#include "Support/SdlInputEvents.h"
#include "UI/BottomBar.h"
#include "UI/ControlLookup.h"
#include "UI/MenuManager.h"
#include "UI/RufkinMenu.h"
#include "UI/UIBase.h"
#include "UI/UIManager.h"

namespace {

// The program's pointer starts where its own device put it, while the feed
// remembers the last process-wide position: pushing it to the far corner
// and back to the origin leaves both at (0, 0).
constexpr int32_t kFarX = 639, kFarY = 479;

// Both cases of a letter give the same key; Type adds the Shift. SDL puts 0 after 9, so it cannot
// be counted up from 1 as the other digits are. Any other character, punctuation included, becomes
// a space.
SDL_Scancode ScancodeFor(char c)
{
    const auto lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower >= 'a' && lower <= 'z')
        return static_cast<SDL_Scancode>(SDL_SCANCODE_A + (lower - 'a'));
    if (c == '0')
        return SDL_SCANCODE_0;
    if (c >= '1' && c <= '9')
        return static_cast<SDL_Scancode>(SDL_SCANCODE_1 + (c - '1'));
    return SDL_SCANCODE_SPACE;
}

}  // namespace

// The false leaves the harness's fake interface out, since the install hook below brings the real
// one.
ProgramDriver::ProgramDriver(const char* commandLine, Clock clock) : harness(commandLine, false), m_clockKind(clock)
{
    // The whole park as the generator's program writes it: the films and the
    // waves too.
    EXPECT_TRUE(SampleFilms::Write(harness.park.Folder().Path()));
    EXPECT_TRUE(SampleWaves::Write(harness.park.Folder().Path()));
    // Called while Run makes the application, since the services need one to work on. Until then
    // m_services is empty.
    harness.install = [this](RufkinApp& app) {
        m_services = std::make_unique<ShellUiServices>(app, MenuManager::CreateInstance());
        InstallInterface(app, *m_services);
    };
    // The closing screen waits for three seconds of the engine clock.
    harness.onExitFrame = [this] {
        // Each closing frame counts as one second, so a few frames cover the wait. On the real
        // clock there is nothing to advance and the wait takes its real time.
        if (m_clock)
            m_clock->Advance(1000);
    };
}

// This body runs before any member is destroyed, so both singletons go while the services and the
// application still exist, and the next test starts without them.
ProgramDriver::~ProgramDriver()
{
    UIManager::DestroyInstance();
    MenuManager::DestroyInstance();
}

void ProgramDriver::Run(const std::function<void(ProgramDriver&)>& body)
{
    // The harness calls this after a successful start-up only; otherwise neither the clock nor the
    // body comes into play.
    harness.Run([&](ProgramHarness&) {
        // The engine measures the processor on the real clock at start-up.
        if (m_clockKind == Clock::stepped)
            m_clock.emplace(0);
        m_nextPass = std::chrono::steady_clock::now();
        MoveTo(kFarX, kFarY);
        MoveTo(0, 0);
        body(*this);
    });
    // The clock has to last until the harness returns: the exit's frames come after the body and
    // still advance it.
    m_clock.reset();
}

// Without a stepped clock, or while a voice plays, the pass first waits for its turn in real time;
// otherwise it runs at once. The clock moves before the frame, so the frame already sees the new
// time. Pass(60) takes a stepped clock 960 ms further.
void ProgramDriver::Pass(int32_t count)
{
    for (int32_t pass = 0; pass < count; ++pass) {
        if (!m_clock || VoicePlaying()) {
            PaceToRealTime();
        } else {
            // A voice that starts after this pass paces the next one from here.
            m_nextPass = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFrameMs);
        }
        if (m_clock)
            m_clock->Advance(kFrameMs);
        harness.Step(1);
    }
}

bool ProgramDriver::VoicePlaying()
{
    // No sound manager counts as no voice, so passes made without one are not slowed down.
    const SoundManager* sound = SoundManager::Get();
    return sound && !sound->ActiveTransients().empty();
}

// For example, a pass due at 100 ms that gets here only at 130 ms puts the next one at 146 ms, not
// at 116 ms.
void ProgramDriver::PaceToRealTime()
{
    std::this_thread::sleep_until(m_nextPass);
    // A frame from this pass's start: a pass that began late does not let
    // the next one begin at once.
    m_nextPass = std::max(m_nextPass, std::chrono::steady_clock::now()) + std::chrono::milliseconds(kFrameMs);
}

void ProgramDriver::Push(const SDL_Event& event)
{
    // SDL takes a pointer to a non-const event and copies it into its queue, so a local copy is
    // enough.
    SDL_Event copy = event;
    SDL_PushEvent(&copy);
}

bool ProgramDriver::ClickMenu(int32_t id)
{
    return Click(CurrentMenu(), id);
}

bool ProgramDriver::ClickDialog(int32_t id)
{
    return Click(CurrentDialog(), id);
}

bool ProgramDriver::ClickBar(int32_t id)
{
    return Click(UIManager::GetInstance().GetBar(), id);
}

bool ProgramDriver::Click(const NGuiWindow* window, int32_t id)
{
    return ClickInside(window, id, 0.5, 0.5);
}

bool ProgramDriver::ClickInside(const NGuiWindow* window, int32_t id, double fx, double fy)
{
    int32_t x = 0, y = 0;
    // A control that cannot be clicked costs nothing: no event is queued and no pass runs.
    if (!PointInside(window, id, fx, fy, x, y))
        return false;
    ClickAt(x, y);
    return true;
}

// Writes x and y only on success, so a failed Hold leaves the point of an earlier one as it was.
bool ProgramDriver::PointInside(const NGuiWindow* window, int32_t id, double fx, double fy, int32_t& x,
                                int32_t& y) const
{
    const NGuiWindow* control = window ? FindControl(window, id) : nullptr;
    if (!control || !Visible(window, id))
        return false;
    const NGfxRect rect = control->GetVisibleScreenRect();
    if (rect.IsEmpty())
        return false;
    // The last pixel is at width - 1, so a fraction of 1 still falls inside. With left 100 and
    // width 41, 0.5 gives 120 and 1.0 gives 140.
    x = rect.left + int32_t(double(rect.Width() - 1) * fx);
    y = rect.top + int32_t(double(rect.Height() - 1) * fy);
    return true;
}

bool ProgramDriver::Hold(const NGuiWindow* window, int32_t id)
{
    // The point is kept for Release, which has no control to ask and must work even if the window
    // has moved or closed by then.
    if (!PointInside(window, id, 0.5, 0.5, m_heldX, m_heldY))
        return false;
    Push(SdlInputEvents::Motion(m_heldX, m_heldY));
    Push(SdlInputEvents::Button(SDL_BUTTON_LEFT, true, m_heldX, m_heldY));
    Pass(1);
    return true;
}

void ProgramDriver::Release()
{
    Push(SdlInputEvents::Button(SDL_BUTTON_LEFT, false, m_heldX, m_heldY));
    Pass(1);
}

void ProgramDriver::ClickAt(int32_t x, int32_t y)
{
    // The pointer arrives before the button goes down, and all three events are queued before the
    // one pass.
    Push(SdlInputEvents::Motion(x, y));
    Push(SdlInputEvents::Button(SDL_BUTTON_LEFT, true, x, y));
    Push(SdlInputEvents::Button(SDL_BUTTON_LEFT, false, x, y));
    Pass(1);
}

void ProgramDriver::MoveTo(int32_t x, int32_t y)
{
    Push(SdlInputEvents::Motion(x, y));
    Pass(1);
}

void ProgramDriver::PressKey(SDL_Scancode key, bool shift)
{
    // Shift goes down before the key and up after it, so both of the key's events fall while it is
    // held.
    if (shift)
        Push(SdlInputEvents::Key(SDL_SCANCODE_LSHIFT, true));
    Push(SdlInputEvents::Key(key, true));
    Push(SdlInputEvents::Key(key, false));
    if (shift)
        Push(SdlInputEvents::Key(SDL_SCANCODE_LSHIFT, false));
    Pass(1);
}

void ProgramDriver::Type(const char* text)
{
    // Each character takes a pass of its own: "Rufkin 2" takes eight. An empty text runs none.
    for (const char* c = text; *c; ++c)
        PressKey(ScancodeFor(*c), std::isupper(static_cast<unsigned char>(*c)) != 0);
}

::testing::AssertionResult ProgramDriver::WaitUntil(const std::function<bool()>& holds, int32_t passes,
                                                    const std::string& what)
{
    // There is one test more than there are passes, so the effect of the last pass is still
    // judged. With 60 that makes up to 61 tests, and with 0 a single test of the present state.
    for (int32_t pass = 0; pass <= passes; ++pass) {
        if (holds())
            return ::testing::AssertionSuccess();
        // Looked at only after the condition, so a wait for something that already holds succeeds
        // even past the deadline.
        if (m_deadline && std::chrono::steady_clock::now() > *m_deadline)
            return ::testing::AssertionFailure()
                   << "no " << what << " before the deadline (" << pass << " passes); the log ends:\n"
                   << LastLogLines();
        if (pass < passes)
            Pass(1);
    }
    return ::testing::AssertionFailure() << "no " << what << " within " << passes << " passes (menu " << CurrentMenuId()
                                         << ", dialog " << CurrentDialogId() << ", seed " << Seed()
                                         << "); the log ends:\n"
                                         << LastLogLines();
}

::testing::AssertionResult ProgramDriver::WaitForMenu(int32_t id, int32_t passes)
{
    // The id is compared first, so the menu is asked only when there is one. This needs an id
    // other than 0, which is what CurrentMenuId gives without a menu.
    return WaitUntil([&] { return CurrentMenuId() == id && CurrentMenu()->IsVisible(); }, passes,
                     "menu " + std::to_string(id));
}

::testing::AssertionResult ProgramDriver::WaitForDialog(int32_t id, int32_t passes)
{
    return WaitUntil([&] { return CurrentDialogId() == id; }, passes, "dialog " + std::to_string(id));
}

::testing::AssertionResult ProgramDriver::WaitForLog(const std::string& text, int32_t passes)
{
    return WaitUntil([&] { return LoggedSinceMark(text); }, passes, "log line \"" + text + "\"");
}

void ProgramDriver::MarkLog()
{
    // The mark is a length of the text, so it fits only while the log grows at its end.
    m_logMark = harness.log.Text().size();
}

bool ProgramDriver::LoggedSinceMark(const std::string& text) const
{
    return harness.log.Text().find(text, m_logMark) != std::string::npos;
}

std::string ProgramDriver::LastLogLines(int32_t count) const
{
    const std::string text = harness.log.Text();
    // The line before the first one shown ends at the count + 1th newline
    // from the end (the last line ends with one).
    size_t start = 0;
    int32_t newlines = 0;
    // With the lines a, b and c and a count of 2, the third newline from the end is the one after
    // a, so the result starts at b. A log with fewer lines never gets that far and is returned
    // whole.
    for (size_t pos = text.size(); pos > 0; --pos) {
        if (text[pos - 1] == '\n' && ++newlines == count + 1) {
            start = pos;
            break;
        }
    }
    return text.substr(start);
}

int32_t ProgramDriver::Seed()
{
    return CommandLineOptions::Get().GetSeed();
}

std::vector<std::string> ProgramDriver::TemplateProblems() const
{
    std::vector<std::string> problems;
    const std::string text = harness.log.Text();
    size_t start = 0;
    while (start < text.size()) {
        // Without a further newline, find gives npos and the minimum turns it into the end of the
        // text, so an unfinished last line is checked too.
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string line = text.substr(start, end - start);
        // A control error counts only if it also says that something is missing; the other two
        // kinds are known by their start alone.
        if (line.starts_with("Tried to create") || line.starts_with("NORVO: Gui:") ||
            (line.starts_with("ERROR: Control ") && line.find(" is missing from ") != std::string::npos))
            problems.push_back(line);
        start = end + 1;
    }
    return problems;
}

bool ProgramDriver::Visible(const NGuiWindow* window, int32_t id)
{
    const NGuiWindow* control = window ? FindControl(window, id) : nullptr;
    // A window can be marked visible inside a hidden parent, so the walk goes up to the top. For a
    // missing control the loop does not run and the last line answers false.
    for (const NGuiWindow* shown = control; shown; shown = shown->GetParent()) {
        if (!shown->IsVisible())
            return false;
    }
    return control != nullptr;
}

uint16_t ProgramDriver::Pixel(int32_t x, int32_t y) const
{
    return harness.PresentedPixel(x, y);
}

::testing::AssertionResult ProgramDriver::Presented(const NGuiWindow& window) const
{
    constexpr int32_t kSteps = 8;
    const NGfxRect rect = window.GetVisibleScreenRect();
    if (rect.IsEmpty())
        return ::testing::AssertionFailure() << "window " << window.GetId() << " is not on screen";
    int32_t drawn = 0;
    for (int32_t row = 0; row < kSteps; ++row) {
        for (int32_t column = 0; column < kSteps; ++column) {
            // Takes the middle of each of the 8 by 8 cells, which keeps the probes off the
            // window's border: a width of 160 gives the offsets 10, 30 and so on up to 150.
            const int32_t x = rect.left + int32_t(rect.Width()) * (2 * column + 1) / (2 * kSteps);
            const int32_t y = rect.top + int32_t(rect.Height()) * (2 * row + 1) / (2 * kSteps);
            drawn += Pixel(x, y) != 0 ? 1 : 0;
        }
    }
    // More than half must be drawn: 33 of the 64 probes pass, 32 do not. Black counts as not
    // drawn, so a window whose own picture is mostly black fails as well.
    if (drawn * 2 > kSteps * kSteps)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "window " << window.GetId() << ": " << drawn << " of " << kSteps * kSteps
                                         << " probes drawn";
}

RufkinMenu* ProgramDriver::CurrentMenu() const
{
    return MenuManager::GetInstance().GetCurrentMenu();
}

int32_t ProgramDriver::CurrentMenuId() const
{
    const RufkinMenu* menu = CurrentMenu();
    return menu ? menu->GetId() : 0;
}

NGuiWindow* ProgramDriver::CurrentDialog() const
{
    return UIManager::GetInstance().GetCurrent();
}

int32_t ProgramDriver::CurrentDialogId() const
{
    return UIManager::GetInstance().CurrentDialogId();
}

World* ProgramDriver::GetWorld()
{
    return harness.App().GetWorld();
}
