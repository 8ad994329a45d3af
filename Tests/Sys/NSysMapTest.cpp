/*
 * Tests NSysMap, a hash table with chained buckets whose entries come from blocks. GetAssocAt
 * reports the bucket of a key even if the key is absent, which lets the tests pin down the hash
 * itself. Entries collects the pairs in iteration order, so the expected vectors also fix the
 * order of buckets and chains. The rest covers lookup, removal, resizing, the release of blocks
 * and values, and string keys that are compared with case.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "Support/CountingElement.h"
#include "Sys/NSysMap.h"
#include "Sys/NSysString.h"

namespace {

// Both types need a default value, because GetNextAssoc fills existing variables. It also moves
// pos on, and pos becomes null after the last entry.
template <typename K, typename V>
std::vector<std::pair<K, V>> Entries(const NSysMap<K, V>& map)
{
    std::vector<std::pair<K, V>> entries;
    K key{};
    V value{};
    for (auto pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        entries.emplace_back(key, value);
    }
    return entries;
}

}  // namespace

// An integer key lands in bucket (key >> 4) % 17. Key 271 gives 16 and lands in bucket 16, while
// 272 gives 17 and wraps to bucket 0.
TEST(NSysMap, IntegerKeysShareABucketSixteenAtATime)
{
    const std::pair<uint32_t, uint32_t> cases[] = {
        {0, 0}, {15, 0}, {16, 1}, {31, 1}, {271, 16}, {272, 0}, {0xFFFFFFFFu, 0x0FFFFFFFu % 17},
    };
    NSysMap<uint32_t, void*> map;
    for (auto [key, bucket] : cases) {
        // 99 is no valid bucket of 17, so a call that leaves the variable alone is noticed.
        uint32_t found = 99;
        EXPECT_EQ(map.GetAssocAt(key, found), nullptr);
        EXPECT_EQ(found, bucket) << key;
    }
    for (uint32_t key = 0; key <= 16; ++key)
        map[key] = &map;
    uint32_t bucket = 99;
    for (uint32_t key = 0; key <= 16; ++key) {
        ASSERT_NE(map.GetAssocAt(key, bucket), nullptr);
        EXPECT_EQ(bucket, key < 16 ? 0u : 1u);
    }
}

// Keys 0, 5 and 3 share bucket 0, 16 and 21 share bucket 1, and 40 is in bucket 2. New entries go
// to the front of their chain, hence 3, 5, 0 and then 21, 16.
TEST(NSysMap, IteratesBucketsInOrderNewestFirstWithinEach)
{
    NSysMap<uint32_t, int> map;
    for (uint32_t key : {16u, 0u, 5u, 40u, 21u, 3u})
        map[key] = static_cast<int>(key) * 10;
    EXPECT_EQ(Entries(map),
              (std::vector<std::pair<uint32_t, int>>{{3, 30}, {5, 50}, {0, 0}, {21, 210}, {16, 160}, {40, 400}}));
}

TEST(NSysMap, LookupAddAndRemove)
{
    NSysMap<uint32_t, int> map;
    int value = -5;
    EXPECT_FALSE(map.Lookup(7, value));
    EXPECT_FALSE(map.RemoveKey(7));
    // A failed lookup leaves the caller's variable untouched.
    EXPECT_EQ(value, -5);

    // The index operator adds a missing key with a zero value, so even this read creates an entry.
    EXPECT_EQ(map[7], 0);
    map[7] = 70;
    map[23] = 230;
    map[7] += 1;
    EXPECT_EQ(map.GetCount(), 2);
    EXPECT_TRUE(map.Lookup(7, value));
    EXPECT_EQ(value, 71);

    EXPECT_TRUE(map.RemoveKey(7));
    EXPECT_FALSE(map.RemoveKey(7));
    EXPECT_FALSE(map.Lookup(7, value));
    EXPECT_TRUE(map.Lookup(23, value));
    EXPECT_EQ(value, 230);
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(NSysMap, PointerKeysKeepAllTheirBits)
{
    NSysMap<uintptr_t, int> map;
    const uintptr_t low = 0x1000;
    // Differs from low in the topmost bit alone. In a 64-bit build, keys cut to 32 bits would fall
    // together and the count would be 1.
    const uintptr_t high = low | (uintptr_t{1} << (sizeof(uintptr_t) * 8 - 1));
    map[low] = 1;
    map[high] = 2;
    EXPECT_EQ(map.GetCount(), 2);
    int value = 0;
    EXPECT_TRUE(map.Lookup(high, value));
    EXPECT_EQ(value, 2);
}

TEST(NSysMap, RemovingTheLastEntryReleasesTheBlocks)
{
    NSysMap<uint32_t, int> map;
    // Eleven entries, one more than a block holds.
    for (uint32_t key = 0; key < 11; ++key)
        map[key * 16] = 1;
    EXPECT_EQ(map.BlockCount(), 2);
    for (uint32_t key = 0; key < 10; ++key)
        map.RemoveKey(key * 16);
    EXPECT_EQ(map.BlockCount(), 2);
    // The last entry, 10 * 16. Its removal frees both blocks, but the bucket count stays at 17 for
    // later use.
    map.RemoveKey(160);
    EXPECT_EQ(map.BlockCount(), 0);
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    EXPECT_EQ(map.GetHashTableSize(), 17);

    map[3] = 4;
    EXPECT_EQ(map.BlockCount(), 1);
    EXPECT_EQ(Entries(map), (std::vector<std::pair<uint32_t, int>>{{3, 4}}));
}

// 16 keys, four in each of buckets 0 to 3, so removal is tried both inside a chain and across
// buckets. GetNextAssoc has already moved pos past the entry when RemoveKey takes it out.
TEST(NSysMap, EntriesCanBeRemovedWhileIterating)
{
    NSysMap<uint32_t, int> map;
    for (uint32_t key = 0; key < 64; key += 4)
        map[key] = 1;
    uint32_t key = 0;
    int value = 0;
    int visited = 0;
    for (auto pos = map.GetStartPosition(); pos; ++visited) {
        map.GetNextAssoc(pos, key, value);
        map.RemoveKey(key);
    }
    EXPECT_EQ(visited, 16);
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.BlockCount(), 0);
}

// The size can be changed only while the map is empty, and zero is refused. EXPECT_DEBUG_DEATH
// expects an assertion in debug builds and simply runs the call in release builds, so the size
// check after it shows that a refused call changes nothing there either.
TEST(NSysMap, TheBucketCountIsChosenBeforeTheFirstEntry)
{
    NSysMap<uint32_t, int> map;
    EXPECT_EQ(map.GetHashTableSize(), 17);
    EXPECT_DEBUG_DEATH(map.InitHashTable(0), "");
    EXPECT_EQ(map.GetHashTableSize(), 17);

    map.InitHashTable(3, false);
    map[16] = 1;
    map[32] = 2;
    map[48] = 3;
    uint32_t bucket = 99;
    map.GetAssocAt(48, bucket);
    // With three buckets, 48 >> 4 is 3 and 3 % 3 is 0. Keys 16 and 32 go to buckets 1 and 2, which
    // gives the order 48, 16, 32 below.
    EXPECT_EQ(bucket, 0u);
    EXPECT_EQ(map.GetHashTableSize(), 3);

    EXPECT_DEBUG_DEATH(map.InitHashTable(101), "");
    EXPECT_EQ(map.GetHashTableSize(), 3);
    EXPECT_EQ(Entries(map), (std::vector<std::pair<uint32_t, int>>{{48, 3}, {16, 1}, {32, 2}}));

    map.RemoveAll();
    EXPECT_EQ(map.BlockCount(), 0);
    map.InitHashTable(101);
    EXPECT_EQ(map.GetHashTableSize(), 101);
}

TEST(NSysMap, DestroysItsValues)
{
    CountingElement::ResetCounts();
    {
        NSysMap<uint32_t, CountingElement> map;
        for (uint32_t key = 0; key < 30; ++key)
            map[key] = CountingElement(static_cast<int32_t>(key));
        EXPECT_EQ(CountingElement::GetCounts().Live(), 30);
        map.RemoveKey(4);
        EXPECT_EQ(CountingElement::GetCounts().Live(), 29);
        map.RemoveAll();
        EXPECT_EQ(CountingElement::GetCounts().Live(), 0);
        // Left in the map so that its destructor has a value to destroy before the final count.
        map[1] = CountingElement(1);
    }
    EXPECT_EQ(CountingElement::GetCounts().Live(), 0);
}

TEST(NSysMap, NamesAreHashedAndComparedWithCase)
{
    NSysMap<NSysString, int> map;
    map["Door"] = 1;
    map["door"] = 2;
    map["DOOR"] = 3;
    map[""] = 4;
    EXPECT_EQ(map.GetCount(), 4);

    int value = 0;
    EXPECT_TRUE(map.Lookup("door", value));
    EXPECT_EQ(value, 2);
    EXPECT_TRUE(map.Lookup(NSysString("DOOR"), value));
    EXPECT_EQ(value, 3);
    EXPECT_FALSE(map.Lookup("dOOR", value));
    EXPECT_FALSE(map.Lookup("Doo", value));
    // A null name is treated as the empty string and finds the entry stored under "".
    EXPECT_TRUE(map.Lookup(nullptr, value));
    EXPECT_EQ(value, 4);

    uint32_t bucket = 99;
    map.GetAssocAt("ab", bucket);
    // String hashes are reduced without the shift used for integers. 3299 is 97 * 33 + 98, from
    // the codes of 'a' and 'b', and leaves bucket 1.
    EXPECT_EQ(bucket, 3299u % 17);

    EXPECT_TRUE(map.RemoveKey("Door"));
    EXPECT_FALSE(map.Lookup("Door", value));
    EXPECT_EQ(map.GetCount(), 3);
}

TEST(NSysMap, NameKeysAreReleasedWithTheirEntries)
{
    NSysMap<NSysString, NSysString> map;
    NSysString name;
    for (int i = 0; i < 25; ++i) {
        // The same variable is rewritten in each round, so the entries must hold on to their own
        // text; the lookup of "Sample07" would fail otherwise.
        name.Format("Sample%02d", i);
        map[name] = name + ".wav";
    }
    NSysString value;
    EXPECT_TRUE(map.Lookup("Sample07", value));
    EXPECT_EQ(value, "Sample07.wav");

    std::vector<NSysString> keys;
    NSysString key;
    for (auto pos = map.GetStartPosition(); pos;) {
        map.GetNextAssoc(pos, key, value);
        EXPECT_EQ(value, key + ".wav");
        keys.push_back(key);
    }
    ASSERT_EQ(keys.size(), 25u);
    for (size_t i = 1; i < keys.size(); ++i) {
        uint32_t before = 0, after = 0;
        map.GetAssocAt(keys[i - 1], before);
        map.GetAssocAt(keys[i], after);
        // Buckets may repeat but never go back, so the iteration finishes one chain before it
        // starts the next.
        EXPECT_LE(before, after);
    }
    // The keys in the vector are separate from those in the entries, so they remain usable after
    // their entry is removed.
    for (const NSysString& k : keys)
        EXPECT_TRUE(map.RemoveKey(k));
    EXPECT_EQ(map.BlockCount(), 0);

    map["again"] = "kept until the map goes";
}
