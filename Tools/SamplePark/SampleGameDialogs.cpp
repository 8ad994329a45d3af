/*
 * Builds the script tables of the in-game dialogs and checks a finished set of them. Add runs one
 * builder per section; the builders describe their controls through shared helpers and give them
 * fixed ids, and they stack alternatives such as portraits, hints and rules pages hidden on one
 * spot, to be shown by id. Later entries lie in front, so the order of calls inside a builder is
 * part of the layout. Check only reads: it looks at the sections first, then at the bottom bar's
 * hints and animations, and returns one line of text per problem.
 */
#include "SamplePark/SampleGameDialogs.h"

#include <cstdint>
#include <initializer_list>
#include <string>

#include "Plat/PlatCaseFold.h"
#include "SamplePark/SampleDialogParts.h"
#include "SamplePark/SampleMenuParts.h"
#include "SamplePark/SampleMenus.h"
#include "SamplePark/SampleScript.h"
#include "SamplePark/SampleSuspectDialogs.h"
#include "SamplePark/SampleUiArt.h"
#include "Sys/NSysScript.h"
#include "Sys/NSysScriptValue.h"

namespace {

using namespace SampleScript;
using namespace SampleDialogParts;
using SampleMenuParts::Button;
using SampleMenuParts::Slider;

constexpr int32_t kCentre = 1;
constexpr int32_t kVerticalSlider = 0x2;
constexpr int32_t kWide = 112;
constexpr int32_t kHigh = 28;
constexpr const char* kBody = "Fonts\\Body.bmp";
constexpr const char* kBodyHi = "Fonts\\BodyHi.bmp";
constexpr const char* kSmall = "Fonts\\Small.bmp";
constexpr const char* kTitle = "Fonts\\Title.bmp";
// Indexed by area, 0 to 8, in the bar and on the map alike; the loops that run to 9 and the ids
// counted up from them rely on nine names in this order.
constexpr const char* kAreaNames[] = {"Funhouse",    "Midway",         "Log Flume",      "Ferris wheel", "Bumper Cars",
                                      "Pirate Ship", "Roller Coaster", "Merry-Go-Round", "Miniworld"};
// Indexed by seat, 0 to 3. The map's markers show just the first letter, so the names need
// different initials: T, L, O and B.
constexpr const char* kCharacters[] = {"Tavo", "Lirrel", "Odrey", "Brisco"};
// The seat's investigator's own colour, for portraits, markers and loading
// pictures.
struct Rgb {
    int32_t r, g, b;
};
// Splits a packed colour whose lowest byte is red: 0x00C08040 gives r 64, g 128, b 192. The seat
// is used as an index without a check, so it has to be one that the colour table holds.
Rgb SeatColour(int32_t seat)
{
    const uint32_t colour = SampleUiArt::kCharacterColours[seat];
    return {int32_t(colour & 0xFF), int32_t((colour >> 8) & 0xFF), int32_t((colour >> 16) & 0xFF)};
}

constexpr int32_t kTransparent = 0x20;
// The background types that Animated looks for; an animation type left out here would escape the
// see-through check of CheckAnimations.
constexpr const char* kAnimationTypes[] = {"Animation", "RufkinAnimation"};

// A window whose first element is an animation that the code steps. Its
// frames draw a mark, not the whole window: the window is see-through, so
// that the GUI paints what lies under it before each frame and the last
// frame's mark goes.
void Animation(NSysScriptValue& dialog, int32_t id, int32_t style, std::initializer_list<int32_t> rect,
               const char* file)
{
    NSysScriptValue* window = Control(dialog, "Window", id, style, rect);
    // CheckAnimations looks for this bit on the bar's animated controls and reports a control that
    // lacks it.
    Entry(*window, "ExStyle")->SetInteger(kTransparent);
    Entry(*Background(*window, kAllStates, "Animation"), "Filename")->SetString(file);
}

// An edit box without a background.
NSysScriptValue* BareEdit(NSysScriptValue& dialog, const char* type, int32_t id, int32_t style,
                          std::initializer_list<int32_t> rect, int32_t maxChars)
{
    // The tab stop is added to whatever style the caller gives, but visibility is not: a style of
    // 0 leaves the edit hidden.
    NSysScriptValue* edit = Control(dialog, type, id, style | kTabStop, rect);
    Entry(*edit, "Font")->SetString(kSmall);
    Entry(*edit, "MaxChars")->SetInteger(maxChars);
    Integers(*Element(*edit, "CaretElement", "CaretSolidRectangle"), "FillColor", {255, 255, 255});
    return edit;
}

// BareEdit makes the control and this adds the background to it. ChatArea's input line calls
// BareEdit directly, since a background would cover the park.
NSysScriptValue* Edit(NSysScriptValue& dialog, const char* type, int32_t id, int32_t style,
                      std::initializer_list<int32_t> rect, int32_t maxChars)
{
    NSysScriptValue* edit = BareEdit(dialog, type, id, style, rect, maxChars);
    EditBackground(*edit);
    return edit;
}

// Positions are relative to the bar, which is 56 high (424 to 480). Alternatives share a
// rectangle, so showing one means hiding the one shown before. The ids run in blocks counted up
// from a base, and a block that grows would run into the next one.
void BottomBar(NSysScriptValue& root)
{
    NSysScriptValue& bar = *Dialog(root, "BottomBar", {0, 424, 640, 480}, {36, 44, 60});
    for (int32_t seat = 0; seat < 4; ++seat) {
        const Rgb c = SeatColour(seat);
        // The four portraits lie on one spot, so just seat 0's starts visible. The id is 3014 +
        // seat: seat 2 has 3016.
        Picture(bar, 3014 + seat, seat == 0 ? kVisible : 0, {4, 4, 52, 52}, {c.r, c.g, c.b}, kCharacters[seat]);
    }
    FlatButton(bar, 3001, {60, 4, 116, 26}, "Spin");
    FlatButton(bar, 3002, {120, 4, 176, 26}, "Trap");
    FlatButton(bar, 3003, {180, 4, 236, 26}, "Suspects");
    FlatButton(bar, 3004, {240, 4, 296, 26}, "Map");
    FlatButton(bar, 3041, {580, 4, 636, 26}, "Menu");
    // Seven pictures for 0 to 6 points, ids 3005 to 3011: four points is 3009. A picture for 7
    // would collide with the clock's 3012.
    for (int32_t points = 0; points <= 6; ++points)
        Picture(bar, 3005 + points, 0, {60, 30, 176, 52}, {60, 70, 90}, "Steps " + std::to_string(points));
    // Stands on the left end of the step pictures' rectangle and, being added later, in front of
    // them.
    Animation(bar, 3012, 0, {60, 30, 84, 54}, "Gui\\Clock.anm");
    for (int32_t snacks = 0; snacks <= 6; ++snacks)
        Picture(bar, 3018 + snacks, 0, {180, 30, 296, 52}, {90, 70, 50}, "Snacks " + std::to_string(snacks));
    // CheckHints goes through the same table, so a hint added to kHints is both placed here and
    // checked there.
    for (const SampleGameDialogs::Hint& hint : SampleGameDialogs::kHints) {
        // The hints for what lies under the pointer, 3038 and 3039, go to the lower box, which the
        // "Here" pictures use too; 3026 to 3037 go to the upper box, shared with the "To"
        // pictures.
        const bool cursorHint = hint.id >= 3038;
        Text(bar, hint.id, 0,
             cursorHint ? std::initializer_list<int32_t>{304, 32, 436, 50}
                        : std::initializer_list<int32_t>{304, 6, 576, 24},
             kSmall, hint.text);
    }
    // No pointer target shows this one.
    Text(bar, 3040, 0, {304, 32, 436, 50}, kSmall, "Take it");
    // Two pictures per area: area 3, the Ferris wheel, has "Here" at 3046 and "To" at 3055. The
    // two blocks fill 3043 to 3060 without a gap.
    for (int32_t area = 0; area < 9; ++area) {
        Picture(bar, 3043 + area, 0, {304, 32, 436, 50}, {60, 100, 60}, std::string("Here: ") + kAreaNames[area]);
        Picture(bar, 3052 + area, 0, {304, 6, 576, 24}, {60, 60, 100}, std::string("To ") + kAreaNames[area]);
    }
    // The backdrop of the progress animation, so it has to come first. The animation is centred on
    // it: 440 to 576 has its middle at 508, and 496 to 520 lies evenly around that.
    Picture(bar, 3042, 0, {440, 30, 576, 52}, {20, 20, 20}, "");
    Animation(bar, 3013, 0, {496, 30, 520, 54}, "Gui\\Progress.anm");
    // Added last and as large as the whole bar, 640 by 56, so that it covers everything before it
    // once it is shown.
    Picture(bar, 3061, 0, {0, 0, 640, 56}, {20, 20, 30}, "Waiting for the other players");
}

void ChatArea(NSysScriptValue& root)
{
    // The chat box stands over the park for the whole of a network game:
    // the box and its input line are see-through, so that only the lines'
    // letters and the caret cover the park.
    NSysScriptValue& chat = *Table(root, "ChatArea");
    // The attributes are filled in by hand because Dialog, which makes the other sections, is
    // given a background colour.
    NSysScriptValue& attributes = *Table(chat, "Attributes");
    Integers(attributes, "Rect", {8, 8, 408, 96});
    SeeThrough(attributes);
    // The lines are drawn by the chat box itself, so the edits stay hidden;
    // the input line's text continues their column.
    for (int32_t line = 0; line < 3; ++line)
        Edit(chat, "Edit", 4942 + line, 0, {8, 4 + 20 * line, 396, 22 + 20 * line}, 160);
    // The input line is the fourth row: 4 + 20 * 3 = 64 and 22 + 20 * 3 = 82. Its id lies just
    // below those of the three lines, 4942 to 4944.
    SeeThrough(*BareEdit(chat, "Edit", 4941, kVisible, {8, 64, 396, 82}, 80));
}

void EscapeDlg(NSysScriptValue& root)
{
    NSysScriptValue& dialog = *Dialog(root, "EscapeDlg", {120, 60, 520, 360}, {40, 48, 72});
    // Fixed labels share the id -1 and so cannot be told apart by id; a control that has to be
    // found later needs an id of its own.
    Text(dialog, -1, kVisible, {0, 12, 400, 44}, kTitle, "Game menu", kCentre);
    // Centres a button in the 400 wide dialog: 200 - 112 / 2 = 144, which leaves 144 free on the
    // right as well.
    const int32_t left = 200 - kWide / 2;
    Button(dialog, 4303, kVisible, left, 56, "Resume");
    Button(dialog, 4305, kVisible, left, 92, "Options");
    Button(dialog, 4306, kVisible, left, 128, "Save");
    Button(dialog, 4304, kVisible, left, 164, "Rules");
    Button(dialog, 4302, kVisible, left, 200, "Main menu");
    Button(dialog, 4301, kVisible, left, 236, "Quit");
}

void ReallyExitDlg(NSysScriptValue& root)
{
    NSysScriptValue& dialog = *Dialog(root, "ReallyExitDlg", {170, 140, 470, 280}, {40, 48, 72});
    // Both questions are made hidden on the same spot, so the dialog asks nothing until one of
    // them is shown.
    Text(dialog, 4929, 0, {0, 24, 300, 48}, kBody, "Leave Rufkin-Tam?", kCentre);
    Text(dialog, 4930, 0, {0, 24, 300, 48}, kBody, "Back to the main menu?", kCentre);
    Button(dialog, 4926, kVisible, 30, 80, "Yes");
    Button(dialog, 4927, kVisible, 158, 80, "No");
}

void OptionsDialog(NSysScriptValue& root)
{
    NSysScriptValue& dialog = *Dialog(root, "OptionsDialog", {100, 40, 540, 400}, {40, 48, 72});
    Text(dialog, -1, kVisible, {0, 12, 440, 44}, kTitle, "Options", kCentre);
    const char* names[] = {"Help hints", "Shading", "Walking", "Shadows"};
    // Each row has two buttons on one spot, of which "On" starts visible. Row 2, "Walking", lies
    // at y 140 with ids 4657 and 4658; row 3 ends at 4660, just before the first slider's 4661.
    for (int32_t row = 0; row < 4; ++row) {
        const int32_t y = 60 + row * 40;
        Text(dialog, -1, kVisible, {40, y + 6, 240, y + 24}, kBody, names[row]);
        Button(dialog, 4653 + 2 * row, kVisible, 280, y, "On");
        Button(dialog, 4654 + 2 * row, 0, 280, y, "Off");
    }
    Text(dialog, -1, kVisible, {40, 232, 160, 250}, kBody, "Music");
    Slider(dialog, 4661, 0, {160, 230, 400, 250});
    Text(dialog, -1, kVisible, {40, 272, 160, 290}, kBody, "Effects");
    Slider(dialog, 4662, 0, {160, 270, 400, 290});
    Button(dialog, 4651, kVisible, 84, 316, "OK");
    Button(dialog, 4652, kVisible, 244, 316, "Back");
}

void SaveGameDlg(NSysScriptValue& root)
{
    NSysScriptValue& dialog = *Dialog(root, "SaveGameDlg", {120, 50, 520, 380}, {40, 48, 72});
    Text(dialog, -1, kVisible, {0, 12, 400, 44}, kTitle, "Save the game", kCentre);
    // Slots 0 to 3 fill the left column and 4 to 7 the right one: slot 5 lies at x 216, y 64 + 1 *
    // 48 = 112.
    for (int32_t slot = 0; slot < 8; ++slot) {
        const int32_t x = slot < 4 ? 40 : 216;
        const int32_t y = 64 + (slot % 4) * 48;
        // The slot's button and its hidden edit start at the same x: slot 5 has button 4756 and
        // edit 4764. The edit is 32 wider than the button, and in the left column it ends at 184,
        // short of the right column's 216.
        Button(dialog, 4751 + slot, kVisible, x, y, "Empty");
        // Longer than a description, so that typing past its 16 bytes is
        // possible and the save keeps the first 16.
        Edit(dialog, "SaveEdit", 4759 + slot, 0, {x, y + 4, x + kWide + 32, y + 24}, 24);
    }
    Button(dialog, 4767, kVisible, 200 - kWide / 2, 276, "Back");
}

void RulesSelectionDlg(NSysScriptValue& root)
{
    NSysScriptValue& dialog = *Dialog(root, "RulesSelectionDlg", {200, 40, 440, 400}, {40, 48, 72});
    Text(dialog, -1, kVisible, {0, 12, 240, 44}, kTitle, "Rules", kCentre);
    const int32_t left = 120 - kWide / 2;
    // TextViewDlg takes its pages from the same list, so button 4802 + page, heading 4854 + page
    // and text 4860 + page belong together. The loops count to six themselves, so the list must
    // hold at least six pages.
    const auto pages = SampleMenus::RulesPages();
    for (int32_t page = 0; page < 6; ++page)
        Button(dialog, 4802 + page, kVisible, left, 56 + page * 40, pages[size_t(page)].caption);
    Button(dialog, 4801, kVisible, left, 300, "Back");
}

void TextViewDlg(NSysScriptValue& root)
{
    NSysScriptValue& dialog = *Dialog(root, "TextViewDlg", {20, 10, 620, 414}, {24, 40, 56});
    const auto pages = SampleMenus::RulesPages();
    Slider(dialog, 4851, kVerticalSlider, {560, 40, 580, 340});
    Button(dialog, 4852, kVisible, 140, 360, "Close");
    Button(dialog, 4853, kVisible, 340, 360, "Back");
    // Comes before the headings and texts so that it lies behind them.
    Picture(dialog, 4866, 0, {20, 20, 540, 350}, {36, 52, 70}, "");
    // The pages are stacked and hidden: turning to page 2 means showing heading 4856 and text 4862
    // and hiding the pair shown before.
    for (int32_t page = 0; page < 6; ++page)
        Text(dialog, 4854 + page, 0, {40, 30, 520, 58}, kTitle, pages[size_t(page)].heading, kCentre);
    for (int32_t page = 0; page < 6; ++page)
        Text(dialog, 4860 + page, 0, {40, 70, 520, 340}, kBody, pages[size_t(page)].text);
}

void AVIBackground(NSysScriptValue& root)
{
    // As wide as the screen: the game does not draw the park under it.
    Dialog(root, "AVIBackground", {0, 0, 640, 480}, {0, 0, 0});
}

void MiniLoadScreen(NSysScriptValue& root)
{
    NSysScriptValue& dialog = *Dialog(root, "MiniLoadScreen", {220, 150, 420, 270}, {20, 20, 30});
    // One picture per seat, all hidden on the same spot; seat 3 has id 4904.
    for (int32_t seat = 0; seat < 4; ++seat) {
        const Rgb c = SeatColour(seat);
        Picture(dialog, 4901 + seat, 0, {10, 10, 190, 110}, {c.r, c.g, c.b},
                std::string(kCharacters[seat]) + " is on the way...");
    }
}

void LostTurnDlg(NSysScriptValue& root)
{
    NSysScriptValue& dialog = *Dialog(root, "LostTurnDlg", {170, 160, 470, 240}, {72, 40, 40});
    Text(dialog, -1, kVisible, {0, 28, 300, 52}, kBody, "You lose this turn.", kCentre);
}

void WhoWonDlg(NSysScriptValue& root)
{
    NSysScriptValue& dialog = *Dialog(root, "WhoWonDlg", {170, 100, 470, 320}, {40, 48, 72});
    Text(dialog, -1, kVisible, {0, 12, 300, 44}, kTitle, "The winner", kCentre);
    // Visible but empty at first; unlike the title it has its own id, so that its text can be set
    // later.
    Text(dialog, 4951, kVisible, {0, 180, 300, 204}, kBody, "", kCentre);
    for (int32_t seat = 0; seat < 4; ++seat) {
        const Rgb c = SeatColour(seat);
        Picture(dialog, 4952 + seat, 0, {100, 56, 200, 170}, {c.r, c.g, c.b}, kCharacters[seat]);
    }
}

// For the suspects this makes an empty window in each area (4237 to 4245) and, apart from them,
// pictures at 0, 0. The pictures are 104 by 22, exactly the windows' size (112 - 8 and 118 - 96),
// so the two sizes have to change together.
void MapDlg(NSysScriptValue& root)
{
    NSysScriptValue& dialog = *Dialog(root, "MapDlg", {40, 10, 600, 414}, {30, 60, 40});
    constexpr int32_t cellWidth = 180;
    constexpr int32_t cellHeight = 128;
    // Three cells in a row: area 5 lies at x = 10 + 2 * 185 = 380, y = 10 + 1 * 133 = 143. The
    // last column ends at 560 and the last row at 404, exactly the dialog's size, so a larger cell
    // needs a larger dialog.
    for (int32_t area = 0; area < 9; ++area) {
        const int32_t x = 10 + (area % 3) * (cellWidth + 5);
        const int32_t y = 10 + (area / 3) * (cellHeight + 5);
        // Hot spots first: the markers lie in front of them.
        FlatButton(dialog, 4262 + area, {x, y, x + cellWidth, y + cellHeight}, kAreaNames[area]);
        for (int32_t seat = 0; seat < 4; ++seat) {
            const Rgb c = SeatColour(seat);
            // Markers 18 wide at steps of 22 let all four seats stand in one area side by side;
            // the last ends at x + 92, left of the dog's picture at x + 100.
            const int32_t mx = x + 8 + seat * 22;
            // Seats count within areas: area 5, seat 2 is 4201 + 20 + 2 = 4223. The block ends at
            // 4236, right before the suspects' windows.
            Picture(dialog, 4201 + 4 * area + seat, 0, {mx, y + 8, mx + 18, y + 26}, {c.r, c.g, c.b},
                    std::string(1, kCharacters[seat][0]));
        }
        Picture(dialog, 4253 + area, 0, {x + 100, y + 8, x + 124, y + 26}, {150, 110, 70}, "Dog");
        // Wide enough for the longest suspect's name.
        Control(dialog, "Window", 4237 + area, 0, {x + 8, y + 96, x + 112, y + 118});
    }
    // Named as in the clue book, so that the map tells who stands where.
    for (int32_t suspect = 0; suspect < 6; ++suspect)
        Picture(dialog, 4246 + suspect, 0, {0, 0, 104, 22}, {170, 170, 170}, SampleSuspectDialogs::kNames[suspect]);
    // The marker of an area without a suspect, never shown.
    Picture(dialog, 4252, 0, {0, 0, 104, 22}, {170, 170, 170}, "?");
}

}  // namespace

