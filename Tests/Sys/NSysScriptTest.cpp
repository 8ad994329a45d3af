/*
 * Checks the script system from text to value tree and back. Most tests load a text, write the
 * tree out again and compare both that text and the logged errors, so parser and writer are tested
 * together. Others build trees by hand, save and load files on a mapped drive, follow includes, or
 * read and set values by section and key. Syntax errors do not make a load fail: it logs them,
 * carries on and still returns true.
 */
#include "Sys/NSysScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>

#include "Support/LogCapture.h"
#include "Support/MemTextFile.h"
#include "Support/TempFolder.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysScriptParser.h"
#include "Sys/NSysScriptWriter.h"
#include "Sys/NSysStdioFile.h"

namespace {

struct Loaded {
    std::string text;
    std::string log;
};

// The document a text gives, written back as text, and what the load logged.
Loaded LoadText(std::string_view text)
{
    // Must exist before the load so that it receives the messages logged by it.
    LogCapture log;
    MemTextFile file(text);
    NSysScript script;
    EXPECT_TRUE(script.Load(&file));
    return {NSysScriptWriter::Write(script.GetRoot()), log.Text()};
}

struct ScriptCase {
    const char* name;
    std::string text;
    std::string document;
    std::string log;
};

void ExpectCases(std::initializer_list<ScriptCase> cases)
{
    for (const ScriptCase& c : cases) {
        // Adds the case name to a failure message, since all cases share the same two comparisons.
        SCOPED_TRACE(c.name);
        const Loaded loaded = LoadText(c.text);
        EXPECT_EQ(loaded.text, c.document);
        EXPECT_EQ(loaded.log, c.log);
    }
}

// A temporary folder as drive Q: for documents loaded and saved by name.
class NSysScriptFiles : public testing::Test {
protected:
    // Lets the tests use paths such as Q:\Doc.ini that end up in the temporary folder.
    NSysScriptFiles() { m_folder.MapAsDrive('Q'); }

    TempFolder m_folder;
};

}  // namespace

// Names match without regard to case and a define replaces the value in place: W becomes 16 and
// stays first, and X = 16 | 3 | 16 = 19. Enum members count on from the last value, so A, B = 5, C
// gives 0, 5, 6. An enum appends even when the name exists, and a lookup finds the first entry, so
// B = A still gives 9.
TEST(NSysScript, Grammar)
{
    // The first operand decides the type, and operands of the other type are skipped: 2 | S | 5
    // gives 7, and "r" + I + "t" gives "rt". An entry cannot be found while its own value is being
    // read, so S = { S } logs an error and leaves an empty table. A stray closing brace ends the
    // document without a message.
    ExpectCases({
        {"define and or", "#define W 4\nSize = W | 1", "W = 4\nSize = 5\n", ""},
        {"define replaces", "W = 1\n#define w 0x10\nX = W | 0x3 | w", "W = 16\nX = 19\n", ""},
        {"enum", "enum E { A, B = 5, C };\nD = C", "A = 0\nB = 5\nC = 6\nD = 6\n", ""},
        {"enum keeps the first", "A = 9\nenum E { A };\nB = A", "A = 9\nA = 0\nB = 9\n", ""},
        {"join", "S = \"ab\" + \"cd\"\nT = S + \"e\" + S", "S = \"abcd\"\nT = \"abcdeabcd\"\n", ""},
        {"trailing comma", "T = { A = 1, B = 2, }\nU = { A = 1, B = 2 }",
         "T = \n{\n    A = 1,\n    B = 2\n}\nU = \n{\n    A = 1,\n    B = 2\n}\n", ""},
        {"hex", "B = [ \"0a1B\" ]\nE = [\"\"]", "B = [\"0A1B\"]\nE = [\"\"]\n", ""},
        {"other hex characters count 0", "B = [\"zz1G\"]", "B = [\"0010\"]\n", ""},
        {"unnamed and quoted names", "1, \"x\", \"a b\" = 2.5, {3}", "1\n\"x\"\n\"a b\" = 2.500000\n\n{\n    3\n}\n",
         ""},
        {"identifier copies", "T = { A = 1 }\nU = T\nV = { T }",
         "T = \n{\n    A = 1\n}\nU = \n{\n    A = 1\n}\nV = \n{\n    \n    {\n        A = 1\n    }\n}\n", ""},
        {"the other type leaves the value", "I = 1\nS = \"s\"\nJ = 2 | S | 5\nR = \"r\" + I + \"t\"",
         "I = 1\nS = \"s\"\nJ = 7\nR = \"rt\"\n", ""},
        {"a hash before another word", "# X = 1", "X = 1\n", ""},
        {"keywords are case-sensitive", "Enum = 1\n#Define D 2", "Enum = 1\n2\n",
         "ERROR: Script Mem.txt: Unable to find identifier Define at line 2, column 9\n"
         "ERROR: Script Mem.txt: Unable to find identifier D at line 2, column 11\n"},
        {"a table ends the document", "A = 1 } B = 2", "A = 1\n", ""},
        {"a table refers to itself", "S = { S }", "S = \n{\n}\n",
         "ERROR: Script Mem.txt: Unable to find identifier S at line 1, column 9\n"},
    });
}

