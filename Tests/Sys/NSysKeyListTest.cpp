/*
 * Checks a list of keyed integer, real and string values and its two stored forms. Small helpers
 * write a list to a memory file or read one from given bytes, and Describe turns a list into one
 * string for comparison. The binary form is checked byte by byte and is rejected as a whole when
 * damaged, leaving an empty list; the text form, read through a lexer, keeps the entries read
 * before an error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "Support/MemTextFile.h"
#include "Sys/NSysKeyList.h"
#include "Sys/NSysLexer.h"
#include "Sys/NSysMemFile.h"

namespace {

// The size is passed because the binary form contains zero bytes.
std::string Bytes(const NSysMemFile& file)
{
    return std::string(reinterpret_cast<const char*>(file.GetData()), file.GetFileSize());
}

std::string BinaryOf(const NSysKeyList& list)
{
    NSysMemFile file;
    EXPECT_TRUE(list.WriteBinary(&file));
    return Bytes(file);
}

std::string TextOf(const NSysKeyList& list, int32_t indentation, const NSysKeyList::KeyToNameMap* names = nullptr)
{
    NSysMemFile file;
    EXPECT_TRUE(list.WriteText(&file, indentation, names));
    return Bytes(file);
}

bool ReadBinary(NSysKeyList& list, const std::string& bytes)
{
    MemTextFile file(bytes);
    return list.ReadBinary(&file);
}

bool ReadText(NSysKeyList& list, const std::string& text, const NSysKeyList::NameToKeyMap* names = nullptr)
{
    MemTextFile file(text);
    NSysLexer lexer;
    lexer.Attach(&file);
    return list.ReadText(lexer, names);
}

// Every entry as "key:type:value" for comparisons.
std::string Describe(const NSysKeyList& list)
{
    std::string out;
    for (int32_t i = 0; i < list.GetCount(); ++i) {
        const NSysKeyListEntry& e = list.GetEntry(i);
        out += std::to_string(e.key) + ":" + std::to_string(e.type) + ":";
        if (e.type == NSysKeyListEntry::typeInteger)
            out += std::to_string(e.integer);
        else if (e.type == NSysKeyListEntry::typeReal)
            out += std::to_string(e.real);
        else
            out += static_cast<const char*>(e.text);
        out += ";";
    }
    return out;
}

void FillEveryType(NSysKeyList& list)
{
    // Keys are added out of order, and 60000 doesn't fit a signed 16-bit number. The strings cover
    // a backslash, quotes, a line break and no text at all.
    list.SetInteger(3, -5);
    list.SetReal(7, 1.5f);
    list.SetString(60000, "Sounds\\bell \"loud\"\nsecond line");
    list.SetString(8, "");
}

TEST(NSysKeyList, KeepsKeysInOrderAndReplacesEqualKeys)
{
    NSysKeyList list;
    EXPECT_EQ(list.Find(1), nullptr);
    // The result is the entry's index: 10 goes in front of 30 at 0, then 20 between them at 1.
    EXPECT_EQ(list.SetInteger(30, 3), 0);
    EXPECT_EQ(list.SetInteger(10, 1), 0);
    EXPECT_EQ(list.SetInteger(20, 2), 1);
    EXPECT_EQ(Describe(list), "10:0:1;20:0:2;30:0:3;");

    EXPECT_EQ(list.SetString(10, "text"), 0);
    EXPECT_EQ(list.SetInteger(10, 9), 0);  // the text goes with the old value
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(Describe(list), "10:0:9;20:0:2;30:0:3;");
    EXPECT_STREQ(list.GetEntry(0).text, "");

    NSysKeyList odd;
    // The searches end on the last entry, in the gap before it and beyond it.
    for (uint16_t key : {1, 3, 5})
        odd.SetInteger(key, key * 10);
    ASSERT_NE(odd.Find(5), nullptr);
    EXPECT_EQ(odd.Find(5)->integer, 50);
    EXPECT_EQ(odd.Find(4), nullptr);
    EXPECT_EQ(odd.Find(65535), nullptr);

    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(NSysKeyList, BinaryFormsAreByteExact)
{
    NSysKeyList empty;
    EXPECT_EQ(BinaryOf(empty), std::string(4, '\0'));

    NSysKeyList integer;
    integer.SetInteger(5, 7);
    // Total size 16, counting itself, then flags 0 and count 1, two bytes each. The entry is key
    // 5, type 0 and value 7; low bytes come first.
    EXPECT_EQ(BinaryOf(integer), std::string("\x10\0\0\0"
                                             "\0\0"
                                             "\x01\0"
                                             "\x05\0\0\0"
                                             "\x07\0\0\0",
                                             16));

    NSysKeyList text;
    text.SetString(1, "ab");
    // Flag 2 announces text behind the entries. The entry's own value is 0, and the length 3
    // includes the terminator: 16 + 4 + 3 = 23, or 0x17.
    EXPECT_EQ(BinaryOf(text), std::string("\x17\0\0\0"
                                          "\x02\0"
                                          "\x01\0"
                                          "\x01\0\x02\0"
                                          "\0\0\0\0"
                                          "\x03\0\0\0"
                                          "ab\0",
                                          23));

    for (const NSysKeyList* list : {&empty, &integer, &text}) {
        NSysKeyList back;
        // A leftover entry, which a successful read has to drop.
        back.SetInteger(99, 1);
        EXPECT_TRUE(ReadBinary(back, BinaryOf(*list)));
        EXPECT_EQ(Describe(back), Describe(*list));
    }
}

TEST(NSysKeyList, EveryTypeSurvivesTheBinaryForm)
{
    NSysKeyList list;
    FillEveryType(list);
    NSysMemFile file;
    ASSERT_TRUE(list.WriteBinary(&file));
    file.Write("tail", 4);  // the reader stops at the form's end
    file.Seek(0, NSysFile::begin);
    NSysKeyList back;
    ASSERT_TRUE(back.ReadBinary(&file));
    EXPECT_EQ(Describe(back), Describe(list));
    EXPECT_EQ(file.GetPosition(), int32_t(file.GetFileSize()) - 4);
}

TEST(NSysKeyList, CorruptBinaryFormsLeaveAnEmptyList)
{
    // Puts total and flags, low byte first, in front of a body that starts with the entry count.
    // The total is free to disagree with the real size.
    auto form = [](uint32_t total, uint16_t flags, const std::string& body) {
        std::string bytes;
        for (int i = 0; i < 4; ++i)
            bytes += char(total >> (8 * i));
        bytes += char(flags);
        bytes += char(flags >> 8);
        return bytes + body;
    };
    // Lengths are given because a plain literal would end at its first zero byte.
    const std::string one("\x01\0", 2);
    const std::string two("\x02\0", 2);
    const std::string intAt1("\x01\0\0\0\x07\0\0\0", 8);
    const std::string intAt2("\x02\0\0\0\x07\0\0\0", 8);
    const std::string textAt1("\x01\0\x02\0\0\0\0\0", 8);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The layout is 8 header bytes, 8 per entry and, for text, 4 length bytes plus the text. So 23
    // is right for one entry with "ab", while in "bytes left over" the single entry ends at 16 of
    // 20. Keys have to rise strictly, so equal keys fail as well.
    const Case cases[] = {
        {"no total", std::string("\x10\0", 2)},
        {"total below the header", form(6, 0, "")},
        {"total beyond the file", form(16, 0, one + intAt1.substr(0, 4))},
        {"count beyond the total", form(16, 0, two + intAt1 + intAt2)},
        {"huge count", form(16, 0, std::string("\xff\xff", 2) + intAt1)},
        {"unknown type", form(16, 0, one + std::string("\x01\0\x03\0\0\0\0\0", 8))},
        {"keys out of order", form(24, 0, two + intAt2 + intAt1)},
        {"equal keys", form(24, 0, two + intAt1 + intAt1)},
        {"text without its flag", form(16, 0, one + textAt1)},
        {"text length 0", form(20, 2, one + textAt1 + std::string("\0\0\0\0", 4))},
        {"text length past the total", form(23, 2, one + textAt1 + std::string("\x09\0\0\0ab\0", 7))},
        {"bytes left over", form(20, 0, one + intAt1 + "pad!")},
        {"short text", form(23, 2, one + textAt1 + std::string("\x03\0\0\0a", 5))},
    };
    for (const Case& c : cases) {
        NSysKeyList list;
        // A failed read must remove this entry too, not keep the old list.
        list.SetInteger(99, 1);
        EXPECT_FALSE(ReadBinary(list, c.bytes)) << c.what;
        EXPECT_EQ(list.GetCount(), 0) << c.what;
    }

    NSysKeyList list;
    EXPECT_TRUE(ReadBinary(list, form(23, 2, one + textAt1 + std::string("\x03\0\0\0abX", 7))));
    EXPECT_STREQ(list.GetEntry(0).text, "ab");  // the terminator is forced
}

TEST(NSysKeyList, AFileThatRefusesBytesFailsTheWrite)
{
    NSysKeyList list;
    list.SetInteger(5, 7);
    // Too small for the 16 bytes of the binary form; the text needs 8 for its first line alone.
    uint8_t buffer[10] = {};
    NSysMemFile fixed(0);
    fixed.Attach(buffer, sizeof(buffer), 0);
    EXPECT_FALSE(list.WriteBinary(&fixed));
    EXPECT_FALSE(list.WriteText(&fixed, 0, nullptr));
}

TEST(NSysKeyList, WriteTextLayoutIsExact)
{
    NSysKeyList list;
    FillEveryType(list);
    NSysKeyList::KeyToNameMap names;
    names[7] = "Speed";
    EXPECT_EQ(TextOf(list, 2, &names), "  KeyList\n"
                                       "    Key 3 Integer -5\n"
                                       "    Key Speed Real 1.500000\n"
                                       "    Key 8 String \"\"\n"
                                       "    Key 60000 String \"Sounds\\\\bell \\\"loud\\\"\\nsecond line\"\n"
                                       "  End\n");
    // An indentation of 200 is cut to 79 blanks.
    EXPECT_EQ(TextOf(NSysKeyList(), 200, nullptr), std::string(79, ' ') + "KeyList\n" + std::string(79, ' ') + "End\n");
}

TEST(NSysKeyList, TextRoundTripWithANameMap)
{
    NSysKeyList list;
    FillEveryType(list);
    // Like 1.5 this is exact in six decimals, so the text loses nothing.
    list.SetReal(9, -0.25f);
    NSysKeyList::KeyToNameMap keyNames;
    keyNames[7] = "Speed";
    keyNames[60000] = "FrameSound";
    NSysKeyList::NameToKeyMap nameKeys;
    nameKeys["Speed"] = 7;
    nameKeys["FrameSound"] = 60000;

    NSysKeyList back;
    ASSERT_TRUE(ReadText(back, TextOf(list, 4, &keyNames), &nameKeys));
    EXPECT_EQ(Describe(back), Describe(list));
}

TEST(NSysKeyList, RealsBeyondTheFloatRangeSurviveTheText)
{
    constexpr float kLargest = std::numeric_limits<float>::max();
    NSysKeyList list;
    // Reading doesn't restore these values: the infinities return as the largest finite floats and
    // NaN as 0.
    list.SetReal(1, std::numeric_limits<float>::infinity());
    list.SetReal(2, -std::numeric_limits<float>::infinity());
    list.SetReal(3, std::numeric_limits<float>::quiet_NaN());
    NSysKeyList back;
    ASSERT_TRUE(ReadText(back, TextOf(list, 0)));
    ASSERT_EQ(back.GetCount(), 3);
    EXPECT_EQ(back.GetEntry(0).real, kLargest);
    EXPECT_EQ(back.GetEntry(1).real, -kLargest);
    EXPECT_EQ(back.GetEntry(2).real, 0.0f);

    // About -2e50, far beyond the float range, so it is clamped in the same way.
    ASSERT_TRUE(ReadText(back, "KeyList Key 4 Real -1" + std::string(50, '9') + ".0 End"));
    EXPECT_EQ(back.GetEntry(0).real, -kLargest);
}

TEST(NSysKeyList, ReadTextSkipsStrayWordsAndKeepsTheType)
{
    NSysKeyList list;
    EXPECT_TRUE(ReadText(list, "KeyList\n  Key 3 Integer 9\nEnd\n"));
    EXPECT_EQ(Describe(list), "3:0:9;");
    // Without the opening KeyList word the read fails, and the earlier entry is gone.
    EXPECT_FALSE(ReadText(list, "Key 3 Integer 9 End"));
    EXPECT_EQ(list.GetCount(), 0);

    // An unknown type word keeps the last type: key 3 becomes an integer after key 2, while key 1
    // has no type before it and is left out. Type numbers and hexadecimal keys work, so 0x10 is
    // key 16, and keywords match in either case.
    EXPECT_TRUE(ReadText(list, "keylist Key 1 Other 5 junk 12 Key 2 INTEGER 6 Key 3 Whatever 7 "
                               "Key 4 1 0.5 Key 0x10 string \"s\" KEY 5 2 \"t\" end"));
    EXPECT_EQ(Describe(list), "2:0:6;3:0:7;4:1:0.500000;5:2:t;16:2:s;");
}

TEST(NSysKeyList, BadTextStopsAndKeepsWhatWasRead)
{
    NSysKeyList::NameToKeyMap names;
    names["Known"] = 4;
    // Each tail follows one good entry, which must survive. Names are case-sensitive, unlike the
    // keywords, keys must fit 16 bits, values have to match their type, and the list needs its
    // End.
    const char* cases[] = {
        "Key 70000 Integer 1 End",
        "Key -1 Integer 1 End",
        "Key Unknown Integer 1 End",
        "Key known Integer 1 End",
        "Key \"4\" Integer 1 End",
        "Key 1 3 1 End",
        "Key 1 Real 2 End",
        "Key 1 Integer 2.5 End",
        "Key 1 String 2 End",
        "Key 1 Integer",
        "Key 1",
        "",
    };
    for (const char* tail : cases) {
        NSysKeyList list;
        EXPECT_FALSE(ReadText(list, std::string("KeyList Key Known Integer 8 ") + tail, &names)) << tail;
        EXPECT_EQ(Describe(list), "4:0:8;") << tail;
    }
    NSysKeyList list;
    // Without a map the name cannot be resolved, so even this complete text fails.
    EXPECT_FALSE(ReadText(list, "KeyList Key Known Integer 8 End", nullptr));
}

}  // namespace