// The names the builders use have to match kSections, since Check looks for the sections by that
// list; a new section needs a call here and an entry there.
void SampleGameDialogs::Add(NSysScriptValue& root)
{
    BottomBar(root);
    ChatArea(root);
    EscapeDlg(root);
    ReallyExitDlg(root);
    OptionsDialog(root);
    SaveGameDlg(root);
    RulesSelectionDlg(root);
    TextViewDlg(root);
    AVIBackground(root);
    MiniLoadScreen(root);
    LostTurnDlg(root);
    WhoWonDlg(root);
    MapDlg(root);
}

namespace {

// Works on its own copy, so the caller's text keeps its case for the problem line.
std::string Folded(std::string text)
{
    for (char& c : text)
        c = PlatCaseFold::ToLower(c);
    return text;
}

// Finds the first direct child table whose ID is this integer, or null. Entries without an integer
// ID are passed over, and the type is tested before the value is read, so a malformed section is
// no obstacle.
const NSysScriptValue* ControlOf(const NSysScriptValue& section, int32_t id)
{
    for (int32_t i = 0; i < section.GetCount(); ++i) {
        const NSysScriptValue* child = section.ChildAt(i);
        const NSysScriptValue* own =
            child && child->GetType() == NSysScriptValue::kTable ? child->FindChild("ID") : nullptr;
        if (own && own->GetType() == NSysScriptValue::kInteger && own->GetInteger() == id)
            return child;
    }
    return nullptr;
}

std::vector<std::string> CheckHints(const NSysScriptValue& bar)
{
    std::vector<std::string> problems;
    for (const SampleGameDialogs::Hint& hint : SampleGameDialogs::kHints) {
        const NSysScriptValue* control = ControlOf(bar, hint.id);
        const NSysScriptValue* text = control ? control->FindChild("Text") : nullptr;
        if (!text || text->GetType() != NSysScriptValue::kString)
            continue;  // a missing control is the control ids' check's to report
        const std::string shown = static_cast<const char*>(text->GetString());
        // A hint with one word leaves the second place null, hence the test. The word itself is
        // not folded, so kHints has to spell it in lower case: "turn ends" is found in "Oops! Your
        // turn ends".
        for (const char* word : hint.words) {
            if (word && Folded(shown).find(word) == std::string::npos)
                problems.push_back("the bar's hint " + std::to_string(hint.id) + " \"" + shown + "\" does not say " +
                                   word);
        }
    }
    return problems;
}

// Reads the nesting {state, {type, {settings}}} of each background entry: child 1 is the
// definition and its child 0 the type name. One animated state is enough for true.
bool Animated(const NSysScriptValue& control)
{
    const NSysScriptValue* states = control.FindChild("BackgroundElement");
    // Without a BackgroundElement the loop does not run and the control counts as not animated.
    for (int32_t i = 0; states && i < states->GetCount(); ++i) {
        const NSysScriptValue* entry = states->ChildAt(i);
        const NSysScriptValue* definition = entry && entry->GetCount() > 1 ? entry->ChildAt(1) : nullptr;
        const NSysScriptValue* type = definition && definition->GetCount() > 0 ? definition->ChildAt(0) : nullptr;
        if (!type || type->GetType() != NSysScriptValue::kString)
            continue;
        for (const char* animation : kAnimationTypes) {
            if (std::string(static_cast<const char*>(type->GetString())) == animation)
                return true;
        }
    }
    return false;
}

// The GUI repaints an opaque window alone: an animation whose frames do not
// cover their window would leave every earlier frame standing.
std::vector<std::string> CheckAnimations(const NSysScriptValue& bar)
{
    std::vector<std::string> problems;
    for (int32_t i = 0; i < bar.GetCount(); ++i) {
        const NSysScriptValue* control = bar.ChildAt(i);
        if (!control || control->GetType() != NSysScriptValue::kTable || !Animated(*control))
            continue;
        // A missing ExStyle, or one that is not an integer, counts as not see-through.
        const NSysScriptValue* exStyle = control->FindChild("ExStyle");
        if (exStyle && exStyle->GetType() == NSysScriptValue::kInteger && (exStyle->GetInteger() & kTransparent))
            continue;
        const NSysScriptValue* id = control->FindChild("ID");
        // An animation without an integer ID is still reported, as -1.
        const int32_t shownId = id && id->GetType() == NSysScriptValue::kInteger ? id->GetInteger() : -1;
        problems.push_back("the bar's animation " + std::to_string(shownId) + " is not see-through");
    }
    return problems;
}

}  // namespace

std::vector<std::string> SampleGameDialogs::Check(const NSysScriptValue& root)
{
    std::vector<std::string> problems = CheckSections(root, kSections);
    const NSysScriptValue* bar = root.FindChild("BottomBar");
    // Without a bar table there is nothing more to look at, and the section check above covers the
    // bar by its name.
    if (!bar || bar->GetType() != NSysScriptValue::kTable)
        return problems;
    // The loop variable is a copy because the elements of an initializer list are const; moving
    // strings out of them directly would only copy.
    for (std::vector<std::string> found : {CheckHints(*bar), CheckAnimations(*bar)}) {
        for (std::string& problem : found)
            problems.push_back(std::move(problem));
    }
    return problems;
}
