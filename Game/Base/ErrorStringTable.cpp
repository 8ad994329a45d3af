/*
 * Keeps user messages in an array and looks them up by position. Load appends the texts it accepts
 * from a script's Strings table; Format passes the text found by GetString through MessageFormat,
 * and FatalExit ends with the result. An index outside the array gives kNoString, which is
 * formatted like any other text.
 */
#include "Base/ErrorStringTable.h"

#include "Sys/NSysFatalExit.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysScript.h"
#include "Sys/NSysScriptValue.h"

ErrorStringTable& ErrorStringTable::Get()
{
    static ErrorStringTable table;
    return table;
}

bool ErrorStringTable::Load(const char* fileName)
{
    NSysFile file;
    if (!file.Open(fileName, NSysFile::modeRead, nullptr))
        return false;
    NSysScript script;
    // Over an open file the load cannot fail; syntax errors are logged and
    // what parsed before them still serves.
    static_cast<void>(script.Load(&file));

    const NSysScriptValue* strings = script.GetRoot().FindChild("Strings");
    // A file without a Strings table still counts as loaded and adds nothing.
    if (strings == nullptr || strings->GetType() != NSysScriptValue::kTable)
        return true;
    for (int32_t i = 0; i < strings->GetCount(); ++i) {
        const NSysScriptValue* item = strings->ChildAt(i);
        if (item->GetType() != NSysScriptValue::kTable)
            break;
        const NSysScriptValue* number = item->ChildAt(0);
        // A pair whose number is not an integer is skipped without using up an index: {5, "A"},
        // {"x", "B"}, {9, "C"} give message 0 "A" and message 1 "C". A negative number ends the
        // list.
        if (number == nullptr || number->GetType() != NSysScriptValue::kInteger)
            continue;
        if (number->GetInteger() < 0)
            break;
        const NSysScriptValue* text = item->ChildAt(1);
        if (text == nullptr)
            break;
        if (text->GetType() != NSysScriptValue::kString)
            continue;
        m_strings.Add(text->GetString());
    }
    return true;
}

NSysString ErrorStringTable::GetString(int32_t index) const
{
    if (index < 0 || index >= m_strings.GetSize())
        return kNoString;
    return m_strings[index];
}

NSysString ErrorStringTable::Format(int32_t index, std::initializer_list<MessageArgument> arguments) const
{
    return MessageFormat::Format(GetString(index), arguments);
}

void ErrorStringTable::FatalExit(int32_t index, std::initializer_list<MessageArgument> arguments) const
{
    NSysFatalExit(Format(index, arguments));
}
