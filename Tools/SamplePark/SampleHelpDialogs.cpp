/*
 * Builds the help and chase dialogs as sections of a script tree that the caller owns. The entry
 * point hands the same root to three builders; each opens its section through a shared helper,
 * which writes the rectangle and a panel, and then adds its own controls. Texts and buttons that
 * take turns in one place are written hidden, so the dialog's user must show the ones it wants.
 * The ids of page and stage texts come from their positions in the two arrays, so reordering an
 * array changes which text an id shows.
 */
#include "SamplePark/SampleHelpDialogs.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "SamplePark/SampleMenuParts.h"
#include "SamplePark/SampleScript.h"
#include "Sys/NSysScript.h"

namespace {

using namespace SampleScript;
using SampleMenuParts::Button;
using SampleMenuParts::Label;

// Mopsa's pages in topic order, from the first topic id on.
constexpr const char* kPages[] = {
    // Questions and the chaos notice.
    "You have a snack to spare. Shall we spend it on a spin of the Wheel of Fun? It may give you more steps.",
    "Somebody sent you a spin of the Wheel of Chaos. Spend a snack to skip it? Say no and the wheel turns.",
    "Somebody sent you a spin of the Wheel of Chaos. Press OK and hold on to your hat!",
    // The chase.
    "Phew, you got away! The villain is back in hiding, so keep looking for clues.",
    "Oh no, the villain caught you. Shake it off: the next turn is a new chance.",
    // What a search turns up.
    "That was a nasty surprise. Not every spot in the park holds something good.",
    "Nothing in there. Try another spot; the park is full of hiding places.",
    "The villain is out! Watch which tiles light up, then step on them in the same order.",
    // Handing out chaos spins.
    "You still have snacks. Give another player a spin of the Wheel of Chaos?",
    // Players and suspects.
    "That is one of the suspects. Click on them to ask for a clue or a snack.",
    "Every answer counts. Look in your clue book to see what you know so far.",
    "The bottom bar shows your steps, your snacks and who is playing.",
    // How a turn goes: four pages.
    "Your turn! Walk around the park by clicking where you want to go.",
    "Walking is free. Searching a spot, asking a suspect or taking a sign uses steps: the bar shows how many "
    "are left.",
    "A nasty surprise in a search ends your turn at once, however many steps are left.",
    "When your steps are used up the next player takes over. Good luck!",
    // Around the park.
    "A sign! Click on it to go to another part of the park.",
    "The map shows where everybody is. Open it from the bottom bar.",
    "A manhole. It leads under the park to somewhere else.",
    "A trap part! Pick it up: a full set of parts lets you catch the villain.",
    "Something here can be searched. Click on it to look inside.",
    "Did you see that shadow? The villain is sneaking around this part of the park.",
    "Your trap is complete. Set it in the right place and name the right suspect.",
    "Snacks buy spins of the wheels. Keep a few for when you need them.",
    "A snack! Snacks pay for wheel spins and for questions.",
    "A clue! It points to one of the suspects. Check your clue book.",
};
// The page loop in MopsaDlg counts to 26 by itself and gives out ids 4703 to 4728. A new page
// means changing this count and the loop together, and only 4729 is left before the "Next"
// button's 4730.
static_assert(std::size(kPages) == 26);

// Position fixes the id: the first text becomes control 3801 and the fifth 3805. ChaseTextDlg
// loops to five on its own, so the two must change together; a sixth text would run into 3806, the
// continue button.
constexpr const char* kChaseTexts[] = {
    "The villain is out! Watch the tiles light up one after another.",
    "Remember the order of the lit tiles...",
    "Now step on the tiles in the same order!",
    "Caught! The villain got the better of you this time.",
    "You got away! The villain slinks back into the shadows.",
};

// A section of the size at (left, top), framed by the park's panel.
NSysScriptValue* Dialog(NSysScriptValue& root, const char* section, int32_t left, int32_t top, int32_t width,
                        int32_t height)
{
    NSysScriptValue* dialog = Table(root, section);
    // The rectangle is stored as edges, not as a size: 420 x 280 at (110, 70) becomes {110, 70,
    // 530, 350}. No Style entry is written, so the section does not ask to be visible.
    Integers(*Table(*dialog, "Attributes"), "Rect", {left, top, left + width, top + height});
    // The panel is measured from the dialog's own corner, hence the zeros. It goes in before the
    // caller's controls because later entries lie in front.
    SampleMenuParts::Panel(*dialog, -1, kVisible, {0, 0, width, height});
    return dialog;
}

// A coloured box with a heading: the frames of the layouts, Mopsa's face.
void Box(NSysScriptValue& dialog, int32_t id, int32_t style, std::initializer_list<int32_t> rect,
         std::initializer_list<int32_t> fill, const char* text)
{
    // The caller's style decides whether the box starts out visible: the layout frames pass 0, the
    // face passes kVisible.
    NSysScriptValue* box = Control(dialog, "Static", id, style, rect);
    Entry(*box, "Font")->SetString(SampleMenuParts::kTitle);
    Entry(*box, "Text")->SetString(text);
    Entry(*box, "AlignmentX")->SetInteger(SampleMenuParts::kCentre);
    SolidBackground(*box, fill);
}

// The small square of the hints-off switch.
void Square(NSysScriptValue& dialog, int32_t id, std::initializer_list<int32_t> rect)
{
    NSysScriptValue* button = Control(dialog, "TextButton", id, kVisible | kTabStop, rect);
    const int32_t shades[4][3] = {{220, 220, 210}, {250, 250, 240}, {160, 160, 150}, {90, 90, 90}};
    // One solid colour per button state, with the state number picking the row of shades.
    for (int32_t state = 0; state < 4; ++state) {
        NSysScriptValue* fill = Background(*button, state, "GuiSolidRectangle");
        Integers(*fill, "FillColor", {shades[state][0], shades[state][1], shades[state][2]});
    }
    Entry(*button, "Font")->SetString(SampleMenuParts::kSmall);
    Entry(*button, "Text")->SetString("");
}

void MopsaDlg(NSysScriptValue& root)
{
    NSysScriptValue& dialog = *Dialog(root, "MopsaDlg", 110, 70, 420, 280);
    // The frames first: everything else lies in front of them.
    Box(dialog, 4740, 0, {0, 0, 420, 280}, {48, 64, 96}, "Mopsa says");
    // The three frames fill the same 420 x 280 area with different colours and headings, so only
    // one can be seen at a time.
    Box(dialog, 4741, 0, {0, 0, 420, 280}, {80, 56, 96}, "Mopsa asks");
    Box(dialog, 4742, 0, {0, 0, 420, 280}, {56, 84, 64}, "Mopsa suggests");
    // The face and its name are visible from the start and lie in front of the frames, so they
    // serve all three layouts.
    Box(dialog, -1, kVisible, {12, 48, 76, 112}, {170, 120, 70}, "");
    Label(dialog, -1, kVisible, {12, 92, 76, 110}, SampleMenuParts::kSmall, "Mopsa", SampleMenuParts::kCentre);
    // All pages share one rectangle and start hidden; two shown together would print over each
    // other.
    for (int32_t page = 0; page < 26; ++page)
        Label(dialog, 4703 + page, 0, {88, 48, 404, 220}, SampleMenuParts::kBody, kPages[page]);
    // Two pairs share two places: "Yes" and "Not now" at x 92, "No" and "Give spins" at x 216.
    // Show one pair at a time, and not along with the hint row below, which crosses the same
    // strip.
    Button(dialog, 4731, 0, 92, 236, "Yes");
    Button(dialog, 4732, 0, 216, 236, "No");
    Button(dialog, 4733, 0, 92, 236, "Not now");
    Button(dialog, 4734, 0, 216, 236, "Give spins");
    // The switch: a square with its mark beside it, and its caption.
    Square(dialog, 4738, {12, 242, 32, 262});
    Label(dialog, 4739, 0, {36, 242, 52, 262}, SampleMenuParts::kBody, "X");
    Button(dialog, 4737, 0, 56, 238, "No more hints", true);
    // Buttons are 112 wide, so this row runs 56-168, 176-288 and 296-408, with gaps of 8 and the
    // last one ending inside the 420 wide dialog.
    Button(dialog, 4730, 0, 176, 238, "Next");
    Button(dialog, 4736, 0, 296, 238, "OK");
}

void MopsaChaseDlg(NSysScriptValue& root)
{
    NSysScriptValue& dialog = *Dialog(root, "MopsaChaseDlg", 170, 150, 300, 140);
    Label(dialog, -1, kVisible, {16, 12, 284, 84}, SampleMenuParts::kBody,
          "The villain is loose nearby! Chase it and step on the lit tiles in the right order.");
    // With 112 wide buttons the pair covers 30-142 and 158-270, which leaves 30 free at each side
    // of the 300 wide dialog.
    Button(dialog, 3702, kVisible, 30, 96, "Chase!");
    Button(dialog, 3099, kVisible, 158, 96, "Not now");
}

void ChaseTextDlg(NSysScriptValue& root)
{
    // At the top, so that the tiles stay in sight.
    NSysScriptValue& dialog = *Dialog(root, "ChaseTextDlg", 160, 16, 320, 100);
    // The five stage texts lie on one another and start hidden, as does the continue button, so
    // each stage must hide the text before it.
    for (int32_t text = 0; text < 5; ++text)
        Label(dialog, 3801 + text, 0, {12, 8, 308, 60}, SampleMenuParts::kBody, kChaseTexts[text],
              SampleMenuParts::kCentre);
    Button(dialog, 3806, 0, 104, 64, "Continue");
}

}  // namespace

void SampleHelpDialogs::Add(NSysScriptValue& root)
{
    MopsaDlg(root);
    MopsaChaseDlg(root);
    ChaseTextDlg(root);
}
