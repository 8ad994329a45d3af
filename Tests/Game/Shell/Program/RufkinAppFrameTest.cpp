#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <SDL.h>
#include <unistd.h>

#include "Base/GameInstance.h"
#include "Gfx/NGfxSurface.h"
#include "Inp/NInpMouse.h"
#include "Net/NetSession.h"
#include "Plat/PlatMessagePump.h"
#include "Plat/PlatWindowMessage.h"
#include "Rules/TimedTurnsEngine.h"
#include "Rules/World.h"
#include "Shell/InfoSettings.h"
#include "Shell/LEDText.h"
#include "Shell/MoviePlayer.h"
#include "Shell/RufkinApp.h"
#include "Shell/SoundManager.h"
#include "Support/FakeClock.h"
#include "Support/ProgramHarness.h"
#include "Support/SdlInputEvents.h"
#include "World/ResourceManager.h"

namespace {

// Pixels of the presented page in the rectangle that hold the value.
int32_t CountPixels(const ProgramHarness& harness, int32_t left, int32_t top, int32_t right, int32_t bottom,
                    uint16_t value)
{
    int32_t count = 0;
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = left; x < right; ++x)
            count += harness.PresentedPixel(x, y) == value ? 1 : 0;
    }
    return count;
}

// The FPS readout's first cells ("FPS: ") at its place in the top-left corner.
int32_t ReadoutPixels(const ProgramHarness& harness)
{
    return CountPixels(harness, 10, 10, 10 + 5 * LEDText::kCellWidth, 10 + LEDText::kCellHeight,
                       LEDText::DefaultColor());
}

// The program on the empty desktop; body runs after the start-up with the
// fake engine clock at 0, which then ends the closing screen quickly.
void OnDesktop(const char* commandLine, const std::function<void(ProgramHarness&, FakeClock&)>& body)
{
    ProgramHarness program(commandLine);
    std::optional<FakeClock> clock;
    program.onExitFrame = [&] { clock->Advance(1000); };
    bool ran = false;
    program.Run([&](ProgramHarness& harness) {
        clock.emplace(0);
        ran = true;
        body(harness, *clock);
    });
    EXPECT_TRUE(ran) << program.log.Text();
}

TEST(RufkinAppFrameTest, TheReadoutsShowWithShowInfoOrAfterF1)
{
    OnDesktop("-windowed -skipintro -showinfo", [](ProgramHarness& harness, FakeClock& clock) {
        clock.Advance(16);
        harness.Step(2);
        EXPECT_GT(ReadoutPixels(harness), 0);
    });
    OnDesktop("-windowed -skipintro", [](ProgramHarness& harness, FakeClock& clock) {
        clock.Advance(16);
        harness.Step(2);
        EXPECT_EQ(ReadoutPixels(harness), 0);
        SDL_Event down = SdlInputEvents::Key(SDL_SCANCODE_F1, true);
        SDL_Event up = SdlInputEvents::Key(SDL_SCANCODE_F1, false);
        SDL_PushEvent(&down);
        SDL_PushEvent(&up);
        clock.Advance(16);
        harness.Step(2);
        EXPECT_TRUE(InfoSettings::Get().IsInfoShown());
        EXPECT_GT(ReadoutPixels(harness), 0);
    });
}

// Two copies on one machine: the one in the background must not stall the
// session. Its frames go on (a frame pass does not wait for a window message)
// and so does its stopwatch.
TEST(RufkinAppFrameTest, AHostedSessionGoesOnWhileTheWindowIsInTheBackground)
{
    // A discovery port of this process's own, apart from other programs' games.
    const std::string port = std::to_string(40000 + getpid() % 20000);
    setenv("RUFKIN_NET_PORT", port.c_str(), 1);
    OnDesktop("-windowed -skipintro", [](ProgramHarness& harness, FakeClock& clock) {
        NetSession* session = NetSession::Get();
        ASSERT_NE(session, nullptr);
        session->SetServiceProvider(0);
        session->ProbeProviders();
        static_cast<void>(session->InitializeConnection(0));
        session->SetOwnSlot(0);
        ASSERT_TRUE(session->Host("Night", "Ann", 2));
        PlatMessagePump::PostMessage(PlatWindowMessage::kActivateApp, 0, 0);
        harness.Step(1);
        const uint32_t before = harness.App().Stopwatch().Elapsed();
        for (int32_t frame = 0; frame < 3; ++frame) {
            clock.Advance(16);
            harness.Step(1);
        }
        EXPECT_EQ(harness.App().Stopwatch().Elapsed() - before, 48u);
        session->Leave();
    });
    unsetenv("RUFKIN_NET_PORT");
}

