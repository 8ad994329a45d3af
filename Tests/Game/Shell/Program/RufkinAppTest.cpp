#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include "AI/SharedRandom.h"
#include "AI/WorldPlayer.h"
#include "Base/CommandLineOptions.h"
#include "Base/DialogIds.h"
#include "Base/GameInstance.h"
#include "Base/MenuIds.h"
#include "Base/Singleton.h"
#include "Gfx/NGfxElementImage.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiTypes.h"
#include "Gui/NGuiWindow.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "SamplePark/SampleMusic.h"
#include "SamplePark/SampleWave.h"
#include "Shell/InfoSettings.h"
#include "Shell/InstallInterface.h"
#include "Shell/LEDText.h"
#include "Shell/LightGrid.h"
#include "Shell/MoviePlayer.h"
#include "Shell/RufkinApp.h"
#include "Shell/ShellUiServices.h"
#include "Shell/SoundManager.h"
#include "Snd/NSndInterface.h"
#include "Support/FakeClock.h"
#include "Support/FakeMovieFactory.h"
#include "Support/ParkFolder.h"
#include "Support/ProgramHarness.h"
#include "Support/SdlInputEvents.h"
#include "UI/IsoViewWindow.h"
#include "UI/MenuManager.h"
#include "UI/UIManager.h"
#include "World/PathFinder.h"
#include "World/ResourceManager.h"
#include "World/RufkinObject.h"
#include "World/SoundHandle.h"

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
        EXPECT_EQ(harness.menus.shown, std::vector<int32_t>{MenuIds::kMainMenu});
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

// The lighting pass blends the playfield's last cell row with the grid row
// below it, which no shade map writes: the start-up leaves the whole grid
// neutral, as it finds it zeroed at the process's start.
TEST(RufkinAppTest, StartUpLeavesTheWholeLightGridNeutral)
{
    std::fill_n(GetLightGrid(), kLightGridSize * kLightGridSize, uint8_t{0});
    ProgramHarness program("-windowed -skipintro");
    program.EndClosingScreenAtOnce();
    bool ran = false;
    program.Run([&](ProgramHarness&) {
        ran = true;
        const uint8_t* grid = GetLightGrid();
        EXPECT_EQ(std::count(grid, grid + kLightGridSize * kLightGridSize, kLightNeutral),
                  kLightGridSize * kLightGridSize);
        EXPECT_EQ(GetLightComponentTable()[32][31], 31);
    });
    EXPECT_TRUE(ran);
}

