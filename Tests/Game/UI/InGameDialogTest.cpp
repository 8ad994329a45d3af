/*
 * Compares two dialogs of the real interface with the state of a game that has just started. Each
 * test keeps one RealUiPark for its whole length and makes a new HeadlessGame for every setup. The
 * interface is linked to the machine before Start, and the dialogs are then fetched from the
 * shared UI manager. What their controls show is checked against the seats the setup filled.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "Base/DialogIds.h"
#include "Base/GameInstance.h"
#include "Gui/NGuiStaticText.h"
#include "Rules/World.h"
#include "Support/HeadlessGame.h"
#include "Support/RealUiPark.h"
#include "UI/ControlLookup.h"
#include "UI/MapDlg.h"
#include "UI/UIManager.h"
#include "UI/WhoWonDlg.h"

namespace {

constexpr int32_t S = GameInstance::kindSmartComputer;
constexpr int32_t H = GameInstance::kindHuman;
constexpr int32_t N = GameInstance::kindNone;

GameSetup Seats(const std::array<int32_t, 4>& kinds)
{
    GameSetup gameSetup;
    gameSetup.kinds = kinds;
    gameSetup.seed = 13;
    return gameSetup;
}

}  // namespace

// The map marks each player in its area and the dog beside the player it
// follows; empty seats and the other places stay unmarked.
TEST(InGameDialogTest, TheMapMarksEachPlayersArea)
{
    RealUiPark ui;
    for (const auto& kinds : {std::array<int32_t, 4>{S, S, N, N}, std::array<int32_t, 4>{S, S, S, S}}) {
        SCOPED_TRACE(kinds[2] == N ? "two players" : "four players");
        HeadlessGame game;
        game.Machine().UseInterface(&ui.real);
        game.Start(Seats(kinds));
        World& world = game.Machine().GetWorld();
        auto& map = dynamic_cast<MapDlg&>(*RealUi::Manager().GetDialog(DialogIds::kMapDlg));
        map.Setup();
        // One flag for each marker id, indexed by the id less kFirstPlayerMarker. All start false,
        // so a marker that no seat sets below has to be hidden.
        std::array<bool, MapDlg::kLastMarker + 1 - MapDlg::kFirstPlayerMarker> expected{};
        for (int32_t seat = 0; seat < 4; ++seat) {
            const int32_t area = world.Seeding().GetPlayerArea(seat);
            if (kinds[size_t(seat)] == N) {
                EXPECT_EQ(area, 14) << seat;
                continue;
            }
            ASSERT_TRUE(area >= 0 && area < kAreas) << seat;
            // Player markers run area by area with one place per seat: with kSeats at 4, seat 2 in
            // area 3 has offset 4 * 3 + 2 = 14.
            expected[size_t(kSeats * area + seat)] = true;
            if (world.DogOwner() == seat)
                expected[size_t(MapDlg::kFirstDogMarker - MapDlg::kFirstPlayerMarker + area)] = true;
        }
        for (int32_t id = MapDlg::kFirstPlayerMarker; id <= MapDlg::kLastMarker; ++id) {
            // These ids have flags in the array, but nothing is expected of them here.
            if (id >= MapDlg::kFirstPlace && id < MapDlg::kFirstDogMarker)
                continue;
            EXPECT_EQ(map.ControlShown(id), expected[size_t(id - MapDlg::kFirstPlayerMarker)]) << id;
        }
    }
}

// The winner dialog shows the winner's picture, and a human winner's name.
TEST(InGameDialogTest, TheWinnerDialogNamesAHumanWinner)
{
    RealUiPark ui;
    for (const int32_t kind : {H, S}) {
        SCOPED_TRACE(kind == H ? "a human wins" : "a computer wins");
        HeadlessGame game;
        game.Machine().UseInterface(&ui.real);
        game.Start(Seats({kind, S, N, N}));
        // No win is played out: the dialog is fetched while seat 0 is current, and the checks
        // below take that seat as the winner.
        ASSERT_EQ(game.Machine().CurrentSeat(), 0);
        UIBase& winner = dynamic_cast<UIBase&>(*RealUi::Manager().GetDialog(4950));
        for (int32_t seat = 0; seat < 4; ++seat)
            EXPECT_EQ(winner.ControlShown(WhoWonDlg::kFirstPicture + seat), seat == 0) << seat;
        auto* name = FindControlAs<NGuiStaticText>(&winner, WhoWonDlg::kName);
        ASSERT_NE(name, nullptr);
        std::string text;
        static_cast<void>(name->GetTextBlock().GetLine(0, text));
        // Comparing two truths covers both kinds: a human's line must read P0, a computer's must
        // not.
        EXPECT_EQ(text == "P0", kind == H) << text;
    }
}
