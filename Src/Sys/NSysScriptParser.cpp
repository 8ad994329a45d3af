/*
 * Turns tokens into table entries by recursive descent, and merges definitions, enumerators and
 * included files into the document's root. ParseEntries loops over a table, ParseEntry settles
 * whether an entry has a name, and ParseValue builds the value, going back into ParseEntries for a
 * nested table. A value is built aside and joins its table only when complete. Where a step has to
 * read one token too many, it gives it back with PushBack for the next reader. An included file
 * gets its own lexer and parser, linked through m_parent, and the recursion, depth and replacement
 * checks walk that chain.
 */
#include "Sys/NSysScriptParser.h"

#include <string>
#include <vector>

#include "Plat/PlatCaseFold.h"
#include "Plat/PlatHostPath.h"
#include "Sys/NSysLexer.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysScript.h"
#include "Sys/NSysScriptValue.h"
#include "Sys/NSysToken.h"

namespace {

// Two names of one file: the same host file when both resolve, else the same
// name without regard to case.
bool SameFile(const char* a, const char* b)
{
    std::string hostA;
    std::string hostB;
    if (PlatHostPath::Resolve(a, hostA) == 0 && PlatHostPath::Resolve(b, hostB) == 0)
        return hostA == hostB;
    return PlatCaseFold::Equal(a, b);
}

// Entry names and texts of tokens: the text of a string or identifier.
const char* TextOf(const NSysToken& token)
{
    return token.GetString();
}

// Appends a parsed value to table under name.
void Keep(NSysScriptValue& table, const char* name, NSysScriptValue& value)
{
    // No lookup is made, so a repeated name gives a second entry and FindChild goes on returning
    // the first.
    NSysScriptValue* entry = table.AppendChild();
    entry->SetName(name);
    entry->TakeValue(value);
}

// Knows upper-case letters only, so ParseBinary folds the text first; any other character counts
// as 0.
uint8_t HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<uint8_t>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<uint8_t>(c - 'A' + 10);
    return 0;
}

}  // namespace

// Starting at the parent's table depth makes the table limit cover a whole chain of includes. The
// script, lexer and parent are not copied and must outlive the parser.
NSysScriptParser::NSysScriptParser(NSysScript& script, NSysLexer& lexer, const char* fileName,
                                   const NSysScriptParser* parent)
    : m_script(script), m_lexer(lexer), m_fileName(fileName), m_parent(parent),
      m_tableDepth(parent ? parent->m_tableDepth : 0)
{
}

void NSysScriptParser::ParseFile(NSysScriptValue& target)
{
    // Set before any entry is read, because a #define in this file or in one it includes asks
    // HoldsTarget about it.
    m_target = &target;
    ParseEntries(target);
}

void NSysScriptParser::ParseEntries(NSysScriptValue& table)
{
    for (;;) {
        NSysToken token;
        // One comma before an entry is skipped, so commas are optional and one may stand before
        // the closing '}'.
        if (m_lexer.NextToken(token) == ',')
            m_lexer.NextToken(token);
        const int32_t kind = token.GetKind();
        if (kind == '#') {
            NSysToken word;
            m_lexer.NextToken(word);
            if (word.IsWord("define")) {
                ParseDefine();
            } else if (word.IsWord("include")) {
                ParseInclude();
            } else {
                // The '#' is dropped; the word starts an ordinary entry.
                ParseEntry(table, word);
            }
        } else if (kind == '}' || kind == NSysToken::kEnd) {
            return;
        } else if (token.IsWord("enum")) {
            ParseEnum();
        } else {
            ParseEntry(table, token);
        }
    }
}