// A person switches back to the window and clicks or types at once: what
// comes behind the focus in the same pump is read, as it is a frame later.
TEST(RufkinAppFrameTest, InputThatComesWithTheFocusIsRead)
{
    OnDesktop("-windowed -skipintro", [](ProgramHarness& harness, FakeClock& clock) {
        auto* mouse = dynamic_cast<NInpMouse*>(harness.App().GetMouse());
        ASSERT_NE(mouse, nullptr);
        using namespace SdlInputEvents;
        for (SDL_Event event :
             {Focus(false), Focus(true), Motion(123, 45), Button(SDL_BUTTON_LEFT, true, 123, 45),
              Button(SDL_BUTTON_LEFT, false, 123, 45), Key(SDL_SCANCODE_F1, true), Key(SDL_SCANCODE_F1, false)})
            SDL_PushEvent(&event);
        clock.Advance(16);
        harness.Step(2);
        EXPECT_EQ(mouse->UpPoint(0), (NInpPoint{123, 45}));
        EXPECT_TRUE(InfoSettings::Get().IsInfoShown());
    });
}

TEST(RufkinAppFrameTest, AVideoFailureEndsWithoutTheClosingScreen)
{
    ProgramHarness program("-windowed -skipintro");
    int32_t closingFrames = 0;
    program.onExitFrame = [&] { ++closingFrames; };
    program.Run([](ProgramHarness& harness) {
        harness.Step(1);
        harness.App().OnVideoInitFailed();
    });
    EXPECT_EQ(closingFrames, 0);
    ASSERT_FALSE(program.terminator.Exits().empty());
    EXPECT_EQ(program.terminator.Exits().front().status, 1);
}

TEST(RufkinAppFrameTest, AfterTheExitTheSingletonsAreGoneAndComeBackFresh)
{
    OnDesktop("-windowed -skipintro -showinfo", [](ProgramHarness& harness, FakeClock&) {
        GameInstance::Get().SetPlayerKind(0, GameInstance::kindHuman);
        harness.Step(1);
        ASSERT_TRUE(InfoSettings::Get().IsInfoShown());
        ASSERT_NE(SoundManager::Get(), nullptr);
        ASSERT_NE(ResourceManager::Get(), nullptr);
    });
    EXPECT_EQ(SoundManager::Get(), nullptr);
    EXPECT_EQ(ResourceManager::Get(), nullptr);
    EXPECT_EQ(NetSession::Get(), nullptr);
    EXPECT_EQ(MoviePlayer::GetShared(), nullptr);
    // A new Get starts from nothing the program left behind.
    EXPECT_FALSE(InfoSettings::Get().IsInfoShown());
    EXPECT_EQ(GameInstance::Get().GetPlayerKind(0), GameInstance::kindNone);
    InfoSettings::Destroy();
    GameInstance::Destroy();
}

}  // namespace

