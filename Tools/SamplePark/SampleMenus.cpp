/*
 * Composes the whole menu file as text and checks the finished file after it is loaded back. Text
 * fills one script tree: the builders here add the main, options, rules, credits and load menus,
 * other classes add their sections to the same root, and a writer turns the tree into text. Check
 * takes the opposite way, from the file to a tree, and merges its own findings with those of the
 * other classes. The rules array feeds both the selection menu and the text view, which ties
 * button, heading and text together by index.
 */
#include "SamplePark/SampleMenus.h"

#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "SamplePark/SampleControlIds.h"
#include "SamplePark/SampleDialogParts.h"
#include "SamplePark/SampleGameDialogs.h"
#include "SamplePark/SampleHelpDialogs.h"
#include "SamplePark/SampleMenuParts.h"
#include "SamplePark/SampleNetworkMenus.h"
#include "SamplePark/SampleScript.h"
#include "SamplePark/SampleSetupMenus.h"
#include "SamplePark/SampleSuspectDialogs.h"
#include "SamplePark/SampleTexts.h"
#include "SamplePark/SampleTrapDialogs.h"
#include "SamplePark/SampleWheelDialogs.h"
#include "Sys/NSysScript.h"
#include "Sys/NSysScriptWriter.h"

namespace {

using namespace SampleScript;
using namespace SampleMenuParts;

// A style bit for Slider, which adds it to the visible and tab stop bits.
constexpr int32_t kVerticalSlider = 0x2;
// A list of one, so that the closing screen can go through CheckSections as the help sections do.
constexpr const char* kClosingSections[] = {SampleMenus::kClosingScreen};

void ClosingScreen(NSysScriptValue& root)
{
    // Built without Menu(), whose solid background would stand where this screen has its picture.
    NSysScriptValue* screen = Table(root, SampleMenus::kClosingScreen);
    NSysScriptValue* attributes = Table(*screen, "Attributes");
    Integers(*attributes, "Rect", {0, 0, 640, 480});
    // No WS_VISIBLE: the exit dialog builds it as a hidden child, and the
    // program shows it itself while it closes.
    Entry(*attributes, "Style")->SetInteger(0);
    Entry(*Background(*attributes, kAllStates, "Image"), "Filename")->SetString("UIRes\\ThreeSecondScreen.img");
    Label(*screen, 1, kVisible, {120, 311, 520, 331}, kBody, "See you soon in the park", kCentre);
}

void MainMenu(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "MainMenu");
    Title(menu, "Rufkin-Tam");
    Panel(menu, -1, kVisible, {240, 100, 400, 424});
    struct Item {
        int32_t id;
        const char* caption;
    };
    const Item buttons[] = {{7007, "New game"}, {7008, "Load game"}, {7006, "Network"}, {7004, "Options"},
                            {7003, "Rules"},    {7002, "About"},     {7005, "Intro"},   {7001, "Quit"}};
    // The eight buttons step by 38, from 114 to 380, and the last ends at 408, inside the panel's
    // 424. A ninth would start at 418 and stick out. In x, 320 - 56 = 264 centres them on the
    // screen.
    int32_t y = 114;
    for (const Item& button : buttons) {
        Button(menu, button.id, kVisible, 320 - kButtonWidth / 2, y, button.caption);
        y += kButtonHeight + 10;
    }
}

void OptionsMenu(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "OptionsMenu");
    Title(menu, "Options");
    Panel(menu, -1, kVisible, {100, 84, 540, 420});
    const char* names[] = {"Help hints", "Shading", "Walking", "Shadows"};
    // Each row takes two ids, "On" odd and "Off" even: row 0 has 8603 and 8604, row 3 has 8609 and
    // 8610. A fifth row would get 8611, which is the music slider. The label sits 6 lower than the
    // button to line up with its caption.
    for (int32_t row = 0; row < 4; ++row) {
        const int32_t y = 104 + row * 40;
        Label(menu, -1, kVisible, {140, y + 6, 340, y + 24}, kBody, names[row]);
        // The pair shares one place: the menu shows one of them.
        Button(menu, 8603 + 2 * row, kVisible, 380, y, "On");
        Button(menu, 8604 + 2 * row, 0, 380, y, "Off");
    }
    Label(menu, -1, kVisible, {140, 274, 260, 292}, kBody, "Music");
    // Visible in spite of the 0, since Slider adds that bit itself.
    Slider(menu, 8611, 0, {260, 272, 500, 292});
    Label(menu, -1, kVisible, {140, 314, 260, 332}, kBody, "Effects");
    Slider(menu, 8612, 0, {260, 312, 500, 332});
    Label(menu, 8613, 0, {100, 430, 540, 448}, kSmall, "Your choices are kept for the next time.", kCentre);
    Button(menu, 8601, kVisible, 264, 370, "Done");
    // Starts hidden, like the note above it, so the menu first offers "Done" alone.
    Button(menu, 8602, 0, 400, 370, "Cancel");
}

