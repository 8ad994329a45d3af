#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AI/WorldPlayer.h"
#include "Base/CommandLineOptions.h"
#include "Base/DialogIds.h"
#include "Base/Directories.h"
#include "Base/GameCounts.h"
#include "Base/GameInstance.h"
#include "Gfx/NGfxPixelFormat.h"
#include "Gui/NGuiButton.h"
#include "Gui/NGuiEdit.h"
#include "Gui/NGuiStaticText.h"
#include "Gui/NGuiTextButton.h"
#include "Rules/AreaTables.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "SamplePark/SampleTypeArt.h"
#include "Shell/InfoSettings.h"
#include "Shell/RufkinApp.h"
#include "Support/FakeClock.h"
#include "Support/FakeUiShell.h"
#include "Support/InGameHarness.h"
#include "Support/ProgramHarness.h"
#include "Sys/NSysStopwatch.h"
#include "UI/AVIBack.h"
#include "UI/BottomBar.h"
#include "UI/ControlLookup.h"
#include "UI/IsoViewWindow.h"
#include "UI/MapDlg.h"
#include "UI/MopsaHelpDlg.h"
#include "UI/OptionsDlg.h"
#include "UI/PrefsFile.h"
#include "UI/SaveGameDlg.h"
#include "UI/SuspectMenu.h"
#include "UI/UIManager.h"
#include "World/RufkinObject.h"

namespace {

constexpr int32_t kComputerSeat = 1;

// The shell's note of a film played in the movie dialog's frame.
std::string Framed(const char* film)
{
    return std::string("framed UIRes\\AVIwindow_small.img ") + film + " 2 160,120-480,400";
}

}  // namespace

// A test whose program does not start checked nothing: it fails.
TEST(InGameProgramTest, AProgramThatDoesNotStartFailsTheTest)
{
    ProgramHarness program("-windowed -skipintro", false);
    program.menus.loadSucceeds = false;
    program.EndClosingScreenAtOnce();
    bool ran = false;
    EXPECT_NONFATAL_FAILURE(PlayWithUi(program, [&](InGame&) { ran = true; }), "The program did not start.");
    EXPECT_FALSE(ran);
}

TEST(InGameProgramTest, AStartedGameShowsTheBarAndEscapeOpensTheGameMenu)
{
    PlayWithUi([](InGame& game) {
        ASSERT_NE(game.ui.GetBar(), nullptr);
        EXPECT_TRUE(game.ui.GetBar()->IsVisible());
        EXPECT_TRUE(game.ui.GetPlayfield()->IsVisible());
        EXPECT_EQ(game.ui.ViewRect(), (PlatRect{0, 0, 640, 424}));
        game.shell.cursorShown = false;
        InfoSettings::Get().ShowEscapeMenu();
        game.Frames(1);
        EXPECT_EQ(game.ui.CurrentDialogId(), 4300);
        EXPECT_TRUE(game.shell.cursorShown);
        // Save shows in a game of one machine until a chase runs.
        EXPECT_TRUE(game.Shown(4300, 4306));
        game.world.SetChaseRunning(true);
        game.Frames(1);
        EXPECT_FALSE(game.Shown(4300, 4306));
        game.world.SetChaseRunning(false);
    });
}

