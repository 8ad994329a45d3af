#pragma once

#include <cstdint>

#include "Sys/NSysString.h"

class NSysLexer;
class NSysScript;
class NSysScriptValue;
class NSysToken;

// Reads the entries of one script file from a lexer into a table of the
// document. Syntax errors are logged with file, line and column and parsing
// goes on; nothing is thrown. An include reads its file with a parser of its
// own, chained to this one, which guards against recursion.
class NSysScriptParser {
public:
    // Tables open at once, over all files of one load; deeper ones are cut.
    static constexpr int32_t kMaxTableDepth = 256;
    // Files open at once through includes.
    static constexpr int32_t kMaxIncludeDepth = 16;

    // fileName names the file in messages and in the recursion guard;
    // parent is the parser whose include started this one.
    NSysScriptParser(NSysScript& script, NSysLexer& lexer, const char* fileName,
                     const NSysScriptParser* parent = nullptr);
    NSysScriptParser(const NSysScriptParser&) = delete;
    NSysScriptParser& operator=(const NSysScriptParser&) = delete;

    // Entries into target up to the end of the file (or a '}' closing it).
    void ParseFile(NSysScriptValue& target);

private:
    void ParseEntries(NSysScriptValue& table);
    // An entry starting with first (forms NAME = value and value).
    void ParseEntry(NSysScriptValue& table, const NSysToken& first);
    void ParseDefine();
    void ParseInclude();
    void ParseEnum();
    // The next value into value (whose name is kept); false when it produced
    // no entry (an identifier that names nothing).
    [[nodiscard]] bool ParseValue(NSysScriptValue& value);
    void ParseTableValue(NSysScriptValue& value);
    void ParseBinary(NSysScriptValue& value);
    void ContinueInteger(NSysScriptValue& value);
    void ContinueString(NSysScriptValue& value);
    // The root entry named by an identifier token; logs when there is none.
    const NSysScriptValue* Definition(const NSysToken& identifier) const;
    // Skips tokens up to the '}' matching one already read.
    void SkipTable();

    bool IsLoading(const char* fileName) const;
    // True when entry holds the target of this parser or of one that included it.
    bool HoldsTarget(const NSysScriptValue& entry) const;
    int32_t IncludeDepth() const;
    const char* FileName() const noexcept { return m_fileName; }

    NSysScript& m_script;
    NSysLexer& m_lexer;
    NSysString m_fileName;
    const NSysScriptParser* m_parent;
    const NSysScriptValue* m_target = nullptr;
    int32_t m_tableDepth;
};