// The six rules pages.
constexpr SampleMenus::RulesPage kRules[] = {
    {"Turns", "Turns",
     "Players take turns in order; computer players play theirs on their own.|In a Standard game each turn "
     "has a budget of steps: walking is free, but opening an object, asking a suspect or taking a sign or a "
     "manhole uses steps, and the turn passes when they are spent.|In a Timed game the bar's clock runs "
     "instead, and the turn passes when the time is up."},
    {"Clues", "Clues and snacks",
     "The park's objects hide things: open one to find what it holds. Some hold a clue about the culprit, "
     "some a snack, some a trap part.|Collect the culprit's three clues; the suspects' book shows the clues "
     "you hold.|Snacks buy spins of the wheels."},
    {"Suspects", "Suspects",
     "Suspects walk the park's areas. Click one to ask a question: for a clue, a snack or a trap part.|In a "
     "hot-seat game, answers meant for one person stay covered until that person reveals them.|The suspects' "
     "book keeps what you have learnt about each suspect."},
    {"Traps", "The trap",
     "A trap has three parts, lying about the park.|Build the whole trap in the culprit's area: the trap "
     "button shows the trap you are building and where.|Spring it on the wrong suspect and the trap is "
     "bungled."},
    {"Wheels", "The wheels",
     "The fun wheel gives a reward: an extra turn, a free trap part, a free area change.|The chaos wheel "
     "hands a nuisance to the other players: give them spins from the bar's wheel button, a snack each.|A "
     "spin shows the same result on every player's screen, also in a network game."},
    {"Winning", "Winning",
     "With the culprit's three clues and the trap complete in their area, make the accusation.|The first "
     "player to trap and name the right suspect wins the game.|Good luck, investigator!"},
};

void RulesSelectionMenu(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "RulesSelectionMenu");
    Title(menu, "Rules");
    Panel(menu, -1, kVisible, {240, 100, 400, 390});
    int32_t y = 114;
    // The index into the rules array sets the button's id, 8702 to 8707. The loop counts to 6 on
    // its own, here and in TextViewMenu, so a change in the number of pages must reach each loop.
    for (int32_t page = 0; page < 6; ++page) {
        Button(menu, 8702 + page, kVisible, 320 - kButtonWidth / 2, y, kRules[page].caption);
        y += kButtonHeight + 10;
    }
    Button(menu, 8701, kVisible, 320 - kButtonWidth / 2, 420, "Back");
}

// The credits: two pages, and a third in three tabs.
constexpr const char* kDevelopersText =
    "Rufkin-Tam|||Made for this project by its developers: the Rufkin-Tam project team, who wrote the game, "
    "its engine and the sample park from its own description, one piece at a time.||Design, code, tests, "
    "the sample park and its placeholder art, texts and sounds: the Rufkin-Tam project team.";
constexpr const char* kLibrariesText =
    "Built with||SDL2: windows, input, sound output and joysticks.|FFmpeg: the films and their sound.|"
    "FreeType: the sample park's fonts, drawn when the park is made.|zlib: compressed data.|The DejaVu fonts: "
    "the faces of every letter on screen.||Each of these keeps its own licence; thank you to their "
    "authors.";
constexpr const char* kArtText =
    "Art||Every picture of the sample park is drawn by the park's generator: flat shapes, bevelled panels "
    "and buttons, and simple figures, all made for this project.";
constexpr const char* kCodeText =
    "Code||The game and its engine are written in C++ for Linux, tested with GoogleTest under the address "
    "and undefined-behaviour sanitizers, and built with CMake and Ninja.";
constexpr const char* kSoundText =
    "Sound||The park's sounds and music are tones made by the generator; the mixer, the sound channels "
    "and the music drive are the engine's own.";
