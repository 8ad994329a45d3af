/*
 * Checks the ASCII case folding and the comparisons built on it. The first test folds single
 * characters through a table, the second compares whole strings, where the sign of the result
 * carries the order.
 */
#include <gtest/gtest.h>

#include "Plat/PlatCaseFold.h"

TEST(PlatCaseFold, FoldsAsciiLettersOnly)
{
    struct Case {
        char in, lower, upper;
    };
    // '@', '[', '`' and '{' are the direct neighbours of the two letter ranges, so a range check
    // off by one fails here.
    const Case cases[] = {
        {'A', 'a', 'A'},          {'Z', 'z', 'Z'},          {'a', 'a', 'A'},          {'z', 'z', 'Z'},
        {'@', '@', '@'},          {'[', '[', '['},          {'`', '`', '`'},          {'{', '{', '{'},
        {'\xC9', '\xC9', '\xC9'}, {'\xE9', '\xE9', '\xE9'}, {'\x80', '\x80', '\x80'}, {'\xFF', '\xFF', '\xFF'},
    };
    for (const Case& c : cases) {
        // The cast prints a failing byte as 0 to 255; a signed char would give '\xC9' as -55.
        EXPECT_EQ(PlatCaseFold::ToLower(c.in), c.lower) << int(static_cast<unsigned char>(c.in));
        EXPECT_EQ(PlatCaseFold::ToUpper(c.in), c.upper) << int(static_cast<unsigned char>(c.in));
    }
}

TEST(PlatCaseFold, ComparesFoldedBytesUnsigned)
{
    EXPECT_TRUE(PlatCaseFold::Equal("DATA\\Levels", "data\\levels"));
    EXPECT_FALSE(PlatCaseFold::Equal("\xC9", "\xE9"));
    EXPECT_LT(PlatCaseFold::Compare("abc", "ABD"), 0);
    EXPECT_GT(PlatCaseFold::Compare("ab", "A"), 0);
    // '_' lies between the cases: folding to lower puts it before letters.
    EXPECT_LT(PlatCaseFold::Compare("_", "a"), 0);
    EXPECT_LT(PlatCaseFold::Compare("_", "A"), 0);
    // Bytes from 0x80 sort after ASCII.
    EXPECT_LT(PlatCaseFold::Compare("z", "\xE9"), 0);
    EXPECT_EQ(PlatCaseFold::CompareN("abcX", "ABCy", 3), 0);
}
