/*
 * Builds the trap, diagram, accusation and asking dialogs as sections of the root table, with flat
 * pictures, buttons and captions. Area, part and suspect numbers index the constant tables and are
 * also added to a base id to number the controls, so table order and ids must change together. A
 * part's number is three times its area plus its place there. Alternatives that share one
 * rectangle are created without kVisible, while fixed captions and frames carry it.
 */
#include "SamplePark/SampleTrapDialogs.h"

#include <cstdint>
#include <string>

#include "Base/GameCounts.h"
#include "SamplePark/SampleDialogParts.h"
#include "SamplePark/SampleMenuParts.h"
#include "SamplePark/SampleScript.h"
#include "Sys/NSysScript.h"
#include "UI/TrapDlg.h"

namespace {

using namespace SampleScript;
using namespace SampleDialogParts;
using SampleMenuParts::kBody;
using SampleMenuParts::kCentre;
using SampleMenuParts::kSmall;
using SampleMenuParts::kTitle;

// The accusation dialog also sizes its cost tables with this and spaces its ids by it, so a change
// here reaches beyond the parts.
constexpr int32_t kPartsPerArea = 3;
// Slot 0 takes the rare part, slots 1 to 3 the others.
constexpr int32_t kSlots = 4;

// The area tables share one order: index 2 is the Log Flume in the names, diagrams, pages and
// colours, and its parts start at index 6 of kParts.
constexpr const char* kAreaNames[kAreas] = {"Funhouse",       "Midway",         "Log Flume",
                                            "Ferris wheel",   "Bumper Cars",    "Pirate Ship",
                                            "Roller Coaster", "Merry-Go-Round", "Miniworld"};
constexpr const char* kDiagrams[kAreas] = {"FunhouseDiagram",      "MidwayDiagram",       "LogFlumeDiagram",
                                           "FerriswheelDiagram",   "BumperCarsDiagram",   "PirateShipDiagram",
                                           "RollerCoasterDiagram", "MerryGoRoundDiagram", "MiniworldDiagram"};
// These names, like those of the diagrams, must be spelled as in kSections, or Check looks for
// sections that were not built.
constexpr const char* kPages[kAreas] = {"ATFUNDlg", "ATMIDDlg", "ATLOGDlg", "ATFERDlg", "ATBMPDlg",
                                        "ATPIRDlg", "ATROLDlg", "ATMGRDlg", "ATMNIDlg"};
// Area by area, the rare part first.
constexpr const char* kParts[kAreas * kPartsPerArea] = {
    "Crooked mirror", "Squeaky horn",  "Rubber rope",  "Prize bell",  "Ring toss hoop", "Dart board",  "Log raft",
    "Water pump",     "Paddle",        "Gondola seat", "Gear wheel",  "Steel cable",    "Bumper car",  "Spark pole",
    "Rubber bumper",  "Ship's anchor", "Cargo net",    "Spyglass",    "Coaster car",    "Track piece", "Brake lever",
    "Carousel horse", "Brass ring",    "Music box",    "Tiny castle", "Model train",    "Toy windmill"};
constexpr const char* kSuspectNames[kSuspects] = {"Security guard", "Magician", "Farmer",
                                                  "Groundskeeper",  "Clown",    "Banker"};
// A colour per area, for its parts and its diagram.
constexpr int32_t kAreaColours[kAreas][3] = {{170, 60, 140}, {200, 120, 40},  {50, 120, 190},
                                             {150, 150, 40}, {190, 60, 60},   {110, 80, 50},
                                             {60, 150, 120}, {160, 100, 180}, {90, 130, 60}};
constexpr int32_t kPanel[3] = {40, 48, 72};

// Words over the dialog's own colour.
void Caption(NSysScriptValue& dialog, int32_t id, int32_t style, std::initializer_list<int32_t> rect, const char* font,
             const std::string& text, int32_t alignX = 0)
{
    SampleMenuParts::Label(dialog, id, style, rect, font, text.c_str(), alignX);
}

// A picture in the area's colour.
void AreaPicture(NSysScriptValue& dialog, int32_t id, int32_t style, std::initializer_list<int32_t> rect, int32_t area,
                 const std::string& text)
{
    const int32_t* c = kAreaColours[area];
    Picture(dialog, id, style, rect, {c[0], c[1], c[2]}, text);
}

// A mark that lights up with state 1 and stays dim otherwise.
void Mark(NSysScriptValue& page, int32_t id, std::initializer_list<int32_t> rect)
{
    NSysScriptValue* mark = Control(page, "Static", id, kVisible, rect);
    // One fill colour per state, 0 to 3; only the entry at index 1 is bright.
    const int32_t looks[4][3] = {{60, 60, 60}, {250, 220, 60}, {60, 60, 60}, {40, 40, 40}};
    for (int32_t state = 0; state < 4; ++state)
        Integers(*Background(*mark, state, "GuiSolidRectangle"), "FillColor",
                 {looks[state][0], looks[state][1], looks[state][2]});
    Entry(*mark, "Font")->SetString(kSmall);
    Entry(*mark, "Text")->SetString("?");
    Entry(*mark, "AlignmentX")->SetInteger(kCentre);
}

// The slots down the left; each part that a slot may take has a picture at
// the slot's place, and the slot a button that drops its part.
void Slots(NSysScriptValue& dialog)
{
    for (int32_t slot = 0; slot < kSlots; ++slot) {
        // Slots are 64 apart and 44 high, which leaves room for the 14 high caption above each:
        // slot 1 has its caption at 98 to 112 and its picture at 112 to 156.
        const int32_t y = 48 + 64 * slot;
        Caption(dialog, -1, kVisible, {16, y - 14, 176, y}, kSmall,
                slot == 0 ? "Rare part" : "Part " + std::to_string(slot));
        Picture(dialog, -1, kVisible, {16, y, 176, y + 44}, {30, 34, 48}, "empty");
        for (int32_t component = 0; component < kAreas * kPartsPerArea; ++component) {
            // An id of 0 means there is no picture for this pair, so none is added.
            const int32_t id = TrapDlg::PartPicture(component, slot);
            // True when both sides agree: a rare part in slot 0, or another part in a later slot.
            // Part 3 is rare (3 % 3 is 0) and fits slot 0 alone; part 4 fits slots 1 to 3.
            const bool fits = (component % kPartsPerArea == 0) == (slot == 0);
            if (id != 0 && fits)
                AreaPicture(dialog, id, 0, {16, y, 176, y + 44}, component / kPartsPerArea, kParts[component]);
        }
        // The drop buttons take ids 3503 to 3506, in slot order.
        FlatButton(dialog, 3503 + slot, {184, y + 10, 244, y + 34}, "Drop");
    }
}

void TrapSection(NSysScriptValue& root)
{
    NSysScriptValue& dialog = *Dialog(root, "TrapDlg", {20, 8, 620, 416}, {kPanel[0], kPanel[1], kPanel[2]});
    Caption(dialog, -1, kVisible, {0, 4, 600, 32}, kTitle, "Your trap", kCentre);
    Slots(dialog);
    for (int32_t area = 0; area < kAreas; ++area) {
        // Three columns, filled row by row: area 4 is in column 1 of row 1, at x 370 and y 68.
        const int32_t x = 260 + 110 * (area % 3);
        const int32_t y = 40 + 28 * (area / 3);
        FlatButton(dialog, 3516 + area, {x, y, x + 104, y + 24}, kAreaNames[area]);
        // The nine titles lie on the same rectangle, so at most one should be shown at a time.
        // Their ids run from 3525 to 3533, straight after the area buttons at 3516 to 3524; a
        // tenth area would make the two ranges collide.
        Caption(dialog, 3525 + area, 0, {260, 128, 588, 152}, kBody, std::string("The ") + kAreaNames[area] + " trap",
                kCentre);
    }
    // This message and the next three share one rectangle and start without kVisible. SampleTexts
    // checks ids 3625 to 3628 for text, so a renumbering has to be made there too.
    Caption(dialog, 3625, 0, {16, 330, 584, 350}, kSmall,
            "No trap yet: find a rare part and the two parts that go with it.", kCentre);
    Caption(dialog, 3626, 0, {16, 330, 584, 350}, kSmall, "Your trap is ready, but it must be set in its own area.",
            kCentre);
    Caption(dialog, 3627, 0, {16, 330, 584, 350}, kSmall, "Setting the trap takes 3 steps. Try again next turn.",
            kCentre);
    Caption(dialog, 3628, 0, {16, 330, 584, 350}, kSmall, "Setting the trap takes longer than this turn has left.",
            kCentre);
    FlatButton(dialog, 3624, {230, 356, 370, 380}, "Set the trap!");
    FlatButton(dialog, 3099, {520, 376, 588, 400}, "Close");
}

// An area's plan: its three parts, each with a mark that shows once held.
void DiagramSection(NSysScriptValue& root, int32_t area)
{
    NSysScriptValue& diagram = *Dialog(root, kDiagrams[area], {258, 156, 588, 324}, {24, 28, 40});
    // The area's rare part; the two that go with it follow directly. Area 2 starts at 6: "Log
    // raft", "Water pump", "Paddle".
    const int32_t first = kPartsPerArea * area;
    Caption(diagram, -1, kVisible, {8, 4, 322, 22}, kSmall,
            std::string(kParts[first]) + " with " + kParts[first + 1] + " and " + kParts[first + 2], kCentre);
    // The rare part goes to the top, centred in the 330 wide diagram (115 + 50 is 165), and the
    // other two below it to the left and right.
    const int32_t places[kPartsPerArea][2] = {{115, 30}, {15, 100}, {215, 100}};
    for (int32_t k = 0; k < kPartsPerArea; ++k) {
        const int32_t x = places[k][0];
        const int32_t y = places[k][1];
        AreaPicture(diagram, -1, kVisible, {x, y, x + 100, y + 40}, area, kParts[first + k]);
        // The mark covers the lower right corner of the part's picture. Its id counts through all
        // areas, not within one: area 2 uses 3603 to 3605, and the last part of area 8 uses 3623,
        // just below the trap button's 3624.
        Picture(diagram, 3597 + first + k, 0, {x + 70, y + 24, x + 100, y + 40}, {60, 200, 80}, "got");
    }
}

void AccusationSection(NSysScriptValue& root)
{
    NSysScriptValue& dialog = *Dialog(root, "WhoDunnitDlg", {100, 30, 540, 394}, {kPanel[0], kPanel[1], kPanel[2]});
    Caption(dialog, -1, kVisible, {0, 8, 440, 36}, kTitle, "Who did it?", kCentre);
    // Indexed by the number of clues still missing, not by the number held: index 0 is the full
    // set and costs 1 snack, index 2 is a single clue and costs 3.
    const char* costs[kPartsPerArea] = {"All clues: a wrong guess costs 1 snack", "2 clues: a wrong guess costs 2",
                                        "1 clue: a wrong guess costs 3"};
    const int32_t shades[kPartsPerArea][3] = {{60, 150, 80}, {170, 150, 50}, {180, 90, 50}};
    for (int32_t suspect = 0; suspect < kSuspects; ++suspect) {
        // Two columns and three rows: suspect 3 is at x 230 and y 124.
        const int32_t x = 20 + 210 * (suspect % 2);
        const int32_t y = 48 + 76 * (suspect / 2);
        // The six suspects use 4501 to 4506, right up to the "Not yet" button's 4507.
        FlatButton(dialog, 4501 + suspect, {x, y, x + 190, y + 28}, kSuspectNames[suspect]);
        for (int32_t missing = 0; missing < kPartsPerArea; ++missing) {
            const int32_t* c = shades[missing];
            // Three cost bands per suspect lie on one rectangle under the name button, so all
            // start without kVisible. Suspect 2 with one clue missing has id 4509 + 6 + 1, which
            // is 4516.
            Picture(dialog, 4509 + kPartsPerArea * suspect + missing, 0, {x, y + 32, x + 190, y + 52},
                    {c[0], c[1], c[2]}, costs[missing]);
        }
    }
    FlatButton(dialog, 4508, {60, 300, 200, 328}, "Accuse!");
    FlatButton(dialog, 4507, {240, 300, 380, 328}, "Not yet");
}

void AskSection(NSysScriptValue& root)
{
    NSysScriptValue& dialog = *Dialog(root, "AskForTrapDlg", {80, 40, 560, 384}, {kPanel[0], kPanel[1], kPanel[2]});
    Caption(dialog, -1, kVisible, {0, 8, 480, 36}, kTitle, "Where is it?", kCentre);
    // The portraits share one place, to be shown one at a time; their ids, 4553 to 4558, end just
    // before the first part button of the pages.
    for (int32_t suspect = 0; suspect < kSuspects; ++suspect)
        Picture(dialog, 4553 + suspect, 0, {16, 48, 136, 168}, {150, 150, 170}, kSuspectNames[suspect]);
    FlatButton(dialog, 4552, {150, 300, 210, 324}, "<");
    FlatButton(dialog, 3201, {220, 300, 340, 324}, "Never mind");
    FlatButton(dialog, 4551, {350, 300, 410, 324}, ">");
}

// One area's page: a button per part, each with a mark that lights with it.
void AskPageSection(NSysScriptValue& root, int32_t area)
{
    NSysScriptValue& page = *Dialog(root, kPages[area], {150, 44, 466, 290}, {30, 36, 52});
    Caption(page, -1, kVisible, {0, 6, 316, 28}, kBody, kAreaNames[area], kCentre);
    for (int32_t k = 0; k < kPartsPerArea; ++k) {
        const int32_t y = 44 + 60 * k;
        // Each page uses the same ids, 4559 to 4561 for the buttons and 4562 to 4564 for the
        // marks. An id therefore tells only the place on the page; the part also depends on which
        // area's page holds it.
        FlatButton(page, 4559 + k, {20, y, 250, y + 32}, kParts[kPartsPerArea * area + k]);
        // The mark is 24 high beside a 32 high button, so the offset of 4 centres it on the
        // button.
        Mark(page, 4562 + k, {262, y + 4, 290, y + 28});
    }
}

}  // namespace

void SampleTrapDialogs::Add(NSysScriptValue& root)
{
    // Diagrams and pages are added to the root as sections of their own, not inside the trap or
    // asking dialog. The calls follow the order of kSections and build its 21 entries; a section
    // added here needs an entry there to be checked.
    TrapSection(root);
    for (int32_t area = 0; area < kAreas; ++area)
        DiagramSection(root, area);
    AccusationSection(root);
    AskSection(root);
    for (int32_t area = 0; area < kAreas; ++area)
        AskPageSection(root, area);
}

std::vector<std::string> SampleTrapDialogs::Check(const NSysScriptValue& root)
{
    return CheckSections(root, kSections);
}