constexpr const char* kAboutText =
    "About Rufkin-Tam||A mystery in the park: find the clues, question the suspects, set your traps and "
    "catch the culprit before anyone else does.||Play alone against the computer, with friends at one "
    "screen, or over the network.||The pages below name who made the game and what it is built with.||"
    "Move the slider to read on.";

// One menu serves the rules pages and the credits alike. Its panels, headings, tabs and texts lie
// on top of each other and start hidden; only the slider and the two buttons at the bottom show at
// once. Whoever opens it must show the set that belongs to the wanted page and hide the rest.
void TextViewMenu(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "TextViewMenu");
    Slider(menu, 8751, kVerticalSlider, {560, 90, 580, 400});
    // The pair covers 180-292 and 348-460, which leaves 180 free on both sides of the screen.
    Button(menu, 8752, kVisible, 180, 424, "Main menu");
    Button(menu, 8753, kVisible, 348, 424, "Back");
    // Frames first: later entries lie in front.
    Panel(menu, 8766, 0, {40, 40, 550, 410});
    Panel(menu, 8767, 0, {40, 40, 550, 410});
    // Headings take ids 8754 to 8759 and the texts below 8760 to 8765, packed without a gap. A
    // seventh page would give its heading the id of the first text, and its text the id of the
    // first panel.
    for (int32_t page = 0; page < 6; ++page)
        Label(menu, 8754 + page, 0, {60, 56, 530, 84}, kTitle, kRules[page].heading, kCentre);
    for (int32_t page = 0; page < 6; ++page)
        Label(menu, 8760 + page, 0, {60, 96, 530, 392}, kBody, kRules[page].text);
    // The tabbed page opens on the text of tab 8770, so that tab comes first.
    Button(menu, 8770, 0, 80, 56, "Code", true);
    Button(menu, 8768, 0, 240, 56, "Art", true);
    Button(menu, 8769, 0, 400, 56, "Sound", true);
    // These two texts start at y 56, where the tabs would be, so they cannot be shown along with
    // them. The three texts after them start at 96, clear of the tab buttons, which end at 56 + 28
    // = 84.
    Label(menu, 8771, 0, {60, 56, 530, 392}, kBody, kDevelopersText);
    Label(menu, 8772, 0, {60, 56, 530, 392}, kBody, kLibrariesText);
    Label(menu, 8773, 0, {60, 96, 530, 392}, kBody, kArtText);
    Label(menu, 8774, 0, {60, 96, 530, 392}, kBody, kCodeText);
    Label(menu, 8775, 0, {60, 96, 530, 392}, kBody, kSoundText);
}

void AboutMenu(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "AboutMenu");
    Title(menu, "About");
    Panel(menu, -1, kVisible, {40, 80, 550, 330});
    // Visible from the start, since this menu has a single text, unlike the text view with its
    // stack of hidden ones.
    Label(menu, 8807, kVisible, {60, 96, 530, 316}, kBody, kAboutText);
    // Stands 10 to the right of the panel and has the same top and bottom.
    Slider(menu, 8806, kVerticalSlider, {560, 80, 580, 330});
    Button(menu, 8801, kVisible, 80, 350, "Developers");
    // Three buttons at 80, 264 and 448, each 112 wide, leave equal gaps of 72 and margins of 80.
    Button(menu, 8802, kVisible, 264, 350, "Libraries");
    Button(menu, 8803, kVisible, 448, 350, "How it's made");
    Button(menu, 8804, kVisible, 180, 420, "Main menu");
    Button(menu, 8805, kVisible, 348, 420, "Done");
}

void BlankScreen(NSysScriptValue& root)
{
    // Written by hand because Menu() would give it the blue-grey background; this section is plain
    // black and has no controls.
    NSysScriptValue* menu = Table(root, "BlankScreen");
    NSysScriptValue* attributes = Table(*menu, "Attributes");
    Integers(*attributes, "Rect", {0, 0, 640, 480});
    SolidBackground(*attributes, {0, 0, 0});
}

