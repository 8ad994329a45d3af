/*
 * Checks the application frame through its whole life: start, main loop, exit, saved settings and
 * product names. The fixture maps a temporary folder as drive T and puts fakes in place of the
 * engine, the terminator and the message box, so that Run comes back to the test instead of ending
 * the process. Tests steer a run through mainLoop, onExit and the fake engine's behaviour, then
 * compare the recorded events, exits, boxes and log. Program path, version record and hand-over
 * timeout are static, so a change to them outlives the application object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <csignal>

#include "Plat/PlatSingleInstance.h"
#include "Plat/PlatTerminator.h"
#include "Plat/PlatVideo.h"
#include "Support/FakeEngine.h"
#include "Support/FakeMessageBox.h"
#include "Support/FakeTerminator.h"
#include "Support/LogCapture.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"
#include "Support/TestApplication.h"
#include "Sys/NSysConsole.h"
#include "Sys/NSysException.h"
#include "Sys/NSysFatalExit.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysScript.h"

namespace {

const NSysVersionRecord kVersion{"Rufkin-Tam", "1, 0, 0, 1"};
const char kSettings[] = "T:\\Rufkin.ini";
const char kLog[] = "T:\\Rufkin.log";
const char kAnotherCopy[] = "Another copy of Rufkin-Tam is already running.\n"
                            "Please switch to the other copy by clicking on the icon in the taskbar.";

using Bytes = std::vector<uint8_t>;

// The stored form of a window record: one byte for valid and four 32-bit edges, 17 bytes in all,
// which is the size that the settings tests pass and expect.
Bytes RecordBytes(uint8_t valid, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    uint8_t bytes[NSysWindowRecord::kSize];
    NSysWindowRecord{valid, PlatRect{left, top, right, bottom}}.Write(bytes);
    return Bytes(bytes, bytes + sizeof bytes);
}

// An engine exception with a text of its own.
class TextException : public NSysException {
public:
    explicit TextException(const char* text) : m_text(text) {}
    // Returns true to say that there is a text, and cuts it to the caller's buffer.
    bool GetMessageText(char* buffer, uint32_t maxLength, uint32_t*) const override
    {
        std::snprintf(buffer, maxLength, "%s", m_text);
        return true;
    }

private:
    // Not owned: the text must outlive the exception, as a string literal does.
    const char* m_text;
};

class NSysApplicationTest : public testing::Test {
protected:
    NSysApplicationTest()
    {
        // The members, app included, are built before this body runs; the drive and the names are
        // in place by the time a test calls Run.
        folder.MapAsDrive('T');
        NSysApplication::SetProgramPath(folder.HostPath("rufkin").c_str());
        NSysApplication::SetVersionRecord(&kVersion);
    }

    ~NSysApplicationTest() override
    {
        // Both values are static and would otherwise carry over into the next test.
        NSysApplication::SetVersionRecord(nullptr);
        NSysApplication::SetProgramPath("");
    }

    std::string LogText() const { return folder.ReadFile("Rufkin.log"); }

    // The frame's own calls and its "APP:" lines, without the machine report.
    static std::vector<std::string> FrameEvents()
    {
        std::vector<std::string> chosen;
        // Engine and hook events pass, and of the log lines only those that begin with "APP:". A
        // line such as "log: NORVO: ..." is dropped, since the report's content depends on the
        // machine.
        for (const std::string& event : FakeEngine::Events())
            if (event.rfind("log: ", 0) != 0 || event.rfind("log: APP:", 0) == 0)
                chosen.push_back(event);
        return chosen;
    }

    static size_t IndexOf(const std::vector<std::string>& events, const std::string& event)
    {
        // Gives the first match, or events.size() when there is none. A missing event therefore
        // counts as later than every real one, which the order checks must allow for.
        return static_cast<size_t>(std::find(events.begin(), events.end(), event) - events.begin());
    }

    void WriteSettings(const std::function<void(NSysScript&)>& fill) const
    {
        // Starts from an empty script, so the file holds only what fill puts in, with nothing from
        // an earlier case.
        NSysScript script;
        fill(script);
        ASSERT_TRUE(script.Save(kSettings));
    }

    Bytes SavedBinary(const char* key) const
    {
        NSysScript script;
        EXPECT_TRUE(script.Load(kSettings));
        // Larger than a 17-byte record, so that a record saved too long shows up in the size
        // instead of being cut to fit.
        Bytes bytes(64);
        bytes.resize(static_cast<size_t>(script.GetBinary("System", key, bytes.data(), 64)));
        return bytes;
    }

    // The order of these members matters: the environment needs the folder's path, and app comes
    // last so that it is destroyed while the folder and the fakes still exist.
    TempFolder folder;
    ScopedEnvironment runtimeFolder{"XDG_RUNTIME_DIR", folder.Path().c_str()};
    FakeEngine engine;
    FakeTerminator terminator;
    FakeMessageBox boxes;
    TestApplication app{kSettings, kLog};
};

}  // namespace

TEST_F(NSysApplicationTest, RunStartsEachSystemInOrderAndExitTearsDownInReverse)
{
    app.mainLoop = [](TestApplication& self) {
        // A hidden window captioned with title and version at the default place.
        EXPECT_TRUE(self.MainWindow().Exists());
        EXPECT_FALSE(self.MainWindow().Visible());
        EXPECT_EQ(self.MainWindow().Caption(), "Rufkin-Tam 1.0.0.1");
        EXPECT_EQ(self.MainWindow().ClientRect(), (PlatRect{0, 0, 640, 480}));
        EXPECT_EQ(NSysApplication::GetAliveCount(), 1);
        EXPECT_FALSE(NSysApplication::ExitUnderWay());
    };
    struct sigaction before{};
    sigaction(SIGSEGV, nullptr, &before);
    app.Run();
    // The crash handler gave back the disposition it replaced.
    struct sigaction after{};
    sigaction(SIGSEGV, nullptr, &after);
    EXPECT_EQ(after.sa_sigaction, before.sa_sigaction);

    // The systems go in the reverse of their making: sound, input, cursor, video, memory, then gui
    // and factory. app.OnExit comes before the first deletion, so the hook still finds each system
    // alive.
    const std::vector<std::string> expected = {
        "factory.new",
        "log: APP: Rufkin-Tam 1.0.0.1 Release\n",
        "gui.new",
        "app.PreInit",
        "memory.Init",
        "memory.CreateInterface window",
        "video.Init",
        "video.CreateInterface window",
        "cursor.Bind",
        "input.Init",
        "input.CreateMouse window",
        "input.CreateKeyboard window",
        "sound.Init",
        "sound.CreateInterface window",
        "sound.Open 44100 16 1 16",
        "app.PostInit",
        "app.MainLoop",
        "log: APP: Exiting...\n",
        "cursor.ClearImage",
        "app.OnExit",
        "sound.delete",
        "input.delete",
        "cursor.delete",
        "video.DestroyInterface",
        "video.delete",
        "memory.DestroyInterface",
        "memory.delete",
        "gui.delete",
        "factory.delete",
    };
    EXPECT_EQ(FrameEvents(), expected);
    // The machine report comes before the factory and the product line.
    const std::vector<std::string> events = FakeEngine::Events();
    const auto firstReport = std::find_if(events.begin(), events.end(),
                                          [](const std::string& e) { return e.rfind("log: NORVO: ", 0) == 0; });
    // Without a report line the left side would be events.size(), which is never below an IndexOf
    // result, so a missing report fails here too.
    EXPECT_LT(static_cast<size_t>(firstReport - events.begin()), IndexOf(events, "factory.new"));

    // An orderly end gives status 0, and the fatal ones in the tests below give 1.
    EXPECT_EQ(terminator.Exits(), (std::vector<FakeTerminator::Exit>{{0, false}}));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_FALSE(app.MainWindow().Exists());
    EXPECT_EQ(NSysApplication::GetAliveCount(), 0);
    // The log file got every line.
    const std::string log = LogText();
    EXPECT_EQ(log.rfind("NORVO: ", 0), 0u) << log;
    EXPECT_NE(log.find("APP: Rufkin-Tam 1.0.0.1 Release\n"), std::string::npos) << log;
    EXPECT_TRUE(log.ends_with("APP: Exiting...\n")) << log;
}

TEST_F(NSysApplicationTest, ASecondCopyShowsTheRunningOneAndLeavesItsLogAlone)
{
    PlatSingleInstance runningCopy;
    // The call claims the name as well as asking about it. The object must live until Run is over,
    // and the name must equal the title in kVersion for the two to meet.
    ASSERT_FALSE(runningCopy.AnotherRunning("Rufkin-Tam"));
    // Stands for the log of the copy already running; any opening of the log for writing by the
    // second copy would change it.
    folder.WriteFile("Rufkin.log", "the running copy's log\n");

    app.Run();

    EXPECT_EQ(boxes.Boxes(),
              (std::vector<FakeMessageBox::Box>{{"Rufkin-Tam", kAnotherCopy, PlatMessageBox::Kind::Information}}));
    EXPECT_EQ(terminator.Exits(), (std::vector<FakeTerminator::Exit>{{0, false}}));
    EXPECT_EQ(LogText(), "the running copy's log\n");
    // No other hook may come before the notice, so it has to be the first app event.
    EXPECT_EQ(FakeEngine::EventsStartingWith("app.").front(), "app.ShowAlreadyRunning");
    EXPECT_TRUE(FakeEngine::EventsStartingWith("app.PreInit").empty());
    // The product line is absent, and the exit line is logged but does not reach the file, which
    // the check above found unchanged.
    EXPECT_EQ(FakeEngine::EventsStartingWith("log: APP:"), (std::vector<std::string>{"log: APP: Exiting...\n"}));
}

TEST_F(NSysApplicationTest, StartFailuresAreFatal)
{
    // Each row breaks one step of the start and names the exact text that the user must see. A
    // class of the wrong sort gives the same text as no class at all.
    struct Case {
        const char* name;
        std::function<void(TestApplication&, FakeEngineBehaviour&)> arrange;
        const char* text;
    };
    const Case cases[] = {
        {"no video class", [](TestApplication& a, FakeEngineBehaviour&) { a.appInfo.SetVideoSystemClass(nullptr); },
         "Unable to initialize video subsystem. (Class invalid)"},
        {"video class without the seam",
         [](TestApplication& a, FakeEngineBehaviour&) { a.appInfo.SetVideoSystemClass(FakeEngine::PlainClass()); },
         "Unable to initialize video subsystem. (Class invalid)"},
        {"video start fails", [](TestApplication&, FakeEngineBehaviour& b) { b.videoInit = false; },
         "Unable to initialize video subsystem."},
        {"no video interface", [](TestApplication&, FakeEngineBehaviour& b) { b.videoInterface = false; },
         "Unable to initialize video interface."},
        {"no memory interface", [](TestApplication&, FakeEngineBehaviour& b) { b.memoryInterface = false; },
         "Unable to initialize memory graphic subsystem."},
        {"no mouse", [](TestApplication&, FakeEngineBehaviour& b) { b.mouse = false; },
         "Unable to initialize the mouse device."},
        {"no keyboard", [](TestApplication&, FakeEngineBehaviour& b) { b.keyboard = false; },
         "Unable to initialize the keyboard device."},
        {"no sound interface", [](TestApplication&, FakeEngineBehaviour& b) { b.soundInterface = false; },
         "Unable to create sound interface."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // New fakes for each row: the checks for a single exit, a single box and a single
        // factory.delete count this row's run alone.
        FakeEngine fakes;
        FakeTerminator exits;
        FakeMessageBox shown;
        TestApplication failing(kSettings, kLog);
        // Runs after the application and its fakes exist, because a row changes either the class
        // settings of the one or the behaviour of the other.
        c.arrange(failing, FakeEngine::Behaviour());
        failing.Run();

        EXPECT_EQ(exits.Exits(), (std::vector<FakeTerminator::Exit>{{1, false}}));
        EXPECT_EQ(shown.Boxes(),
                  (std::vector<FakeMessageBox::Box>{{"Fatal Error", c.text, PlatMessageBox::Kind::Error}}));
        // Only the end is compared, since the machine report and the product line come before it.
        EXPECT_TRUE(LogText().ends_with(std::string("APP: *** Fatal Error ***\nAPP: ") + c.text + "\n"));
        EXPECT_TRUE(FakeEngine::EventsStartingWith("app.MainLoop").empty());
        // A start that fails halfway still tears down what it had made, the factory included.
        EXPECT_EQ(FakeEngine::EventsStartingWith("factory.delete").size(), 1u);
        EXPECT_FALSE(failing.MainWindow().Exists());
    }
}

TEST_F(NSysApplicationTest, WithoutVideoTheWindowCannotBeMade)
{
    // SDL reads the driver name when its video starts, so a video already running would not notice
    // the changed variable.
    PlatVideo::Stop();
    {
        ScopedEnvironment noVideo("SDL_VIDEODRIVER", "no-such-driver");
        LogCapture log;
        app.Run();
        EXPECT_EQ(terminator.Exits(), (std::vector<FakeTerminator::Exit>{{1, false}}));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        // The error number may vary, so the text is checked only up to it and after it.
        EXPECT_EQ(boxes.Boxes()[0].text.rfind("Unable to register window class (error ", 0), 0u);
        EXPECT_TRUE(boxes.Boxes()[0].text.ends_with(")."));
        EXPECT_TRUE(log.Text().ends_with("APP: *** Fatal Error ***\nAPP: " + boxes.Boxes()[0].text + "\n"));
        // The window comes before the memory system, so a failure there must leave that system
        // untouched.
        EXPECT_TRUE(FakeEngine::EventsStartingWith("memory.").empty());
        // The screen falls back to 640 x 480.
        EXPECT_EQ(app.WindowRecord(), (NSysWindowRecord{1, PlatRect{0, 0, 640, 480}}));
    }
    // Makes the next user of video start it again, now with the former driver setting.
    PlatVideo::Stop();
}

TEST_F(NSysApplicationTest, RunsWithoutInputAndWithSoundThatDoesNotOpen)
{
    // A missing input class is only logged, while a missing video class ends the start. The same
    // difference holds for sound: a device that does not open is tolerated, but a missing sound
    // interface is fatal.
    app.appInfo.SetInputSystemClass(nullptr);
    FakeEngine::Behaviour().soundOpen = false;
    app.Run();

    EXPECT_EQ(terminator.Exits(), (std::vector<FakeTerminator::Exit>{{0, false}}));
    EXPECT_TRUE(FakeEngine::EventsStartingWith("input.").empty());
    EXPECT_EQ(FakeEngine::EventsStartingWith("app.MainLoop").size(), 1u);
    const std::string log = LogText();
    // The log names the setting to change, so the text is compared in full.
    EXPECT_NE(log.find("Unable to initialize input subsystem. (Class invalid).  Please set "
                       "appInfo.SetInputSystemClass(...).\n"),
              std::string::npos);
    EXPECT_NE(log.find("NORVO: App: Unable to initialize sound interface.\n"), std::string::npos);
}

TEST_F(NSysApplicationTest, WithoutSoundClassNoSoundIsMade)
{
    // Unlike the failed opening in the test before, no sound event at all may appear here.
    app.appInfo.SetSoundSystemClass(nullptr);
    app.Run();
    EXPECT_TRUE(FakeEngine::EventsStartingWith("sound.").empty());
    EXPECT_EQ(terminator.Exits(), (std::vector<FakeTerminator::Exit>{{0, false}}));
}

TEST_F(NSysApplicationTest, OnlyAThreadedMouseGetsAnInputThreadWhichTheExitEndsFirst)
{
    for (bool threaded : {false, true}) {
        FakeEngine fakes;
        FakeTerminator exits;
        TestApplication withMouse(nullptr, nullptr);
        FakeEngine::Behaviour().threadedMouse = threaded;
        withMouse.Run();
        // The thread must have stopped before the cursor image is cleared, because it calls
        // UpdateCursor and could otherwise touch the cursor during its teardown.
        const std::vector<std::string> expected =
            threaded ? std::vector<std::string>{"mouse.StartThread", "mouse.ReadBuffered", "app.UpdateCursor",
                                                "mouse.StopThread", "cursor.ClearImage"}
                     : std::vector<std::string>{"cursor.ClearImage"};
        std::vector<std::string> seen;
        // Other systems record events too; only the mouse and cursor ones bear on this order.
        for (const std::string& event : FakeEngine::Events())
            if (event.starts_with("mouse.") || event == "app.UpdateCursor" || event == "cursor.ClearImage")
                seen.push_back(event);
        EXPECT_EQ(seen, expected) << threaded;
    }
}

TEST_F(NSysApplicationTest, AThrowingTeardownStepDoesNotStopTheNext)
{
    // Two steps fail in one exit, the hook here and the video's DestroyInterface, so the exit has
    // to get past both.
    FakeEngine::Behaviour().destroyInterfaceThrows = true;
    app.onExit = [](TestApplication&) { throw std::runtime_error("exit hook failed"); };
    app.Run();
    const std::vector<std::string> events = FrameEvents();
    // IndexOf gives events.size() for a missing event, so this asks whether each step took place,
    // not in which order.
    for (const char* step : {"video.DestroyInterface", "video.delete", "memory.delete", "gui.delete", "factory.delete"})
        EXPECT_LT(IndexOf(events, step), events.size()) << step;
    // The failures do not turn an orderly exit into a fatal one: the status stays 0.
    EXPECT_EQ(terminator.Exits(), (std::vector<FakeTerminator::Exit>{{0, false}}));
}

TEST_F(NSysApplicationTest, AnExitDuringTheExitReturnsAtOnce)
{
    bool returned = false;
    // Calls both ways of ending fatally from inside the teardown. If either started a second exit
    // or did not return, the flag would stay false or the lines below would show another exit.
    app.onExit = [&returned](TestApplication& self) {
        self.Exit(true, "while exiting");
        NSysFatalExit("fatal while exiting");
        returned = true;
    };
    app.Run();
    EXPECT_TRUE(returned);
    // One "Exiting" line and no fatal block: the nested requests leave no trace in the log, no box
    // and no change of status.
    EXPECT_EQ(FakeEngine::EventsStartingWith("log: APP:"),
              (std::vector<std::string>{"log: APP: Rufkin-Tam 1.0.0.1 Release\n", "log: APP: Exiting...\n"}));
    EXPECT_TRUE(boxes.Boxes().empty());
    EXPECT_EQ(terminator.Exits(), (std::vector<FakeTerminator::Exit>{{0, false}}));
}

TEST_F(NSysApplicationTest, EscapingExceptionsBecomeFatalExitsWithTheirTextUnchanged)
{
    struct Case {
        const char* name;
        std::function<void()> raise;
        const char* text;
    };
    // Engine exceptions are thrown as pointers and the standard one as a value, so they reach
    // different handlers; the int matches neither. The texts hold percent signs on purpose: used
    // as a format string, "100% sure %s" would come out changed or read an argument that is not
    // there.
    const Case cases[] = {
        {"engine exception without text", [] { throw new NSysException; }, "An exception of type [s] was thrown."},
        {"engine exception with text", [] { throw new TextException("100% sure %s"); }, "100% sure %s"},
        {"standard exception", [] { throw std::runtime_error("out of %d things"); }, "out of %d things"},
        {"anything else", [] { throw 7; }, "An exception of type [s] was thrown."},
        {"fatal exit", [] { NSysFatalExit("50% done"); }, "50% done"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeEngine fakes;
        FakeTerminator exits;
        FakeMessageBox shown;
        LogCapture log;
        // Without file names there is neither a settings file nor a log file, so the log is read
        // through LogCapture.
        TestApplication throwing(nullptr, nullptr);
        // c is captured by reference, which holds because the run ends within this turn of the
        // loop.
        throwing.mainLoop = [&c](TestApplication&) { c.raise(); };
        throwing.Run();
        EXPECT_EQ(exits.Exits(), (std::vector<FakeTerminator::Exit>{{1, false}}));
        EXPECT_EQ(shown.Boxes(),
                  (std::vector<FakeMessageBox::Box>{{"Fatal Error", c.text, PlatMessageBox::Kind::Error}}));
        EXPECT_TRUE(log.Text().ends_with(std::string("APP: *** Fatal Error ***\nAPP: ") + c.text + "\n"));
    }
}

TEST_F(NSysApplicationTest, AMessageIsCutAt1023Characters)
{
    // "Cannot open " has 12 characters, so the full text would have 3012. The box must show the
    // first 1023: those 12 and 1011 times the letter p.
    const std::string path(3000, 'p');
    app.mainLoop = [&path](TestApplication& self) { self.Exit(true, "Cannot open %s", path.c_str()); };
    app.Run();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, ("Cannot open " + path).substr(0, 1023));
}

TEST_F(NSysApplicationTest, AnExitFromAnotherThreadRunsAtTheMainThreadsCheck)
{
    // Written by the requesting thread and read by the main one, hence atomic.
    std::atomic<bool> requesterReturned{false};
    // However slow the machine, the main thread takes it.
    NSysApplication::SetHandOverTimeout(600000);
    app.mainLoop = [&requesterReturned](TestApplication& self) {
        std::thread requester([&] {
            // The arguments are formatted for the box as "from the console", although the exit
            // itself runs on the main thread.
            self.Exit(true, "from %s", "the console");
            // Recorded as an event, so that its place among the teardown events can be checked
            // after the run.
            FakeEngine::Record("requester returned");
            requesterReturned = true;
        });
        // The main thread is never suspended: it goes on until it checks.
        ASSERT_TRUE(self.GetExitRequestEvent().Wait(10000));
        EXPECT_FALSE(requesterReturned);
        EXPECT_TRUE(self.MainWindow().Exists());
        // Carries out the whole exit on this thread and returns, because the fake terminator does
        // not end the process. The request is used up by that, so the second call finds none.
        EXPECT_TRUE(self.RunRequestedExit());
        EXPECT_FALSE(self.RunRequestedExit());
        // Possible only after the exit has run, since the requester waits inside Exit until then.
        requester.join();
    };
    app.Run();
    // The timeout is static, so the default is put back for the tests that follow.
    NSysApplication::SetHandOverTimeout(NSysApplication::kDefaultHandOverTimeoutMs);
    EXPECT_EQ(terminator.Exits(), (std::vector<FakeTerminator::Exit>{{1, false}}));
    EXPECT_EQ(boxes.Boxes(),
              (std::vector<FakeMessageBox::Box>{{"Fatal Error", "from the console", PlatMessageBox::Kind::Error}}));
    const std::vector<std::string> events = FakeEngine::Events();
    // The requester gets control back only after the last teardown step.
    EXPECT_LT(IndexOf(events, "factory.delete"), IndexOf(events, "requester returned"));
    // Needed beside the check above, which would also pass if the event were missing and IndexOf
    // gave events.size().
    EXPECT_LT(IndexOf(events, "requester returned"), events.size());
}

TEST_F(NSysApplicationTest, AnExitTheMainThreadNeverTakesEndsTheProcess)
{
    app.mainLoop = [](TestApplication& self) {
        // Takes the fake away so that the process really ends. EXPECT_EXIT runs this in a child
        // process, so neither this nor the short timeout reaches the other tests.
        PlatTerminator::Replace(nullptr);
        NSysApplication::SetHandOverTimeout(50);
        // The main thread sits in join and never checks for a request. After 50 ms the requester
        // stops waiting and ends the process itself.
        std::thread([&self] { self.Exit(true, "stuck at %d%%", 99); }).join();
    };
    EXPECT_EXIT(app.Run(), testing::ExitedWithCode(1), "stuck at 99%");
    // The child wrote to the same folder, so the parent can read the log. The doubled percent sign
    // of the format has become a single one.
    EXPECT_TRUE(LogText().ends_with("APP: *** Fatal Error ***\nAPP: stuck at 99%\n")) << LogText();
}

// A process can end in the middle of the frame loop without the
// application's exit (the display server went away and its library called
// exit): the application, a static, is destroyed while others can still
// log, and nothing may write through its log file after it.
TEST_F(NSysApplicationTest, AnApplicationDestroyedWithoutItsExitLetsGoOfItsLogFile)
{
    // std::exit leaves the main loop without the application's own Exit. Static objects and atexit
    // handlers run in the reverse order of their registration, so the application goes first and
    // the handler logs after it. A crash in that late call would give another ending than status
    // 3.
    EXPECT_EXIT(
        {
            // Registered before the application is made: runs after it went.
            std::atexit([] { NSysLog("after the application\n"); });
            static TestApplication ending(kSettings, kLog);
            ending.mainLoop = [](TestApplication&) { std::exit(3); };
            ending.Run();
        },
        testing::ExitedWithCode(3), "");
    // Shows that the child did open its log file, without which the late line would prove nothing.
    EXPECT_FALSE(LogText().empty());
}

TEST_F(NSysApplicationTest, LoadSettingsKeepsOnlyUsableRecords)
{
    int screenWidth = 0, screenHeight = 0;
    // The off-screen case depends on the real desktop, so its edges are computed from this size.
    PlatVideo::DesktopSize(screenWidth, screenHeight);
    // What the main window falls back to when its stored record is refused.
    const NSysWindowRecord defaultWindow{1, PlatRect{0, 0, 640, 480}};
    struct Case {
        const char* name;
        std::function<void(NSysScript&, const char*)> store;
        bool kept;
    };
    // A window of 800 x 600 at (10, 20), the record that the good and the short case share.
    const Bytes good = RecordBytes(1, 10, 20, 810, 620);
    // Each refused row breaks one rule: size, valid byte, edges in order, or some part on the
    // screen. The short one lacks a single byte of the 17. The widest spans 4000000000 pixels,
    // more than a signed 32-bit difference can hold, so a plain right minus left would overflow.
    const Case cases[] = {
        {"valid", [&](NSysScript& s, const char* key) { s.SetBinary("System", key, good.data(), 17); }, true},
        {"missing", [](NSysScript&, const char*) {}, false},
        {"off screen",
         [&](NSysScript& s, const char* key) {
             // The left edge is the first column beyond the desktop, so no pixel of the window
             // would show.
             const Bytes b = RecordBytes(1, screenWidth, 0, screenWidth + 640, 480);
             s.SetBinary("System", key, b.data(), 17);
         },
         false},
        {"above the screen",
         [](NSysScript& s, const char* key) {
             // The bottom edge lies at 0, so the window ends exactly where the screen begins.
             const Bytes b = RecordBytes(1, 0, -480, 640, 0);
             s.SetBinary("System", key, b.data(), 17);
         },
         false},
        {"short", [&](NSysScript& s, const char* key) { s.SetBinary("System", key, good.data(), 16); }, false},
        {"valid 0",
         [](NSysScript& s, const char* key) {
             const Bytes b = RecordBytes(0, 10, 20, 810, 620);
             s.SetBinary("System", key, b.data(), 17);
         },
         false},
        {"right not beyond left",
         [](NSysScript& s, const char* key) {
             // Left equals right, which is a window without width.
             const Bytes b = RecordBytes(1, 100, 100, 100, 500);
             s.SetBinary("System", key, b.data(), 17);
         },
         false},
        {"bottom above top",
         [](NSysScript& s, const char* key) {
             const Bytes b = RecordBytes(1, 100, 300, 500, 200);
             s.SetBinary("System", key, b.data(), 17);
         },
         false},
        {"wider than any window",
         [](NSysScript& s, const char* key) {
             const Bytes b = RecordBytes(1, -2000000000, 0, 2000000000, 480);
             s.SetBinary("System", key, b.data(), 17);
         },
         false},
        {"a string", [](NSysScript& s, const char* key) { s.FindOrCreate("System", key)->SetString("10,20,810,620"); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both keys get the same record, so one row tests the main window and the console
        // together.
        WriteSettings([&c](NSysScript& s) {
            c.store(s, "WindowPos");
            c.store(s, "ConsoleWindowPos");
        });
        TestApplication loading(kSettings, nullptr);
        loading.LoadSettings();
        const NSysWindowRecord stored{1, PlatRect{10, 20, 810, 620}};
        EXPECT_EQ(loading.WindowRecord(), c.kept ? stored : defaultWindow);
        // The console has no default place: a refused record leaves it marked invalid, while the
        // main window gets a valid default.
        EXPECT_EQ(loading.ConsoleRecord().valid, c.kept ? 1 : 0);
        // The rectangle counts only in a valid record, so it is not compared for a refused one.
        if (c.kept) {
            EXPECT_EQ(loading.ConsoleRecord().rect, stored.rect);
        }
    }
}

TEST_F(NSysApplicationTest, ConsoleVisibilityFollowsAnIntegerSetting)
{
    struct Case {
        std::function<void(NSysScript&)> store;
        bool visible;
    };
    // Anything but a stored integer, a text or no entry, counts as not visible.
    const Case cases[] = {
        {[](NSysScript& s) { s.SetInteger("System", "ConsoleWindowVisible", 1); }, true},
        {[](NSysScript& s) { s.SetInteger("System", "ConsoleWindowVisible", 0); }, false},
        {[](NSysScript& s) { s.FindOrCreate("System", "ConsoleWindowVisible")->SetString("yes"); }, false},
        {[](NSysScript&) {}, false},
    };
    // LoadSettings is called here without Run, so the test has to start the console itself.
    NSysConsole::Start();
    for (const Case& c : cases) {
        WriteSettings(c.store);
        TestApplication loading(kSettings, nullptr);
        // Begins with the opposite of what is expected, so that the row passes only if
        // LoadSettings itself changes the console.
        NSysConsole::Show(!c.visible);
        loading.LoadSettings();
        EXPECT_EQ(NSysConsole::IsVisible(), c.visible);
    }
    NSysConsole::Stop();
}

TEST_F(NSysApplicationTest, AnOrderlyExitSavesThePlacesThatTheNextStartUses)
{
    // Shown during the run, so that the exit has a visible console to save.
    app.mainLoop = [](TestApplication&) { NSysConsole::Show(true); };
    app.Run();
    EXPECT_EQ(SavedBinary("WindowPos"), RecordBytes(1, 0, 0, 640, 480));
    const Bytes console = SavedBinary("ConsoleWindowPos");
    ASSERT_EQ(console.size(), 17u);
    // The console's place is not fixed, so only the size of its record and the valid byte are
    // checked.
    EXPECT_EQ(console[0], 1);
    NSysScript saved;
    ASSERT_TRUE(saved.Load(kSettings));
    // The default of -1 tells a missing entry from a stored 0.
    EXPECT_EQ(saved.GetInteger("System", "ConsoleWindowVisible", -1), 1);

    // Replaces the saved place by one moved by (30, 40) with the size kept: 670 - 30 = 640 and 520
    // - 40 = 480.
    WriteSettings([](NSysScript& s) {
        const Bytes moved = RecordBytes(1, 30, 40, 670, 520);
        s.SetBinary("System", "WindowPos", moved.data(), 17);
    });
    // The second run gets its own engine and terminator, as the first application has already gone
    // through its exit.
    FakeEngine fakes;
    FakeTerminator exits;
    TestApplication next(kSettings, kLog);
    next.mainLoop = [](TestApplication& self) {
        EXPECT_EQ(self.MainWindow().ClientRect(), (PlatRect{30, 40, 670, 520}));
    };
    next.Run();
    // The window was not moved during the run, so the exit must save the place it was loaded with.
    EXPECT_EQ(SavedBinary("WindowPos"), RecordBytes(1, 30, 40, 670, 520));
}

TEST_F(NSysApplicationTest, AConsoleWithoutAPlaceIsSavedInvalid)
{
    // Stopping the console during the run leaves the exit no window to ask for a place.
    app.mainLoop = [](TestApplication&) { NSysConsole::Stop(); };
    app.Run();
    const Bytes console = SavedBinary("ConsoleWindowPos");
    ASSERT_EQ(console.size(), 17u);
    // The record is still written at full length with its valid byte 0, a form that LoadSettings
    // refuses.
    EXPECT_EQ(console[0], 0);
}

TEST_F(NSysApplicationTest, ProductNamesFromThePathAndTheVersionRecord)
{
    struct Case {
        const char* path;
        const NSysVersionRecord* record;
        const char* title;
        const char* version;
        const char* line;
    };
    // An empty title gives way to the program's name, while the version is still used: "2 ,3"
    // becomes "2.3".
    const NSysVersionRecord untitled{"", "2 ,3"};
    // Only a suffix of the file name itself is cut. In "/home/kid/.local/bin/rufkin" the last
    // point belongs to a folder, so cutting there would lose the name. Without a version the line
    // has no extra blank.
    const Case cases[] = {
        {"/usr/games/rufkin", &kVersion, "Rufkin-Tam", "1.0.0.1", "APP: Rufkin-Tam 1.0.0.1 Release\n"},
        {"/usr/games/rufkin", nullptr, "rufkin", "", "APP: rufkin Release\n"},
        {"/home/kid/.local/bin/rufkin", nullptr, "rufkin", "", "APP: rufkin Release\n"},
        {"/opt/rufkin-1.0/rufkin.bin", nullptr, "rufkin", "", "APP: rufkin Release\n"},
        {"/opt/rufkin/rufkin.x", nullptr, "rufkin", "", "APP: rufkin Release\n"},
        {"/opt/rufkin/rufkin.x", &untitled, "rufkin", "2.3", "APP: rufkin 2.3 Release\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        NSysApplication::SetProgramPath(c.path);
        NSysApplication::SetVersionRecord(c.record);
        TestApplication named(nullptr, nullptr);
        // Must come before LoadSettings, which logs the product line made from these names.
        named.InitProductName();
        EXPECT_STREQ(NSysApplication::GetTitle(), c.title);
        EXPECT_STREQ(NSysApplication::GetVersion(), c.version);
        LogCapture log;
        named.LoadSettings();
        EXPECT_EQ(log.Text(), c.line);
    }
}

TEST_F(NSysApplicationTest, TheEntryJoinsTheArgumentsAndRunsTheApplication)
{
    // The arguments are writable arrays because argv holds char pointers, which may not point to
    // string literals.
    char program[] = "rufkin";
    char first[] = "windowed";
    char second[] = "100%";
    char* argv[] = {program, first, second, nullptr};
    app.mainLoop = [](TestApplication& self) {
        // The program's own name is left out and the rest joined by one blank; the percent sign
        // must arrive unchanged.
        EXPECT_STREQ(self.appInfo.m_commandLine, "windowed 100%");
        EXPECT_STREQ(NSysApplication::GetTitle(), "Rufkin-Tam");
    };
    // The entry is given no application, yet it is the fixture's app that runs, as the single
    // app.MainLoop below shows.
    EXPECT_EQ(NSysWinMain(3, argv, &kVersion), 0);
    EXPECT_EQ(FakeEngine::EventsStartingWith("app.MainLoop").size(), 1u);
    // The program path is the running program's, in host form.
    EXPECT_EQ(std::string(NSysApplication::GetProgramPath()).rfind('/', 0), 0u);
}