// Each error costs as little of the document as possible. A missing value leaves 0, an odd hex
// digit is completed with 0 (ABC becomes AB C0), and an unknown identifier drops its whole entry,
// so B is absent from the result. A string without a closing quote ends with its line, and the
// next line is read normally.
TEST(NSysScript, ErrorMessages)
{
    ExpectCases({
        {"no value", "X = =", "X = 0\n", "ERROR: Script Mem.txt: Expecting a table at line 1, column 5\n"},
        {"odd hex", "B = [\"ABC\"]", "B = [\"ABC0\"]\n",
         "ERROR: Script Mem.txt: Missing a hex digit at line 1, column 10\n"},
        {"no hex string", "B = [5]\nC = 1", "B = 0\n0\nC = 1\n",
         "ERROR: Script Mem.txt: Expecting a hex string at line 1, column 6\n"
         "ERROR: Script Mem.txt: Expecting a table at line 2, column 1\n"},
        {"end of file after [", "B = [", "B = 0\n",
         "ERROR: Script Mem.txt: Expecting a closing ] at line 1, column 5\n"},
        {"no ]", "B = [\"01\" C = 1", "B = [\"01\"]\n0\n1\n",
         "ERROR: Script Mem.txt: Expecting a closing ] at line 1, column 11\n"
         "ERROR: Script Mem.txt: Expecting a table at line 1, column 15\n"},
        {"unknown identifier", "A = 1\nB = Q\nC = 2", "A = 1\nC = 2\n",
         "ERROR: Script Mem.txt: Unable to find identifier Q at line 2, column 5\n"},
        {"no semicolon", "enum E { A }\nB = 1", "A = 0\nB = 1\n",
         "ERROR: Script Mem.txt: Expecting closing semicolon for enum E\n"},
        {"end of file in enum", "enum E { A, B", "A = 0\nB = 1\n",
         "ERROR: Script Mem.txt: End of file found in enum E\n"},
        {"unfinished string", "S = \"ab\nT = 1", "S = \"ab\"\nT = 1\n", "Unfinished string.\n"},
    });
}

TEST(NSysScript, HostileTextEndsCleanly)
{
    // Nested far deeper than the parser accepts. The surplus tables must be skipped with their
    // braces still matched, or the Y behind them would be lost.
    std::string deep = "T = " + std::string(300, '{') + std::string(300, '}') + "\nY = 1";
    const Loaded nested = LoadText(deep);
    EXPECT_EQ(nested.log, "ERROR: Script Mem.txt: Tables nested too deep at line 1, column 262\n");
    EXPECT_NE(nested.text.find("\nY = 1\n"), std::string::npos);
    // The writer puts out one opening brace per table, so this counts the levels that were kept.
    EXPECT_EQ(std::count(nested.text.begin(), nested.text.end(), '{'), NSysScriptParser::kMaxTableDepth);
    // Indentation stops growing at kMaxIndent, so no longer run of spaces may appear.
    EXPECT_EQ(nested.text.find(std::string(NSysScriptWriter::kMaxIndent + 1, ' ')), std::string::npos);

    const std::string hostile[] = {
        std::string("\0\xFF\x80#", 4),
        "#",
        "# define",
        "#include",
        "enum",
        "enum E",
        "X = [",
        "X = 1 |",
        "X = \"a\" +",
        "{{{{",
        "}}}}",
        ",,,,",
        std::string(2000, '"'),
        "X = \"\\",
    };
    for (const std::string& text : hostile) {
        SCOPED_TRACE(text.substr(0, 20));
        // The result is ignored: the load has to return true and come to an end, whatever the tree
        // looks like.
        LoadText(text);
    }

    // Texts shuffled from the grammar's pieces.
    const std::string pieces[] = {"{",
                                  "}",
                                  "#define ",
                                  "#include \"Missing\" ",
                                  "#",
                                  "enum ",
                                  "=",
                                  ",",
                                  ";",
                                  "|",
                                  "+",
                                  "[",
                                  "]",
                                  "\"",
                                  "\\",
                                  "x",
                                  "X",
                                  "1",
                                  "-",
                                  ".",
                                  "\n",
                                  "\xFF",
                                  std::string(1, '\0')};
    // A fixed seed gives the same texts on every run. The raw numbers with a modulo are used
    // because the standard fixes the output of mt19937 but not that of its distributions.
    std::mt19937 random(7);
    for (int text = 0; text < 300; ++text) {
        std::string shuffled;
        for (int piece = 0; piece < 40; ++piece)
            shuffled += pieces[random() % std::size(pieces)];
        LoadText(shuffled);
    }
}