TEST(InGameProgramTest, ShowDialogFollowsTheCurrentDialogAndThePlayersKind)
{
    PlayWithUi([](InGame& game) {
        struct Row {
            int32_t current;  // shown first, on the human's turn; 0 none
            bool computerTurn;
            int32_t requested;
            int32_t currentAfter;
            bool requestedVisible;
        };
        const Row rows[] = {
            {0, false, 4200, 4200, true},     {0, true, 4200, 0, false},       {0, true, 4300, 4300, true},
            {0, true, 4930, 4930, true},      {0, true, 4650, 4650, true},     {4200, false, 4300, 4300, true},
            {4300, false, 4200, 4300, false}, {4200, false, 4200, 4200, true}, {4300, false, 4650, 4300, false},
        };
        TurnEngine& engine = *game.world.Engine();
        for (const Row& row : rows) {
            SCOPED_TRACE(std::to_string(row.current) + " then " + std::to_string(row.requested) +
                         (row.computerTurn ? " on a computer's turn" : ""));
            game.ui.HideCurrent();
            engine.SetPlayer(0);
            if (row.current != 0)
                static_cast<void>(game.ui.ShowDialog(row.current));
            if (row.computerTurn)
                engine.SetPlayer(kComputerSeat);
            NGuiWindow* window = game.ui.ShowDialog(row.requested);
            ASSERT_NE(window, nullptr);
            EXPECT_EQ(game.ui.CurrentDialogId(), row.currentAfter);
            EXPECT_EQ(window->IsVisible(), row.requestedVisible);
            EXPECT_EQ(game.world.IsDialogOpen(), row.currentAfter != 0);
            for (int32_t id : {4200, 4300, 4650, 4930}) {
                if (id != row.currentAfter) {
                    EXPECT_FALSE(Dialog(game.ui, id)->IsVisible()) << id;
                }
            }
        }
        engine.SetPlayer(0);
        // Asked again, the non-replaceable current dialog hides itself; the
        // next frame notices and lets the world go.
        game.ui.HideCurrent();
        static_cast<void>(game.ui.ShowDialog(4300));
        static_cast<void>(game.ui.ShowDialog(4300));
        EXPECT_EQ(game.ui.CurrentDialogId(), 4300);
        game.ui.RefreshCurrent();
        EXPECT_EQ(game.ui.CurrentDialogId(), 0);
        EXPECT_FALSE(game.world.IsDialogOpen());
        // The chat area outside a network game, and ids outside the table,
        // yield nothing.
        for (int32_t id : {4940, 1234, 3600})
            EXPECT_EQ(game.ui.ShowDialog(id), nullptr) << id;
    });
}

TEST(InGameProgramTest, TheBarsMapButtonOpensAndClosesTheMap)
{
    PlayWithUi([](InGame& game) {
        BottomBar& bar = *game.ui.GetBar();
        static_cast<void>(game.harness.log.Take());
        game.Press(&bar, BottomBar::kMapButton);
        EXPECT_EQ(game.ui.CurrentDialogId(), DialogIds::kMapDlg);
        // Setting up hides every marker the template has, and only those.
        EXPECT_EQ(game.harness.log.Text().find("is missing from"), std::string::npos) << game.harness.log.Text();
        auto enabled = [&](int32_t id) { return FindControl(&bar, id)->IsEnabled(); };
        auto held = [&](int32_t id) { return dynamic_cast<NGuiButton&>(*FindControl(&bar, id)).GetToggleState(); };
        EXPECT_TRUE(held(BottomBar::kMapButton));
        EXPECT_FALSE(held(BottomBar::kSuspectsButton));
        EXPECT_TRUE(enabled(BottomBar::kSuspectsButton));
        EXPECT_TRUE(enabled(BottomBar::kMenuButton));
        // Each player's marker shows in its area; the empty seats show none.
        const int32_t human = game.world.Seeding().GetPlayerArea(0);
        const int32_t computer = game.world.Seeding().GetPlayerArea(kComputerSeat);
        ASSERT_TRUE(human >= 0 && human < 9 && computer >= 0 && computer < 9);
        for (int32_t id = MapDlg::kFirstPlayerMarker; id < MapDlg::kFirstPlace; ++id) {
            const bool expected = id == MapDlg::kFirstPlayerMarker + 4 * human ||
                                  id == MapDlg::kFirstPlayerMarker + 4 * computer + kComputerSeat;
            EXPECT_EQ(game.Shown(DialogIds::kMapDlg, id), expected) << id;
        }
        // A suspect's marker names the suspect as the clue book's button does.
        NGuiWindow* map = game.ui.GetDialog(DialogIds::kMapDlg);
        NGuiWindow* book = game.ui.GetDialog(DialogIds::kSuspectMenu);
        ASSERT_TRUE(map && book);
        for (int32_t suspect = 0; suspect < kSuspects; ++suspect) {
            auto* marker = FindControlAs<NGuiStaticText>(map, MapDlg::kFirstSuspectMarker + suspect);
            auto* button = FindControlAs<NGuiTextButton>(book, SuspectMenu::kFirstSuspectButton + suspect);
            ASSERT_TRUE(marker && button) << suspect;
            std::string name;
            marker->GetTextBlock().GetLine(0, name);
            EXPECT_EQ(name, button->GetText()) << suspect;
        }
        game.Press(&bar, BottomBar::kMapButton);
        EXPECT_EQ(game.ui.CurrentDialogId(), 0);
        EXPECT_TRUE(enabled(BottomBar::kMapButton));
        EXPECT_FALSE(held(BottomBar::kMapButton));
        // On the computer's turn the button does nothing.
        game.world.Engine()->SetPlayer(kComputerSeat);
        game.Press(&bar, BottomBar::kMapButton);
        EXPECT_EQ(game.ui.CurrentDialogId(), 0);
        game.world.Engine()->SetPlayer(0);
    });
}

