/*
 * Checks how the program finds its own path, ends itself and shows a message. The fakes take the
 * place of the real exit handler and message box for as long as they live, so calls that would end
 * the process or open a box are only recorded. The real exits run in the child processes of
 * gtest's death tests.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "Plat/PlatMessageBox.h"
#include "Plat/PlatProgramPath.h"
#include "Plat/PlatTerminator.h"
#include "Plat/PlatVideo.h"
#include "Support/FakeMessageBox.h"
#include "Support/FakeTerminator.h"
#include "Support/TempFolder.h"

TEST(PlatProgramPath, ReadsTheLinkElseFallsBackToArgv0)
{
    // The argument is only a fallback, so it must not show while the link can be read. The
    // expected name is that of the test executable.
    const std::filesystem::path self = PlatProgramPath::Get("ignored");
    EXPECT_TRUE(self.is_absolute());
    EXPECT_EQ(self.filename(), "Test_Plat");

    TempFolder folder;
    // Longer than the first read, so the read has to grow.
    const std::string target = "/" + std::string(700, 'd') + "/rufkin.d/rufkin";
    const std::string link = folder.HostPath("exe");
    // A link may hold any text, so the target of 717 characters need not exist; only the text is
    // read back.
    std::filesystem::create_symlink(target, link);
    EXPECT_EQ(PlatProgramPath::FromLink(link.c_str(), "argv0"), target);

    EXPECT_EQ(PlatProgramPath::FromLink(folder.HostPath("none").c_str(), "./rufkin"), "./rufkin");
    EXPECT_EQ(PlatProgramPath::FromLink(folder.HostPath("none").c_str(), nullptr), "");
}

TEST(PlatTerminator, AReplacedHandlerSeesEachExit)
{
    FakeTerminator outer;
    {
        // The newest fake receives the exits, and the end of its scope hands them back to the
        // outer one. Code after each call still runs because a fake returns.
        FakeTerminator inner;
        PlatTerminator::Exit(0);
        PlatTerminator::ExitImmediately(1);
        EXPECT_EQ(inner.Exits(), (std::vector<FakeTerminator::Exit>{{0, false}, {1, true}}));
    }
    PlatTerminator::Exit(3);
    EXPECT_EQ(outer.Exits(), (std::vector<FakeTerminator::Exit>{{3, false}}));
}

namespace {

// An atexit handler takes no arguments, so the path reaches it through this global. The string is
// constructed before the handler is registered, so it is still alive when the handler runs.
std::string s_marker;

void MarkExitHandlers()
{
    std::ofstream(s_marker) << "ran";
}

void EndWithHandler(const std::string& marker, bool immediate, int status)
{
    s_marker = marker;
    std::atexit(MarkExitHandlers);
    if (immediate)
        PlatTerminator::ExitImmediately(status);
    else
        PlatTerminator::Exit(status);
}

}  // namespace

TEST(PlatTerminator, ByDefaultEndsTheProcessWithItsStatus)
{
    TempFolder folder;
    const std::string orderly = folder.HostPath("orderly");
    const std::string immediate = folder.HostPath("immediate");
    // The child process shares no memory with the test, so the marker file is what shows whether
    // its handlers ran.
    EXPECT_EXIT(EndWithHandler(orderly, false, 0), testing::ExitedWithCode(0), "");
    EXPECT_EXIT(EndWithHandler(immediate, true, 1), testing::ExitedWithCode(1), "");
    // Only the orderly end runs the runtime's exit handlers.
    EXPECT_TRUE(std::filesystem::exists(orderly));
    EXPECT_FALSE(std::filesystem::exists(immediate));
}

TEST(PlatMessageBox, AReplacedSinkSeesTheTextUnchanged)
{
    FakeMessageBox boxes;
    // The percent signs are plain text; used as a format, they would read arguments that were
    // never passed.
    PlatMessageBox::Show("Fatal Error", "100% sure: %s %n", PlatMessageBox::Kind::Error);
    PlatMessageBox::Show("Rufkin-Tam", "Another copy", PlatMessageBox::Kind::Information);
    EXPECT_EQ(boxes.Boxes(),
              (std::vector<FakeMessageBox::Box>{{"Fatal Error", "100% sure: %s %n", PlatMessageBox::Kind::Error},
                                                {"Rufkin-Tam", "Another copy", PlatMessageBox::Kind::Information}}));
}

TEST(PlatMessageBox, WithoutABoxTheTextGoesToStderr)
{
    // Without video, and with the dummy driver, which shows no boxes.
    for (bool video : {false, true}) {
        if (video) {
            ASSERT_TRUE(PlatVideo::Start());
        }
        testing::internal::CaptureStderr();
        // The lengths are given because the text holds a zero byte, where a plain C string would
        // end. The title with its colon and space is 13 characters, the text 6 and the line end 1,
        // which makes 20.
        PlatMessageBox::Show("Fatal Error", std::string_view("a%sb\0c", 6), PlatMessageBox::Kind::Error);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string("Fatal Error: a%sb\0c\n", 20));
    }
    PlatVideo::Stop();
}