TEST(NSysScript, Writer)
{
    NSysScript script;
    NSysScriptValue& root = script.GetRoot();
    NSysScriptValue* x = root.AppendChild();
    x->SetName("X");
    x->SetInteger(3);
    NSysScriptValue* s = root.AppendChild();
    s->SetName("S");
    // Appending a child turns S, until now the integer 0, into a table.
    NSysScriptValue* y = s->AppendChild();
    y->SetName("Y");
    y->SetInteger(1);
    NSysScriptValue* z = s->AppendChild();
    z->SetName("Z");
    z->SetInteger(2);
    // Entries of the document end with a line break only, while those inside a table are separated
    // by commas, with none after the last.
    EXPECT_EQ(NSysScriptWriter::Write(root), "X = 3\nS = \n{\n    Y = 1,\n    Z = 2\n}\n");

    // Replaces the integer 2 by an empty table; the name Z stays.
    z->SetTable();
    z->AppendChild()->SetFloat(-0.5f);
    z->AppendChild()->SetString("");
    // The value passed to Write is treated as the document itself, so its children appear without
    // indentation and its own name S is missing.
    EXPECT_EQ(NSysScriptWriter::Write(*s), "Y = 1\nZ = \n{\n    -0.500000,\n    \"\"\n}\n");
}

TEST_F(NSysScriptFiles, EveryTypeSurvivesSaveAndLoad)
{
    NSysScript script;
    NSysScriptValue& root = script.GetRoot();
    // Contains a zero byte, so the length has to survive on its own.
    const uint8_t bytes[] = {0x00, 0xFF, 0x10};
    // Backslash, quotes, line breaks, the empty string, a tab and a byte above 0x7F: what a quoted
    // string could lose or misread.
    const char* const texts[] = {"UI\\new", "say \"hi\"", "two\nlines\r\n", "", "\t\x80"};
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest value has
    // no literal of its own.
    root.AppendChild()->SetInteger(-2147483647 - 1);
    root.AppendChild()->SetFloat(1234.5f);
    root.AppendChild()->SetBinary(bytes, 3);
    root.AppendChild()->SetBinary(nullptr, 0);
    NSysScriptValue* table = root.AppendChild();
    table->SetName("a \"quoted\" name");
    for (const char* text : texts)
        table->AppendChild()->SetString(text);
    NSysScriptValue* inner = table->AppendChild();
    // A keyword as a name: written without quotes, it would be read back as the start of an enum.
    inner->SetName("enum");
    inner->SetTable();
    inner->AppendChild()->SetTable();
    // Only named, so it keeps the default content, the integer 0.
    inner->AppendChild()->SetName("Last");

    ASSERT_TRUE(script.Save("Q:\\Doc.ini"));
    // No temporary file may be left beside the saved one.
    EXPECT_EQ(m_folder.List(), std::vector<std::string>{"Doc.ini"});
    NSysScript loaded;
    LogCapture log;
    ASSERT_TRUE(loaded.Load("q:\\DOC.INI"));
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(NSysScriptWriter::Write(loaded.GetRoot()), NSysScriptWriter::Write(root));
    // Equal texts would not reveal a loss that happened before both were written, so some values
    // are compared directly with their sources.
    const NSysScriptValue* strings = loaded.GetRoot().FindChild("A \"QUOTED\" NAME");
    ASSERT_NE(strings, nullptr);
    for (int32_t i = 0; i < 5; ++i)
        EXPECT_STREQ(strings->ChildAt(i)->GetString(), texts[i]);
    // 1234.5 is exact both in binary and in six decimals, so it can be compared without a
    // tolerance.
    EXPECT_EQ(loaded.GetRoot().ChildAt(1)->GetFloat(), 1234.5f);
    EXPECT_EQ(loaded.GetRoot().ChildAt(2)->GetLength(), 3);
}

