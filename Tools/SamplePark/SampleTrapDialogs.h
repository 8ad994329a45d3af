#pragma once

#include <string>
#include <vector>

class NSysScriptValue;

// The trap's sections of "Menu.ini": the trap with its nine area diagrams,
// the accusation, and asking a suspect where a part is, page by page. Every
// part has its own picture, in each slot it may take; pictures are flat
// coloured boxes with the part's name. No section shows itself.
class SampleTrapDialogs {
public:
    static constexpr const char* kSections[] = {"TrapDlg",
                                                "FunhouseDiagram",
                                                "MidwayDiagram",
                                                "LogFlumeDiagram",
                                                "FerriswheelDiagram",
                                                "BumperCarsDiagram",
                                                "PirateShipDiagram",
                                                "RollerCoasterDiagram",
                                                "MerryGoRoundDiagram",
                                                "MiniworldDiagram",
                                                "WhoDunnitDlg",
                                                "AskForTrapDlg",
                                                "ATFUNDlg",
                                                "ATMIDDlg",
                                                "ATLOGDlg",
                                                "ATFERDlg",
                                                "ATBMPDlg",
                                                "ATPIRDlg",
                                                "ATROLDlg",
                                                "ATMGRDlg",
                                                "ATMNIDlg"};

    // Adds every section to the document's root table.
    static void Add(NSysScriptValue& root);
    // One line per section that is missing, not a table, or shows itself.
    static std::vector<std::string> Check(const NSysScriptValue& root);
};