// The second token tells the two forms apart. In "a = 5" it is '=', so 5 is stored under a; in "5,
// 6" it is the comma, so both tokens go back and 5 is stored with an empty name.
void NSysScriptParser::ParseEntry(NSysScriptValue& table, const NSysToken& first)
{
    NSysScriptValue value(&m_script);
    NSysToken second;
    if (m_lexer.NextToken(second) == '=') {
        if (ParseValue(value))
            Keep(table, TextOf(first), value);
        return;
    }
    // Given back in reverse order, since ParseValue has to meet first before second.
    m_lexer.PushBack(second);
    m_lexer.PushBack(first);
    if (ParseValue(value))
        Keep(table, "", value);
}

// The definition goes to the root, whichever table the directive stands in. Defining a name again
// replaces its value in place, and a value that resolves to nothing leaves the root as it was.
void NSysScriptParser::ParseDefine()
{
    NSysToken name;
    m_lexer.NextToken(name);
    if (!name.HasText()) {
        // Nothing to name: the token starts the next entry.
        m_lexer.PushBack(name);
        return;
    }
    NSysScriptValue value(&m_script);
    if (!ParseValue(value))
        return;
    NSysScriptValue& root = m_script.GetRoot();
    // Replacing an entry frees all that lies below it, which could include the table a running
    // load writes to. HoldsTarget is asked for that reason, and the new value is dropped when it
    // says yes.
    NSysScriptValue* entry = root.FindChild(TextOf(name));
    if (!entry) {
        Keep(root, TextOf(name), value);
    } else if (!HoldsTarget(*entry)) {
        // A table that a load is filling keeps its place.
        entry->TakeValue(value);
    }
}

// Included entries land in the root even when the directive stands inside a table. A file that
// cannot be opened adds nothing, and parsing goes on.
void NSysScriptParser::ParseInclude()
{
    NSysToken name;
    if (m_lexer.NextToken(name) != NSysToken::kString)
        return;
    // The outermost file has depth 0, so a file at depth 16 can still be read but its own includes
    // are refused.
    if (IsLoading(TextOf(name)) || IncludeDepth() >= kMaxIncludeDepth) {
        NSysLog("ERROR: Script %s: Recursive include of %s at line %d, column %d\n", FileName(), TextOf(name),
                m_lexer.GetLine(), m_lexer.GetColumn());
        return;
    }
    NSysLexer lexer;
    if (!lexer.Open(TextOf(name)))
        return;
    NSysScriptParser parser(m_script, lexer, TextOf(name), this);
    parser.ParseFile(m_script.GetRoot());
}

// Enumerators become integer entries of the root, and the enum's own name serves only the
// messages. In "enum E { A, B = 5, C };" A gets 0, B gets 5 and C gets 6.
void NSysScriptParser::ParseEnum()
{
    NSysToken name;
    m_lexer.NextToken(name);
    NSysToken brace;
    m_lexer.NextToken(brace);  // taken as "{" without a test
    NSysScriptValue& root = m_script.GetRoot();
    // One step below zero, so the increment before the first enumerator gives 0. The type is
    // unsigned because that wrap is then well defined.
    uint32_t counter = static_cast<uint32_t>(-1);
    for (;;) {
        NSysToken token;
        const int32_t kind = m_lexer.NextToken(token);
        if (kind == NSysToken::kEnd) {
            NSysLog("ERROR: Script %s: End of file found in enum %s\n", FileName(), TextOf(name));
            return;
        }
        if (kind == '}')
            break;
        // Commas between enumerators are passed over here.
        if (kind != NSysToken::kIdentifier)
            continue;
        ++counter;
        NSysToken next;
        // Either way next holds the last token read; unless that is the integer after '=', it goes
        // back.
        if (m_lexer.NextToken(next) == '=' && m_lexer.NextToken(next) == NSysToken::kInteger)
            counter = static_cast<uint32_t>(next.GetInteger());
        else
            m_lexer.PushBack(next);
        NSysScriptValue* entry = root.AppendChild();
        entry->SetName(TextOf(token));
        entry->SetInteger(static_cast<int32_t>(counter));
    }
    NSysToken semicolon;
    if (m_lexer.NextToken(semicolon) != ';') {
        NSysLog("ERROR: Script %s: Expecting closing semicolon for enum %s\n", FileName(), TextOf(name));
        m_lexer.PushBack(semicolon);
    }
}

