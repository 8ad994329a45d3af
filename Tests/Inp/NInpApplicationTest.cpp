/*
 * Runs an application with the real input system class from start to exit and uses the log to tell
 * when the input thread ended.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Inp/NInpDXSystem.h"
#include "Plat/PlatInputFeed.h"
#include "Support/FakeEngine.h"
#include "Support/FakeTerminator.h"
#include "Support/LogCapture.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"
#include "Support/TestApplication.h"

TEST(NInpApplication, TheRealInputSystemStartsTheMouseThreadAndTheExitEndsIt)
{
    TempFolder folder;
    ScopedEnvironment runtimeFolder{"XDG_RUNTIME_DIR", folder.Path().c_str()};
    FakeEngine engine;
    FakeTerminator terminator;
    LogCapture log;
    PlatInputFeed::Get().ResetForTest();
    TestApplication app(nullptr, nullptr);
    // The class has to be chosen before Run, which starts the input system.
    app.appInfo.SetInputSystemClass(&NInpDXSystem::s_classRecord);
    std::string atMainLoop;
    // Copies the log while the main loop runs, so that lines written by then can be told from
    // those the exit adds.
    app.mainLoop = [&](TestApplication&) { atMainLoop = log.Text(); };
    app.Run();

    EXPECT_EQ(terminator.Exits(), (std::vector<FakeTerminator::Exit>{{0, false}}));
    EXPECT_NE(atMainLoop.find("NORVO: Loading DirectInput...\n"), std::string::npos);
    EXPECT_EQ(atMainLoop.find("Unable to initialize"), std::string::npos);
    // The thread ran until the exit and ended within its time-out.
    EXPECT_EQ(atMainLoop.find("NORVO: Input: Exiting thread.\n"), std::string::npos);
    EXPECT_NE(log.Text().find("NORVO: Input: Exiting thread.\n"), std::string::npos);
    EXPECT_EQ(log.Text().find("unable to exit"), std::string::npos);
}
