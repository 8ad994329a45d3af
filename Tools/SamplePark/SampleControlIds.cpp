/*
 * Keeps one constant table of the control ids that menu and dialog sections must hold, and
 * compares a parsed script tree with it. Check walks the table row by row, has CollectIds gather
 * the ids present in the matching section, and turns each absent id into a line of text. Rows
 * hands out the same table, so a caller sees exactly the ranges that Check applies.
 */
#include "SamplePark/SampleControlIds.h"

#include <set>

#include "SamplePark/SampleScript.h"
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
    {"SinglePlayerStartGame", {{7502, 7504}, {7506, 7521}, {7524, 7524}, {7526, 7528}}},
    {"LocalOrRemote", {{7214, 7215}, {7602, 7605}}},
    {"MultiHowManyPlayers", {{8652, 8656}}},
    {"MultiHumanSelect", {{7701, 7716}, {7718, 7733}, {7736, 7740}}},
    {"MultiCompSelect", {{7801, 7806}, {7808, 7842}}},
    {"MultiPlayerSetGameType", {{8102, 8125}, {8127, 8127}}},
    {"MultiPlayerStartGame", {{8002, 8021}, {8023, 8025}, {8027, 8027}}},
    {"NetworkConnectionSelect", {{8201, 8206}}},
    {"HostOrJoin", {{8301, 8304}}},
    {"HostNameGame", {{8351, 8357}}},
    {"JoinSelectGame", {{8401, 8403}, {8405, 8406}}},
    {"HostPlayerSelect", {{8451, 8465}}},
    {"MultiLobby", {{8851, 8862}}},
    {"HostSetGameType", {{8951, 8956}}},
    {"HostSetComputerPlayers", {{8976, 8996}}},
    {"OptionsMenu", {{8601, 8613}}},
    {"RulesSelectionMenu", {{8701, 8707}}},
    {"TextViewMenu", {{8751, 8775}}},
    {"AboutMenu", {{8801, 8807}}},
    {"LoadMenu", {{8901, 8911}}},
    // The game's own windows.
    {"BottomBar", {{3001, 3024}, {3026, 3061}}},
    {"ChatArea", {{4941, 4944}}},
    {"SuspectMenu", {{3101, 3138}}},
    {"GuardInfoWindow", {{3301, 3301}}},
    {"MagicianInfoWindow", {{3301, 3301}}},
    {"FarmerInfoWindow", {{3301, 3301}}},
    {"GroundskeeperInfoWindow", {{3301, 3301}}},
    {"ClownInfoWindow", {{3301, 3301}}},
    {"BankerInfoWindow", {{3301, 3301}}},
    {"AskSuspectDlg", {{3201, 3210}}},
    {"SuspectResponseDlg", {{4601, 4621}}},
    {"TrapDlg", {{3099, 3099}, {3503, 3587}, {3624, 3628}}},
    {"FunhouseDiagram", {{3597, 3599}}},
    {"MidwayDiagram", {{3600, 3602}}},
    {"LogFlumeDiagram", {{3603, 3605}}},
    {"FerriswheelDiagram", {{3606, 3608}}},
    {"BumperCarsDiagram", {{3609, 3611}}},
    {"PirateShipDiagram", {{3612, 3614}}},
    {"RollerCoasterDiagram", {{3615, 3617}}},
    {"MerryGoRoundDiagram", {{3618, 3620}}},
    {"MiniworldDiagram", {{3621, 3623}}},
    {"WhoDunnitDlg", {{4501, 4526}}},
    {"AskForTrapDlg", {{3201, 3201}, {4551, 4558}}},
    {"ATFUNDlg", {{4559, 4564}}},
    {"ATMIDDlg", {{4559, 4564}}},
    {"ATLOGDlg", {{4559, 4564}}},
    {"ATFERDlg", {{4559, 4564}}},
    {"ATBMPDlg", {{4559, 4564}}},
    {"ATPIRDlg", {{4559, 4564}}},
    {"ATROLDlg", {{4559, 4564}}},
    {"ATMGRDlg", {{4559, 4564}}},
    {"ATMNIDlg", {{4559, 4564}}},
    {"WheelQuestDlg", {{3901, 3907}}},
    {"AssignAWheel", {{3401, 3410}}},
    {"SpinFunWheelDlg1", {{4001, 4003}}},
    {"SpinFunWheelDlg2", {{4001, 4003}}},
    {"SpinFunWheelDlg3", {{4001, 4003}}},
    {"SpinFunWheelDlg4", {{4001, 4003}}},
    {"SpinFunWheelDlg5", {{4001, 4003}}},
    {"SpinFunWheelDlg6", {{4001, 4003}}},
    {"SpinFunWheelDlg7", {{4001, 4003}}},
    {"SpinFunWheelDlg8", {{4001, 4003}}},
    {"SpinFunWheelDlg9", {{4001, 4003}}},
    {"SpinFunWheelDlg10", {{4001, 4003}}},
    {"SpinFunWheelDlg11", {{4001, 4003}}},
    {"SpinFunWheelDlg12", {{4001, 4003}}},
    {"SpinChaosWheelDlg1", {{4101, 4103}}},
    {"SpinChaosWheelDlg2", {{4101, 4103}}},
    {"SpinChaosWheelDlg3", {{4101, 4103}}},
    {"SpinChaosWheelDlg4", {{4101, 4103}}},
    {"SpinChaosWheelDlg5", {{4101, 4103}}},
    {"SpinChaosWheelDlg6", {{4101, 4103}}},
    {"SpinChaosWheelDlg7", {{4101, 4103}}},
    {"SpinChaosWheelDlg8", {{4101, 4103}}},
    {"SpinChaosWheelDlg9", {{4101, 4103}}},
    {"SpinChaosWheelDlg10", {{4101, 4103}}},
    {"SpinChaosWheelDlg11", {{4101, 4103}}},
    {"SpinChaosWheelDlg12", {{4101, 4103}}},
    {"MopsaDlg", {{4703, 4728}, {4730, 4734}, {4736, 4742}}},
    {"MopsaChaseDlg", {{3702, 3702}}},
    {"ChaseTextDlg", {{3801, 3806}}},
    {"MapDlg", {{4201, 4270}}},
    {"EscapeDlg", {{4301, 4306}}},
    {"MiniLoadScreen", {{4901, 4904}}},
    {"ReallyExitDlg", {{4926, 4926}, {4929, 4930}}},
    {"WhoWonDlg", {{4951, 4955}}},
    {"OptionsDialog", {{4651, 4662}}},
    {"SaveGameDlg", {{4751, 4767}}},
    {"RulesSelectionDlg", {{4801, 4807}}},
    {"TextViewDlg", {{4851, 4866}}},
};