// False comes only from an identifier without a definition. A token that can start no value is
// logged and leaves integer 0, which still counts as a value.
bool NSysScriptParser::ParseValue(NSysScriptValue& value)
{
    NSysToken token;
    switch (m_lexer.NextToken(token)) {
    case NSysToken::kInteger:
        value.SetInteger(token.GetInteger());
        ContinueInteger(value);
        return true;
    case NSysToken::kReal:
        value.SetFloat(token.GetReal());
        return true;
    case NSysToken::kString:
        value.SetString(TextOf(token));
        ContinueString(value);
        return true;
    case NSysToken::kIdentifier: {
        const NSysScriptValue* definition = Definition(token);
        if (!definition)
            return false;
        // Copy brings the definition's name and owner along, so both are put back afterwards.
        const NSysString name = value.GetName();
        value.Copy(*definition);
        value.SetName(name);
        value.SetOwner(&m_script);
        // A copied definition can be extended like a literal: with A defined as 1, "A | 4" gives 5
        // and A itself stays 1.
        if (value.GetType() == NSysScriptValue::kInteger)
            ContinueInteger(value);
        else if (value.GetType() == NSysScriptValue::kString)
            ContinueString(value);
        return true;
    }
    case '{':
        ParseTableValue(value);
        return true;
    case '[':
        ParseBinary(value);
        return true;
    default:
        NSysLog("ERROR: Script %s: Expecting a table at line %d, column %d\n", FileName(), m_lexer.GetLine(),
                m_lexer.GetColumn());
        value.Clear();
        return true;
    }
}

// The depth counts the tables already open, so 256 can nest and the next one is cut. This bounds
// the recursion back through ParseEntries.
void NSysScriptParser::ParseTableValue(NSysScriptValue& value)
{
    if (m_tableDepth >= kMaxTableDepth) {
        // Cut: the table and all it holds are skipped, the entry stays integer 0.
        NSysLog("ERROR: Script %s: Tables nested too deep at line %d, column %d\n", FileName(), m_lexer.GetLine(),
                m_lexer.GetColumn());
        value.Clear();
        SkipTable();
        return;
    }
    value.SetTable();
    ++m_tableDepth;
    ParseEntries(value);
    --m_tableDepth;
}

void NSysScriptParser::SkipTable()
{
    // The caller has read the first '{', hence 1. Over "a { b } }" the count goes to 2, 1 and 0.
    int32_t open = 1;
    NSysToken token;
    while (open > 0) {
        const int32_t kind = m_lexer.NextToken(token);
        if (kind == NSysToken::kEnd)
            return;
        if (kind == '{')
            ++open;
        else if (kind == '}')
            --open;
    }
}

// The '[' has already been read. Without a string after it, value stays as it came in.
void NSysScriptParser::ParseBinary(NSysScriptValue& value)
{
    NSysToken text;
    const int32_t kind = m_lexer.NextToken(text);
    if (kind == NSysToken::kEnd) {
        NSysLog("ERROR: Script %s: Expecting a closing ] at line %d, column %d\n", FileName(), m_lexer.GetLine(),
                m_lexer.GetColumn());
        return;
    }
    if (kind != NSysToken::kString) {
        NSysLog("ERROR: Script %s: Expecting a hex string at line %d, column %d\n", FileName(), m_lexer.GetLine(),
                m_lexer.GetColumn());
        return;
    }
    NSysString digits = text.GetString();
    digits.MakeUpper();
    const int32_t count = digits.GetLength();
    if (count % 2 != 0)
        NSysLog("ERROR: Script %s: Missing a hex digit at line %d, column %d\n", FileName(), m_lexer.GetLine(),
                m_lexer.GetColumn());
    // Rounded up, so an odd last digit still gets a byte: "ABC" gives AB and C0. The bytes start
    // at zero, which lets the loop OR in each half.
    std::vector<uint8_t> bytes(static_cast<size_t>((count + 1) / 2));
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t nibble = HexValue(digits[i]);
        bytes[static_cast<size_t>(i / 2)] |= static_cast<uint8_t>(i % 2 == 0 ? nibble << 4 : nibble);
    }
    value.SetBinary(bytes.data(), static_cast<int32_t>(bytes.size()));
    NSysToken close;
    if (m_lexer.NextToken(close) != ']')
        NSysLog("ERROR: Script %s: Expecting a closing ] at line %d, column %d\n", FileName(), m_lexer.GetLine(),
                m_lexer.GetColumn());
}

