/*
 * Feeds short texts to an NSysLexer and checks the tokens, positions and log messages that come
 * out. The table test runs Lex on each sample: it attaches an in-memory file, pulls tokens until
 * the end of file and turns them into strings through Describe, so a whole token stream compares
 * as one vector. The remaining tests drive the lexer by hand to look at line and column counts,
 * pushed-back tokens, attaching a second file and opening by name. A lexer needs Attach or a
 * successful Open before it has text to read.
 */
#include "Sys/NSysLexer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/LogCapture.h"
#include "Support/MemTextFile.h"
#include "Support/TempFolder.h"
#include "Sys/NSysFile.h"

namespace {

// One token as text: "id:x", "str:ab", "int:5", "real:1.5", "end", "none",
// or the character kind as its number.
std::string Describe(const NSysToken& token)
{
    // Kinds without a case of their own are character codes, so '=' is expected as "61" in the
    // table below.
    switch (token.GetKind()) {
    case NSysToken::kNone:
        return "none";
    case NSysToken::kEnd:
        return "end";
    case NSysToken::kInteger:
        return "int:" + std::to_string(token.GetInteger());
    case NSysToken::kReal: {
        // std::to_string prints six decimals, and the cut drops the trailing zeros but stops at
        // the point: 1.2 gives "1.200000" and then "1.2", while 2 gives "2." with the point kept.
        std::string text = "real:" + std::to_string(token.GetReal());
        return text.substr(0, text.find_last_not_of('0') + 1);
    }
    case NSysToken::kString:
        // The length is passed explicitly so that a NUL inside the string survives; without it
        // "\0z" would come out empty.
        return "str:" + std::string(token.GetString(), token.GetString().GetLength());
    case NSysToken::kIdentifier:
        return "id:" + std::string(token.GetString());
    default:
        return std::to_string(token.GetKind());
    }
}

struct LexedText {
    std::vector<std::string> tokens;
    std::string log;
    int32_t line = 0;
};

// Every token up to and including the first end of file.
LexedText Lex(std::string_view text)
{
    LexedText result;
    // The capture starts before the first token is read, so messages logged during lexing land in
    // it.
    LogCapture log;
    MemTextFile file(text);
    NSysLexer lexer;
    lexer.Attach(&file);
    NSysToken token;
    do {
        lexer.NextToken(token);
        // The cap of 100 tokens ends the loop even if the lexer never reports the end of file,
        // turning a hang into a failed comparison.
        result.tokens.push_back(Describe(token));
    } while (token.GetKind() != NSysToken::kEnd && result.tokens.size() < 100);
    result.log = log.Text();
    result.line = lexer.GetLine();
    return result;
}

struct LexCase {
    const char* name;
    std::string text;
    std::vector<std::string> tokens;
    std::string log;
};

}  // namespace