// Adds to the set without clearing it, so the caller passes an empty one for each section. An id
// that several controls share becomes one entry, and the repetition is not reported.
void CollectIds(const NSysScriptValue& table, std::set<int32_t>& ids)
{
    // The type is tested before GetInteger is called. An id stored as a string is passed over, so
    // Check reports it as lacking unless another leaf holds it as an integer.
    SampleScript::ForEachLeaf(table, [&](const NSysScriptValue& value) {
        if (value.GetType() == NSysScriptValue::kInteger && value.GetName() == "ID")
            ids.insert(value.GetInteger());
    });
}

}  // namespace

// The span looks straight into the constant array, so it stays valid as long as the program runs.
// Copying a Row copies its view of the ranges, not the ranges themselves.
std::span<const Row> Rows()
{
    return kRows;
}

// Lines come out in table order and, within a row, in the order of its ranges. The test runs one
// way: ids that a section holds beyond its row are not reported.
std::vector<std::string> Check(const NSysScriptValue& root)
{
    std::vector<std::string> problems;
    for (const Row& row : kRows) {
        const NSysScriptValue* section = root.FindChild(row.section);
        if (!section || section->GetType() != NSysScriptValue::kTable)
            continue;
        // A fresh set per row keeps sections apart: 3301 is expected in both GuardInfoWindow and
        // ClownInfoWindow, and finding it in one must not satisfy the other.
        std::set<int32_t> ids;
        CollectIds(*section, ids);
        for (const Range& range : row.ids) {
            // {7524, 7524} tests one id and {7502, 7504} tests three. In SinglePlayerStartGame
            // 7505 falls between two ranges and is not asked for. A range whose first exceeds its
            // last would test nothing.
            for (int32_t id = range.first; id <= range.last; ++id) {
                if (!ids.contains(id))
                    problems.push_back(std::string("the section ") + row.section + " lacks control " +
                                       std::to_string(id));
            }
        }
    }
    // Also empty when the root holds none of the listed sections, since their rows are skipped.
    return problems;
}

}  // namespace SampleControlIds