// Folds the "| operand" parts that follow into value, so "1 | 2 | 4" ends as 7. An undefined name
// adds no bits, and the token that ends the run goes back for the caller.
void NSysScriptParser::ContinueInteger(NSysScriptValue& value)
{
    NSysToken token;
    while (m_lexer.NextToken(token) == '|') {
        NSysToken operand;
        m_lexer.NextToken(operand);
        int32_t bits = 0;
        if (operand.GetKind() == NSysToken::kInteger) {
            bits = operand.GetInteger();
        } else if (operand.GetKind() == NSysToken::kIdentifier) {
            const NSysScriptValue* definition = Definition(operand);
            bits = definition ? definition->GetInteger() : 0;
        }
        value.SetInteger(value.GetInteger() | bits);
    }
    m_lexer.PushBack(token);
}

// Works like ContinueInteger, but joins text: "ab" + "cd" becomes "abcd", and an undefined name
// adds nothing.
void NSysScriptParser::ContinueString(NSysScriptValue& value)
{
    NSysToken token;
    while (m_lexer.NextToken(token) == '+') {
        NSysToken operand;
        m_lexer.NextToken(operand);
        NSysString text = value.GetString();
        if (operand.GetKind() == NSysToken::kString) {
            text += operand.GetString();
        } else if (operand.GetKind() == NSysToken::kIdentifier) {
            const NSysScriptValue* definition = Definition(operand);
            if (definition)
                text += definition->GetString();
        }
        value.SetString(text);
    }
    m_lexer.PushBack(token);
}

// Only the root is searched, so a name can be used once its entry has been read and not before.
// The result points at the live entry; callers copy from it.
const NSysScriptValue* NSysScriptParser::Definition(const NSysToken& identifier) const
{
    const NSysScriptValue* definition = m_script.GetRoot().FindChild(TextOf(identifier));
    if (!definition)
        NSysLog("ERROR: Script %s: Unable to find identifier %s at line %d, column %d\n", FileName(),
                TextOf(identifier), m_lexer.GetLine(), m_lexer.GetColumn());
    return definition;
}

// The walk starts at this parser, so a file that includes itself is caught as well as a longer
// cycle.
bool NSysScriptParser::IsLoading(const char* fileName) const
{
    for (const NSysScriptParser* parser = this; parser; parser = parser->m_parent) {
        if (SameFile(parser->m_fileName, fileName))
            return true;
    }
    return false;
}

// The whole chain is asked, since an outer file's target is still being filled while an included
// file is read. Nested tables under construction need no test, as they are not yet part of the
// document.
bool NSysScriptParser::HoldsTarget(const NSysScriptValue& entry) const
{
    for (const NSysScriptParser* parser = this; parser; parser = parser->m_parent) {
        if (parser->m_target && entry.Contains(parser->m_target))
            return true;
    }
    return false;
}

// Counts parents only, which gives 0 for the file that started the load.
int32_t NSysScriptParser::IncludeDepth() const
{
    int32_t depth = 0;
    for (const NSysScriptParser* parser = m_parent; parser; parser = parser->m_parent)
        ++depth;
    return depth;
}