// A player knows their investigator on every screen: the bar's portrait and
// the map's markers wear the colour of the figure walking the park.
TEST(InGameProgramTest, ThePortraitAndTheMapMarkersWearTheFiguresColour)
{
    PlayWithUi([](InGame& game) {
        const auto figure = [](int32_t seat) {
            return uint16_t(NGfxPixelFormat::Get(NGfxPixelFormat::kRgb565)
                                ->ToNative(SampleTypeArt::Colour(AreaTables::PlayerFile(seat))));
        };
        // A corner of each picture, clear of its name.
        const auto corner = [&](NGuiWindow* window) {
            const NGfxRect rect = window->GetScreenRect();
            return game.harness.PresentedPixel(rect.left + 1, rect.bottom - 2);
        };
        BottomBar& bar = *game.ui.GetBar();
        game.Frames(2);
        EXPECT_EQ(corner(FindControl(&bar, BottomBar::kFirstPortrait)), figure(0));
        game.Press(&bar, BottomBar::kMapButton);
        game.Frames(2);
        NGuiWindow* map = game.ui.GetDialog(DialogIds::kMapDlg);
        ASSERT_NE(map, nullptr);
        for (int32_t seat : {0, kComputerSeat}) {
            const int32_t area = game.world.Seeding().GetPlayerArea(seat);
            NGuiWindow* marker = FindControl(map, MapDlg::kFirstPlayerMarker + 4 * area + seat);
            ASSERT_NE(marker, nullptr) << seat;
            EXPECT_EQ(corner(marker), figure(seat)) << seat;
        }
    });
}

