/*
 * Goes through the parsed menu document and reports listed controls whose text is empty and
 * biography pages too short to be one. A fixed list of sections and id ranges drives the first
 * pass: a control is searched for at any depth of its section, then its text is read. The second
 * pass measures the longest text in each biography section. Both passes only read the document and
 * step over a section that is absent or not a table.
 */
#include "SamplePark/SampleTexts.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "SamplePark/SampleScript.h"
#include "SamplePark/SampleSuspectDialogs.h"
#include "SamplePark/SampleWheelArt.h"
#include "Sys/NSysScriptValue.h"

namespace SampleTexts {

namespace {

// Both ends of the range are checked, so a single control has first equal to last, as with 3907.
struct Row {
    std::string section;
    int32_t first;
    int32_t last;
};

// A biography is more than a name.
constexpr size_t kBiographyLength = 60;

std::vector<Row> Rows()
{
    std::vector<Row> rows = {
        {"TextViewMenu", 8754, 8765},        // rules headings and pages
        {"TextViewMenu", 8768, 8775},        // the credits' tabs and pages
        {"TextViewDlg", 4854, 4865},         // the rules in the game
        {"MopsaDlg", 4703, 4728},            // help pages
        {"ChaseTextDlg", 3801, 3805},        // chase stages
        {"TrapDlg", 3625, 3628},             // captions
        {"SuspectResponseDlg", 4601, 4602},  //
        {"ReallyExitDlg", 4929, 4930},       //
        {"WheelQuestDlg", 3903, 3905},       //
        {"WheelQuestDlg", 3907, 3907},       //
    };
    // The wheel sections are numbered from 1 up to and including kSegments, so the first round
    // adds SpinFunWheelDlg1 and SpinChaosWheelDlg1.
    for (int32_t segment = 1; segment <= SampleWheelArt::kSegments; ++segment) {
        rows.push_back({"SpinFunWheelDlg" + std::to_string(segment), 4002, 4003});
        rows.push_back({"SpinChaosWheelDlg" + std::to_string(segment), 4102, 4103});
    }
    return rows;
}

// Searches depth first: a child's own ID is compared before its descendants are entered, and the
// first match wins, so a second control with the same id goes unseen. The table passed in is not
// compared itself. Null means no match at any depth.
const NSysScriptValue* FindControl(const NSysScriptValue& table, int32_t id)
{
    for (int32_t i = 0; i < table.GetCount(); ++i) {
        const NSysScriptValue* child = table.ChildAt(i);
        if (!child || child->GetType() != NSysScriptValue::kTable)
            continue;
        const NSysScriptValue* own = child->FindChild("ID");
        if (own && own->GetType() == NSysScriptValue::kInteger && own->GetInteger() == id)
            return child;
        if (const NSysScriptValue* found = FindControl(*child, id))
            return found;
    }
    return nullptr;
}

std::string TextOf(const NSysScriptValue& control)
{
    // A missing Text and one that is not a string both come back empty, so Check reports them like
    // an empty text.
    const NSysScriptValue* text = control.FindChild("Text");
    return text && text->GetType() == NSysScriptValue::kString ? static_cast<const char*>(text->GetString())
                                                               : std::string();
}

size_t LongestText(const NSysScriptValue& table)
{
    // The longest single text counts, not the sum, so a page of many short labels cannot pass as a
    // biography. The length is in bytes.
    size_t longest = 0;
    SampleScript::ForEachLeaf(table, [&](const NSysScriptValue& value) {
        if (value.GetType() == NSysScriptValue::kString && value.GetName() == "Text")
            longest = std::max(longest, std::string(static_cast<const char*>(value.GetString())).size());
    });
    return longest;
}

}  // namespace

std::vector<std::string> Check(const NSysScriptValue& root)
{
    std::vector<std::string> problems;
    for (const Row& row : Rows()) {
        const NSysScriptValue* section = root.FindChild(row.section.c_str());
        if (!section || section->GetType() != NSysScriptValue::kTable)
            continue;
        for (int32_t id = row.first; id <= row.last; ++id) {
            const NSysScriptValue* control = FindControl(*section, id);
            if (control && TextOf(*control).empty())
                problems.push_back("the section " + row.section + " has no text in control " + std::to_string(id));
        }
    }
    // The six biography pages follow the book in the suspects' sections.
    for (const char* biography : std::span<const char* const>(SampleSuspectDialogs::kSections).subspan(1, 6)) {
        const NSysScriptValue* section = root.FindChild(biography);
        // A longest text of 59 bytes is reported, one of 60 passes.
        if (section && section->GetType() == NSysScriptValue::kTable && LongestText(*section) < kBiographyLength)
            problems.push_back(std::string("the section ") + biography + " holds no biography");
    }
    return problems;
}

}  // namespace SampleTexts
