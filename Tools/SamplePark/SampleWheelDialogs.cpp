/*
 * Adds the wheel dialogs to a script tree: a question, the handing out of chaos spins, and one
 * spin dialog per wheel and segment. Add builds them, while Sections lists their names separately
 * for Check, so a new dialog has to be entered in both. Controls carry fixed numbers within their
 * dialog. Several texts share one place and are created without kVisible, so that one of them can
 * be shown at a time.
 */
#include "SamplePark/SampleWheelDialogs.h"

#include <cstdint>
#include <string>

#include "Rules/WheelOutcome.h"
#include "SamplePark/SampleDialogParts.h"
#include "SamplePark/SampleMenuParts.h"
#include "SamplePark/SampleScript.h"
#include "SamplePark/SampleWheelArt.h"
#include "Sys/NSysScript.h"

namespace {

using namespace SampleScript;
using SampleDialogParts::Dialog;
using SampleMenuParts::Button;
using SampleMenuParts::kBody;
using SampleMenuParts::kCentre;
using SampleMenuParts::kSmall;
using SampleMenuParts::kTitle;
using SampleMenuParts::Label;

constexpr int32_t kTransparent = 0x20;

// Two wordings of one outcome, for turns counted in points and for timed turns. Where that makes
// no difference, both hold the same text.
struct Caption {
    const char* points;
    const char* timed;
};
// Indexed by the outcome that WheelOutcome::ForSegment returns for the fun wheel, so the rows must
// keep the order of those values; an outcome past the last row would read beyond the table.
constexpr Caption kFunCaptions[] = {
    {"Three more steps!", "Thirty more seconds!"},
    {"Two more steps!", "Twenty more seconds!"},
    {"Another turn after this one!", "Another turn after this one!"},
    {"Your next trip is free!", "Your next trip takes no time!"},
    {"Your next trap part is free!", "Your next trap part takes no time!"},
    {"The park stays calm for you!", "The park stays calm for you!"},
    {"Two more snacks!", "Two more snacks!"},
};
// Follows the same rule for the chaos wheel, whose outcomes also count from 0 in a table of their
// own.
constexpr Caption kChaosCaptions[] = {
    {"You drop all your trap parts!", "You drop all your trap parts!"},
    {"Your turn ends right now!", "Your turn ends right now!"},
    {"Heavy feet: things cost more!", "Slow going: things take longer!"},
    {"The villain is after you!", "The villain is after you!"},
    {"You drop your rare trap part!", "You drop your rare trap part!"},
    {"Two steps less!", "Twenty seconds less!"},
    {"You drop a trap part!", "You drop a trap part!"},
    {"You lose two snacks!", "You lose two snacks!"},
};

void WheelQuestion(NSysScriptValue& root)
{
    NSysScriptValue& dialog = *Dialog(root, "WheelQuestDlg", {160, 150, 480, 290}, {40, 48, 72});
    // These four questions lie in the same rectangle and start hidden; two visible ones would
    // overlap.
    Label(dialog, 3903, 0, {0, 24, 320, 48}, kBody, "Give others a chaos spin?", kCentre);
    Label(dialog, 3904, 0, {0, 24, 320, 48}, kBody, "A snack for the wheel of fun?", kCentre);
    Label(dialog, 3905, 0, {0, 24, 320, 48}, kBody, "You must spin the chaos wheel!", kCentre);
    Label(dialog, 3907, 0, {0, 24, 320, 48}, kBody, "A snack to skip the chaos wheel?", kCentre);
    Button(dialog, 3901, kVisible, 36, 80, "Yes");
    Button(dialog, 3902, kVisible, 172, 80, "No");
    // Starts hidden, at x 104 midway between Yes at 36 and No at 172, for the question that leaves
    // no choice.
    Button(dialog, 3906, 0, 104, 80, "Spin");
}

void AssignAWheel(NSysScriptValue& root)
{
    NSysScriptValue& dialog = *Dialog(root, "AssignAWheel", {140, 90, 500, 360}, {56, 32, 56});
    Label(dialog, -1, kVisible, {0, 12, 360, 44}, kTitle, "Chaos spins", kCentre);
    const char* names[] = {"Tavo", "Lirrel", "Odrey", "Brisco"};
    // Each seat gets a row 40 pixels high, at y 56, 96, 136 and 176. The buttons take numbers 3401
    // to 3404 and the marks 3407 to 3410; 3405 and 3406 between them belong to Back and Give, so a
    // fifth seat would collide.
    for (int32_t seat = 0; seat < 4; ++seat) {
        const int32_t y = 56 + seat * 40;
        const std::string pictures = "Gui\\Portrait" + std::to_string(seat) + "_";
        Button(dialog, 3401 + seat, kVisible, 40, y, names[seat], true, pictures.c_str());
        // Starts hidden, to the right of the player's button in the same row.
        NSysScriptValue* mark = Control(dialog, "Static", 3407 + seat, 0, {170, y + 4, 320, y + 24});
        Entry(*mark, "Font")->SetString(kSmall);
        Entry(*mark, "Text")->SetString("Spins the chaos wheel");
        SolidBackground(*mark, {150, 40, 60});
    }
    Button(dialog, 3406, kVisible, 52, 222, "Give");
    Button(dialog, 3405, kVisible, 196, 222, "Back");
}

// Segments count from 0 here and from 1 in names: segment 0 of the fun wheel makes
// "SpinFunWheelDlg1", which plays "Wheels\FunSpin1.anm".
void Spin(NSysScriptValue& root, bool fun, int32_t segment)
{
    const std::string section =
        std::string(fun ? "SpinFunWheelDlg" : "SpinChaosWheelDlg") + std::to_string(segment + 1);
    // The twelve dialogs of a wheel share their control numbers: 4001 to 4003 for fun, 4101 to
    // 4103 for chaos.
    const int32_t base = fun ? 4000 : 4100;
    // The list types are spelled out because a bare braced list cannot be an operand of ?:.
    NSysScriptValue& dialog =
        *Dialog(root, section.c_str(), {200, 60, 440, 380},
                fun ? std::initializer_list<int32_t>{30, 70, 110} : std::initializer_list<int32_t>{70, 24, 40});
    Label(dialog, -1, kVisible, {0, 8, 240, 40}, kTitle, fun ? "Wheel of fun" : "Wheel of chaos", kCentre);
    // The window is 160 x 160, the same as SampleWheelArt::kSize; change the two together.
    NSysScriptValue* wheel = Control(dialog, "Window", base + 1, kVisible, {40, 48, 200, 208});
    // The dialog shows round the wheel, where its pictures are see-through.
    Entry(*wheel, "ExStyle")->SetInteger(kTransparent);
    Entry(*Background(*wheel, kAllStates, "RufkinAnimation"), "Filename")
        ->SetString(SampleWheelArt::SpinName(fun, segment).c_str());
    // The caption names the outcome the game gives the segment.
    const int32_t outcome =
        WheelOutcome::ForSegment(fun ? SharedRandom::Wheel::fun : SharedRandom::Wheel::chaos, segment);
    const Caption& caption = (fun ? kFunCaptions : kChaosCaptions)[size_t(outcome)];
    // Both captions take the same place and start hidden, since only one wording fits the kind of
    // turn.
    Label(dialog, base + 2, 0, {0, 230, 240, 260}, kBody, caption.points, kCentre);
    Label(dialog, base + 3, 0, {0, 230, 240, 260}, kBody, caption.timed, kCentre);
}

}  // namespace

