/*
 * Checks the text a string holds and also which buffer holds it, since sharing, copy-on-write and
 * buffer reuse do not show in the characters. The helpers expose a string's character address and
 * its buffer header, so tests can compare addresses, reference counts and capacities. One buffer
 * is shared by empty strings and must stay unchanged, so several tests end by checking it. The
 * last test releases buffers on several threads while another allocates.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "Sys/NSysString.h"

namespace {

// Uses the implicit conversion to return the buffer's own address. Comparing two results therefore
// tells whether two strings share a buffer, not whether their texts match.
const char* Chars(const NSysString& s)
{
    return s;
}

// Steps back from the characters to the header of the same buffer. The reference is valid only as
// long as some string keeps that buffer alive.
const NSysStringData& Header(const NSysString& s)
{
    return *NSysStringData::FromChars(Chars(s));
}

const char* EmptyBufferChars()
{
    // The static string stays on the shared empty buffer for the whole run, which gives the tests
    // one fixed address to compare with.
    static const NSysString empty;
    return empty;
}

void ExpectEmptyBufferUntouched()
{
    // The temporary string is gone after this line, but the reference stays good because the
    // header belongs to the shared empty buffer, not to the temporary.
    const NSysStringData& empty = Header(NSysString());
    EXPECT_EQ(Chars(NSysString()), EmptyBufferChars());
    // The count stays at -1 however many strings use this buffer, so it is a marker and not a
    // number of owners.
    EXPECT_EQ(empty.references.load(), -1);
    EXPECT_EQ(empty.length, 0);
    EXPECT_EQ(empty.capacity, 0);
    EXPECT_EQ(EmptyBufferChars()[0], 0);
}

std::string Formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Formatted(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Longer results would be cut to 4095 characters and a NUL, so expected texts must stay below
    // that.
    std::vector<char> text(4096);
    vsnprintf(text.data(), text.size(), format, args);
    va_end(args);
    return text.data();
}

}  // namespace

TEST(NSysString, NullEmptyAndResourceNumbersGiveTheSharedEmptyBuffer)
{
    NSysString fromNull(static_cast<const char*>(nullptr));
    NSysString fromEmpty("");
    // This pointer value is a number and not an address, so the constructor must recognise it
    // without reading from it.
    NSysString fromResource(reinterpret_cast<const char*>(0xFFFF));
    NSysString assigned("x");
    assigned = reinterpret_cast<const char*>(0xFFFF);
    for (const NSysString* s : {&fromNull, &fromEmpty, &fromResource}) {
        EXPECT_EQ(Chars(*s), EmptyBufferChars());
        EXPECT_TRUE(s->IsEmpty());
    }
    EXPECT_TRUE(assigned.IsEmpty());
    ExpectEmptyBufferUntouched();
}

TEST(NSysString, CapacityComesFromThePoolOfTheLength)
{
    const struct {
        int32_t length;
        // Lengths up to 512 round up to 64, 128, 256 or 512, so 65 gets 128. Above 512 the
        // capacity is the exact length, as 513 shows.
        int32_t capacity;
    } cases[] = {{1, 64}, {64, 64}, {65, 128}, {128, 128}, {129, 256}, {257, 512}, {512, 512}, {513, 513}};
    for (const auto& c : cases) {
        NSysString s(std::string(static_cast<size_t>(c.length), 'q').c_str());
        EXPECT_EQ(s.GetLength(), c.length);
        EXPECT_EQ(Header(s).capacity, c.capacity) << c.length;
        EXPECT_EQ(Header(s).references.load(), 1);
        EXPECT_EQ(Chars(s)[c.length], 0);
    }
}

TEST(NSysString, CopiesShareUntilOneSideWrites)
{
    NSysString a("Kettle");
    NSysString b(a);
    EXPECT_EQ(Chars(a), Chars(b));
    EXPECT_EQ(Header(a).references.load(), 2);
    EXPECT_TRUE(a == b);
    EXPECT_TRUE(a == "Kettle");
    EXPECT_FALSE(a == "kettle");
    EXPECT_FALSE(a == "Kettles");

    // Both strings point at one buffer here, so the write must first give b a copy of its own or
    // it would change a as well.
    b.SetAt(0, 'N');
    EXPECT_NE(Chars(a), Chars(b));
    EXPECT_STREQ(a, "Kettle");
    EXPECT_STREQ(b, "Nettle");

    NSysString c(a);
    c.MakeUpper();
    EXPECT_STREQ(a, "Kettle");
    EXPECT_STREQ(c, "KETTLE");

    NSysString moved(std::move(c));
    EXPECT_STREQ(moved, "KETTLE");
    EXPECT_EQ(Chars(c), EmptyBufferChars());
    c = a;
    EXPECT_EQ(Chars(c), Chars(a));
    c = std::move(moved);
    EXPECT_STREQ(c, "KETTLE");
    // The count is back to 1: b left at its SetAt, and c, which joined again by assignment, left
    // when it took over the moved buffer.
    EXPECT_EQ(Header(a).references.load(), 1);
}

TEST(NSysString, AssignmentAndEmptyingFollowTheBufferState)
{
    // An empty text written over a private buffer keeps it, with length 0.
    NSysString s("private");
    // The address is kept to prove that the assignments below reuse this buffer instead of
    // switching to the shared empty one.
    const char* buffer = Chars(s);
    s = "";
    EXPECT_EQ(Chars(s), buffer);
    EXPECT_TRUE(s.IsEmpty());
    s.Empty();
    EXPECT_EQ(Chars(s), buffer);
    s = NSysString("longer text");
    s = NSysString();
    EXPECT_TRUE(s.IsEmpty());

    // A shared buffer is left to its other owner.
    NSysString other("shared");
    NSysString t(other);
    // With a second owner, emptying cannot set the length in place, so t lets go of the buffer and
    // moves to the shared empty one.
    t = "";
    EXPECT_EQ(Chars(t), EmptyBufferChars());
    EXPECT_STREQ(other, "shared");
    t = other;
    t.Empty();
    EXPECT_EQ(Chars(t), EmptyBufferChars());
    other.Release();
    EXPECT_EQ(Chars(other), EmptyBufferChars());

    // Assigning part of its own text moves the bytes within the buffer.
    NSysString self("abcdef");
    // Source and target overlap in one buffer, so the bytes must be moved in an overlap-safe way
    // and the buffer must not be released first.
    self = Chars(self) + 2;
    EXPECT_STREQ(self, "cdef");
    self.AssignChars(3, Chars(self) + 1);
    EXPECT_STREQ(self, "def");
}

TEST(NSysString, AppendingKeepsTheBufferWhileCapacityLasts)
{
    // The appends below bring 10 characters to 14, well within the capacity of 64, so the address
    // must not change.
    NSysString s("0123456789");
    const char* buffer = Chars(s);
    s += 'x';
    s += "yz";
    s += NSysString("!");
    s += static_cast<const char*>(nullptr);
    EXPECT_EQ(Chars(s), buffer);
    EXPECT_STREQ(s, "0123456789xyz!");

    NSysString sharer(s);
    // There is spare capacity, but sharer uses the same buffer, so this append has to copy before
    // it writes.
    s += "?";
    EXPECT_STREQ(sharer, "0123456789xyz!");
    EXPECT_STREQ(s, "0123456789xyz!?");

    // Growing past the capacity, and appending the string to itself.
    NSysString grow(std::string(60, 'a').c_str());
    // The 60 + 60 characters do not fit in 64, so a buffer of 128 replaces the old one. The
    // appended text lies in that old buffer, which must live until it has been copied.
    grow += grow;
    EXPECT_EQ(grow.GetLength(), 120);
    EXPECT_EQ(Header(grow).capacity, 128);
    EXPECT_EQ(std::string(grow), std::string(120, 'a'));
    NSysString twice("ab");
    twice += twice;
    // Takes "ba" from offset 1 of "abab", so the source again lies inside the string being
    // extended.
    twice.AppendChars(2, Chars(twice) + 1);
    EXPECT_STREQ(twice, "ababba");

    NSysString empty;
    empty.AppendChars(0, "ignored");
    EXPECT_EQ(Chars(empty), EmptyBufferChars());
}

TEST(NSysString, BufferAccessWritesPrivateCharacters)
{
    NSysString original("abc");
    NSysString s(original);
    // One call does two things: it separates s from original and grows the buffer from 64 to 128,
    // keeping the text.
    char* p = s.GetBuffer(100);
    EXPECT_EQ(Header(s).capacity, 128);
    EXPECT_STREQ(p, "abc");
    EXPECT_EQ(s.GetLength(), 3);
    // Writing through the pointer leaves the stored length at 3; ReleaseBuffer then finds the NUL
    // at index 4 and sets the length to 4.
    p[3] = 'd';
    p[4] = 0;
    s.ReleaseBuffer();
    EXPECT_STREQ(s, "abcd");
    EXPECT_STREQ(original, "abc");
    EXPECT_EQ(s.GetBuffer(10), Chars(s));

    // Without a NUL inside the buffer the length stops at the capacity.
    char* q = s.GetBufferOfLength(64);
    EXPECT_EQ(s.GetLength(), 64);
    // Index 128 is the place of the terminator behind 128 characters. Overwriting it leaves no NUL
    // to find, so ReleaseBuffer has to stop at the capacity and put the terminator back.
    for (int i = 0; i <= 128; ++i)
        q[i] = 'z';
    s.ReleaseBuffer(-1);
    EXPECT_EQ(s.GetLength(), 128);
    EXPECT_EQ(Chars(s)[128], 0);
    s.ReleaseBuffer(2);
    EXPECT_STREQ(s, "zz");

    NSysString shared(original);
    // A shared buffer is replaced even for a small request. The next call asks for 64, which the
    // new private buffer already holds, so the address stays.
    shared.PrepareOverwrite(2);
    EXPECT_NE(Chars(shared), Chars(original));
    const char* buffer = Chars(shared);
    shared.PrepareOverwrite(64);
    EXPECT_EQ(Chars(shared), buffer);
    EXPECT_STREQ(original, "abc");

    // Each of these calls would normally prepare or perform a write, and none may touch the buffer
    // that other empty strings use.
    NSysString empty;
    EXPECT_EQ(empty.GetBufferOfLength(0), EmptyBufferChars());
    empty.ReleaseBuffer(-1);
    empty.MakeUnique();
    empty.MakeLower();
    ExpectEmptyBufferUntouched();
}

TEST(NSysString, WritesOutsideTheTextAssertAndNeverReachTheEmptyBuffer)
{
    NSysString empty("");
    // In debug builds the statement must die in a child process. With NDEBUG it runs in this
    // process instead, so the checks at the end also prove that the rejected writes changed
    // nothing.
    EXPECT_DEBUG_DEATH(empty.SetAt(0, 'X'), "");
    EXPECT_DEBUG_DEATH(empty.ReleaseBuffer(3), "");
    NSysString s("ab");
    EXPECT_DEBUG_DEATH(s.SetAt(2, 'X'), "");
    EXPECT_DEBUG_DEATH(s.SetAt(-1, 'X'), "");
    EXPECT_DEBUG_DEATH(s.AppendChars(-1, "x"), "");
    EXPECT_STREQ(s, "ab");
    EXPECT_STREQ(NSysString(), "");
    ExpectEmptyBufferUntouched();
}

TEST(NSysString, OperationTable)
{
    const NSysString s("Hello world");
    NSysString self("ab");
    // The arguments point into the buffer that receives the result, so the text must be complete
    // before that buffer is overwritten or released.
    self.Format("%s-%s", Chars(self), Chars(self));
    NSysString longFormat;
    // The width 1990 gives 1989 spaces and the 5; the bar and nine digits bring the length to
    // 2000.
    longFormat.Format("%*d|%s", 1990, 5, "123456789");
    NSysString min64;
    min64.Format("%lld", static_cast<long long>(INT64_MIN));
    NSysString fixed;
    fixed.Format("%.2f", 1.5);
    NSysString wideG;
    wideG.Format("%.200g", 1e300);
    NSysString sevenAb("previous text");
    sevenAb.Format("%d-%s", 7, "ab");
    // Only ASCII letters change case. The bytes E9 and C9 stay as they are, and so do @, [, ` and
    // {, which sit right beside the letter ranges.
    NSysString upper("Caf\xE9 [au] lait @`{");
    upper.MakeUpper();
    NSysString lower("CAF\xC9 [AU] LAIT @`{");
    lower.MakeLower();

    const struct {
        const char* what;
        std::string got;
        std::string want;
    } cases[] = {
        {"Left(-1)", std::string(s.Left(-1)), ""},
        {"Left(0)", std::string(s.Left(0)), ""},
        {"Left(5)", std::string(s.Left(5)), "Hello"},
        {"Left(length)", std::string(s.Left(11)), "Hello world"},
        {"Right(-3)", std::string(s.Right(-3)), ""},
        {"Right(5)", std::string(s.Right(5)), "world"},
        {"Right(length + 5)", std::string(s.Right(16)), "Hello world"},
        {"Find('o')", std::to_string(s.Find('o')), "4"},
        {"Find('o', 5)", std::to_string(s.Find('o', 5)), "7"},
        {"Find('o', 8)", std::to_string(s.Find('o', 8)), "-1"},
        {"Find('x', length)", std::to_string(s.Find('x', 11)), "-1"},
        {"Find('H', -1)", std::to_string(s.Find('H', -1)), "-1"},
        {"ReverseFind('o')", std::to_string(s.ReverseFind('o')), "7"},
        {"ReverseFind('z')", std::to_string(s.ReverseFind('z')), "-1"},
        {"Find(\"wor\")", std::to_string(s.Find("wor")), "6"},
        {"Find(\"o\", 5)", std::to_string(s.Find("o", 5)), "7"},
        {"Find(\"\", 0)", std::to_string(s.Find("", 0)), "0"},
        {"Find(\"\", length)", std::to_string(s.Find("", 11)), "11"},
        {"Find(text, length + 1)", std::to_string(s.Find("d", 12)), "-1"},
        {"Find(\"worlds\")", std::to_string(s.Find("worlds")), "-1"},
        {"string + string", std::string(s.Left(5) + NSysString("!")), "Hello!"},
        {"string + text", std::string(s.Right(5) + "?"), "world?"},
        {"text + string", std::string("Oh, " + s), "Oh, Hello world"},
        {"null + string", std::string(static_cast<const char*>(nullptr) + s), "Hello world"},
        {"MakeUpper", std::string(upper), "CAF\xE9 [AU] LAIT @`{"},
        {"MakeLower", std::string(lower), "caf\xC9 [au] lait @`{"},
        {"Format 7-ab", std::string(sevenAb), "7-ab"},
        {"Format of its own text", std::string(self), "ab-ab"},
        {"Format 2000 characters", std::string(longFormat), std::string(1989, ' ') + "5|123456789"},
        {"Format %lld INT64_MIN", std::string(min64), "-9223372036854775808"},
        {"Format %.2f 1.5", std::string(fixed), "1.50"},
        {"Format %.200g 1e300", std::string(wideG), Formatted("%.200g", 1e300)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.got, c.want) << c.what;

    EXPECT_EQ(longFormat.GetLength(), 2000);
    EXPECT_GT(wideG.GetLength(), 200);
    // Taking the full length shares the source's buffer instead of copying it, and taking nothing
    // gives the shared empty one.
    EXPECT_EQ(Chars(s.Left(11)), Chars(s));
    EXPECT_EQ(Chars(s.Left(0)), EmptyBufferChars());
    EXPECT_EQ(Chars(NSysString() + ""), EmptyBufferChars());

    NSysString blank("text");
    // An empty format result drops the private buffer, unlike assigning "", which keeps it.
    blank.Format("%s", "");
    EXPECT_EQ(Chars(blank), EmptyBufferChars());
}

TEST(NSysString, CopyRangeLeavesRoomForExtraCharacters)
{
    const NSysString s("abcdef");
    NSysString d("old");
    // The arguments after the target are count, start and extra: two characters from index 3 give
    // "de", and two extra places, expected to be zero, make the length 4.
    s.CopyRange(d, 2, 3, 2);
    EXPECT_EQ(d.GetLength(), 4);
    EXPECT_EQ(std::string(Chars(d), 4), std::string("de\0\0", 4));
    s.CopyRange(d, 0, 6, 0);
    EXPECT_EQ(Chars(d), EmptyBufferChars());
    // Four characters from index 4 would end at 8, past the length of 6.
    EXPECT_DEBUG_DEATH(s.CopyRange(d, 4, 4, 0), "");
}

TEST(NSysString, HashesBytesAsSignedValues)
{
    EXPECT_EQ(NSysHashString(""), 0u);
    EXPECT_EQ(NSysHashString(nullptr), 0u);
    // Each step multiplies by 33 and adds the next byte: 97 * 33 + 98 = 3299.
    EXPECT_EQ(NSysHashString("ab"), 3299u);
    // As a signed byte E9 is -23, which wraps in the unsigned result; reading it as 233 would give
    // another hash.
    EXPECT_EQ(NSysHashString("\xE9"), static_cast<uint32_t>(-23));
    EXPECT_EQ(NSysHashString("a\xE9"), 97u * 33u - 23u);
    // Long enough to wrap and to take the four-byte steps and the tail.
    EXPECT_EQ(NSysHashString("Resource\\Park\xE9.img"), 308667014u);
    EXPECT_EQ(NSysHashStringValue(NSysString("ab")), 3299u);
}

// Buffers made on one thread and released on others, while the first keeps
// allocating from the same pools.
TEST(NSysString, ReleasesOnOtherThreadsKeepThePoolsSound)
{
    constexpr int kWorkers = 4;
    constexpr int kPerWorker = 2000;
    // Lengths run from 1 to 700, so the strings use every pool size as well as buffers above 512.
    auto text = [](int i) {
        return std::string(static_cast<size_t>(1 + i * 37 % 700), static_cast<char>('a' + i % 26));
    };

    for (int round = 0; round < 3; ++round) {
        std::vector<std::vector<NSysString>> batches(kWorkers);
        std::vector<NSysString> kept;
        for (int w = 0; w < kWorkers; ++w) {
            for (int i = 0; i < kPerWorker; ++i) {
                batches[w].emplace_back(text(i).c_str());
                // Every fourth string gets a second owner, so the worker's release must lower the
                // count without freeing the buffer.
                if (i % 4 == 0)
                    kept.push_back(batches[w].back());
            }
        }
        std::vector<std::thread> workers;
        for (auto& batch : batches)
            workers.emplace_back([&batch] { batch.clear(); });
        std::vector<NSysString> made;
        // Runs while the workers are still releasing, so buffers may be handed out again as they
        // come back from other threads.
        for (int i = 0; i < kWorkers * kPerWorker; ++i)
            made.emplace_back(text(i).c_str());
        for (auto& t : workers)
            t.join();

        for (int i = 0; i < kWorkers * kPerWorker; ++i)
            ASSERT_EQ(std::string(made[i]), text(i)) << i;
        // Each worker adds 2000 / 4 = 500 kept strings, so entry 501 is the second of its batch
        // and was made from text(4).
        for (size_t k = 0; k < kept.size(); ++k)
            ASSERT_EQ(std::string(kept[k]), text(static_cast<int>(k % (kPerWorker / 4)) * 4)) << k;
    }
}
