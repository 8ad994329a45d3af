#include <gtest/gtest.h>

#include <csignal>

#include <SDL.h>
#include <unistd.h>

#include "Plat/PlatModalSignalExit.h"

namespace {

// SDL's video start catches SIGTERM and SIGINT and turns them into a quit
// event: the state a program showing a modal box is in.
void StartVideo()
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        _exit(3);
}

bool QuitQueued()
{
    SDL_PumpEvents();
    return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_QUIT, SDL_QUIT) > 0;
}

class PlatModalSignalExitTest : public testing::TestWithParam<int> {};

TEST_P(PlatModalSignalExitTest, SignalEndsProcessWhileBoxIsOpen)
{
    const int signal = GetParam();
    EXPECT_EXIT(
        {
            StartVideo();
            const PlatModalSignalExit guard;
            raise(signal);
            _exit(0);
        },
        testing::ExitedWithCode(PlatModalSignalExit::kExitStatus), "");
}

TEST_P(PlatModalSignalExitTest, SignalIsQuitEventAgainAfterBoxCloses)
{
    const int signal = GetParam();
    EXPECT_EXIT(
        {
            StartVideo();
            {
                const PlatModalSignalExit guard;
            }
            raise(signal);
            _exit(QuitQueued() ? 0 : 4);
        },
        testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, PlatModalSignalExitTest, testing::Values(SIGTERM, SIGINT));

}  // namespace