TEST(NSysLexer, TokensOfEveryKind)
{
    // Longer than the 1023 characters an identifier keeps. The " z" that follows in the table
    // shows that the surplus is skipped and does not become a second token.
    const std::string longName(1500, 'n');
    // 150 digits with the value 10^149. That is a multiple of 2^32, so the wrapped 32-bit result
    // is 0.
    const std::string longNumber = "1" + std::string(149, '0') + " z";
    // 1200 characters between the quotes, of which 999 are kept; the rest is consumed up to the
    // closing quote.
    const std::string longString = "\"" + std::string(1200, 's') + "\"";
    // Integers keep their low 32 bits: 0x123456789 becomes 0x23456789, which is 591751049, and
    // 4294967297 becomes 1. The digit before the x need not be 0, so 9x1F is 31 too. A minus
    // belongs to the number only when it touches it, and 1.2.3 is one token worth 1.2. A decimal
    // escape takes at most three digits: "\1234" is character 123, '{', followed by '4'. "\300" is
    // logged and wraps to 300 - 256 = 44, a comma. Reals beyond the float range stop at the
    // largest float of either sign.
    const LexCase cases[] = {
        {"comment", "x = 5 // five\ny", {"id:x", "61", "int:5", "id:y", "end"}, ""},
        {"hex",
         "0x1F 0x1f 9x1F 0xFFFFFFFF 0x123456789",
         {"int:31", "int:31", "int:31", "int:-1", "int:591751049", "end"},
         ""},
        {"signs", "-3 -.5 - 3 1.2.3 -x", {"int:-3", "real:-0.5", "45", "int:3", "real:1.2", "45", "id:x", "end"}, ""},
        {"decimal wraps", "4294967297 -2147483648 2.", {"int:1", "int:-2147483648", "real:2.", "end"}, ""},
        {"characters",
         "{}=,|+[]#;/.",
         {"123", "125", "61", "44", "124", "43", "91", "93", "35", "59", "47", "46", "end"},
         ""},
        {"identifiers", "_a1 B_2c", {"id:_a1", "id:B_2c", "end"}, ""},
        {"escapes", R"("\a\b\f\n\r\t\v\\\"\q")", {"str:\a\b\f\n\r\t\v\\\"q", "end"}, ""},
        {"decimal escape",
         R"("\65x" "\65" "\1234" "\0z")",
         {"str:Ax", "str:A", "str:{4", std::string("str:\0z", 6), "end"},
         ""},
        {"escape too large", R"("\300")", {"str:,", "end"}, "Escape sequence too large.\n"},
        {"escaped line feed", "\"a\\\nb\"", {"str:a\nb", "end"}, ""},
        {"0xFF in a string",
         "\"a\xFF"
         "b\"",
         {"str:a\xFF"
          "b",
          "end"},
         ""},
        {"0xFF starts a token", "a \xFF b", {"id:a", "end"}, ""},
        {"NUL byte", std::string("a\0b", 3), {"id:a", "none", "id:b", "end"}, ""},
        {"high byte", "\x80", {"-128", "end"}, ""},
        {"line feed in a string", "\"ab\ncd", {"str:ab", "id:cd", "end"}, "Unfinished string.\n"},
        {"end of file in a string", "\"ab", {"str:ab", "end"}, "Unfinished string.\n"},
        {"end of file after a backslash", "\"ab\\", {"str:ab", "end"}, "Unfinished string.\n"},
        {"end of file in a comment", "a // b", {"id:a", "end"}, ""},
        {"lone slash and minus", "/ -", {"47", "45", "end"}, ""},
        {"long identifier", longName + " z", {"id:" + longName.substr(0, 1023), "id:z", "end"}, ""},
        {"long number", longNumber, {"int:0", "id:z", "end"}, ""},
        {"real beyond the float range",
         "1" + std::string(40, '0') + ".0 -1" + std::string(40, '0') + ".0",
         {"real:340282346638528859811704183484516925440.", "real:-340282346638528859811704183484516925440.", "end"},
         ""},
        {"long string", longString + " z", {"str:" + std::string(999, 's'), "id:z", "end"}, ""},
    };
    for (const LexCase& c : cases) {
        // Adds the case name to a failure message, since the expectations are shared by the whole
        // table.
        SCOPED_TRACE(c.name);
        const LexedText lexed = Lex(c.text);
        EXPECT_EQ(lexed.tokens, c.tokens);
        EXPECT_EQ(lexed.log, c.log);
    }
}

