/*
 * Checks the text writer that crash reports are built with, which fills a buffer owned by the
 * caller. One test formats numbers and texts through a table of small writing functions, the other
 * looks at the limits of the buffer. Output that does not fit is dropped and remembered in a flag.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "Plat/PlatCrashWriter.h"

namespace {

// The result is copied out of the view before the local buffer goes away. The '#' filling makes
// any byte that is counted but not written visible.
std::string Format(const std::function<void(PlatCrashWriter&)>& write, size_t capacity = 64)
{
    std::string buffer(capacity, '#');
    PlatCrashWriter out(buffer.data(), buffer.size());
    write(out);
    return std::string(out.View());
}

}  // namespace

TEST(PlatCrashWriter, FormatsNumbersAndTexts)
{
    struct Case {
        std::function<void(PlatCrashWriter&)> write;
        const char* expected;
    };
    const Case cases[] = {
        {[](PlatCrashWriter& o) { o.Hex(0, 8); }, "00000000"},
        {[](PlatCrashWriter& o) { o.Hex(0xC0000005, 8); }, "C0000005"},
        {[](PlatCrashWriter& o) { o.Hex(0xab, 0); }, "AB"},
        {[](PlatCrashWriter& o) { o.Hex(0x33, 4); }, "0033"},
        // A value wider than the digits asked for shows whole, as "%08X" does.
        {[](PlatCrashWriter& o) { o.Hex(0x123456789, 8); }, "123456789"},
        {[](PlatCrashWriter& o) { o.Hex(UINT64_MAX, 16); }, "FFFFFFFFFFFFFFFF"},
        {[](PlatCrashWriter& o) { o.Hex(0x7F0012345678, 16); }, "00007F0012345678"},
        {[](PlatCrashWriter& o) { o.Decimal(0); }, "0"},
        {[](PlatCrashWriter& o) { o.Decimal(-5); }, "-5"},
        {[](PlatCrashWriter& o) { o.Decimal(65535u); }, "65535"},
        {[](PlatCrashWriter& o) { o.Decimal(UINT64_MAX); }, "18446744073709551615"},
        {[](PlatCrashWriter& o) { o.Decimal(INT64_MIN); }, "-9223372036854775808"},
        {[](PlatCrashWriter& o) { o.Text(static_cast<const char*>(nullptr)).Text("100% sure").Char('\n'); },
         "100% sure\n"},
        {[](PlatCrashWriter& o) { o.Text("SS:RSP:").Hex(0x2B, 4).Char(':').Hex(0x10, 16); },
         "SS:RSP:002B:0000000000000010"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Format(c.write), c.expected);
}

TEST(PlatCrashWriter, CutsWhatDoesNotFitAndSaysSo)
{
    // "Fault " takes exactly the 6 bytes, so a full buffer alone is not truncation and no room is
    // held back for a NUL. The next write finds no space and leaves the text as it was.
    char buffer[6];
    PlatCrashWriter out(buffer, sizeof buffer);
    out.Text("Fault ");
    EXPECT_FALSE(out.Truncated());
    out.Hex(0xDEADBEEF, 8);
    EXPECT_EQ(out.View(), "Fault ");
    EXPECT_TRUE(out.Truncated());

    // A null buffer counts as having no room, whatever capacity is claimed for it.
    PlatCrashWriter none(nullptr, 100);
    none.Text("x");
    EXPECT_EQ(none.Size(), 0u);
    EXPECT_TRUE(none.Truncated());
}
