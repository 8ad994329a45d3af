/*
 * Drives the trap dialog, the accusation dialog and the pages for asking after a part, and checks
 * by control id which pictures, captions and marks they show. Numbers tie the checks together:
 * part 3a + k belongs to area a, with k = 0 the rare one, and clue 3s + k belongs to suspect s. A
 * test first gives the player an exact set of parts, clues, snacks or points, then opens and sets
 * up the dialog, since that is when it takes them in, and then presses its controls. Sounds and
 * films are read from the shell's journal, and misfits between templates and code from the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "AI/Player_AI.h"
#include "AI/Suspect_AI.h"
#include "Base/DialogIds.h"
#include "Base/GameInstance.h"
#include "Gui/NGuiManager.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/FakeUiShell.h"
#include "Support/InGameHarness.h"
#include "Support/ProgramHarness.h"
#include "UI/AVIBack.h"
#include "UI/AskTrapDlg.h"
#include "UI/BottomBar.h"
#include "UI/ControlLookup.h"
#include "UI/CreateDialogFromClass.h"
#include "UI/DiagramDlg.h"
#include "UI/InnerDlg.h"
#include "UI/TrapDlg.h"
#include "UI/TrapSusDlg.h"
#include "UI/UIManager.h"

namespace {

// The picture of every part in every slot: the rare parts' pictures, by
// area, whatever the slot; a common part's place in its slot's block of 18
// that starts at 3516 + 18 x slot.
constexpr int32_t kRarePicture[9] = {3509, 3512, 3508, 3507, 3515, 3513, 3514, 3511, 3510};
// Indexed by part number. The -1 entries stand at the multiples of 3, the rare parts, which take
// their picture from the table above and do not reach this one.
constexpr int32_t kBlockPlace[27] = {-1, 11, 16, -1, 10, 8,  -1, 3,  9, -1, 6,  4, -1, 12,
                                     14, -1, 0,  13, -1, 15, 1,  -1, 7, 2,  -1, 5, 17};

// Part 3 is rare, so its picture is kRarePicture[1], 3512, in any slot. Part 4 is common with
// place 10, so in slot 2 it is 3516 + 36 + 10 = 3562.
int32_t ExpectedPicture(int32_t component, int32_t slot)
{
    return component % 3 == 0 ? kRarePicture[component / 3] : 3516 + 18 * slot + kBlockPlace[component];
}

// Takes the player whose turn it is, not a fixed seat. That player must be a Player_AI, because
// the returned reference is made from the cast's result.
Player_AI& Human(InGame& game)
{
    auto* player = dynamic_cast<Player_AI*>(game.world.CurrentPlayer());
    EXPECT_NE(player, nullptr);
    return *player;
}

// The player carries exactly these parts, in the order given.
void Hold(Player_AI& player, std::initializer_list<int32_t> parts)
{
    // Emptied first so that the slots depend on this list alone. A rare part goes to slot 0
    // wherever it stands in the list, and common parts take slots 1, 2 and 3 in turn: {1, 4, 0}
    // puts part 1 in slot 1, part 4 in slot 2 and part 0 in slot 0.
    player.DropAllTrapComponents(false);
    for (int32_t part : parts)
        ASSERT_TRUE(player.AddTrapComponent(part, -1)) << part;
}

TrapDlg& OpenTrap(InGame& game)
{
    auto* trap = dynamic_cast<TrapDlg*>(game.ui.ShowDialog(DialogIds::kTrapDlg));
    EXPECT_NE(trap, nullptr);
    // Set up again at each call, so a test can change the parts, the points or the variant and
    // call this once more to see the dialog follow.
    trap->Setup(&Human(game));
    return *trap;
}

// Keeps the order of the ids passed in. An id without a control counts as hidden, so a wrong id
// shows up as a missing entry and not as a crash.
std::vector<int32_t> ShownAmong(const NGuiWindow* dialog, std::initializer_list<int32_t> ids)
{
    std::vector<int32_t> shown;
    for (int32_t id : ids) {
        const NGuiWindow* control = FindControl(dialog, id);
        if (control && control->IsVisible())
            shown.push_back(id);
    }
    return shown;
}

// The lines the GUI and the lookups log when a template does not fit its code.
std::vector<std::string> ProblemLines(const std::string& log)
{
    std::vector<std::string> problems;
    size_t start = 0;
    while (start < log.size()) {
        // The last line may have no line break; the search then gives npos, and the minimum cuts
        // it back to the end of the text. The next start lies past the end, which stops the loop.
        const size_t end = std::min(log.find('\n', start), log.size());
        const std::string line = log.substr(start, end - start);
        // The words count at the start of a line only, so the same text further along in a
        // harmless line is not taken for a problem.
        if (line.starts_with("ERROR") || line.starts_with("Tried to create") || line.starts_with("NORVO: Gui:"))
            problems.push_back(line);
        start = end + 1;
    }
    return problems;
}

// Prefers the current area's suspect, then the lowest id that has one. The result is null when the
// park holds none.
Suspect_AI* AnySuspect(World& world)
{
    if (auto* here = dynamic_cast<Suspect_AI*>(world.AreaSuspect()))
        return here;
    for (int32_t id = 0; id < 6; ++id) {
        if (auto* suspect = dynamic_cast<Suspect_AI*>(world.Suspect(id)))
            return suspect;
    }
    return nullptr;
}

}  // namespace

// Two checks in one: showing every diagram and page must log no problem, and each diagram must sit
// where its template puts it, apart from the shift.
TEST(TrapDialogsTest, EverySectionBuildsFromTheParkAndFindsEachControl)
{
    PlayWithUi([](InGame& game) {
        // Remembered so that lines logged while the game was starting up are left out of the
        // check.
        const size_t logStart = game.harness.log.Text().size();
        TrapDlg& trap = OpenTrap(game);
        // Each area's button is pressed and a frame run, so every one of the nine diagrams has
        // been on show once.
        for (int32_t area = 0; area < 9; ++area) {
            game.Press(&trap, TrapDlg::kFirstAreaButton + area);
            game.Frames(1);
        }
        game.Press(&trap, TrapDlg::kSetTrap);
        auto* accusation = dynamic_cast<TrapSusDlg*>(game.ui.ShowDialog(DialogIds::kTrapSusDlg));
        ASSERT_NE(accusation, nullptr);
        accusation->Setup();
        game.Frames(1);
        game.ui.HideCurrent();
        auto* ask = dynamic_cast<AskTrapDlg*>(game.ui.ShowDialog(DialogIds::kAskTrapDlg));
        ASSERT_NE(ask, nullptr);
        ask->Setup(&Human(game), AnySuspect(game.world));
        // The pages form a ring of nine, so nine presses visit them all and end on the page they
        // started from.
        for (int32_t page = 0; page < 9; ++page) {
            game.Press(ask, AskTrapDlg::kNextPage);
            game.Frames(1);
        }
        // Compared with an empty list instead of being asked whether it is empty, so that a
        // failure prints the lines themselves.
        EXPECT_EQ(ProblemLines(game.harness.log.Text().substr(logStart)), std::vector<std::string>{});

        // The pages and the diagrams are children of their dialogs, made
        // hidden; each diagram lies 2 pixels right of where its section puts it.
        for (int32_t area = 0; area < 9; ++area) {
            auto* page = dynamic_cast<InnerDlg*>(FindControl(ask, AskTrapDlg::kFirstPage + area));
            ASSERT_NE(page, nullptr) << area;
            EXPECT_EQ(page->GetParent(), ask);
            auto* diagram = dynamic_cast<DiagramDlg*>(FindControl(&trap, TrapDlg::kFirstDiagram + area));
            ASSERT_NE(diagram, nullptr) << area;
            EXPECT_EQ(diagram->GetParent(), &trap);
            // A second diagram made from the same section, without the dialog's shift, serves as
            // the measure. It gets the same parent, so the two window rectangles can be compared
            // directly.
            NGuiWindow* plain = CreateDialogFromClass(&DiagramDlg::s_classRecord, 0, 0, NGfxRect{}, &trap, -1);
            ASSERT_NE(plain, nullptr);
            ASSERT_TRUE(dynamic_cast<DiagramDlg*>(plain)->CreateFromTemplate(TrapDlg::kDiagramSections[area]));
            const NGfxRect built = plain->GetWindowRect();
            const NGfxRect moved = diagram->GetWindowRect();
            EXPECT_EQ(moved.left, built.left + 2) << area;
            EXPECT_EQ(moved.top, built.top) << area;
            EXPECT_EQ(moved.Width(), built.Width()) << area;
            EXPECT_EQ(moved.Height(), built.Height()) << area;
            // Taken away at once, so that the extra diagram does not stay among the trap dialog's
            // children while the next area is checked.
            NGuiManager::Get()->DestroyNow(plain);
        }
    });
}

// First a table of where the trap is and what the turn can pay, then the change that dropping one
// part makes in an open dialog.
TEST(TrapDialogsTest, TheCaptionsFollowWhereTheTrapIsAndWhetherTheTurnCanPayForIt)
{
    PlayWithUi([](InGame& game) {
        struct Row {
            bool here;
            bool elsewhere;
            int32_t points;  // the trap costs 3
            int32_t variant;
            int32_t caption;
        };
        // With the trap here, 3 points are enough and 2 are not; the variant then decides whether
        // the caption speaks of points or of time. The place comes before the price: a trap
        // elsewhere has the same caption with 3 points as with none.
        const Row rows[] = {
            {true, false, 3, GameInstance::variantStandard, TrapDlg::kSetTrap},
            {true, false, 6, GameInstance::variantTimedTurns, TrapDlg::kSetTrap},
            {true, false, 2, GameInstance::variantStandard, TrapDlg::kCannotPayPoints},
            {true, false, 2, GameInstance::variantMultiStandard, TrapDlg::kCannotPayPoints},
            {true, false, 2, GameInstance::variantTimedTurns, TrapDlg::kCannotPayTime},
            {true, false, 2, GameInstance::variantMultiTimed, TrapDlg::kCannotPayTime},
            {false, true, 3, GameInstance::variantStandard, TrapDlg::kTrapElsewhere},
            {false, true, 0, GameInstance::variantTimedTurns, TrapDlg::kTrapElsewhere},
            {false, false, 3, GameInstance::variantStandard, TrapDlg::kNoTrap},
        };
        GameInstance& setup = GameInstance::Get();
        // The variant is shared by the whole game, so it is kept here and put back after the rows.
        const int32_t variant = setup.GetVariant();
        Player_AI& player = Human(game);
        const int32_t here = game.world.CurrentArea();
        // Four areas on, wrapped at nine, so it differs from the current area: from area 7 it is
        // area 2.
        const int32_t there = (here + 4) % 9;
        for (const Row& row : rows) {
            SCOPED_TRACE(std::to_string(row.here) + std::to_string(row.elsewhere) + " points " +
                         std::to_string(row.points) + " variant " + std::to_string(row.variant));
            const int32_t area = row.here ? here : there;
            // Parts 3a, 3a + 1 and 3a + 2 make the whole trap of area a. The other branch holds
            // one part each of two areas, so no trap is complete.
            if (row.here || row.elsewhere)
                Hold(player, {3 * area, 3 * area + 1, 3 * area + 2});
            else
                Hold(player, {3 * here, 3 * there + 1});
            // Points and variant have to be in place before the dialog is opened, because the
            // caption is chosen then.
            player.SetMovePoints(int8_t(row.points), false);
            setup.SetVariant(row.variant);
            TrapDlg& trap = OpenTrap(game);
            // All five caption ids are asked for and one is expected back, so this also proves
            // that the other four are hidden.
            EXPECT_EQ(ShownAmong(&trap, {3624, 3625, 3626, 3627, 3628}), std::vector<int32_t>{row.caption});
        }
        setup.SetVariant(variant);

        // Dropping a part of the trap set here closes the way to the
        // accusation and takes the part's mark off the diagram.
        Hold(player, {3 * here, 3 * here + 1, 3 * here + 2});
        player.SetMovePoints(3, false);
        TrapDlg& trap = OpenTrap(game);
        ASSERT_TRUE(trap.ControlShown(TrapDlg::kSetTrap));
        // The third part of an area is the second common one held, so it lies in slot 2. In area 0
        // that is part 2, with picture 3516 + 36 + 16 = 3568.
        const int32_t picture = ExpectedPicture(3 * here + 2, 2);
        ASSERT_TRUE(trap.ControlShown(picture));
        // A slot's button drops the part lying in that slot. The dialog is not set up again
        // afterwards, so it has to bring its own controls up to date.
        game.Press(&trap, TrapDlg::kFirstSlotButton + 2);
        EXPECT_FALSE(player.HasComponent(3 * here + 2));
        EXPECT_EQ(game.ui.CurrentDialogId(), DialogIds::kTrapDlg);
        EXPECT_FALSE(trap.ControlShown(TrapDlg::kFirstSlotButton + 2));
        EXPECT_FALSE(trap.ControlShown(picture));
        EXPECT_EQ(ShownAmong(&trap, {3624, 3625, 3626, 3627, 3628}), std::vector<int32_t>{TrapDlg::kNoTrap});
        const NGuiWindow* diagram = FindControl(&trap, TrapDlg::kFirstDiagram + here);
        // A mark's id is 3597 plus the part number. In area 2 the parts 6, 7 and 8 have marks
        // 3603, 3604 and 3605, and with part 8 dropped the first two remain.
        EXPECT_EQ(ShownAmong(diagram, {3597 + 3 * here, 3598 + 3 * here, 3599 + 3 * here}),
                  (std::vector<int32_t>{3597 + 3 * here, 3598 + 3 * here}));
    });
}

// Runs through all 27 parts and opens the dialog anew for each way of holding them, putting a
// common part in slots 1, 2 and 3 one after another.
TEST(TrapDialogsTest, EveryPartShowsItsOwnPictureInEverySlot)
{
    PlayWithUi([](InGame& game) {
        std::vector<int32_t> pictures;
        for (int32_t id = 3507; id <= 3515; ++id)
            pictures.push_back(id);
        // Three blocks of 18, for slots 1 to 3: 3534 is place 0 in slot 1 and 3587 is place 17 in
        // slot 3. The ids from 3516 to 3533 would be slot 0's block, which common parts do not
        // use.
        for (int32_t id = 3534; id <= 3587; ++id)
            pictures.push_back(id);
        // Looks at every part picture there is, so a stray picture left over from an earlier
        // holding fails the comparison as surely as a missing one.
        auto shownPictures = [&](const TrapDlg& trap) {
            std::set<int32_t> shown;
            for (int32_t id : pictures) {
                if (trap.ControlShown(id))
                    shown.insert(id);
            }
            return shown;
        };
        Player_AI& player = Human(game);
        for (int32_t part = 0; part < 27; ++part) {
            // A rare part goes to slot 0 whatever else is held, so one opening is enough for it.
            if (part % 3 == 0) {
                Hold(player, {part});
                EXPECT_EQ(shownPictures(OpenTrap(game)), std::set<int32_t>{ExpectedPicture(part, 0)}) << part;
                continue;
            }
            // Common parts fill slots 1-3 in turn; two others go first.
            const int32_t first = part == 1 ? 4 : 1;
            // The two fillers must differ from each other and from the part under test: part 1
            // gets 4 and 2, part 2 gets 1 and 5, and every other common part gets 1 and 2.
            const int32_t second = part == 2 || first == 2 ? 5 : 2;
            Hold(player, {part});
            EXPECT_EQ(shownPictures(OpenTrap(game)), std::set<int32_t>{ExpectedPicture(part, 1)}) << part;
            Hold(player, {first, part});
            EXPECT_EQ(shownPictures(OpenTrap(game)),
                      (std::set<int32_t>{ExpectedPicture(first, 1), ExpectedPicture(part, 2)}))
                << part;
            // The rare part of the same area is given last and still lands in slot 0. For part 8
            // the list is {1, 2, 8, 6} and the pictures are 3545, 3568, 3579 and, for the rare
            // part, 3508.
            Hold(player, {first, second, part, 3 * (part / 3)});
            EXPECT_EQ(shownPictures(OpenTrap(game)),
                      (std::set<int32_t>{ExpectedPicture(first, 1), ExpectedPicture(second, 2),
                                         ExpectedPicture(part, 3), ExpectedPicture(3 * (part / 3), 0)}))
                << part;
        }
    });
}

// Holds parts of two areas at once, so that each diagram can be seen to mark its own area's parts
// and no others.
TEST(TrapDialogsTest, AnAreaButtonShowsItsDiagramWithTheHeldPartsMarked)
{
    PlayWithUi([](InGame& game) {
        Player_AI& player = Human(game);
        const int32_t here = game.world.CurrentArea();
        const int32_t there = (here + 2) % 9;
        // Two parts of the other area, the rare one and the last, and the middle one of the
        // current area; the gaps let a wrong mark be told from a right one.
        Hold(player, {3 * there, 3 * there + 2, 3 * here + 1});
        // The bar's trap button opens the dialog on the current area.
        BottomBar& bar = *game.ui.GetBar();
        game.Press(&bar, BottomBar::kTrapButton);
        ASSERT_EQ(game.ui.CurrentDialogId(), DialogIds::kTrapDlg);
        // The cast to a reference throws if the type is wrong, so it needs no check of its own,
        // and the assertion before it makes sure the dialog is there.
        auto& trap = dynamic_cast<TrapDlg&>(*game.ui.GetDialog(DialogIds::kTrapDlg));
        auto diagrams = [&] {
            std::vector<int32_t> shown;
            for (int32_t area = 0; area < 9; ++area) {
                if (trap.ControlShown(TrapDlg::kFirstDiagram + area))
                    shown.push_back(area);
            }
            return shown;
        };
        // Marks are looked up in the diagram and not in the dialog, because they are controls of
        // the diagram.
        auto marks = [&](int32_t area) {
            return ShownAmong(FindControl(&trap, TrapDlg::kFirstDiagram + area),
                              {3597 + 3 * area, 3598 + 3 * area, 3599 + 3 * area});
        };
        auto buttonEnabled = [&](int32_t area) {
            return FindControl(&trap, TrapDlg::kFirstAreaButton + area)->IsEnabled();
        };
        EXPECT_EQ(trap.ViewedArea(), here);
        EXPECT_EQ(diagrams(), std::vector<int32_t>{here});
        EXPECT_EQ(marks(here), std::vector<int32_t>{3598 + 3 * here});
        // The button of the area on view is disabled, and becomes usable again once another area
        // is chosen.
        EXPECT_FALSE(buttonEnabled(here));

        game.Press(&trap, TrapDlg::kFirstAreaButton + there);
        EXPECT_EQ(trap.ViewedArea(), there);
        EXPECT_EQ(diagrams(), std::vector<int32_t>{there});
        // Parts 3a and 3a + 2 are held and 3a + 1 is not, so the middle mark stays dark.
        EXPECT_EQ(marks(there), (std::vector<int32_t>{3597 + 3 * there, 3599 + 3 * there}));
        EXPECT_FALSE(buttonEnabled(there));
        EXPECT_TRUE(buttonEnabled(here));
        EXPECT_TRUE(trap.ControlShown(TrapDlg::kFirstTitle + there));
        EXPECT_FALSE(trap.ControlShown(TrapDlg::kFirstTitle + here));

        // While the dialog is up its frames keep a film going.
        const int32_t updates = game.shell.movieUpdates;
        game.Frames(2);
        // At least one update a frame is asked for, not exactly one, so a frame may update the
        // film more than once.
        EXPECT_GE(game.shell.movieUpdates, updates + 2);
    });
}

// The price is 4 less the number of clues found: 1 snack with all three clues, 2 with two, 3 with
// one. Without a clue the suspect cannot be chosen at all.
TEST(TrapDialogsTest, AWrongAccusationCostsTheClueStateInSnacksAndTheTrap)
{
    PlayWithUi([](InGame& game) {
        Player_AI& player = Human(game);
        // The culprit is drawn by the seeding, so the innocents are collected around it in rising
        // order instead of being named by fixed ids.
        const int32_t culprit = game.world.Seeding().Culprit();
        std::vector<int32_t> innocents;
        for (int32_t suspect = 0; suspect < 6; ++suspect) {
            if (suspect != culprit)
                innocents.push_back(suspect);
        }
        // Three clues of the first innocent, two of the second, one of the
        // third, none of the fourth.
        for (int32_t k = 0; k < 3; ++k)
            player.AddClue(3 * innocents[0] + k);
        for (int32_t k = 0; k < 2; ++k)
            player.AddClue(3 * innocents[1] + k);
        player.AddClue(3 * innocents[2] + 1);
        struct Row {
            size_t innocent;
            int32_t snacks;
            bool choosable;
            int32_t cost;
        };
        // The choosable rows bring exactly the price and so end with no snacks. Rows three and
        // five bring one snack too few, and in the last row even 6 snacks do not make up for
        // having no clue. A cost of 0 is not looked at, because those rows stop before the
        // accusation.
        const Row rows[] = {{0, 1, true, 1}, {1, 2, true, 2},  {1, 1, false, 0},
                            {2, 3, true, 3}, {2, 2, false, 0}, {3, 6, false, 0}};
        const int32_t here = game.world.CurrentArea();
        for (const Row& row : rows) {
            const int32_t suspect = innocents[row.innocent];
            SCOPED_TRACE("suspect " + std::to_string(suspect) + " with " + std::to_string(row.snacks) + " snacks");
            game.ui.HideCurrent();
            // Snacks and parts are given anew for every row, since an accusation uses up both.
            player.SetSnacks(row.snacks);
            Hold(player, {3 * here, 3 * here + 1, 3 * here + 2});
            auto* accusation = dynamic_cast<TrapSusDlg*>(game.ui.ShowDialog(DialogIds::kTrapSusDlg));
            ASSERT_NE(accusation, nullptr);
            accusation->Setup();
            const NGuiWindow* button = FindControl(accusation, TrapSusDlg::kFirstSuspect + suspect);
            EXPECT_EQ(button->IsEnabled(), row.choosable);
            // The state picture tells how many of the three clues are still missing, which for the
            // first three innocents equals their place in the list. Suspect 4 with one clue
            // missing shows 4509 + 12 + 1 = 4522. The fourth innocent has no such picture, and -1
            // matches none of the states.
            const int32_t missing = row.innocent == 3 ? -1 : int32_t(row.innocent);
            for (int32_t state = 0; state < 3; ++state)
                EXPECT_EQ(accusation->ControlShown(4509 + 3 * suspect + state), state == missing) << state;
            if (!row.choosable)
                continue;
            // The accuse button must stay hidden until a suspect has been picked, so it is checked
            // on both sides of the press.
            EXPECT_FALSE(accusation->ControlShown(TrapSusDlg::kAccuse));
            game.Press(accusation, TrapSusDlg::kFirstSuspect + suspect);
            EXPECT_EQ(game.shell.journal.back(), "stream " + std::to_string(256 + suspect));
            ASSERT_TRUE(accusation->ControlShown(TrapSusDlg::kAccuse));
            game.Press(accusation, TrapSusDlg::kAccuse);
            EXPECT_EQ(player.Snacks(), row.snacks - row.cost);
            EXPECT_EQ(player.ComponentInSlot(0), -1);
            EXPECT_EQ(player.ComponentInSlot(1), -1);
            EXPECT_EQ(game.ui.CurrentDialogId(), DialogIds::kAVIBack);
            // The texts are compared, not the pointers. A wrong accusation leaves the movie dialog
            // with no second film to go on to.
            EXPECT_STREQ(dynamic_cast<AVIBack&>(*game.ui.GetDialog(DialogIds::kAVIBack)).GetFollowUp(),
                         AVIBack::kNoVideo);
        }
        // The culprit has no clue found: it cannot be accused either.
        game.ui.HideCurrent();
        auto* accusation = dynamic_cast<TrapSusDlg*>(game.ui.ShowDialog(DialogIds::kTrapSusDlg));
        // The last row stopped before accusing, so the player still has 6 snacks and the whole
        // trap; what keeps the culprit's button disabled is the lack of a clue.
        accusation->Setup();
        EXPECT_FALSE(FindControl(accusation, TrapSusDlg::kFirstSuspect + culprit)->IsEnabled());
    });
}

// Goes once round the pages, then backwards over the seam between first and last, and finally asks
// for a part from the page it ended on.
TEST(TrapDialogsTest, AskingForAPartPagesInARingAndOffersOnlyPartsNotHeld)
{
    PlayWithUi([](InGame& game) {
        Player_AI& player = Human(game);
        Suspect_AI* suspect = AnySuspect(game.world);
        ASSERT_NE(suspect, nullptr);
        const int32_t here = game.world.CurrentArea();
        // Three areas on, so the page with the held part is not the one the dialog opens with.
        const int32_t held = (here + 3) % 9;
        Hold(player, {3 * held + 1});
        auto* ask = dynamic_cast<AskTrapDlg*>(game.ui.ShowDialog(DialogIds::kAskTrapDlg));
        ASSERT_NE(ask, nullptr);
        ask->Setup(&player, suspect);
        EXPECT_EQ(ShownAmong(ask, {4553, 4554, 4555, 4556, 4557, 4558}),
                  std::vector<int32_t>{4553 + suspect->GetSuspectId()});
        auto shownPages = [&] {
            std::vector<int32_t> shown;
            for (int32_t area = 0; area < 9; ++area) {
                if (ask->ControlShown(AskTrapDlg::kFirstPage + area))
                    shown.push_back(area);
            }
            return shown;
        };
        // Forward round the ring, then back past the first page.
        for (int32_t step = 0; step <= 9; ++step) {
            const int32_t area = (here + step) % 9;
            EXPECT_EQ(ask->ShownArea(), area);
            EXPECT_EQ(shownPages(), std::vector<int32_t>{area});
            const NGuiWindow* page = FindControl(ask, AskTrapDlg::kFirstPage + area);
            // One of the 27 ask buttons is disabled, the middle one on the held part's page. With
            // area 5 that is part 16, while parts 15 and 17 can still be asked for.
            for (int32_t k = 0; k < 3; ++k)
                EXPECT_EQ(FindControl(page, AskTrapDlg::kFirstAsk + k)->IsEnabled(), area != held || k != 1)
                    << area << " " << k;
            game.Press(ask, AskTrapDlg::kNextPage);
        }
        // The walk may stand on any page by now, so it first goes back to page 0; one more press
        // then has to wrap round to page 8.
        while (ask->ShownArea() != 0)
            game.Press(ask, AskTrapDlg::kPreviousPage);
        game.Press(ask, AskTrapDlg::kPreviousPage);
        EXPECT_EQ(ask->ShownArea(), 8);
        EXPECT_EQ(shownPages(), std::vector<int32_t>{8});

        // A mark lights while its button is highlighted or pressed.
        NGuiWindow* page = FindControl(ask, AskTrapDlg::kFirstPage + 8);
        NGuiWindow* button = FindControl(page, AskTrapDlg::kFirstAsk + 2);
        const NGuiWindow* mark = FindControl(page, AskTrapDlg::kFirstMark + 2);
        // Look 0 comes last, so the mark must go out again as well as light up. A frame runs
        // before each reading so that the page can follow its button.
        for (int32_t look : {1, 2, 0}) {
            button->SetVisualState(look);
            game.Frames(1);
            EXPECT_EQ(mark->GetVisualState(), look == 0 ? 0 : 1) << look;
        }

        // An ask from the page pays for a question and shows the answer.
        const int32_t points = player.MovePoints();
        // The command goes straight to the page with the button's id. It asks for part 26, which
        // cannot be the one held, since that is a middle part.
        page->OnCommand(uintptr_t(AskTrapDlg::kFirstAsk + 2), 0);
        EXPECT_EQ(player.MovePoints(), points - game.world.Engine()->SuspectCost());
        EXPECT_EQ(game.ui.CurrentDialogId(), DialogIds::kSusResponse);
    });
}

// Plays a right accusation from the trap dialog to the end of the films; the two tables give the
// film names by area number and by suspect id, so their order matters.
TEST(TrapDialogsTest, ARightAccusationSpringsTheAreasTrapThenUnveilsTheCulprit)
{
    PlayWithUi([](InGame& game) {
        const char* areas[] = {"funhouse",   "midway",        "logflume",     "ferriswheel", "bumpercars",
                               "pirateship", "rollercoaster", "merrygoround", "miniworld"};
        const char* suspects[] = {"securityguard", "magician", "farmer", "groundskeeper", "clown", "banker"};
        Player_AI& player = Human(game);
        const int32_t here = game.world.CurrentArea();
        const int32_t culprit = game.world.Seeding().Culprit();
        // One clue is enough to make the culprit choosable at a price of 3 snacks, which the 4
        // given below cover. The 3 points are what setting the trap costs.
        player.AddClue(3 * culprit);
        player.SetSnacks(4);
        player.SetMovePoints(3, false);
        Hold(player, {3 * here, 3 * here + 1, 3 * here + 2});
        TrapDlg& trap = OpenTrap(game);
        game.Press(&trap, TrapDlg::kSetTrap);
        EXPECT_EQ(game.shell.journal.back(), "stream " + std::to_string(246 + player.Slot()));
        ASSERT_EQ(game.ui.CurrentDialogId(), DialogIds::kTrapSusDlg);
        auto& accusation = dynamic_cast<TrapSusDlg&>(*game.ui.GetDialog(DialogIds::kTrapSusDlg));
        game.Press(&accusation, TrapSusDlg::kFirstSuspect + culprit);
        game.Frames(1);
        // Read after a frame, so the button has to keep this look and not just have it at the
        // moment of the press.
        EXPECT_EQ(FindControl(&accusation, TrapSusDlg::kFirstSuspect + culprit)->GetVisualState(), 2);
        game.Press(&accusation, TrapSusDlg::kAccuse);
        EXPECT_EQ(game.ui.CurrentDialogId(), DialogIds::kAVIBack);
        // A right accusation takes no snacks, though a wrong one with a single clue would have
        // cost 3.
        EXPECT_EQ(player.Snacks(), 4);

        // Picks the framed films out of the journal in the order they were started and leaves out
        // the other entries, such as the streamed sounds.
        auto films = [&] {
            std::vector<std::string> played;
            for (const std::string& line : game.shell.journal) {
                if (line.starts_with("framed "))
                    played.push_back(line);
            }
            return played;
        };
        // While the flag is up the first film counts as running. Once it is down, the next frame
        // is where the dialog can notice the end and start the second film.
        game.shell.playing = true;
        game.Frames(2);
        game.shell.playing = false;
        game.Frames(1);
        // Both play in the movie dialog's frame.
        const std::string framed = "framed UIRes\\AVIwindow_small.img ";
        const std::string inFrame = " 2 160,120-480,400";
        // Exactly two films are expected, the trap first. In area 0 with culprit 4 they are
        // rufkin_trapfunhouse_success.avi and rufkin_unveiling_clown.avi; a film started twice
        // would lengthen the list and fail.
        EXPECT_EQ(films(), (std::vector<std::string>{
                               framed + "rufkin_trap" + areas[here] + "_success.avi" + inFrame,
                               framed + "rufkin_unveiling_" + suspects[culprit] + ".avi" + inFrame,
                           }));
    });
}