// Line and column describe the place just after the token last read. The column counts the
// characters consumed on the current line: 2 after "ab", and 4 after two spaces and "cd".
TEST(NSysLexer, LinesAndColumns)
{
    MemTextFile file("ab // note\n  cd\n\"x\ny\" e");
    NSysLexer lexer;
    lexer.Attach(&file);
    NSysToken token;
    lexer.NextToken(token);
    EXPECT_EQ(lexer.GetLine(), 1);
    EXPECT_EQ(lexer.GetColumn(), 2);
    lexer.NextToken(token);
    EXPECT_EQ(Describe(token), "id:cd");
    EXPECT_EQ(lexer.GetLine(), 2);
    EXPECT_EQ(lexer.GetColumn(), 4);
    LogCapture log;
    lexer.NextToken(token);  // a line feed inside quotes is not counted
    lexer.NextToken(token);
    EXPECT_EQ(Describe(token), "id:y");
    // The 'y' stands on the fourth line of the text, but the line feed that broke off the string
    // was not counted, so the lexer still says 3.
    EXPECT_EQ(lexer.GetLine(), 3);
    EXPECT_EQ(log.Text(), "Unfinished string.\n");
}

TEST(NSysLexer, EndOfFileRepeats)
{
    MemTextFile file("a");
    NSysLexer lexer;
    lexer.Attach(&file);
    NSysToken token;
    lexer.NextToken(token);
    // The first call took the identifier; from then on the end is reported again on each call
    // instead of failing.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(lexer.NextToken(token), NSysToken::kEnd);
}

// Pushed-back tokens form a stack of kStackSize entries that is emptied before the file is read
// on. A push onto a full stack returns false and leaves the stored tokens as they were, which the
// countdown below confirms.
TEST(NSysLexer, PushedBackTokensComeFirstNewestFirst)
{
    MemTextFile file("file");
    NSysLexer lexer;
    lexer.Attach(&file);
    NSysToken token;
    for (int32_t i = 0; i < NSysLexer::kStackSize; ++i) {
        token.SetInteger(i);
        EXPECT_TRUE(lexer.PushBack(token));
    }
    token.SetText(NSysToken::kString, "eleventh");
    EXPECT_FALSE(lexer.PushBack(token));
    for (int32_t i = NSysLexer::kStackSize - 1; i >= 0; --i) {
        EXPECT_EQ(lexer.NextToken(token), NSysToken::kInteger);
        EXPECT_EQ(token.GetInteger(), i);
    }
    token.SetText(NSysToken::kString, "pushed");
    lexer.PushBack(token);
    // Clearing the caller's token proves that the lexer kept its own copy of the text.
    token.Clear();
    EXPECT_EQ(lexer.NextToken(token), NSysToken::kString);
    EXPECT_EQ(Describe(token), "str:pushed");
    lexer.NextToken(token);
    EXPECT_EQ(Describe(token), "id:file");
}

TEST(NSysLexer, AttachStartsAfresh)
{
    MemTextFile first("a\nb");
    MemTextFile second("c");
    NSysLexer lexer;
    lexer.Attach(&first);
    NSysToken token;
    lexer.NextToken(token);
    lexer.NextToken(token);
    lexer.PushBack(token);
    lexer.Attach(&second);
    EXPECT_EQ(lexer.GetLine(), 1);
    lexer.NextToken(token);
    EXPECT_EQ(Describe(token), "id:c");
}

TEST(NSysLexer, OpensByName)
{
    TempFolder folder;
    folder.MapAsDrive('Q');
    folder.WriteFile("Tokens.txt", "word 7");
    NSysLexer lexer;
    EXPECT_FALSE(lexer.Open("Q:\\Missing.txt"));
    EXPECT_EQ(lexer.GetFile(), nullptr);
    // The file was written as "Tokens.txt", so the name is matched without regard to case. An
    // assertion is used because the reads below need the open file.
    ASSERT_TRUE(lexer.Open("Q:\\TOKENS.TXT"));
    NSysToken token;
    lexer.NextToken(token);
    EXPECT_EQ(Describe(token), "id:word");
    lexer.NextToken(token);
    EXPECT_EQ(Describe(token), "int:7");
    lexer.Close();
    EXPECT_EQ(lexer.GetFile(), nullptr);
    // With no file attached the lexer reports the end of file.
    EXPECT_EQ(lexer.NextToken(token), NSysToken::kEnd);
}
