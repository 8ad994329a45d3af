#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Sys/NSysString.h"

namespace {

const char* EmptyBufferChars()
{
    static const NSysString empty;
    return empty;
}

}  // namespace

TEST(NSysString, NullEmptyAndResourceNumbersGiveTheSharedEmptyBuffer)
{
    NSysString fromNull(static_cast<const char*>(nullptr));
    NSysString fromEmpty("");
    NSysString fromResource(reinterpret_cast<const char*>(0xFFFF));
    for (const NSysString* s : {&fromNull, &fromEmpty, &fromResource}) {
        EXPECT_EQ(static_cast<const char*>(*s), EmptyBufferChars());
        EXPECT_TRUE(s->IsEmpty());
        EXPECT_STREQ(*s, "");
    }
}

TEST(NSysString, CopiesShareAndCompareByBytes)
{
    NSysString a("Kettle");
    NSysString b(a);
    EXPECT_EQ(static_cast<const char*>(a), static_cast<const char*>(b));
    EXPECT_EQ(a.GetLength(), 6);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == "Kettle");
    EXPECT_FALSE(a == "kettle");
    EXPECT_FALSE(a == "Kettles");

    NSysString moved(std::move(b));
    EXPECT_TRUE(moved == "Kettle");
    EXPECT_TRUE(b.IsEmpty());
    b = moved;
    EXPECT_EQ(static_cast<const char*>(b), static_cast<const char*>(a));
}

TEST(NSysString, HashesBytesAsSignedValues)
{
    EXPECT_EQ(NSysHashString(""), 0u);
    EXPECT_EQ(NSysHashString("ab"), 3299u);
    EXPECT_EQ(NSysHashString("\xE9"), static_cast<uint32_t>(-23));
    EXPECT_EQ(NSysHashStringValue(NSysString("ab")), 3299u);
}