// Pressed by the mouse, a game button's second press closes its dialog, and
// a press on another button puts that one's dialog in its place.
TEST(InGameProgramTest, ASecondClickOnAGameButtonClosesItsDialog)
{
    PlayWithUi([](InGame& game) {
        BottomBar& bar = *game.ui.GetBar();
        auto click = [&](int32_t id) {
            const NGfxRect rect = FindControl(&bar, id)->GetScreenRect();
            game.Click((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
            game.Frames(2);
        };
        auto held = [&](int32_t id) { return dynamic_cast<NGuiButton&>(*FindControl(&bar, id)).GetToggleState(); };
        struct Step {
            int32_t button;
            int32_t dialogAfter;
        };
        const Step steps[] = {{BottomBar::kMapButton, DialogIds::kMapDlg},
                              {BottomBar::kMapButton, 0},
                              {BottomBar::kSuspectsButton, 3100},
                              {BottomBar::kMapButton, DialogIds::kMapDlg},
                              {BottomBar::kMapButton, 0}};
        for (const Step& step : steps) {
            SCOPED_TRACE(std::to_string(step.button) + " leads to " + std::to_string(step.dialogAfter));
            click(step.button);
            EXPECT_EQ(game.ui.CurrentDialogId(), step.dialogAfter);
            for (int32_t id : {BottomBar::kSuspectsButton, BottomBar::kMapButton})
                EXPECT_EQ(held(id), step.dialogAfter != 0 && id == step.button) << id;
        }
        // On the computer's turn a click neither opens the dialog nor leaves
        // the button down.
        game.world.Engine()->SetPlayer(kComputerSeat);
        click(BottomBar::kMapButton);
        EXPECT_EQ(game.ui.CurrentDialogId(), 0);
        EXPECT_FALSE(held(BottomBar::kMapButton));
        game.world.Engine()->SetPlayer(0);
    });
}

TEST(InGameProgramTest, TheBarClampsItsCountsAndTimesItsHints)
{
    PlayWithUi([](InGame& game) {
        BottomBar& bar = *game.ui.GetBar();
        // Counts past the pictures show the last one and nothing beside it.
        struct Count {
            int32_t points;
            int32_t shown;
        };
        for (const Count& count : {Count{9, 3011}, Count{8, 3011}, Count{-3, 3005}, Count{4, 3009}}) {
            bar.SetMovePoints(count.points);
            for (int32_t id = 3005; id <= 3017; ++id) {
                if (id != 3014) {
                    EXPECT_EQ(bar.ControlShown(id), id == count.shown) << count.points << " points, control " << id;
                }
            }
        }
        bar.SetSnackCount(9);
        EXPECT_TRUE(bar.ControlShown(3024));
        EXPECT_FALSE(bar.ControlShown(3025));
        // A hint past the pictures only hides; the cursor hints stay hidden.
        bar.ShowHint(39);
        EXPECT_FALSE(bar.ControlShown(3038));
        bar.ShowHint(27);
        EXPECT_TRUE(bar.ControlShown(3026));
        // The hint goes 3000 ms later by the application stopwatch.
        NSysStopwatch& stopwatch = game.world.Services().stopwatch;
        const uint32_t start = stopwatch.Elapsed();
        stopwatch.SetElapsed(start + 3000);
        bar.Update();
        EXPECT_TRUE(bar.ControlShown(3026));
        stopwatch.SetElapsed(start + 3001);
        bar.Update();
        EXPECT_FALSE(bar.ControlShown(3026));
        // The progress bar: 20 the first frame, 0 the last, outside hidden
        // with its background.
        for (const int32_t seconds : {21, 20, 0, -1}) {
            bar.SetProgress(seconds);
            const bool shown = seconds >= 0 && seconds <= 20;
            EXPECT_EQ(bar.ControlShown(BottomBar::kProgress), shown) << seconds;
            EXPECT_EQ(bar.ControlShown(BottomBar::kProgressBack), shown) << seconds;
        }
        // Once the turn clock shows, points set later stay hidden beside it.
        bar.ShowTurnClock();
        bar.SetMovePoints(0);
        for (int32_t id = 3005; id <= 3011; ++id)
            EXPECT_FALSE(bar.ControlShown(id)) << id;
        EXPECT_TRUE(bar.ControlShown(BottomBar::kClock));
        // Area 14 names no area: no picture and no marker.
        bar.ShowCursorHint('+', 14);
        bar.ShowCursorHint('*', 14);
        for (int32_t id = BottomBar::kFirstMarker; id < BottomBar::kPauseOverlay; ++id)
            EXPECT_EQ(bar.ControlShown(id), id == BottomBar::kFirstMarker + game.world.CurrentArea()) << id;
        // Paused, no hint or marker appears.
        bar.SetPaused(true);
        bar.ShowHint(27);
        bar.ShowCursorHint('\'', 14);
        bar.ShowAreaMarker(2, true);
        for (int32_t id = BottomBar::kFirstHint; id < BottomBar::kPauseOverlay; ++id) {
            if (id != BottomBar::kMenuButton && id != BottomBar::kProgressBack) {
                EXPECT_FALSE(bar.ControlShown(id)) << id;
            }
        }
        bar.SetPaused(false);
        // Easy difficulty shows every cursor hint.
        bar.ShowCursorHint('\'', 14);
        EXPECT_TRUE(bar.ControlShown(BottomBar::kQuoteHint));
    });
}

TEST(InGameProgramTest, OnAverageDifficultyOnlyAreaCursorHintsShow)
{
    PlayWithUi(
        [](InGame& game) {
            BottomBar& bar = *game.ui.GetBar();
            bar.ShowCursorHint('\'', 14);
            bar.ShowCursorHint('(', 14);
            EXPECT_FALSE(bar.ControlShown(BottomBar::kQuoteHint));
            EXPECT_FALSE(bar.ControlShown(BottomBar::kOpenHint));
            bar.ShowCursorHint('+', 3);
            EXPECT_TRUE(bar.ControlShown(BottomBar::kFirstAreaPicture + 3));
        },
        1);
}

TEST(InGameProgramTest, SavingKeepsSixteenCharactersAndAFailedSaveKeepsTheOldText)
{
    PlayWithUi([](InGame& game) {
        game.shell.saveGames = static_cast<const char*>(Directories::Get().GetSaveGamesDir());
        auto* save = dynamic_cast<SaveGameDlg*>(game.ui.ShowDialog(DialogIds::kSaveGameDlg));
        ASSERT_NE(save, nullptr);
        save->Setup();
        game.Press(save, SaveGameDlg::kFirstButton);
        auto* edit = FindControlAs<NGuiEdit>(save, SaveGameDlg::kFirstEdit);
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(edit->IsVisible());
        EXPECT_GT(edit->GetClientRect().left, edit->GetWindowRect().left) << "the text keeps off the box's edge";
        edit->SetText("Seventeen letters");
        game.Press(save, SaveGameDlg::kFirstEdit, SaveGameDlg::kEnterCode);
        EXPECT_EQ(game.ui.CurrentDialogId(), 0);
        static_cast<void>(game.ui.ShowDialog(DialogIds::kSaveGameDlg));
        save->Setup();
        auto* button = FindControlAs<NGuiTextButton>(save, SaveGameDlg::kFirstButton);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->GetText(), "Seventeen letter");
        // A save that cannot be written (a folder stands where the file would
        // go): the slot keeps its description.
        std::filesystem::path file;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(game.harness.park.Folder().Path())) {
            if (entry.path().filename() == "Game0.ssg")
                file = entry.path();
        }
        ASSERT_FALSE(file.empty());
        std::filesystem::remove(file);
        std::filesystem::create_directories(file / "in the way");
        static_cast<void>(game.ui.ShowDialog(DialogIds::kSaveGameDlg));
        game.Press(save, SaveGameDlg::kFirstButton);
        edit->SetText("Another one");
        game.Press(save, SaveGameDlg::kFirstEdit, SaveGameDlg::kEnterCode);
        EXPECT_EQ(button->GetText(), "Seventeen letter");
    });
}

