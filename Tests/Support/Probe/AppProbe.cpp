// A program on the application frame and the fake engine, for tests that
// need a process of their own (single instance, crash report, exit status).
//
//     AppProbe <folder> run|hold|crash|crash-on-exit
//
// It works in <folder> ("Rufkin.ini", "Rufkin.log"). run: the main loop ends
// at once. hold: the main loop runs until the file "release" appears there
// (20 s at most). crash: the main loop raises SIGSEGV (raised, since the
// sanitizers would catch a real fault before the crash handler);
// crash-on-exit: the exit hook raises it.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include "BuildInfo.h"
#include "Support/FakeEngine.h"
#include "Support/TestApplication.h"

namespace {

void HoldUntilReleased()
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists("release") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3 || chdir(argv[1]) != 0) {
        std::fputs("usage: AppProbe <folder> run|hold|crash|crash-on-exit\n", stderr);
        return 2;
    }
    static const NSysVersionRecord version{BuildInfo::kTitle, BuildInfo::kVersion};
    const char* mode = argv[2];
    FakeEngine engine;
    TestApplication app("Rufkin.ini", "Rufkin.log");
    app.mainLoop = [mode](TestApplication&) {
        if (std::strcmp(mode, "hold") == 0)
            HoldUntilReleased();
        else if (std::strcmp(mode, "crash") == 0)
            raise(SIGSEGV);
    };
    app.onExit = [mode](TestApplication&) {
        if (std::strcmp(mode, "crash-on-exit") == 0)
            raise(SIGSEGV);
    };
    return NSysWinMain(argc, argv, &version);
}
