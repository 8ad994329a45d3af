/*
 * Turns a value tree into text by walking it depth first and appending to one string, which Write
 * hands back. WriteEntries puts out the lines of a table and WriteValue the value on each; for a
 * nested table the two call each other, with the deeper indent passed down as an argument. No
 * state outlives a call.
 */
#include "Sys/NSysScriptWriter.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "Sys/NSysRealText.h"
#include "Sys/NSysScriptValue.h"

namespace {

bool IsIdentifierStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// True when the lexer reads name back as one identifier that starts no other
// statement.
bool IsBareName(const char* name)
{
    // An empty name fails here on its terminator, so the loop below may start at the second
    // character.
    if (!IsIdentifierStart(name[0]) || std::strcmp(name, "enum") == 0)
        return false;
    for (const char* c = name + 1; *c; ++c) {
        if (!IsIdentifierStart(*c) && !(*c >= '0' && *c <= '9'))
            return false;
    }
    return true;
}

void AppendNumber(std::string& out, int32_t value)
{
    // The longest value, -2147483648, takes 11 characters; to_chars adds no terminator, so its end
    // pointer marks the length.
    char text[16];
    out.append(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace

std::string NSysScriptWriter::Write(const NSysScriptValue& root)
{
    std::string out;
    WriteEntries(out, root, 0, true);
    return out;
}

void NSysScriptWriter::WriteEntries(std::string& out, const NSysScriptValue& table, int32_t indent, bool root)
{
    const NSysScriptValue::Table* entries = table.GetTable();
    if (!entries)
        return;
    for (auto pos = entries->GetHeadPosition(); pos;) {
        const NSysScriptValue& entry = *entries->GetNext(pos);
        out.append(static_cast<size_t>(indent), ' ');
        if (entry.HasName()) {
            WriteName(out, entry.GetName());
            out += " = ";
        }
        WriteValue(out, entry, indent);
        // GetNext has already moved pos on, so it is null at the last entry: nested entries are
        // separated by commas with none trailing, and root entries get none.
        if (!root && pos)
            out += ',';
        out += '\n';
    }
}

void NSysScriptWriter::WriteValue(std::string& out, const NSysScriptValue& value, int32_t indent)
{
    switch (value.GetType()) {
    case NSysScriptValue::kInteger:
        AppendNumber(out, value.GetInteger());
        break;
    case NSysScriptValue::kReal:
        NSysRealText::Append(out, value.GetFloat());
        break;
    case NSysScriptValue::kString: {
        const NSysString text = value.GetString();
        // The length goes along so that a zero byte inside the text does not end it early.
        WriteQuoted(out, text, text.GetLength());
        break;
    }
    case NSysScriptValue::kBinary: {
        static constexpr char kDigits[] = "0123456789ABCDEF";
        out += "[\"";
        for (int32_t i = 0; i < value.GetLength(); ++i) {
            const uint8_t byte = value.GetBinary()[i];
            out += kDigits[byte >> 4];
            out += kDigits[byte & 15];
        }
        out += "\"]";
        break;
    }
    case NSysScriptValue::kTable:
        out += '\n';
        out.append(static_cast<size_t>(indent), ' ');
        out += "{\n";
        // At indent 96 the next level gets 99, not 100, and deeper ones stay there; only the
        // layout flattens, the braces still carry the nesting.
        WriteEntries(out, value, std::min(indent + 4, kMaxIndent), false);
        out.append(static_cast<size_t>(indent), ' ');
        out += '}';
        break;
    default:
        break;
    }
}

void NSysScriptWriter::WriteName(std::string& out, const char* name)
{
    if (IsBareName(name))
        out += name;
    else
        WriteQuoted(out, name, static_cast<int32_t>(std::strlen(name)));
}

void NSysScriptWriter::WriteQuoted(std::string& out, const char* text, int32_t length)
{
    out += '"';
    for (int32_t i = 0; i < length; ++i) {
        const char c = text[i];
        switch (c) {
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\\':
        case '"':
            out += '\\';
            out += c;
            break;
        default:
            out += c;
            break;
        }
    }
    out += '"';
}