void LoadMenu(NSysScriptValue& root)
{
    NSysScriptValue& menu = *Menu(root, "LoadMenu");
    Title(menu, "Load a game");
    Panel(menu, -1, kVisible, {150, 90, 490, 290});
    for (int32_t slot = 0; slot < 8; ++slot) {
        // Slots fill the left column first, then the right, four rows of 44 each. Slot 5 lands at
        // x 348 and y 108 + 1 * 44 = 152; the lowest row ends at 268, inside the panel.
        const int32_t x = slot < 4 ? 180 : 348;
        const int32_t y = 108 + (slot % 4) * (kButtonHeight + 16);
        // The captions are left empty, as the saved games are not known when the file is made. Ids
        // run from 8901 to 8908, and 8909 is "Back", so there is no id for a ninth slot.
        Button(menu, 8901 + slot, kVisible, x, y, "", true);
    }
    Label(menu, 8911, 0, {150, 310, 490, 330}, kBody, "Load this game?", kCentre);
    // The question and "Load" start hidden and belong together; "Back" is there from the start.
    Button(menu, 8910, 0, 348, 350, "Load");
    Button(menu, 8909, kVisible, 180, 350, "Back");
}

}  // namespace

std::span<const SampleMenus::RulesPage> SampleMenus::RulesPages()
{
    // The span points at a constant array that lives as long as the program, so callers may keep
    // it.
    return kRules;
}

std::string SampleMenus::Text()
{
    NSysScriptValue root;
    // The root must be a table before the first builder runs, because each one adds named sections
    // to it.
    root.SetTable();
    ClosingScreen(root);
    MainMenu(root);
    OptionsMenu(root);
    RulesSelectionMenu(root);
    TextViewMenu(root);
    AboutMenu(root);
    BlankScreen(root);
    LoadMenu(root);
    SampleSetupMenus::Add(root);
    SampleNetworkMenus::Add(root);
    SampleGameDialogs::Add(root);
    SampleSuspectDialogs::Add(root);
    SampleTrapDialogs::Add(root);
    SampleWheelDialogs::Add(root);
    SampleHelpDialogs::Add(root);
    return NSysScriptWriter::Write(root);
}

std::vector<std::string> SampleMenus::Check(const std::string& park)
{
    NSysScript document;
    if (!document.Load((park + "/" + kFile).c_str()))
        return {std::string("the file ") + kFile + " does not open"};
    std::vector<std::string> problems;
    // The four lists joined here get the plain test below. The game, trap and wheel dialogs bring
    // their own checks, and the help and closing sections go through CheckSections further down.
    std::vector<const char*> sections(std::begin(kSections), std::end(kSections));
    sections.insert(sections.end(), std::begin(SampleSetupMenus::kSections), std::end(SampleSetupMenus::kSections));
    sections.insert(sections.end(), std::begin(SampleSuspectDialogs::kSections),
                    std::end(SampleSuspectDialogs::kSections));
    sections.insert(sections.end(), std::begin(SampleNetworkMenus::kSections), std::end(SampleNetworkMenus::kSections));
    for (const char* section : sections) {
        const NSysScriptValue* menu = document.GetRoot().FindChild(section);
        // A section that exists but is not a table counts as missing too. Moving on at once keeps
        // the lines below from using a null pointer.
        if (!menu || menu->GetType() != NSysScriptValue::kTable) {
            problems.push_back(std::string("the menu ") + section + " is missing");
            continue;
        }
        const NSysScriptValue* attributes = menu->FindChild("Attributes");
        const NSysScriptValue* style = attributes ? attributes->FindChild("Style") : nullptr;
        // A section without attributes or without a style passes, as nothing asks for it to be
        // visible. The type is tested before the integer is read.
        if (style && style->GetType() == NSysScriptValue::kInteger && (style->GetInteger() & kVisible) != 0)
            problems.push_back(std::string("the menu ") + section + " shows itself");
    }
    const NSysScriptValue& root = document.GetRoot();
    // All the checks run, in the order written, before the first result is merged. Each list is
    // taken by value because elements of a braced list are constant; the copy lets the strings be
    // moved out.
    for (std::vector<std::string> found :
         {SampleGameDialogs::Check(root), SampleTrapDialogs::Check(root), SampleWheelDialogs::Check(root),
          SampleDialogParts::CheckSections(root, SampleHelpDialogs::kSections),
          SampleDialogParts::CheckSections(root, kClosingSections), SampleControlIds::Check(root),
          SampleTexts::Check(root), SampleDialogParts::CheckLabels(root)}) {
        for (std::string& problem : found)
            problems.push_back(std::move(problem));
    }
    return problems;
}
