/*
 * Splits the bytes of a file into numbers, identifiers, quoted strings and single characters.
 * NextToken serves pushed-back tokens first and otherwise has ScanToken choose a scanner by the
 * first character. Bytes arrive through ReadChar, and a scanner that reads one character too far
 * returns it with UnreadChar, whose single slot must be read again before the next return. Attach
 * resets the position, look-ahead and token stack, so it has to come before scanning a new file.
 */
#include "Sys/NSysLexer.h"

#include <charconv>

#include "Sys/NSysException.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysRealText.h"

namespace {

// Takes the int from ReadChar, so the end of the file (-1) is simply not a digit.
bool IsDigit(int c)
{
    return c >= '0' && c <= '9';
}

bool IsLetter(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int HexDigit(int c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // A negative answer is what ends the digit loop in ScanHexNumber.
    return -1;
}

// Collects at most Capacity characters; the ones beyond are dropped.
template <int32_t Capacity>
class TokenText {
public:
    void Append(int c)
    {
        if (m_length < Capacity)
            m_chars[m_length++] = static_cast<char>(c);
    }
    bool Contains(char c) const
    {
        for (int32_t i = 0; i < m_length; ++i) {
            if (m_chars[i] == c)
                return true;
        }
        return false;
    }
    const char* Begin() const { return m_chars; }
    const char* End() const { return m_chars + m_length; }
    NSysString ToString() const
    {
        NSysString text;
        text.AssignChars(m_length, m_chars);
        return text;
    }

private:
    // No terminator is stored; m_length alone marks the end, which is why ToString passes it
    // along.
    char m_chars[Capacity];
    int32_t m_length = 0;
};

// A decimal text, optionally with a leading '-', keeping the low 32 bits.
int32_t DecimalValue(const char* first, const char* last)
{
    const bool negative = first != last && *first == '-';
    // Unsigned arithmetic wraps without undefined behaviour: 4294967297 gives 1, and "-5" gives 0
    // - 5, which is -5 once cast. Callers must pass digits only after the sign, since no character
    // is checked.
    uint32_t value = 0;
    for (const char* c = negative ? first + 1 : first; c != last; ++c)
        value = value * 10u + static_cast<uint32_t>(*c - '0');
    return static_cast<int32_t>(negative ? 0u - value : value);
}

// The text as a double (up to where it stops being a number), stored as a float.
float RealValue(const char* first, const char* last)
{
    // "1.2.3" stops at the second point and gives 1.2. For "-." nothing is parsed and the value
    // stays 0.
    double value = 0.0;
    std::from_chars(first, last, value);
    return NSysRealText::FromDouble(value);
}

}  // namespace

NSysLexer::~NSysLexer()
{
    Close();
}

void NSysLexer::Attach(NSysFile* file)
{
    // Must run before m_file is overwritten, or a file this lexer owns could no longer be deleted.
    Close();
    m_file = file;
    m_lookAhead = kNoLookAhead;
    for (NSysToken& token : m_stack)
        token.Clear();
    m_stackCount = 0;
    m_endOfFile = false;
    m_line = 1;
    m_column = 0;
}

bool NSysLexer::Open(const char* name)
{
    Close();
    auto* file = new NSysFile();
    if (!file->Open(name, NSysFile::modeRead, nullptr)) {
        delete file;
        return false;
    }
    Attach(file);
    // Attach calls Close, which resets this flag, so ownership can be recorded only afterwards.
    m_ownsFile = true;
    return true;
}

// May be called repeatedly, since the pointer and the flag are reset. Pushed-back tokens and the
// look-ahead stay until the next Attach.
void NSysLexer::Close()
{
    if (m_ownsFile)
        delete m_file;
    m_file = nullptr;
    m_ownsFile = false;
}

int32_t NSysLexer::NextToken(NSysToken& token)
{
    token.Clear();
    // The newest token comes first: after pushing A and then B, B is returned before A. Line and
    // column are not rewound; they describe how far the file has been scanned.
    if (m_stackCount > 0) {
        NSysToken& pushed = m_stack[--m_stackCount];
        token = pushed;
        pushed.Clear();
    } else {
        ScanToken(token);
    }
    return token.GetKind();
}

bool NSysLexer::PushBack(const NSysToken& token)
{
    if (m_stackCount >= kStackSize)
        return false;
    m_stack[m_stackCount++] = token;
    return true;
}

int NSysLexer::ReadChar()
{
    if (m_lookAhead != kNoLookAhead) {
        const int c = m_lookAhead;
        m_lookAhead = kNoLookAhead;
        if (c != kEndOfFile)
            ++m_column;
        return c;
    }
    // The end is sticky: after one failed read, no further read is tried on this file until
    // Attach.
    if (m_endOfFile || !m_file) {
        m_endOfFile = true;
        return kEndOfFile;
    }
    uint8_t byte = 0;
    uint32_t count = 0;
    try {
        count = m_file->Read(&byte, 1);
    } catch (NSysException* exception) {
        // A file that cannot be read further ends the text.
        exception->Delete();
    }
    if (count != 1) {
        m_endOfFile = true;
        return kEndOfFile;
    }
    ++m_column;
    // The byte is widened without a sign, so 0xFF becomes 255 and stays distinct from kEndOfFile.
    return byte;
}

void NSysLexer::UnreadChar(int c)
{
    m_lookAhead = c;
    // Undoes the count made by ReadChar, which does not count the end of the file either. Lines
    // need no such step, because a line feed is counted only when it is finally consumed.
    if (c != kEndOfFile)
        --m_column;
}

void NSysLexer::ScanToken(NSysToken& token)
{
    for (;;) {
        const int c = ReadChar();
        switch (c) {
        // A zero byte yields an empty token but is consumed, so scanning can go on behind it.
        case 0:
            token.SetKind(NSysToken::kNone);
            return;
        case ' ':
        case '\t':
        case '\r':
            continue;
        case '\n':
            m_column = 0;
            ++m_line;
            continue;
        case kEndOfFile:
        case 0xFF:
            token.SetKind(NSysToken::kEnd);
            return;
        case '"':
            ScanString(token);
            return;
        // One character of look-ahead decides: "-5" is the integer -5, "- 5" is a '-' and then 5.
        // It also makes "3-4" the two integers 3 and -4.
        case '-': {
            const int next = ReadChar();
            UnreadChar(next);
            if (IsDigit(next) || next == '.')
                ScanNumber(c, token);
            else
                token.SetKind('-');
            return;
        }
        case '/': {
            const int next = ReadChar();
            if (next == '/') {
                SkipComment();
                continue;
            }
            UnreadChar(next);
            token.SetKind('/');
            return;
        }
        default:
            break;
        }
        // Any other character becomes a token whose kind is the character itself. Bytes from 0x80
        // up turn negative in the cast: 0xE9 gives -23.
        if (IsDigit(c))
            ScanNumber(c, token);
        else if (IsLetter(c) || c == '_')
            ScanIdentifier(c, token);
        else
            token.SetKind(static_cast<int8_t>(c));
        return;
    }
}

void NSysLexer::SkipComment()
{
    for (;;) {
        const int c = ReadChar();
        if (c == kEndOfFile)
            return;
        // The line feed is consumed here and never reaches ScanToken, so the line must be counted
        // here too.
        if (c == '\n') {
            ++m_line;
            m_column = 0;
            return;
        }
    }
}

void NSysLexer::ScanNumber(int first, NSysToken& token)
{
    int c = ReadChar();
    // In 0x1F the '0' arrives as first and adds nothing to the value, so only the digits after the
    // 'x' are scanned, giving 31.
    if (c == 'x') {
        ScanHexNumber(token);
        return;
    }
    UnreadChar(c);
    TokenText<kMaxNumberLength> text;
    text.Append(first);
    // Exponents are not part of a number: "1.5e3" becomes the real 1.5 and the identifier e3.
    while (IsDigit(c = ReadChar()) || c == '.')
        text.Append(c);
    UnreadChar(c);
    if (text.Contains('.'))
        token.SetReal(RealValue(text.Begin(), text.End()));
    else
        token.SetInteger(DecimalValue(text.Begin(), text.End()));
}

void NSysLexer::ScanHexNumber(NSysToken& token)
{
    uint32_t value = 0;
    int c;
    int digit;
    // Only the low 32 bits survive: 0x123456789 keeps 0x23456789, and 0xFFFFFFFF becomes -1. No
    // digits at all give 0.
    while ((digit = HexDigit(c = ReadChar())) >= 0)
        value = (value << 4) | static_cast<uint32_t>(digit);
    UnreadChar(c);
    token.SetInteger(static_cast<int32_t>(value));
}

void NSysLexer::ScanIdentifier(int first, NSysToken& token)
{
    TokenText<kMaxIdentifierLength> text;
    text.Append(first);
    int c;
    // The assignment in the first operand is complete before the others are evaluated, so they
    // test the same character.
    while (IsLetter(c = ReadChar()) || IsDigit(c) || c == '_')
        text.Append(c);
    UnreadChar(c);
    token.SetText(NSysToken::kIdentifier, text.ToString());
}

void NSysLexer::ScanString(NSysToken& token)
{
    TokenText<kMaxStringLength> text;
    for (;;) {
        int c = ReadChar();
        if (c == '"')
            break;
        // An escaped line feed belongs to the text; a bare one ends it too early.
        bool unfinished = c == '\n' || c == kEndOfFile;
        if (c == '\\') {
            c = ScanEscape();
            // Judged anew, because an escape may yield a line feed that belongs to the text.
            unfinished = c == kEndOfFile;
        }
        if (unfinished) {
            // The text so far still makes the token, so callers see a string.
            NSysLog("Unfinished string.\n");
            break;
        }
        text.Append(c);
    }
    token.SetText(NSysToken::kString, text.ToString());
}

int NSysLexer::ScanEscape()
{
    const int c = ReadChar();
    switch (c) {
    case 'a':
        return 7;
    case 'b':
        return 8;
    case 'f':
        return 12;
    case 'n':
        return 10;
    case 'r':
        return 13;
    case 't':
        return 9;
    case 'v':
        return 11;
    default:
        break;
    }
    if (!IsDigit(c))
        return c;
    // Up to three digits are read as decimal, not octal: \065 is 65, the letter A.
    int code = c - '0';
    for (int digits = 1; digits < 3; ++digits) {
        const int next = ReadChar();
        if (!IsDigit(next)) {
            // Read again by the string loop, so a '"' there ends the string.
            UnreadChar(next);
            break;
        }
        code = code * 10 + (next - '0');
    }
    if (code > 255)
        NSysLog("Escape sequence too large.\n");
    // A code that is too large is logged and cut to its low byte: \300 gives 44.
    return code & 0xFF;
}
