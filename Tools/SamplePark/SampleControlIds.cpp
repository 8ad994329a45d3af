#include "SamplePark/SampleControlIds.h"

#include <set>

#include "Sys/NSysScriptValue.h"

namespace SampleControlIds {

namespace {

// Ranges are inclusive.
const Row kRows[] = {
    // The front end.
    {"MainMenu", {{7001, 7008}}},
    {"PickCharacter", {{7201, 7215}}},
    {"PickComputerPlayers", {{7302, 7309}, {7311, 7326}, {7328, 7343}}},
    {"SinglePlayerSetGameType", {{7402, 7404}, {7406, 7421}, {7423, 7429}}},
    {"MultiHowManyPlayers", {{8652, 8656}}},
    {"MultiHumanSelect", {{7701, 7716}, {7718, 7733}}},
    {"MultiCompSelect", {{7801, 7806}, {7808, 7842}}},
    {"MultiPlayerSetGameType", {{8102, 8105}}},
    {"NetworkConnectionSelect", {{8201, 8206}}},
    {"OptionsMenu", {{8601, 8613}}},
    {"RulesSelectionMenu", {{8701, 8707}}},
    {"TextViewMenu", {{8751, 8775}}},
    {"AboutMenu", {{8801, 8807}}},
    {"LoadMenu", {{8901, 8911}}},
    // The game's own windows.
    {"BottomBar", {{3001, 3004}, {3041, 3041}}},
    {"EscapeDlg", {{4301, 4306}}},
    {"ReallyExitDlg", {{4926, 4926}}},
    {"OptionsDialog", {{4651, 4662}}},
    {"SaveGameDlg", {{4751, 4767}}},
    {"RulesSelectionDlg", {{4801, 4807}}},
    {"TextViewDlg", {{4851, 4853}}},
};

void CollectIds(const NSysScriptValue& table, std::set<int32_t>& ids)
{
    for (int32_t i = 0; i < table.GetCount(); ++i) {
        const NSysScriptValue* child = table.ChildAt(i);
        if (!child)
            continue;
        if (child->GetType() == NSysScriptValue::kTable)
            CollectIds(*child, ids);
        else if (child->GetType() == NSysScriptValue::kInteger && child->GetName() == "ID")
            ids.insert(child->GetInteger());
    }
}

} // namespace

std::span<const Row> Rows()
{
    return kRows;
}

std::vector<std::string> Check(const NSysScriptValue& root)
{
    std::vector<std::string> problems;
    for (const Row& row : kRows) {
        const NSysScriptValue* section = root.FindChild(row.section);
        if (!section || section->GetType() != NSysScriptValue::kTable)
            continue;
        std::set<int32_t> ids;
        CollectIds(*section, ids);
        for (const Range& range : row.ids) {
            for (int32_t id = range.first; id <= range.last; ++id) {
                if (!ids.contains(id))
                    problems.push_back(std::string("the section ") + row.section + " lacks control " +
                                       std::to_string(id));
            }
        }
    }
    return problems;
}

} // namespace SampleControlIds