// The program's own menus and in-game interface, and the finder a game made,
// do not outlive the program's end.
TEST(RufkinAppTest, TheExitTearsDownTheMenusTheInterfaceAndThePathFinder)
{
    ProgramHarness program("-windowed -skipintro", false);
    std::unique_ptr<ShellUiServices> services;
    program.install = [&](RufkinApp& app) {
        services = std::make_unique<ShellUiServices>(app, MenuManager::CreateInstance());
        InstallInterface(app, *services);
    };
    program.EndClosingScreenAtOnce();
    bool ran = false;
    program.Run([&](ProgramHarness& harness) {
        ran = true;
        harness.Step(1);
        static_cast<void>(PathFinder::Get());
        EXPECT_TRUE(Singleton<MenuManager>::Exists());
        EXPECT_TRUE(Singleton<UIManager>::Exists());
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(Singleton<MenuManager>::Exists());
    EXPECT_FALSE(Singleton<UIManager>::Exists());
    EXPECT_FALSE(PathFinder::Exists());
    EXPECT_EQ(program.terminator.Exits(), (std::vector<FakeTerminator::Exit>{{0, false}}));
}

// A player copies the seed from the log onto the command line to play the
// same game again; a tick count past the signed range must survive that.
TEST(RufkinAppTest, TheLoggedSeedIsTheOneTheCommandLineGave)
{
    ProgramHarness program("-windowed -skipintro -seed3000000000");
    program.Run([&](ProgramHarness&) { EXPECT_EQ(SharedRandom::Get().State(), 3000000000u); });
    EXPECT_TRUE(Logged(program.log.Text(), "\n*** Random Seed = 3000000000 ***\n\n")) << program.log.Text();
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

TEST(RufkinAppTest, AStartWithoutInGameInterfaceIsRefusedOncePerRequestAndQuitEndsTheLoop)
{
    ProgramHarness program("-windowed -skipintro", false);
    std::optional<FakeClock> clock;
    program.onExitFrame = [&] { clock->Advance(1000); };
    program.Run([&](ProgramHarness& harness) {
        clock.emplace(0);
        GameInstance::Get().SetStartOrLoad(true);
        harness.log.Take();
        harness.Step(3);
        // One line per request, though the start is tried every frame.
        const std::string refused = "No in-game interface: the game cannot start.\n";
        EXPECT_EQ(harness.log.Take(), refused);
        EXPECT_TRUE(GameInstance::Get().GetStartOrLoad());
        EXPECT_EQ(GameInstance::Get().GetState(), GameInstance::stateMenus);

        // A new request after the flag fell is refused with its own line.
        GameInstance::Get().SetStartOrLoad(false);
        harness.Step(1);
        GameInstance::Get().SetStartOrLoad(true);
        harness.Step(2);
        EXPECT_EQ(harness.log.Take(), refused);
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
    program.EndClosingScreenAtOnce();
    bool ran = false;
    program.Run([&](ProgramHarness&) { ran = true; });
    EXPECT_FALSE(ran);
    ASSERT_EQ(program.boxes.Boxes().size(), 1u);
    EXPECT_TRUE(Logged(program.boxes.Boxes()[0].text, "Menu.ini")) << program.boxes.Boxes()[0].text;
    EXPECT_EQ(program.terminator.Exits(), (std::vector<FakeTerminator::Exit>{{1, false}}));
}

// A single-player game's set-up: a human (or firstKind) at seat 0 and a
// computer at seat 1.
void SetUpGame(int32_t firstKind = GameInstance::kindHuman)
{
    GameInstance& setup = GameInstance::Get();
    setup.SetGameMode(GameInstance::modeSinglePlayer);
    setup.SetVariant(GameInstance::variantStandard);
    setup.SetDifficulty(1);
    const int32_t kinds[] = {firstKind, GameInstance::kindSmartComputer, GameInstance::kindNone,
                             GameInstance::kindNone};
    for (int32_t seat = 0; seat < 4; ++seat) {
        setup.SetPlayerKind(seat, kinds[seat]);
        setup.SetPlayerName(seat, seat == 0 ? "Ann" : "Bob");
    }
    setup.SetStartOrLoad(true);
}

// The program with a game of SetUpGame started by its first frame pass;
// body runs with the game going and the fake engine clock at 0.
void PlayGame(const char* commandLine, const std::function<void(ProgramHarness&, FakeClock&)>& body,
              int32_t firstKind = GameInstance::kindHuman)
{
    ProgramHarness program(commandLine);
    std::optional<FakeClock> clock;
    program.onExitFrame = [&] { clock->Advance(1000); };
    program.Run([&](ProgramHarness& harness) {
        clock.emplace(0);
        SetUpGame(firstKind);
        harness.Step(1);
        ASSERT_NE(harness.App().GetWorld(), nullptr) << harness.log.Text();
        body(harness, *clock);
    });
}

// Frame passes 16 ms apart.
void Play(ProgramHarness& harness, FakeClock& clock, int32_t frames)
{
    for (int32_t frame = 0; frame < frames; ++frame) {
        clock.Advance(16);
        harness.Step(1);
    }
}

// The 8 x 8 cells of the rectangle (the playfield when none is given) whose
// corner the last frame drew in a colour.
constexpr int32_t kPlayfieldCells = 80 * 53;
int32_t DrawnCells(const ProgramHarness& harness, const PlatRect& rect = {0, 0, 640, 424})
{
    int32_t drawn = 0;
    for (int32_t y = rect.top; y < rect.bottom; y += 8) {
        for (int32_t x = rect.left; x < rect.right; x += 8)
            drawn += harness.PresentedPixel(x, y) != 0 ? 1 : 0;
    }
    return drawn;
}

// The first frame of a game shows the area: its camera sees the whole
// playfield, and the playfield window, repainted whole in that frame, does
// not cover what the World drew. A game loaded from the menu alike.
TEST(RufkinAppTest, TheFirstFrameOfANewAndOfALoadedGameDrawsThePark)
{
    PlayGame("-windowed -skipintro", [](ProgramHarness& harness, FakeClock& clock) {
        Play(harness, clock, 1);
        EXPECT_GT(DrawnCells(harness), kPlayfieldCells / 4) << "new game";
        Play(harness, clock, 2);
        ASSERT_TRUE(harness.App().GetWorld()->SaveGame(2, "Park"));
        harness.App().GetWorld()->SetGameOver();
        harness.Step(1);
        ASSERT_EQ(harness.App().GetWorld(), nullptr);
        harness.menus.loadSlot = 2;
        GameInstance::Get().SetStartOrLoad(true);
        harness.Step(1);
        ASSERT_NE(harness.App().GetWorld(), nullptr) << harness.log.Text();
        Play(harness, clock, 1);
        EXPECT_GT(DrawnCells(harness), kPlayfieldCells / 4) << "loaded game";
    });
}

// Whatever makes the interface repaint part of the playfield leaves the park
// drawn there in that frame: a dialog that closes over it, the window that
// gets the focus back, a readout that is drawn anew each frame.
TEST(RufkinAppTest, ARepaintOfThePlayfieldLeavesTheParkDrawn)
{
    PlayGame("-windowed -skipintro", [](ProgramHarness& harness, FakeClock& clock) {
        Play(harness, clock, 3);
        const PlatRect box{160, 120, 480, 320};
        const int32_t before = DrawnCells(harness, box);
        ASSERT_GT(before, 0);
        auto* dialog = new NGuiWindow();
        ASSERT_TRUE(dialog->Create(0, NGuiStyle::kVisible, box.left, box.top, int32_t(box.Width()),
                                   int32_t(box.Height()), NGuiManager::Get()->GetDesktop(), DialogIds::kMiniLoadDlg));
        Play(harness, clock, 1);
        NGuiManager::Get()->ShowWindow(dialog, 0);
        Play(harness, clock, 1);
        EXPECT_GE(DrawnCells(harness, box), before / 2) << "where the dialog stood";
        dialog->Destroy();

        for (SDL_Event event : {SdlInputEvents::Focus(false), SdlInputEvents::Focus(true)})
            SDL_PushEvent(&event);
        Play(harness, clock, 1);
        EXPECT_GT(DrawnCells(harness), kPlayfieldCells / 4) << "with the focus back";

        // A readout in the middle of the park, repainted each frame as the
        // F1 readouts are: around its segments the park shows.
        LEDTextItem item;
        item.x = 300;
        item.y = 200;
        item.text = "8888";
        item.color = LEDText::DefaultColor();
        item.repaint = 1;
        ASSERT_GE(LEDText::Get()->Add(item), 0);
        Play(harness, clock, 2);
        int32_t park = 0;
        for (int32_t y = item.y; y < item.y + LEDText::kCellHeight; ++y) {
            for (int32_t x = item.x; x < item.x + 4 * LEDText::kCellWidth; ++x) {
                const uint16_t pixel = harness.PresentedPixel(x, y);
                park += pixel != 0 && pixel != item.color ? 1 : 0;
            }
        }
        EXPECT_GT(park, 0) << "behind the readout";
    });
}

TEST(RufkinAppTest, TheStartFlagStartsAGameThatDrawsTheParkUnderTheLighting)
{
    PlayGame("-windowed -skipintro", [](ProgramHarness& harness, FakeClock& clock) {
        EXPECT_EQ(GameInstance::Get().GetState(), GameInstance::stateGame);
        EXPECT_EQ(harness.ui.calls, (std::vector<std::string>{"DestroyAll", "Init", "ShowHud"}));
        EXPECT_EQ(harness.menus.destroys, 1);
        Play(harness, clock, 5);
        EXPECT_EQ(harness.ui.refreshes, 5);
        EXPECT_EQ(harness.ui.shades, 5);
        // The floor shows inside the playfield; the lighting darkens its
        // edge against its centre; below it nothing is drawn.
        EXPECT_GT(DrawnCells(harness), kPlayfieldCells / 4);
        for (int32_t x = 0; x < 640; x += 8)
            EXPECT_EQ(harness.PresentedPixel(x, 440), 0) << x;
        // The booths' frame sound loads through the program's sound interface.
        SoundHandle* open = ResourceManager::Get()->GetSound("Sfx\\Open.wav");
        ASSERT_NE(open, nullptr);
        EXPECT_NE(open->GetSample(), nullptr) << harness.log.Text();
        open->Release();
    });
}

TEST(RufkinAppTest, ADialogAsWideAsTheScreenHidesTheAreaAndShadingOffLightsNothing)
{
    PlayGame("-windowed -skipintro", [](ProgramHarness& harness, FakeClock& clock) {
        Play(harness, clock, 2);
        World& world = *harness.App().GetWorld();
        // Whether the World drew in a frame: each draw collects the objects
        // in view anew, here into an emptied list.
        const auto draws = [&] {
            world.CollectVisible({-100000, -100000, -99999, -99999}, false, false);
            Play(harness, clock, 1);
            return world.GetDrawCount() > 0 ? 1 : 0;
        };
        auto* dialog = new NGuiWindow();
        ASSERT_TRUE(dialog->Create(0, NGuiStyle::kVisible, 0, 0, 640, 300, NGuiManager::Get()->GetDesktop(),
                                   DialogIds::kTrapSusDlg));
        harness.ui.dialogCurrent = true;
        harness.ui.dialogId = DialogIds::kTrapSusDlg;
        EXPECT_EQ(draws(), 0) << "640 wide";
        NGuiManager::Get()->SetWindowPos(dialog, NGuiInsertAfter::Top(), 0, 0, 639, 300, NGuiSwp::kNoZOrder);
        EXPECT_EQ(draws(), 1) << "639 wide";
        NGuiManager::Get()->SetWindowPos(dialog, NGuiInsertAfter::Top(), 0, 0, 640, 300, NGuiSwp::kNoZOrder);
        NGuiManager::Get()->ShowWindow(dialog, 0);
        EXPECT_EQ(draws(), 1) << "hidden";

        const int32_t shades = harness.ui.shades;
        InfoSettings::Get().SetShading(false);
        Play(harness, clock, 1);
        EXPECT_EQ(harness.ui.shades, shades);
        InfoSettings::Get().SetShading(true);
        NGuiManager::Get()->ShowWindow(harness.ui.playfield, 0);
        const int32_t refreshes = harness.ui.refreshes;
        EXPECT_EQ(draws(), 0) << "the playfield hidden";
        EXPECT_EQ(harness.ui.shades, shades);
        EXPECT_EQ(harness.ui.refreshes, refreshes);
    });
}

TEST(RufkinAppTest, TheGameEndsBackInTheMainMenuOrWithQuitWithoutIt)
{
    PlayGame("-windowed -skipintro", [](ProgramHarness& harness, FakeClock& clock) {
        Play(harness, clock, 2);
        harness.App().GetWorld()->SetGameOver();
        harness.Step(1);
        EXPECT_EQ(harness.App().GetWorld(), nullptr);
        EXPECT_EQ(GameInstance::Get().GetState(), GameInstance::stateMenus);
        EXPECT_EQ(GameInstance::Get().GetPlayerKind(0), GameInstance::kindNone) << "the setup record reset";
        EXPECT_EQ(harness.menus.shown, (std::vector<int32_t>{MenuIds::kMainMenu, MenuIds::kMainMenu}));
        EXPECT_EQ(harness.ui.calls.back(), "DestroyAll");
        EXPECT_FALSE(harness.App().QuitRequested());
    });
    PlayGame("-windowed -skipintro", [](ProgramHarness& harness, FakeClock& clock) {
        Play(harness, clock, 2);
        const int32_t destroys = harness.menus.destroys;
        GameInstance::Get().SetState(GameInstance::stateQuit);
        harness.Step(1);
        EXPECT_EQ(harness.App().GetWorld(), nullptr);
        EXPECT_TRUE(harness.App().QuitRequested());
        EXPECT_EQ(harness.menus.destroys, destroys + 1);
        EXPECT_EQ(harness.menus.shown, std::vector<int32_t>{MenuIds::kMainMenu});
    });
}

// The shared state is what a host sends its players at a network game's
// start: the seed option seeds it, and a later game of the run goes on from
// where the last one stopped rather than from one fixed state.
TEST(RufkinAppTest, EachGameOfARunStartsFromItsOwnSeed)
{
    std::vector<uint32_t> ends;
    for (const int32_t seed : {4321, 8765}) {
        uint32_t ended = 0;
        PlayGame((std::string("-windowed -skipintro -seed") + std::to_string(seed)).c_str(),
                 [&](ProgramHarness& harness, FakeClock& clock) {
                     EXPECT_TRUE(Logged(harness.log.Text(), ("Random Seed = " + std::to_string(seed)).c_str()));
                     Play(harness, clock, 2);
                     ended = SharedRandom::Get().State();
                     EXPECT_NE(ended, static_cast<uint32_t>(seed)) << "the park's seeding draws from it";
                     harness.App().GetWorld()->SetGameOver();
                     harness.Step(1);
                     EXPECT_EQ(SharedRandom::Get().State(), ended);
                     EXPECT_EQ(CommandLineOptions::Get().GetSeed(), static_cast<int32_t>(ended));
                 });
        EXPECT_NE(ended, 0u);
        ends.push_back(ended);
    }
    EXPECT_NE(ends[0], ends[1]) << "two seeds, two games";
}

TEST(RufkinAppTest, ASlotThatDoesNotLoadLeavesTheProgramInTheMainMenu)
{
    ProgramHarness program("-windowed -skipintro");
    std::optional<FakeClock> clock;
    program.onExitFrame = [&] { clock->Advance(1000); };
    program.Run([&](ProgramHarness& harness) {
        clock.emplace(0);
        SetUpGame();
        harness.menus.loadSlot = 3;
        harness.Step(2);
        EXPECT_EQ(harness.App().GetWorld(), nullptr);
        EXPECT_EQ(GameInstance::Get().GetState(), GameInstance::stateMenus);
        EXPECT_FALSE(GameInstance::Get().GetStartOrLoad());
        EXPECT_EQ(harness.menus.loadSlot, -1);
        EXPECT_EQ(harness.menus.shown, (std::vector<int32_t>{MenuIds::kMainMenu, MenuIds::kMainMenu}));
        EXPECT_TRUE(Logged(harness.log.Text(), "The saved game 3 could not be loaded.\n"));
    });
}

TEST(RufkinAppTest, ThePointerPicksAndAClickOnTheFloorWalksTheHumanPlayer)
{
    PlayGame("-windowed -skipintro", [](ProgramHarness& harness, FakeClock& clock) {
        Play(harness, clock, 10);
        World& world = *harness.App().GetWorld();
        ASSERT_EQ(world.CurrentPlayerIndex(), 0);
        const RufkinObject& player = *world.CurrentPlayer()->Object();
        const int32_t x = player.GetX(), y = player.GetY();

        SDL_Event move = SdlInputEvents::Motion(600, 300);
        SDL_PushEvent(&move);
        Play(harness, clock, 1);
        EXPECT_FALSE(harness.ui.hints.empty()) << "the pick reached the bottom bar";

        SDL_Event down = SdlInputEvents::Button(SDL_BUTTON_LEFT, true, 600, 300);
        SDL_Event up = SdlInputEvents::Button(SDL_BUTTON_LEFT, false, 600, 300);
        SDL_PushEvent(&down);
        SDL_PushEvent(&up);
        Play(harness, clock, 30);
        EXPECT_TRUE(player.GetX() != x || player.GetY() != y) << harness.log.Text();
    });
}

// The pointer rests on an object while what lies under it changes: its look
// follows without a mouse move.
TEST(RufkinAppTest, ARestingPointerFollowsWhatComesUnderIt)
{
    struct Change {
        const char* name;
        std::function<void(World&)> apply;
    };
    const Change changes[] = {
        {"the player steps far off and the camera follows",
         [](World& world) {
             RufkinObject& player = *world.CurrentPlayer()->Object();
             player.MoveTo(player.GetX() + 400, player.GetY() + 300, player.GetZ());
         }},
        {"a dialog opens", [](World& world) { world.SetDialogOpen(true); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        PlayGame("-windowed -skipintro", [&](ProgramHarness& harness, FakeClock& clock) {
            Play(harness, clock, 10);
            World& world = *harness.App().GetWorld();
            TurnEngine& engine = *world.Engine();
            GamePoint object{-1, -1};
            for (int32_t y = 8; y < 424 && object.x < 0; y += 8) {
                for (int32_t x = 8; x < 640 && object.x < 0; x += 8) {
                    if (world.PickKindAt({x, y}) != World::kNoPick)
                        object = {x, y};
                }
            }
            ASSERT_GE(object.x, 0) << "the start area shows something to pick";
            const auto shows = [&](int32_t kind) {
                return harness.CursorImage() == harness.App().GetCursorElement(engine.CursorForPick(kind));
            };
            const int32_t kind = world.PickKindAt(object);
            ASSERT_FALSE(shows(kind));
            // From elsewhere first: a move to where the mouse already is
            // would be no move.
            for (const GamePoint& point : {GamePoint{0, 0}, object}) {
                SDL_Event move = SdlInputEvents::Motion(point.x, point.y);
                SDL_PushEvent(&move);
            }
            Play(harness, clock, 1);
            ASSERT_TRUE(shows(kind));

            change.apply(world);
            Play(harness, clock, 2);
            const int32_t now = world.PickKindAt(object);
            ASSERT_NE(engine.CursorForPick(now), engine.CursorForPick(kind));
            EXPECT_TRUE(shows(now));
        });
    }
}

// Two computer players whose turns hand over between their areas: each
// hand-over unloads the area's groups while the characters, which stay,
// still show animations of those groups.
TEST(RufkinAppTest, HandOversBetweenAreasKeepTheCharactersShowingTheirAnimations)
{
    const auto play = [](ProgramHarness& harness, FakeClock& clock) {
        World* world = harness.App().GetWorld();
        ASSERT_NE(world->Seeding().GetPlayerArea(0), world->Seeding().GetPlayerArea(1)) << "the seed's start";
        int32_t seat = world->CurrentPlayerIndex();
        int32_t area = world->CurrentArea();
        int32_t areaHandOvers = 0;
        for (int32_t frame = 0; frame < 3000 && areaHandOvers < 3; ++frame) {
            Play(harness, clock, 1);
            ASSERT_EQ(harness.App().GetWorld(), world) << "the game ended early";
            if (world->CurrentPlayerIndex() != seat && world->CurrentArea() != area)
                ++areaHandOvers;
            seat = world->CurrentPlayerIndex();
            area = world->CurrentArea();
        }
        ASSERT_EQ(areaHandOvers, 3) << harness.log.Text();
        // The characters still draw: their pictures load again when drawn.
        Play(harness, clock, 2);
        const RufkinObject& player = *world->CurrentPlayer()->Object();
        ASSERT_NE(player.GetAnimation(), nullptr);
        EXPECT_NE(player.GetAnimation()->GetLayer(player.GetFrame(), 1).image, nullptr);
    };
    PlayGame("-windowed -skipintro -seed 7", play, GameInstance::kindSmartComputer);
}

TEST(RufkinAppTest, EachPickKindHasItsBottomBarHint)
{
    const struct {
        int32_t kind;
        int32_t character;
        int32_t area;
    } cases[] = {
        {3, 39, 14}, {4, 40, 14}, {8, 42, 14}, {20, 42, 14}, {9, 43, 0},
        {17, 43, 8}, {7, -1, 14}, {0, -1, 14}, {18, -1, 14}, {21, -1, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const RufkinApp::CursorHint hint = RufkinApp::CursorHintFor(c.kind);
        EXPECT_EQ(hint.character, c.character);
        EXPECT_EQ(hint.area, c.area);
    }
}

// The music comes round again: a track that ends by itself is played anew by
// the program's own wiring, from the sound device's end through the window's
// queue to the frame pass.
TEST(RufkinAppTest, ACdTrackThatEndsByItselfPlaysAgain)
{
    ProgramHarness program("-windowed -skipintro");
    const std::vector<uint8_t> track =
        SampleWave::ImaAdpcm(SampleWave::Tone(440, 100, SampleMusic::kRate), 1, SampleMusic::kRate, 256);
    program.park.Folder().WriteFile("Music/Track02.wav",
                                    std::string_view(reinterpret_cast<const char*>(track.data()), track.size()));
    program.Run([](ProgramHarness& harness) {
        ASSERT_NE(SoundManager::Get(), nullptr);
        ASSERT_TRUE(SoundManager::Get()->PlayCdTrack(2));
        NSndInterface& sound = *SoundManager::Get()->GetInterface();
        // The dummy device plays in real time; each pass gives it a moment.
        // The end is seen before the pass that serves its notification.
        bool ended = false;
        for (int32_t pass = 0; pass < 1000 && !(ended && sound.IsCDPlaying()); ++pass) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            ended = ended || !sound.IsCDPlaying();
            harness.Step(1);
        }
        EXPECT_TRUE(ended);
        EXPECT_TRUE(sound.IsCDPlaying());
        EXPECT_EQ(SoundManager::Get()->GetCdTrack(), 2);
    });
}

// rufkin itself, windowed and without the intro, with the environment
// given; its standard error goes to "stderr.txt" in the park (the working
// folder). -1 when it could not start.
pid_t StartProgram(const ParkFolder& park, char* const* environment)
{
    char program[] = RUFKIN_PATH;
    char windowed[] = "-windowed";
    char skipIntro[] = "-skipintro";
    char* argv[] = {program, windowed, skipIntro, nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string errors = park.Folder().HostPath("stderr.txt");
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    const int result = posix_spawn(&pid, program, &actions, nullptr, argv, environment);
    posix_spawn_file_actions_destroy(&actions);
    return result == 0 ? pid : -1;
}

// The program itself in a written park: SIGTERM is SDL's quit, like closing
// the window, and ends it in order after the closing screen.
TEST(RufkinAppTest, TheProgramEndsInOrderOnSigterm)
{
    ProgramHarness setup("");
    const pid_t pid = StartProgram(setup.park, environ);
    ASSERT_GT(pid, 0);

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

// Where no display is reached and no video driver is asked for, SDL falls
// back to a driver that shows nothing: the program ends with its message
// instead of running unseen, and the terminal that started it hears why.
TEST(RufkinAppTest, WithoutADisplayTheProgramEndsWithItsMessage)
{
    // The whole park, which the program would play on unseen.
    const ParkFolder park(SamplePark::kAll);
    std::vector<std::string> kept{"XDG_RUNTIME_DIR=" + park.Folder().Path()};
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view text(*variable);
        if (!text.starts_with("DISPLAY=") && !text.starts_with("WAYLAND_DISPLAY=") &&
            !text.starts_with("SDL_VIDEODRIVER=") && !text.starts_with("XDG_RUNTIME_DIR="))
            kept.emplace_back(text);
    }
    std::vector<char*> environment;
    for (std::string& variable : kept)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    const pid_t pid = StartProgram(park, environment.data());
    ASSERT_GT(pid, 0);

    // A program that runs unseen never ends by itself: it is stopped after a
    // generous bound, and fails.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int status = 0;
    pid_t ended = 0;
    while ((ended = waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (ended == 0) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    const std::string log = park.Folder().ReadFile("Rufkin.log");
    ASSERT_EQ(ended, pid) << "The program went on without a display.\n" << log;
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_NE(WEXITSTATUS(status), 0);
    const std::string errors = park.Folder().ReadFile("stderr.txt");
    EXPECT_TRUE(Logged(errors, "Unable to register window class")) << errors;
    EXPECT_TRUE(Logged(errors, "No display was reached")) << errors;
    EXPECT_TRUE(Logged(log, "NORVO: Video: No display was reached")) << log;
}

}  // namespace
