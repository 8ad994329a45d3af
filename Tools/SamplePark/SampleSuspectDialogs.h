#pragma once

#include <cstdint>

class NSysScriptValue;

// The suspect sections of "Menu.ini": the clue book with its six biography
// pages, the question put to a suspect, the suspect's card and its answer.
// Portraits, clues, covers and answers are flat coloured cards with a short
// label; the books are plain coloured blocks of the "BookBtn" type. No
// section shows itself.
namespace SampleSuspectDialogs {

constexpr const char* kSections[] = {
    "SuspectMenu",     "GuardInfoWindow",  "MagicianInfoWindow", "FarmerInfoWindow", "GroundskeeperInfoWindow",
    "ClownInfoWindow", "BankerInfoWindow", "AskSuspectDlg",      "SuspectInfo",      "SuspectResponseDlg"};

// The suspects' names on their buttons and markers, in their numbering.
constexpr const char* kNames[] = {"Guard", "Magician", "Farmer", "Groundskeeper", "Clown", "Banker"};

// Adds every section to the document's root table.
void Add(NSysScriptValue& root);

}  // namespace SampleSuspectDialogs
