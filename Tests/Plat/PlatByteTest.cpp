#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"

TEST(PlatByteWriter, WritesGoldenLittleEndianBytes)
{
    PlatByteWriter w;
    w.I32(-2);
    w.F32(1.5f);
    w.U16(0x1234);
    w.U64(0x0102030405060708ull);
    const std::vector<uint8_t> expected = {0xFE, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0xC0, 0x3F, 0x34,
                                           0x12, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(w.Bytes(), expected);

    PlatByteReader r(expected);
    EXPECT_EQ(r.I32(), -2);
    EXPECT_EQ(r.F32(), 1.5f);
    EXPECT_EQ(r.U16(), 0x1234);
    EXPECT_EQ(r.U64(), 0x0102030405060708ull);
    EXPECT_FALSE(r.Failed());
    EXPECT_EQ(r.Remaining(), 0u);
}

TEST(PlatByteReader, ShortReadSetsFlagYieldsZeroAndStaysInSpan)
{
    const uint8_t bytes[] = {1, 2, 3};
    PlatByteReader r(bytes, sizeof bytes);
    EXPECT_EQ(r.U16(), 0x0201);
    EXPECT_EQ(r.U32(), 0u);
    EXPECT_TRUE(r.Failed());
    EXPECT_EQ(r.Position(), 2u);
    // Once failed, every later read yields zero, even one that would fit.
    EXPECT_EQ(r.U8(), 0);
    char out[4] = {'x', 'x', 'x', 'x'};
    EXPECT_FALSE(r.Bytes(out, sizeof out));
    EXPECT_EQ(std::memcmp(out, "\0\0\0\0", 4), 0);
    EXPECT_TRUE(r.Take(1).empty());
}

TEST(PlatByteNames, FieldsAreCutZeroFilledAndReadToFirstNul)
{
    const std::string long64(64, 'n');
    PlatByteWriter w;
    w.Name(long64, 64);
    w.Name("ab", 8);
    ASSERT_EQ(w.Size(), 72u);
    EXPECT_EQ(w.Bytes()[63], 0);
    EXPECT_EQ(std::memcmp(w.Bytes().data() + 64, "ab\0\0\0\0\0\0", 8), 0);

    PlatByteReader r(w.Bytes());
    EXPECT_EQ(r.Name(64), std::string(63, 'n'));
    EXPECT_EQ(r.Name(8), "ab");

    // A field without a NUL: the string form keeps the whole field, the
    // buffer form cuts it to size - 1 and terminates.
    const uint8_t raw[] = {'a', 'b', 'c', 'd'};
    PlatByteReader whole(raw, 4);
    EXPECT_EQ(whole.Name(4), "abcd");
    PlatByteReader cut(raw, 4);
    char buffer[4];
    EXPECT_TRUE(cut.Name(buffer, 4));
    EXPECT_STREQ(buffer, "abc");
    // A NUL in the middle ends the name but the whole field is consumed.
    const uint8_t mid[] = {'a', 0, 'z', 'z', 7};
    PlatByteReader m(mid, sizeof mid);
    EXPECT_EQ(m.Name(4), "a");
    EXPECT_EQ(m.U8(), 7);
}

TEST(PlatByteWriter, PatchesAnEarlierField)
{
    PlatByteWriter w;
    w.U32(0);
    w.U8(9);
    w.PatchI32(0, -2);
    EXPECT_EQ(w.Bytes(), (std::vector<uint8_t>{0xFE, 0xFF, 0xFF, 0xFF, 9}));
}
