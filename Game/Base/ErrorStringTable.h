#pragma once

#include <cstdint>
#include <initializer_list>

#include "Base/MessageFormat.h"
#include "Sys/NSysArray.h"
#include "Sys/NSysString.h"

// The numbered user messages of "ErrorStrings.ini", shown by fatal exits. The
// file holds a table Strings of pairs {number, text}; the n-th accepted pair
// is message n, whatever its number says.
class ErrorStringTable {
public:
    static constexpr const char* kNoString = "No String Given";

    // The process's table, alive until the process ends; tests make their own.
    static ErrorStringTable& Get();

    // Appends the messages of the file to the table; false, with the table as
    // it was, when the file does not open. Syntax errors are the script
    // reader's log lines.
    [[nodiscard]] bool Load(const char* fileName);

    // Message index, or kNoString outside the table.
    NSysString GetString(int32_t index) const;
    int32_t GetCount() const noexcept { return m_strings.GetSize(); }

    // Message index formatted with the caller's arguments (see MessageFormat):
    // a text whose conversions do not match them is shown as it is.
    NSysString Format(int32_t index, std::initializer_list<MessageArgument> arguments = {}) const;
    // Makes the fatal exit with Format's text.
    void FatalExit(int32_t index, std::initializer_list<MessageArgument> arguments = {}) const;

private:
    NSysArray<NSysString> m_strings;
};
