/*
 * Builds the clue book, a biography page for each suspect, and the dialogs for meeting, asking and
 * answering, all from one table of the cast. Control ids are a base plus the suspect's or area's
 * index, so the order of the tables is part of the numbering. Cards that exclude one another, such
 * as the portraits or the possible answers, are built hidden in the same rectangle. Where cards
 * are meant to cover each other, the order in which they are added decides which lies in front.
 */
#include "SamplePark/SampleSuspectDialogs.h"

#include <initializer_list>
#include <string>

#include "Base/GameCounts.h"
#include "SamplePark/SampleDialogParts.h"
#include "SamplePark/SampleMenuParts.h"
#include "SamplePark/SampleScript.h"
#include "Sys/NSysScript.h"

namespace {

using namespace SampleScript;
using namespace SampleMenuParts;

struct Rgb {
    int32_t r, g, b;
};

// A suspect's number is the position in the cast, not a field, and the ids of buttons, books,
// covers, clues and portraits are counted from it. Moving an entry therefore moves all of these
// together. The section names the suspect's own biography page.
struct Suspect {
    const char* title;
    const char* button;
    const char* section;
    Rgb colour;
    const char* clues[3];
    const char* biography;
};

// Suspects in their numbering: guard, magician, farmer, groundskeeper,
// clown, banker.
constexpr Suspect kCast[kSuspects] = {
    {"The guard",
     SampleSuspectDialogs::kNames[0],
     "GuardInfoWindow",
     {70, 90, 150},
     {"A torch", "Boot prints", "A key ring"},
     "The guard walks the park from opening to closing and knows every gate.|He keeps a notebook of everything "
     "odd he sees, and he has seen a lot this week.|He says he was checking the locks all evening."},
    {"The magician",
     SampleSuspectDialogs::kNames[1],
     "MagicianInfoWindow",
     {120, 60, 150},
     {"A playing card", "Glitter", "A silk scarf"},
     "The magician does three shows a day beside the Midway.|Things appear and disappear when she is near: "
     "coins, watches, once a whole goose.|She says she was rehearsing a new trick, alone."},
    {"The farmer",
     SampleSuspectDialogs::kNames[2],
     "FarmerInfoWindow",
     {150, 120, 50},
     {"Straw", "Muddy boots", "An apple core"},
     "The farmer brings fresh apples to the park stalls every morning.|He grumbles about the noise but "
     "never misses the fireworks.|He says he was feeding his goats at the petting yard."},
    {"The groundskeeper",
     SampleSuspectDialogs::kNames[3],
     "GroundskeeperInfoWindow",
     {60, 130, 70},
     {"Grass cuttings", "A rake mark", "A seed packet"},
     "The groundskeeper trims the hedges and paints the benches.|She knows every hidden path behind the "
     "rides.|She says she was planting tulips by the Log Flume."},
    {"The clown",
     SampleSuspectDialogs::kNames[4],
     "ClownInfoWindow",
     {190, 60, 60},
     {"A red nose", "Face paint", "A squeaky horn"},
     "The clown juggles for the queues and makes balloon animals.|Nobody has seen him without his make-up.|"
     "He says he was asleep in the costume tent."},
    {"The banker",
     SampleSuspectDialogs::kNames[5],
     "BankerInfoWindow",
     {150, 130, 90},
     {"A receipt", "A gold coin", "A cufflink"},
     "The banker is thinking of buying the park.|He counts the visitors at the gate and frowns at the "
     "prices.|He says he was having tea on the Ferris wheel."},
};

// The index sets the id of the answer card: entry 0 becomes 4609 and entry 8 becomes 4617, right
// before the 4618 of "Show me".
constexpr const char* kAreaNames[kAreas] = {"the Funhouse",       "the Midway",         "the Log Flume",
                                            "the Ferris wheel",   "the Bumper Cars",    "the Pirate Ship",
                                            "the Roller Coaster", "the Merry-Go-Round", "the Miniworld"};

NSysScriptValue& Dialog(NSysScriptValue& root, const char* section, std::initializer_list<int32_t> rect, Rgb fill)
{
    return *SampleDialogParts::Dialog(root, section, rect, {fill.r, fill.g, fill.b});
}

// A coloured card with a centred label: a portrait, a clue, a cover or an
// answer.
void Card(NSysScriptValue& dialog, int32_t id, int32_t style, std::initializer_list<int32_t> rect, Rgb colour,
          const std::string& label)
{
    // The style is passed on as it is, so 0 builds a card that starts hidden and kVisible one that
    // shows at once.
    NSysScriptValue* card = Control(dialog, "Static", id, style, rect);
    SolidBackground(*card, {colour.r, colour.g, colour.b});
    Entry(*card, "Font")->SetString(kSmall);
    Entry(*card, "AlignmentY")->SetInteger(kCentre);
    Entry(*card, "AlignmentX")->SetInteger(kCentre);
    Entry(*card, "Text")->SetString(label.c_str());
}

void Book(NSysScriptValue& dialog, int32_t id, std::initializer_list<int32_t> rect, Rgb colour)
{
    // A book is a bare coloured square without text; the suspect's colour is what links it to the
    // portrait on the biography page.
    NSysScriptValue* book = Control(dialog, "BookBtn", id, kVisible, rect);
    SolidBackground(*book, {colour.r, colour.g, colour.b});
}

void SuspectMenu(NSysScriptValue& root)
{
    NSysScriptValue& menu = Dialog(root, "SuspectMenu", {20, 8, 620, 416}, {44, 40, 60});
    Label(menu, -1, kVisible, {0, 6, 600, 34}, kTitle, "Clue book", kCentre);
    for (int32_t suspect = 0; suspect < kSuspects; ++suspect) {
        const Suspect& who = kCast[suspect];
        // Rows are 50 apart and the cards 44 high, which leaves a gap of 6. The sixth row ends at
        // 40 + 250 + 44 = 334, above the hint at 346.
        const int32_t y = 40 + suspect * 50;
        Button(menu, 3133 + suspect, kVisible, 10, y + 8, who.button, true);
        // Empty places, then the covers, then the clues: each lies in front
        // of the one before.
        for (int32_t slot = 0; slot < 3; ++slot) {
            const int32_t x = 130 + slot * 114;
            // The places share the id -1, as they are fixed decoration, while covers and clues
            // have ids of their own.
            Card(menu, -1, kVisible, {x, y, x + 110, y + 44}, {56, 52, 76}, "?");
        }
        // One cover hides all three places: they end at 130 + 2 * 114 + 110 = 468 and it reaches
        // to 470.
        Card(menu, 3125 + suspect, kVisible, {130, y, 470, y + 44}, {90, 80, 70}, "Covered");
        for (int32_t slot = 0; slot < 3; ++slot) {
            const int32_t x = 130 + slot * 114;
            // Three ids per suspect: the farmer, number 2, has 3107 to 3109, and slot 1 is 3101 +
            // 6 + 1 = 3108, "Muddy boots". The last clue is 3118, directly below the first book at
            // 3119, so a fourth clue would collide with it.
            Card(menu, 3101 + 3 * suspect + slot, 0, {x, y, x + 110, y + 44}, {200, 190, 150}, who.clues[slot]);
        }
        Book(menu, 3119 + suspect, {480, y + 4, 516, y + 40}, who.colour);
    }
    Label(menu, 3131, 0, {10, 346, 440, 366}, kSmall,
          "Hold a book down to read its clues; the big one holds them all.");
    // The big book takes the id after the hint's 3131 and before the first suspect button's 3133,
    // which leaves no spare number between the groups.
    Book(menu, 3132, {530, 330, 590, 396}, {160, 110, 60});
    Button(menu, 3099, kVisible, 244, 372, "Close", true);
}

void Biography(NSysScriptValue& root, const Suspect& who)
{
    // Over the clue rows of the book, beside the suspects' buttons.
    NSysScriptValue& page = Dialog(root, who.section, {128, 38, 592, 338}, {70, 62, 50});
    Card(page, -1, kVisible, {12, 12, 112, 112}, who.colour, who.title);
    Label(page, -1, kVisible, {124, 12, 452, 40}, kBody, who.title);
    Label(page, -1, kVisible, {124, 48, 452, 250}, kSmall, who.biography);
    Button(page, 3301, kVisible, 176, 262, "Close", true);
}

void AskSuspectDlg(NSysScriptValue& root)
{
    // This dialog is in the small-box list of the shade maps, so its rectangle has to stay within
    // 80 to 560 by 40 to 384 pixels or their check reports it.
    NSysScriptValue& dialog = Dialog(root, "AskSuspectDlg", {150, 80, 490, 360}, {40, 48, 72});
    // The portraits, 3205 to 3210, lie on one spot and start hidden, so that the one being asked
    // can be shown alone.
    for (int32_t suspect = 0; suspect < kSuspects; ++suspect)
        Card(dialog, 3205 + suspect, 0, {16, 16, 136, 136}, kCast[suspect].colour, kCast[suspect].title);
    Label(dialog, -1, kVisible, {150, 20, 330, 44}, kBody, "What will you ask?");
    Button(dialog, 3204, kVisible, 180, 60, "A clue", true);
    Button(dialog, 3202, kVisible, 180, 96, "A snack", true);
    Button(dialog, 3203, kVisible, 180, 132, "A trap part", true);
    Button(dialog, 3201, kVisible, 114, 230, "Nothing, bye", true);
}

void SuspectInfo(NSysScriptValue& root)
{
    // Also lit through the small box, and well inside it. Its close button has the same id, 3099,
    // as the one in the clue book.
    NSysScriptValue& dialog = Dialog(root, "SuspectInfo", {170, 120, 470, 300}, {40, 48, 72});
    Label(dialog, -1, kVisible, {0, 20, 300, 48}, kBody, "Suspects", kCentre);
    Label(dialog, -1, kVisible, {20, 56, 280, 120}, kSmall, "Open the clue book from the bar to read about them.");
    Button(dialog, 3099, kVisible, 94, 136, "Close", true);
}

void SuspectResponseDlg(NSysScriptValue& root)
{
    // Everything in this dialog is built hidden, unlike the question dialog, whose buttons and
    // heading show from the start.
    NSysScriptValue& dialog = Dialog(root, "SuspectResponseDlg", {150, 80, 490, 360}, {40, 48, 72});
    Label(dialog, 4601, 0, {150, 20, 330, 44}, kBody, "Look in");
    for (int32_t suspect = 0; suspect < kSuspects; ++suspect)
        Card(dialog, 4603 + suspect, 0, {16, 16, 136, 136}, kCast[suspect].colour, kCast[suspect].title);
    // The refusal and the area answers fill the same rectangle, and the cover is added after them
    // because a later control lies in front of an earlier one. Building it sooner would leave the
    // answer readable.
    Card(dialog, 4602, 0, {150, 52, 330, 112}, {90, 70, 70}, "I have nothing for you.");
    for (int32_t area = 0; area < kAreas; ++area)
        Card(dialog, 4609 + area, 0, {150, 52, 330, 112}, {70, 110, 80}, kAreaNames[area]);
    // The cover lies over the answer until the asker reveals it.
    Card(dialog, 4620, 0, {150, 52, 330, 112}, {60, 60, 60}, "Only for the asker's eyes");
    Button(dialog, 4618, 0, 184, 130, "Show me", true);
    Button(dialog, 4621, 0, 184, 166, "Go there now", true);
    Button(dialog, 4619, 0, 114, 230, "Done", true);
}

}  // namespace

// Adds one biography page per cast entry, under the section name that entry carries, so a new
// suspect gets a page without a change here.
void SampleSuspectDialogs::Add(NSysScriptValue& root)
{
    SuspectMenu(root);
    for (const Suspect& who : kCast)
        Biography(root, who);
    AskSuspectDlg(root);
    SuspectInfo(root);
    SuspectResponseDlg(root);
}