// A single-player timed game: a human at seat 0 and a computer at seat 1,
// started by the first frame pass.
void PlayTimedGame(const char* commandLine, const std::function<void(ProgramHarness&, FakeClock&)>& body)
{
    OnDesktop(commandLine, [&](ProgramHarness& harness, FakeClock& clock) {
        GameInstance& setup = GameInstance::Get();
        setup.SetGameMode(GameInstance::modeSinglePlayer);
        setup.SetVariant(GameInstance::variantTimedTurns);
        setup.SetDifficulty(1);
        const int32_t kinds[] = {GameInstance::kindHuman, GameInstance::kindSmartComputer, GameInstance::kindNone,
                                 GameInstance::kindNone};
        for (int32_t seat = 0; seat < 4; ++seat) {
            setup.SetPlayerKind(seat, kinds[seat]);
            setup.SetPlayerName(seat, seat == 0 ? "Ann" : "Bob");
        }
        setup.SetStartOrLoad(true);
        harness.Step(1);
        ASSERT_NE(harness.App().GetWorld(), nullptr) << harness.log.Text();
        for (int32_t frame = 0; frame < 5; ++frame) {
            clock.Advance(16);
            harness.Step(1);
        }
        body(harness, clock);
    });
}

TEST(RufkinAppFrameTest, LosingTheFocusStopsATimedPlayersClockAndRegainingItStartsIt)
{
    PlayTimedGame("-windowed -skipintro", [](ProgramHarness& harness, FakeClock&) {
        auto* engine = dynamic_cast<TimedTurnsEngine*>(harness.App().GetWorld()->Engine());
        ASSERT_NE(engine, nullptr);
        ASSERT_NE(harness.App().GetWorld()->CurrentPlayer(), nullptr);
        ASSERT_TRUE(engine->ClockRunning());
        harness.App().OnActivate(false);
        EXPECT_FALSE(engine->ClockRunning());
        harness.App().OnActivate(true);
        EXPECT_TRUE(engine->ClockRunning());
    });
}

// Beyond the area's floor (the view's top-left corner at the start) the
// playfield shows black, not what was on the page before.
TEST(RufkinAppFrameTest, ThePlayfieldBeyondTheAreaIsClearedEveryFrame)
{
    PlayTimedGame("-windowed -skipintro -skipleadin", [](ProgramHarness& harness, FakeClock& clock) {
        InfoSettings::Get().SetShading(false);
        // Both pages of the ring, the one drawn next first.
        for (int32_t page = 0; page < 2; ++page) {
            NGfxSurface* back = harness.App().GetBackPage();
            ASSERT_NE(back, nullptr);
            back->SetColor(0xFFFF);
            back->FillRect(0, 0, 200, 40);
            clock.Advance(16);
            harness.Step(1);
            // Away from the corner, where the pointer may stand.
            EXPECT_EQ(harness.PresentedPixel(120, 20), 0) << page;
            EXPECT_EQ(harness.PresentedPixel(190, 30), 0) << page;
        }
    });
}

// The texts are drawn after the lighting: the FPS readout in the playfield's
// dimmed corner keeps the LED colour exactly.
TEST(RufkinAppFrameTest, TheReadoutStaysPureRedInsideTheDimmedCorner)
{
    PlayTimedGame("-windowed -skipintro -showinfo", [](ProgramHarness& harness, FakeClock& clock) {
        // The brightness of the playfield's left edge, lit and unlit.
        const auto edge = [&] {
            int64_t sum = 0;
            for (int32_t y = 150; y < 250; ++y) {
                for (int32_t x = 0; x < 60; ++x) {
                    const uint16_t pixel = harness.PresentedPixel(x, y);
                    sum += (pixel >> 11) + ((pixel >> 5) & 0x3F) / 2 + (pixel & 0x1F);
                }
            }
            return sum;
        };
        const int32_t lit = ReadoutPixels(harness);
        const int64_t dimmed = edge();
        InfoSettings::Get().SetShading(false);
        harness.App().GetWorld()->MarkViewChanged();
        // Two passes: the back pages take turns.
        for (int32_t frame = 0; frame < 2; ++frame) {
            clock.Advance(16);
            harness.Step(1);
        }
        EXPECT_GT(edge(), dimmed) << "the edge is dimmed";
        EXPECT_GT(lit, 0);
        EXPECT_EQ(lit, ReadoutPixels(harness));
    });
}
