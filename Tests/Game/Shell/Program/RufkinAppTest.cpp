#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Base/GameInstance.h"
#include "Shell/MoviePlayer.h"
#include "Shell/RufkinApp.h"
#include "Support/FakeClock.h"
#include "Support/FakeMovieFactory.h"
#include "Support/ProgramHarness.h"

extern char** environ;

namespace {

bool Logged(const std::string& log, const char* text)
{
    return log.find(text) != std::string::npos;
}

// A point inside the closing screen's picture, away from its text; the empty
// desktop is black there.
constexpr int32_t kScreenX = 210, kScreenY = 210;

TEST(RufkinAppTest, StartUpLogsTheSeedAndShowsTheMainMenuWithTheCursorOn)
{
    ProgramHarness program("-windowed -skipintro");
    bool ran = false;
    std::optional<FakeClock> clock;
    program.onExitFrame = [&] { clock->Advance(1000); };
    program.Run([&](ProgramHarness& harness) {
        clock.emplace(0);
        ran = true;
        EXPECT_TRUE(harness.App().IsCursorShown());
        EXPECT_EQ(MoviePlayer::GetShared(), nullptr);
        harness.Step(2);
        EXPECT_TRUE(harness.App().IsCursorShown());
        EXPECT_EQ(harness.menus.shown, std::vector<int32_t>{RufkinApp::kMainMenuId});
        EXPECT_EQ(harness.menus.loads, 1);
        EXPECT_EQ(harness.menus.preferences, 1);
        EXPECT_NE(harness.App().GetCursorElement(0), nullptr);
        EXPECT_NE(harness.App().GetCursorElement(RufkinApp::kCursorCount - 1), nullptr);
    });
    EXPECT_TRUE(ran);
    const std::string log = program.log.Text();
    EXPECT_TRUE(Logged(log, "\n*** Random Seed = ")) << log;
    EXPECT_TRUE(Logged(log, "Past the allocation stuff\n")) << log;
    EXPECT_TRUE(Logged(log, "Creating and showing the main menu\n")) << log;
    EXPECT_EQ(program.terminator.Exits(), (std::vector<FakeTerminator::Exit>{{0, false}}));
}

TEST(RufkinAppTest, WithoutSkipIntroTheLogosAndTheIntroAreQueuedWithTheCursorOff)
{
    FakeMovieFactory films;
    ProgramHarness program("-windowed");
    for (const char* film : {"logo_QH.avi", "logo_LK.avi", "logo_OXR.avi", "rufkin_intro.avi"})
        program.park.Folder().WriteFile(std::string("Video/") + film, "");
    std::optional<FakeClock> clock;
    program.onExitFrame = [&] { clock->Advance(1000); };
    bool ran = false;
    program.Run([&](ProgramHarness& harness) {
        clock.emplace(0);
        ran = true;
        MoviePlayer* player = MoviePlayer::GetShared();
        ASSERT_NE(player, nullptr);
        EXPECT_TRUE(player->IsPlaying());
        // The first logo plays; two more logos, then the intro in a group of its own.
        EXPECT_EQ(player->GroupSizes(), (std::vector<int32_t>{2, 1}));
        EXPECT_FALSE(harness.App().IsCursorShown());
    });
    EXPECT_TRUE(ran);
}

TEST(RufkinAppTest, TheExitShowsTheClosingScreenForThreeSecondsOfTheEngineClock)
{
    // The engine measures the processor on the real clock at start-up.
    std::optional<FakeClock> clock;
    ProgramHarness program("-windowed -skipintro");
    int32_t frames = 0;
    uint16_t desktopPixel = 0xFFFF;
    std::vector<uint16_t> screenPixels;
    program.onExitFrame = [&] {
        ++frames;
        screenPixels.push_back(program.PresentedPixel(kScreenX, kScreenY));
        clock->Advance(100);
    };
    program.Run([&](ProgramHarness& harness) {
        clock.emplace(1000);
        harness.Step(2);
        desktopPixel = harness.PresentedPixel(kScreenX, kScreenY);
    });
    EXPECT_EQ(desktopPixel, 0);
    EXPECT_EQ(frames, 30);
    ASSERT_FALSE(screenPixels.empty());
    EXPECT_NE(screenPixels.front(), 0) << program.log.Text();
    EXPECT_EQ(screenPixels.front(), screenPixels.back());
    EXPECT_EQ(program.terminator.Exits(), (std::vector<FakeTerminator::Exit>{{0, false}}));
}

TEST(RufkinAppTest, AStartWithoutInGameInterfaceIsRefusedEachFrameAndQuitEndsTheLoop)
{
    ProgramHarness program("-windowed -skipintro", false);
    std::optional<FakeClock> clock;
    program.onExitFrame = [&] { clock->Advance(1000); };
    program.Run([&](ProgramHarness& harness) {
        clock.emplace(0);
        GameInstance::Get().SetStartOrLoad(true);
        harness.log.Take();
        harness.Step(2);
        const std::string refused = "No in-game interface: the game cannot start.\n";
        EXPECT_EQ(harness.log.Take(), refused + refused);
        EXPECT_EQ(GameInstance::Get().GetState(), GameInstance::stateMenus);
        EXPECT_FALSE(harness.App().QuitRequested());

        GameInstance::Get().SetState(GameInstance::stateQuit);
        harness.Step(1);
        EXPECT_TRUE(harness.App().QuitRequested());
        EXPECT_EQ(harness.menus.destroys, 1);
        EXPECT_EQ(harness.App().FrameLoop(), 0);
    });
}

TEST(RufkinAppTest, MenusThatDoNotLoadEndTheProgramWithMessageOne)
{
    ProgramHarness program("-windowed -skipintro");
    program.menus.loadSucceeds = false;
    // The closing screen's wait is not what this test is about: a clock that
    // starts again at 0 ends it at once.
    std::optional<FakeClock> clock;
    program.onExitFrame = [&] {
        if (!clock)
            clock.emplace(0);
    };
    bool ran = false;
    program.Run([&](ProgramHarness&) { ran = true; });
    EXPECT_FALSE(ran);
    ASSERT_EQ(program.boxes.Boxes().size(), 1u);
    EXPECT_TRUE(Logged(program.boxes.Boxes()[0].text, "Menu.ini")) << program.boxes.Boxes()[0].text;
    EXPECT_EQ(program.terminator.Exits(), (std::vector<FakeTerminator::Exit>{{1, false}}));
}

// The program itself in a written park: SIGTERM is SDL's quit, like closing
// the window, and ends it in order after the closing screen.
TEST(RufkinAppTest, TheProgramEndsInOrderOnSigterm)
{
    ProgramHarness setup("");
    const std::string park = setup.park.Folder().Path();
    char program[] = RUFKIN_PATH;
    char windowed[] = "-windowed";
    char skipIntro[] = "-skipintro";
    char* argv[] = {program, windowed, skipIntro, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string errors = setup.park.Folder().HostPath("stderr.txt");
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, program, &actions, nullptr, argv, environ), 0);
    posix_spawn_file_actions_destroy(&actions);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string log;
    while (!Logged(log, "Creating and showing the main menu\n") && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (std::filesystem::exists(setup.park.Folder().HostPath("Rufkin.log")))
            log = setup.park.Folder().ReadFile("Rufkin.log");
    }
    ASSERT_TRUE(Logged(log, "Creating and showing the main menu\n")) << log;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0) << setup.park.Folder().ReadFile("stderr.txt");
    log = setup.park.Folder().ReadFile("Rufkin.log");
    EXPECT_TRUE(Logged(log, "APP: Exiting...\n")) << log;
    EXPECT_FALSE(Logged(log, "Fatal")) << log;
}

} // namespace
