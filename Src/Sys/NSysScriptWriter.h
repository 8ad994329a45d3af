#pragma once

#include <cstdint>
#include <string>

class NSysScriptValue;

// The text form of a script document, which its parser reads back into an
// equal tree: entries one per line, tables indented by four spaces per level.
class NSysScriptWriter {
public:
    static constexpr int32_t kMaxIndent = 99;

    // The entries of the root table as text.
    static std::string Write(const NSysScriptValue& root);

private:
    static void WriteEntries(std::string& out, const NSysScriptValue& table, int32_t indent, bool root);
    static void WriteValue(std::string& out, const NSysScriptValue& value, int32_t indent);
    // A name that reads back as a bare identifier is written bare, any other quoted.
    static void WriteName(std::string& out, const char* name);
    // Quoted, with '\', '"', line feed and carriage return escaped.
    static void WriteQuoted(std::string& out, const char* text, int32_t length);
};