// A real beyond the float range becomes the largest float of its sign, and a
// value no text can hold is written as a number that reads back.
TEST(NSysScript, RealsBeyondTheFloatRangeReadBackAsNumbers)
{
    // The largest finite float with all its digits, as fixed notation with six decimals writes it.
    const std::string largest = "340282346638528859811704183484516925440.000000";
    // A 1 with 45 zeros, far above the float limit of about 3.4e38; the .5 makes it a real rather
    // than an integer.
    const std::string beyond = "1" + std::string(45, '0') + ".5";
    EXPECT_EQ(LoadText("A = " + beyond + "\nB = -" + beyond + "\n").text,
              "A = " + largest + "\nB = -" + largest + "\n");

    NSysScript script;
    NSysScriptValue& root = script.GetRoot();
    const float values[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(), 3.4e38f};
    for (float value : values)
        root.AppendChild()->SetFloat(value);
    const std::string text = NSysScriptWriter::Write(root);
    // Infinities become the largest float of their sign and NaN becomes 0, because neither has a
    // form in the grammar. 3.4e38 is finite and appears as the nearest float.
    EXPECT_EQ(text, largest + "\n-" + largest + "\n0.000000\n339999995214436424907732413799364296704.000000\n");
    EXPECT_EQ(LoadText(text).text, text);
}

TEST_F(NSysScriptFiles, AFailedSaveKeepsTheOldFile)
{
    m_folder.WriteFile("Doc.ini", "Old = 1\n");
    // A folder in the place of Doc.ini.tmp makes the save fail, and it must do so before the old
    // file is touched.
    m_folder.MakeFolder("Doc.ini.tmp");
    NSysScript script;
    script.SetInteger("System", "New", 2);
    EXPECT_FALSE(script.Save("Q:\\Doc.ini"));
    EXPECT_EQ(m_folder.ReadFile("Doc.ini"), "Old = 1\n");
    EXPECT_FALSE(script.Save("Q:\\Missing\\Doc.ini"));
}

TEST_F(NSysScriptFiles, LoadByNameAndOverAnOpenFile)
{
    m_folder.WriteFile("Settings.ini", "System = { Volume = 7 }\n");
    NSysScript script;
    EXPECT_FALSE(script.Load("Q:\\Missing.ini"));
    ASSERT_TRUE(script.Load("Q:\\Settings.ini"));

    // The class set here decides what OpenFile creates. The record of NSysObject has no create
    // function, so nothing can be opened with it.
    script.SetFileClass(&NSysObject::s_classRecord);
    EXPECT_EQ(script.OpenFile("Q:\\Settings.ini"), nullptr);
    script.SetFileClass(&NSysStdioFile::s_classRecord);
    NSysFile* stream = script.OpenFile("Q:\\Settings.ini");
    ASSERT_NE(stream, nullptr);
    EXPECT_STREQ(stream->GetClassName(), "NSysStdioFile");
    // The caller owns the stream that OpenFile returns.
    delete stream;
    script.SetFileClass(&NSysFile::s_classRecord);
    EXPECT_EQ(script.OpenFile("Q:\\Missing.ini"), nullptr);
    NSysFile* file = script.OpenFile("Q:\\settings.INI");
    ASSERT_NE(file, nullptr);
    NSysScriptValue* target = script.GetRoot().AppendChild();
    target->SetName("Copy");
    // With a target, the entries go into that table instead of the root.
    EXPECT_TRUE(script.Load(file, target));
    delete file;
    EXPECT_EQ(script.GetInteger("System", "volume", -1), 7);
    EXPECT_EQ(NSysScriptWriter::Write(*target), "System = \n{\n    Volume = 7\n}\n");

    // A definition replaces neither the table a load fills nor one holding it.
    MemTextFile redefining("#define Copy 5\n#define copy 6\nAdded = Copy");
    NSysScriptValue* inner = target->FindChild("System");
    EXPECT_TRUE(script.Load(&redefining, inner));
    EXPECT_EQ(target->GetType(), NSysScriptValue::kTable);
    // Volume was there before, so the three lines added just one entry.
    EXPECT_EQ(inner->GetCount(), 2);

    // A load adds to what is there.
    ASSERT_TRUE(script.Load("Q:\\Settings.ini"));
    // System, Copy and a second System: entries of the same name are not merged by a load.
    EXPECT_EQ(script.GetRoot().GetCount(), 3);
}