TEST(InGameProgramTest, TheLostTurnNoticeEndsTheTurnThreeSecondsAfterItsFirstDraw)
{
    PlayWithUi([](InGame& game) {
        NSysStopwatch& stopwatch = game.world.Services().stopwatch;
        // A later notice has its own three seconds, however the last one's
        // frame was painted.
        for (int32_t notice = 0; notice < 2; ++notice) {
            game.ui.ShowLostTurn();
            EXPECT_TRUE(game.ui.IsLostTurnShown());
            game.Frames(1);
            const uint32_t start = stopwatch.Elapsed();
            stopwatch.SetElapsed(start + 2900);
            game.Frames(1);
            EXPECT_TRUE(game.ui.IsLostTurnShown()) << "notice " << notice;
            stopwatch.SetElapsed(start + 3100);
            game.Frames(1);
            EXPECT_FALSE(game.ui.IsLostTurnShown()) << "notice " << notice;
            // The turn ends; the next update hands it on.
            EXPECT_EQ(game.world.Engine()->State(), 6);
            stopwatch.SetElapsed(start + 20000);
            game.Frames(1);
        }
    });
}

TEST(InGameProgramTest, ExitToTheMenuEndsTheGame)
{
    PlayWithUi([](InGame& game) {
        NGuiWindow* escape = game.ui.ShowDialog(4300);
        game.Press(escape, 4302);
        EXPECT_EQ(game.ui.CurrentDialogId(), 4925);
        EXPECT_EQ(game.shell.journal.back(), "stop all");
        EXPECT_TRUE(game.Shown(4925, 4930));
        EXPECT_FALSE(game.Shown(4925, 4929));
        game.Press(game.ui.GetDialog(4925), 4926);
        EXPECT_TRUE(game.world.IsGameOver());
        game.Frames(2);
        EXPECT_EQ(game.harness.App().GetWorld(), nullptr);
        EXPECT_EQ(GameInstance::Get().GetState(), GameInstance::stateMenus);
        EXPECT_EQ(game.ui.GetBar(), nullptr);
    });
}

TEST(InGameProgramTest, TheMovieChainEndsInTheWinnerWhoEndsTheGame)
{
    PlayWithUi([](InGame& game) {
        auto* movies = dynamic_cast<AVIBack*>(game.ui.ShowDialog(DialogIds::kAVIBack));
        ASSERT_NE(movies, nullptr);
        auto films = [&] {
            std::vector<std::string> played;
            for (const std::string& line : game.shell.journal) {
                if (line.rfind("framed ", 0) == 0)
                    played.push_back(line);
            }
            return played;
        };
        // The success movie waits two frames; each movie plays while the
        // player says so; a movie that does not open moves on at once.
        movies->Play("success.avi", "unveil.avi");
        game.Frames(1);
        EXPECT_TRUE(films().empty());
        game.shell.playing = true;
        game.Frames(1);
        EXPECT_EQ(films(), (std::vector<std::string>{Framed("success.avi")}));
        game.Frames(3);
        EXPECT_EQ(films().size(), 1u);
        game.shell.playing = false;
        game.shell.filmOpens = false;
        game.Frames(1);
        EXPECT_EQ(films().back(), Framed("unveil.avi"));
        EXPECT_STREQ(movies->GetFollowUp(), AVIBack::kEndGame);
        game.Frames(1);
        EXPECT_EQ(films().back(), Framed("rufkin_closing.avi"));
        game.Frames(1);
        EXPECT_EQ(game.ui.CurrentDialogId(), 4950);
        EXPECT_TRUE(game.Shown(4950, 4952 + game.world.CurrentPlayerIndex()));
        NSysStopwatch& stopwatch = game.world.Services().stopwatch;
        stopwatch.SetElapsed(stopwatch.Elapsed() + 4900);
        game.Frames(1);
        EXPECT_FALSE(game.world.IsGameOver());
        stopwatch.SetElapsed(stopwatch.Elapsed() + 200);
        game.Frames(1);
        EXPECT_EQ(game.harness.App().GetWorld(), nullptr);
    });
}

