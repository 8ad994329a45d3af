/*
 * Runs ErrorStringTable on small files written to a temporary folder. A test hands its text to the
 * fixture's Load and compares Messages, which reads the strings back from index 0 up, with the
 * list it expects. Loads into one table add up, so a test that needs an empty table has to replace
 * it first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Base/ErrorStringTable.h"
#include "Support/FatalExitCapture.h"
#include "Support/TempFolder.h"

namespace {

class ErrorStringTableTest : public testing::Test {
protected:
    // Loads text as a file into m_table.
    bool Load(std::string_view text)
    {
        m_folder.WriteFile("ErrorStrings.ini", text);
        return m_table.Load(m_folder.HostPath("ErrorStrings.ini").c_str());
    }

    std::vector<std::string> Messages() const
    {
        std::vector<std::string> messages;
        for (int32_t i = 0; i < m_table.GetCount(); ++i)
            messages.emplace_back(m_table.GetString(i));
        return messages;
    }

    TempFolder m_folder;
    ErrorStringTable m_table;
};

using Texts = std::vector<std::string>;

// The number in an item does not choose the index: 7, 0 and 2 end up at indexes 0, 1 and 2, and
// skipped items use up none. An empty text still counts, which makes 3 the first index out of
// range.
TEST_F(ErrorStringTableTest, ItemsAreNumberedByPosition)
{
    ASSERT_TRUE(Load("Strings = {\n"
                     "    {7, \"first\"},\n"
                     "    {\"seven\", \"skipped: no number\"},\n"
                     "    {3, 12},\n"  // skipped: the text is a number
                     "    {},\n"
                     "    {0, \"second\"},\n"
                     "    {2, \"\"},\n"
                     "}\n"));
    EXPECT_EQ(Messages(), (Texts{"first", "second", ""}));
    EXPECT_EQ(m_table.GetString(-1), ErrorStringTable::kNoString);
    EXPECT_EQ(m_table.GetString(3), ErrorStringTable::kNoString);
}

TEST_F(ErrorStringTableTest, ItemsThatEndTheTable)
{
    // A negative number, a number without a text and an item that is not a table each stop the
    // reading, unlike the items that are only skipped.
    const char* const files[] = {
        "Strings = { {0, \"kept\"}, {-1, \"end\"}, {2, \"lost\"} }",
        "Strings = { {0, \"kept\"}, {1}, {2, \"lost\"} }",
        "Strings = { {0, \"kept\"}, 5, {2, \"lost\"} }",
    };
    for (const char* file : files) {
        m_table = ErrorStringTable();
        ASSERT_TRUE(Load(file));
        EXPECT_EQ(Messages(), Texts{"kept"}) << file;
    }
}

TEST_F(ErrorStringTableTest, LoadsAppendAndAMissingFileKeepsTheTable)
{
    ASSERT_TRUE(Load("Strings = { {0, \"one\"} }"));
    ASSERT_TRUE(Load("Strings = { {0, \"two\"} }"));
    EXPECT_FALSE(m_table.Load(m_folder.HostPath("Absent.ini").c_str()));
    EXPECT_EQ(Messages(), (Texts{"one", "two"}));
    // Strings is a number here: the load still succeeds but adds nothing.
    ASSERT_TRUE(Load("Other = 1\nStrings = 4\n"));
    EXPECT_EQ(m_table.GetCount(), 2);
}

TEST_F(ErrorStringTableTest, FatalExitShowsTheFormattedMessage)
{
    // String 1 holds %n, so it is shown unformatted although an argument is given; index 9 has no
    // string and shows the fallback text.
    ASSERT_TRUE(Load("Strings = { {0, \"Cannot open %s.\"}, {1, \"Bad %n %s\"}, {2, \"100%%\"} }"));
    const FatalExitCapture fatal;
    m_table.FatalExit(0, {"D:\\Movies\\Intro.avi"});
    m_table.FatalExit(1, {"x"});
    m_table.FatalExit(2);
    m_table.FatalExit(9, {"x"});
    EXPECT_EQ(fatal.Messages(), (Texts{"Cannot open D:\\Movies\\Intro.avi.", "Bad %n %s", "100%", "No String Given"}));
}

}  // namespace
