/*
 * Checks that MessageFormat::Format fills in a text only if its conversions fit the arguments in
 * number and type, and otherwise returns the text as it stands. Tables of texts are run against no
 * argument, one string and one integer. A last test covers the length limit.
 */
#include <gtest/gtest.h>

#include <string>

#include "Base/MessageFormat.h"

namespace {

TEST(MessageFormat, FormatsOnlyWhenConversionsMatchTheArguments)
{
    struct Case {
        const char* text;
        std::string expected;
    };
    const Case noArguments[] = {
        {"100%%", "100%"}, {"plain", "plain"}, {"%d", "%d"},  // a conversion without its argument
        {"50%", "50%"},    {nullptr, ""},
    };
    for (const Case& c : noArguments)
        EXPECT_EQ(std::string(MessageFormat::Format(c.text, {})), c.expected) << c.text;

    // The path has 19 characters, so a width of 21 adds two spaces.
    const Case onePath[] = {
        {"Cannot open %s.", "Cannot open D:\\Movies\\Intro.avi."},
        {"[%-21s]", "[D:\\Movies\\Intro.avi  ]"},
        {"%s %s", "%s %s"},  // more conversions than arguments
        {"%d", "%d"},        // a text where an integer is due
        {"%n", "%n"},
        {"%p", "%p"},
        {"%f", "%f"},
        {"%.3s", "%.3s"},  // precision is not taken
        {"%*s", "%*s"},
        {"%ls", "%ls"},
        {"no conversion", "no conversion"},  // an argument left over
    };
    for (const Case& c : onePath)
        EXPECT_EQ(std::string(MessageFormat::Format(c.text, {"D:\\Movies\\Intro.avi"})), c.expected) << c.text;

    // The unsigned forms show the 32-bit pattern of -42: 4294967296 - 42 = 4294967254.
    const Case oneInteger[] = {
        {"%d", "-42"},        {"%i", "-42"},      {"%5d", "  -42"},      {"%-5d|", "-42  |"}, {"%05d", "-0042"},
        {"%u", "4294967254"}, {"%x", "ffffffd6"}, {"%#x", "0xffffffd6"}, {"%s", "%s"},
    };
    for (const Case& c : oneInteger)
        EXPECT_EQ(std::string(MessageFormat::Format(c.text, {-42})), c.expected) << c.text;

    EXPECT_EQ(std::string(MessageFormat::Format("%+d % d %c%c", {7, 7, 'o', 'k'})), "+7  7 ok");
    // Zero gets no 0x prefix, as in printf.
    EXPECT_EQ(std::string(MessageFormat::Format("%#x %d", {0, INT32_MIN})), "0 -2147483648");
    // A null string argument is formatted as an empty one.
    EXPECT_EQ(std::string(MessageFormat::Format("Area %d: %s", {3, nullptr})), "Area 3: ");
}

// The limit must hold for long plain text, a long argument and a width too large for 32 bits. The
// result is cut to exactly kMaxLength; the huge width is not treated as a mismatch, which would
// return the 13 characters of the text.
TEST(MessageFormat, ResultIsBounded)
{
    const std::string longText(3000, 'a');
    EXPECT_EQ(MessageFormat::Format(longText.c_str(), {}).GetLength(), MessageFormat::kMaxLength);
    EXPECT_EQ(MessageFormat::Format("%s", {longText.c_str()}).GetLength(), MessageFormat::kMaxLength);
    EXPECT_EQ(MessageFormat::Format("%99999999999d", {1}).GetLength(), MessageFormat::kMaxLength);
}

}  // namespace