TEST(InGameProgramTest, ABungledTrapsMovieReturnsToTheGameAndPaysTheTrap)
{
    PlayWithUi([](InGame& game) {
        auto* movies = dynamic_cast<AVIBack*>(game.ui.ShowDialog(DialogIds::kAVIBack));
        ASSERT_NE(movies, nullptr);
        movies->Play("bungled.avi", AVIBack::kNoVideo);
        game.Frames(2);
        EXPECT_EQ(game.shell.journal.back(), Framed("bungled.avi"));
        EXPECT_EQ(game.ui.CurrentDialogId(), DialogIds::kAVIBack);
        // The dialog's own update, not a frame: paying for the trap may end
        // the turn, and the test stops before the world hands it on.
        movies->Update();
        EXPECT_EQ(game.ui.CurrentDialogId(), 0);
        EXPECT_FALSE(game.world.IsDialogOpen());
    });
}

TEST(InGameProgramTest, OptionsSaveThePreferencesAndGoBackToTheGameMenu)
{
    PlayWithUi([](InGame& game) {
        NGuiWindow* escape = game.ui.ShowDialog(4300);
        game.Press(escape, 4305);
        ASSERT_EQ(game.ui.CurrentDialogId(), DialogIds::kOptionsDlg);
        NGuiWindow* options = game.ui.GetDialog(DialogIds::kOptionsDlg);
        // Back hides the options first, so the game menu shows.
        game.Press(options, OptionsDlg::kBack);
        EXPECT_EQ(game.ui.CurrentDialogId(), 4300);
        game.Press(escape, 4305);
        const bool shading = game.Shown(DialogIds::kOptionsDlg, OptionsDlg::kShadingOn);
        game.Press(options, shading ? OptionsDlg::kShadingOn : OptionsDlg::kShadingOn + 1);
        game.Press(options, OptionsDlg::kOk);
        EXPECT_EQ(game.ui.CurrentDialogId(), 4300);
        EXPECT_EQ(game.shell.shading, !shading);
        PrefsRecord saved;
        saved.shading = shading ? 1 : 0;
        PrefsFile::Load(saved);
        EXPECT_EQ(saved.shading, shading ? 0 : 1);
    });
}

// With the real interface, on the human's turn the pointer is the program's
// own and a click on the floor walks the player. Help hints are on: the help
// holds its topics back for its first seconds, then shows them a page at a
// time (each closed here with OK). A player starting near the suspect waits
// for that topic, so a topic never shown would hold the player for good.
TEST(InGameProgramTest, OnTheHumansTurnAClickOnTheFloorWalksThePlayer)
{
    PlayWithUi([](InGame& game) {
        ASSERT_EQ(game.world.CurrentPlayerIndex(), 0);
        InfoSettings::Get().SetHelpHints(true);
        int32_t pages = 0;
        const auto closeHelp = [&] {
            if (game.ui.CurrentDialogId() != DialogIds::kMopsaHelpDlg)
                return;
            ++pages;
            game.Press(game.ui.GetCurrent(), MopsaHelpDlg::kOk);
        };
        for (int32_t frame = 0; frame < 800; ++frame) {
            game.Frames(1);
            closeHelp();
        }
        EXPECT_GE(pages, 1);
        EXPECT_TRUE(game.ui.WasHelpTopicShown(4715));
        EXPECT_TRUE(game.harness.App().IsCursorShown());
        const RufkinObject& player = *game.world.CurrentPlayer()->Object();
        const int32_t x = player.GetX(), y = player.GetY();
        game.Click(560, 280);
        for (int32_t frame = 0; frame < 30; ++frame) {
            game.Frames(1);
            closeHelp();
        }
        EXPECT_TRUE(player.GetX() != x || player.GetY() != y) << game.harness.log.Text();
    });
}