void SampleWheelDialogs::Add(NSysScriptValue& root)
{
    WheelQuestion(root);
    AssignAWheel(root);
    for (bool fun : {true, false}) {
        for (int32_t segment = 0; segment < SampleWheelArt::kSegments; ++segment)
            Spin(root, fun, segment);
    }
}

std::vector<std::string> SampleWheelDialogs::Sections()
{
    // Gives 26 names, in the order in which Add builds the dialogs.
    std::vector<std::string> sections = {"WheelQuestDlg", "AssignAWheel"};
    for (const char* wheel : {"SpinFunWheelDlg", "SpinChaosWheelDlg"}) {
        // Counts from 1 to match the section names that Spin makes.
        for (int32_t segment = 1; segment <= SampleWheelArt::kSegments; ++segment)
            sections.push_back(wheel + std::to_string(segment));
    }
    return sections;
}

std::vector<std::string> SampleWheelDialogs::Check(const NSysScriptValue& root)
{
    std::vector<std::string> problems;
    for (const std::string& section : Sections()) {
        const NSysScriptValue* dialog = root.FindChild(section.c_str());
        // An entry that is not a table has no attributes to look at, so it is reported as missing
        // and skipped.
        if (!dialog || dialog->GetType() != NSysScriptValue::kTable) {
            problems.push_back("the dialog " + section + " is missing");
            continue;
        }
        const NSysScriptValue* attributes = dialog->FindChild("Attributes");
        const NSysScriptValue* style = attributes ? attributes->FindChild("Style") : nullptr;
        // A dialog must not carry the visible bit itself. Missing attributes, a missing style or
        // one that is not an integer pass, as none of them sets the bit.
        if (style && style->GetType() == NSysScriptValue::kInteger && (style->GetInteger() & kVisible) != 0)
            problems.push_back("the dialog " + section + " shows itself");
    }
    return problems;
}