TEST_F(NSysScriptFiles, IncludesAndTheirRecursion)
{
    // The backslashes are doubled twice, once for C++ and once for the script, where a backslash
    // in a string is an escape as well.
    m_folder.WriteFile("A.ini", "A = 1\n#include \"Q:\\\\B.ini\"\nT = { #include \"Q:\\\\Missing.ini\" }");
    m_folder.WriteFile("B.ini", "#define B A | 2\n#include \"q:\\\\a.INI\"\n#include \"Q:\\\\B.ini\"");
    for (int i = 0; i < 20; ++i)
        m_folder.WriteFile("C" + std::to_string(i) + ".ini",
                           "C" + std::to_string(i) + " = 1 #include \"Q:\\\\C" + std::to_string(i + 1) + ".ini\"");
    NSysScript script;
    LogCapture log;
    ASSERT_TRUE(script.Load("Q:\\A.ini"));
    // B.ini sees the names of the file that includes it: B = A | 2 = 1 | 2 = 3. The missing
    // include in T adds nothing and logs nothing.
    EXPECT_EQ(NSysScriptWriter::Write(script.GetRoot()), "A = 1\nB = 3\nT = \n{\n}\n");
    // a.INI is recognized as the A.ini still being read, despite the different case.
    EXPECT_EQ(log.Text(), "ERROR: Script Q:\\B.ini: Recursive include of q:\\a.INI at line 2, column 20\n"
                          "ERROR: Script Q:\\B.ini: Recursive include of Q:\\B.ini at line 3, column 20\n");

    NSysScript chain;
    LogCapture chainLog;
    ASSERT_TRUE(chain.Load("Q:\\C0.ini"));
    // No file repeats here, but the depth is limited too: C0 and 16 nested includes give 17
    // entries, and C17 is refused with the message used for recursion.
    EXPECT_EQ(chain.GetRoot().GetCount(), 17);
    EXPECT_EQ(chainLog.Text(), "ERROR: Script Q:\\C16.ini: Recursive include of Q:\\C17.ini at line 1, column 30\n");
}

TEST(NSysScript, SectionsAndKeys)
{
    NSysScript script;
    EXPECT_EQ(script.Find("System", "Volume"), nullptr);
    EXPECT_EQ(script.GetInteger("System", "Volume", 9), 9);
    script.SetInteger("System", "Volume", 4);
    const uint8_t bytes[] = {1, 2, 3};
    script.SetBinary("system", "Window", bytes, 3);
    // "system" found the existing "System", so no second section was made.
    EXPECT_EQ(script.GetRoot().GetCount(), 1);
    EXPECT_EQ(script.GetInteger("SYSTEM", "volume", 9), 4);
    // A value of another type counts as missing, and the default is returned.
    EXPECT_EQ(script.GetInteger("System", "Window", 9), 9);

    uint8_t buffer[8] = {};
    // A null buffer asks for the size; otherwise at most the given number of bytes is copied and
    // the number copied is returned.
    EXPECT_EQ(script.GetBinary("System", "Window", nullptr, 0), 3);
    EXPECT_EQ(script.GetBinary("System", "Window", buffer, 2), 2);
    EXPECT_EQ(buffer[1], 2);
    EXPECT_EQ(buffer[2], 0);
    EXPECT_EQ(script.GetBinary("System", "Window", buffer, 8), 3);
    EXPECT_EQ(script.GetBinary("System", "Volume", buffer, 8), 0);

    // A section that is not a table: Find answers null, FindOrCreate makes it one.
    script.GetRoot().FindChild("System")->SetString("text");
    EXPECT_EQ(script.Find("System", "Volume"), nullptr);
    script.SetInteger("System", "Volume", 5);
    EXPECT_EQ(script.GetInteger("System", "Volume", 9), 5);
    // The text section was turned into a table in place, not joined by a second one.
    EXPECT_EQ(script.GetRoot().GetCount(), 1);
}
