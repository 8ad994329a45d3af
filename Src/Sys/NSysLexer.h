#pragma once

#include <array>
#include <cstdint>

#include "Sys/NSysToken.h"

class NSysFile;

// Turns the bytes of a file into tokens for the engine's text formats: one
// character of look-ahead, line and column for error messages, and a stack on
// which callers hand tokens back.
class NSysLexer {
public:
    static constexpr int32_t kStackSize = 10;
    // Longest texts kept; the scan consumes the rest of a longer one.
    static constexpr int32_t kMaxNumberLength = 99;
    static constexpr int32_t kMaxIdentifierLength = 1023;
    static constexpr int32_t kMaxStringLength = 999;

    NSysLexer() = default;
    ~NSysLexer();
    NSysLexer(const NSysLexer&) = delete;
    NSysLexer& operator=(const NSysLexer&) = delete;

    // Closes a file this lexer opened, then reads file (not owned) from its
    // current position, at line 1, column 0.
    void Attach(NSysFile* file);
    // Opens name for reading and reads it, owning the file; false when it
    // cannot be opened (then no file is attached).
    [[nodiscard]] bool Open(const char* name);
    // Deletes a file this lexer opened; no file afterwards.
    void Close();

    // The next token into token and its kind: the newest pushed-back one
    // first, otherwise one scanned from the file.
    int32_t NextToken(NSysToken& token);
    // Hands a token back; false when the stack already holds ten.
    bool PushBack(const NSysToken& token);

    int32_t GetLine() const noexcept { return m_line; }
    int32_t GetColumn() const noexcept { return m_column; }
    NSysFile* GetFile() const noexcept { return m_file; }

private:
    static constexpr int kEndOfFile = -1;
    static constexpr int kNoLookAhead = -2;

    // The look-ahead or the next byte (0-255), or kEndOfFile once a read has failed.
    int ReadChar();
    void UnreadChar(int c);
    void ScanToken(NSysToken& token);
    void ScanNumber(int first, NSysToken& token);
    void ScanHexNumber(NSysToken& token);
    void ScanIdentifier(int first, NSysToken& token);
    void ScanString(NSysToken& token);
    // The character of an escape after its backslash; kEndOfFile at the end.
    int ScanEscape();
    void SkipComment();

    int m_lookAhead = kNoLookAhead;
    std::array<NSysToken, kStackSize> m_stack;
    int32_t m_stackCount = 0;
    NSysFile* m_file = nullptr;
    bool m_ownsFile = false;
    bool m_endOfFile = false;
    int32_t m_line = 1;
    int32_t m_column = 0;
};
