/*
 * Exercises a growable array through its public calls, checking contents, capacity and storage
 * address after each operation. Plain ints and pointers cover growth arithmetic and gap filling,
 * while counting elements show that moves and destructions balance, and strings and nested arrays
 * cover elements that own memory. Size and capacity are separate throughout: shrinking the size
 * keeps the block, and a capacity of zero gives it up. Several expected values depend on the exact
 * growth sequence, so a change to the growth rule breaks tests beyond the two about growth.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Support/CountingElement.h"
#include "Sys/NSysArray.h"
#include "Sys/NSysString.h"

namespace {

// A record whose defaults come from its member initialisers.
struct QueuedAction {
    // The non-zero defaults tell a properly constructed record from memory that was merely
    // zero-filled.
    int kind = 4;
    void* object = nullptr;
    int anim = 156;
    int wave = 268;
    uint8_t skip = 0;
};

std::vector<int32_t> Values(const NSysArray<CountingElement>& a)
{
    std::vector<int32_t> values;
    for (const CountingElement& e : a)
        values.push_back(e.Value());
    return values;
}

class NSysArrayCounting : public ::testing::Test {
protected:
    void SetUp() override { CountingElement::ResetCounts(); }
    // Runs after the test body's local arrays are destroyed, so a non-zero count here means an
    // element leaked or was destroyed twice.
    void TearDown() override { EXPECT_EQ(CountingElement::GetCounts().Live(), 0); }
};

}  // namespace

TEST(NSysArray, AddGrowsByFourThenByAnEighth)
{
    NSysArray<void*> a;
    std::vector<int32_t> capacities;
    for (int i = 0; i < 42; ++i) {
        // Storing i + 1 keeps every entry non-null, so a slot that was never written cannot pass
        // for a stored value.
        a.Add(reinterpret_cast<void*>(static_cast<uintptr_t>(i + 1)));
        if (capacities.empty() || capacities.back() != a.GetCapacity())
            capacities.push_back(a.GetCapacity());
    }
    // The first Add allocates exactly one slot. After that the step is an eighth of the capacity
    // but at least 4: 37 / 8 gives 4, so 41 follows, and 41 / 8 gives 5, so 46 follows.
    EXPECT_EQ(capacities, (std::vector<int32_t>{1, 5, 9, 13, 17, 21, 25, 29, 33, 37, 41, 46}));
    for (int i = 0; i < 42; ++i)
        EXPECT_EQ(a[i], reinterpret_cast<void*>(static_cast<uintptr_t>(i + 1)));
}

// With growBy 0 the step is an eighth of the capacity, so 100 gives 12 and a request for 101
// yields 112. The result is the larger of capacity plus step and the request, which is why 500 is
// met exactly.
TEST(NSysArray, GrowthFromAGivenCapacity)
{
    struct Case {
        int32_t capacity;
        int32_t growBy;
        int32_t request;
        int32_t expected;
    };
    const Case cases[] = {
        {100, 0, 101, 112},        // an eighth of the capacity
        {10000, 0, 10001, 11024},  // at most 1024 at a time
        {100, 0, 105, 112},        // a little above: capacity + step
        {100, 0, 500, 500},        // far above: exactly the request
        {100, 7, 101, 107},        // a fixed step
        {100, 7, 150, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        NSysArray<int> bySize;
        bySize.SetCapacity(c.capacity, c.growBy);
        EXPECT_EQ(bySize.GetCapacity(), c.capacity);
        bySize.SetSize(c.request);
        EXPECT_EQ(bySize.GetCapacity(), c.expected);
        EXPECT_EQ(bySize.GetSize(), c.request);

        NSysArray<int> byCapacity;
        byCapacity.SetCapacity(c.capacity, c.growBy);
        // Leaving out growBy keeps the step set by the previous call; otherwise the fifth case
        // would give 112 and not 107.
        byCapacity.SetCapacity(c.request);
        EXPECT_EQ(byCapacity.GetCapacity(), c.expected);
        EXPECT_EQ(byCapacity.GetSize(), 0);
    }
}

TEST(NSysArray, SizeZeroKeepsStorageCapacityZeroReleasesIt)
{
    NSysArray<int> a;
    a.SetSize(10);
    const int* storage = a.GetData();
    a.SetSize(0);
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetCapacity(), 10);
    EXPECT_EQ(a.GetData(), storage);
    a.SetSize(4);
    EXPECT_EQ(a.GetData(), storage);
    // The slot is value-initialised again when the size grows back, even though the block is
    // reused.
    EXPECT_EQ(a[3], 0);

    a.SetCapacity(0);
    EXPECT_EQ(a.GetSize(), 0);
    EXPECT_EQ(a.GetCapacity(), 0);
    EXPECT_EQ(a.GetData(), nullptr);
}

TEST(NSysArray, NewRecordsTakeTheirMemberDefaultsAndKeepThemWhenStorageMoves)
{
    NSysArray<QueuedAction> a;
    a.SetSize(2);
    a[0].kind = 9;
    // Growing from 2 to 60 exceeds the old capacity, so record 0 has to carry its changed kind
    // into new storage while records 2 to 59 are constructed there.
    a.SetSize(60);
    ASSERT_GT(a.GetCapacity(), 2);
    EXPECT_EQ(a[0].kind, 9);
    for (int i = 1; i < 60; ++i) {
        const QueuedAction& q = a[i];
        EXPECT_EQ(q.kind, 4);
        EXPECT_EQ(q.object, nullptr);
        EXPECT_EQ(q.anim, 156);
        EXPECT_EQ(q.wave, 268);
        EXPECT_EQ(q.skip, 0);
    }
}

TEST(NSysArray, InsertWithinTheArrayMovesTheRestUp)
{
    int a = 1, b = 2, c = 3, p = 4;
    NSysArray<void*> array;
    array.Add(&a);
    array.Add(&b);
    array.Add(&c);
    // The element at index 2 moves up by three to index 5, and the three copies fill indices 2 to
    // 4.
    array.InsertAt(2, &p, 3);
    EXPECT_EQ(std::vector<void*>(array.begin(), array.end()), (std::vector<void*>{&a, &b, &p, &p, &p, &c}));
}

TEST(NSysArray, InsertBeyondTheEndFillsTheGapWithNewElements)
{
    int a = 1, b = 2, p = 4;
    NSysArray<void*> array;
    array.Add(&a);
    array.Add(&b);
    // The array holds two elements, so indices 2 to 4 become null pointers and the copies land at
    // 5 to 7, giving a size of 8.
    array.InsertAt(5, &p, 3);
    EXPECT_EQ(std::vector<void*>(array.begin(), array.end()),
              (std::vector<void*>{&a, &b, nullptr, nullptr, nullptr, &p, &p, &p}));
}

TEST(NSysArray, RemoveAtClosesTheGap)
{
    NSysArray<int> a;
    for (int i = 0; i < 6; ++i)
        a.Add(i);
    // Removing two from index 1 leaves 0, 3, 4, 5; the next call drops the 5. Capacity stays at 9,
    // reached through 1, 5 and 9 while adding six values.
    a.RemoveAt(1, 2);
    a.RemoveAt(3);
    EXPECT_EQ(std::vector<int>(a.begin(), a.end()), (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(a.GetCapacity(), 9);
}

// Where asserts are active, each call runs in a child process that must die, so this array is
// untouched. With NDEBUG the calls run in this process, and the final size and capacity checks
// then prove that they were ignored.
TEST(NSysArray, BadCountsAssertAndChangeNothing)
{
    NSysArray<int> a;
    a.SetSize(3);
    EXPECT_DEBUG_DEATH(a.SetSize(-1), "");
    EXPECT_DEBUG_DEATH(a.SetCapacity(-2), "");
    EXPECT_DEBUG_DEATH(a.SetCapacity(5, -3), "");
    // Index 2 is valid, but a count of two would reach past the size of 3.
    EXPECT_DEBUG_DEATH(a.RemoveAt(2, 2), "");
    EXPECT_DEBUG_DEATH(a.InsertAt(-1, 7), "");
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a.GetCapacity(), 3);
}

TEST_F(NSysArrayCounting, GrowthMovesElementsAndDestroysEveryOneAtTheEnd)
{
    {
        NSysArray<CountingElement> a;
        for (int i = 0; i < 50; ++i)
            a.Add(CountingElement(i));
        // Growth destroys the moved-from elements in the old block, and the temporaries are gone
        // too, so just the 50 stored ones remain.
        EXPECT_EQ(CountingElement::GetCounts().Live(), 50);
        // One move per Add, and each growth (at sizes 1, 5, 9, ..., 41, 46)
        // move-constructs every element into the new storage.
        EXPECT_EQ(CountingElement::GetCounts().moved, 50 + (1 + 41) * 11 / 2 + 46);
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(a[i].Value(), i);
    }
}

TEST_F(NSysArrayCounting, ShrinkingDestroysTheDroppedElementsAndKeepsTheCapacity)
{
    NSysArray<CountingElement> a;
    a.SetSize(5);
    // A capacity below the size cuts the array to three elements, yet the block of five is kept.
    a.SetCapacity(3);
    EXPECT_EQ(a.GetSize(), 3);
    EXPECT_EQ(a.GetCapacity(), 5);
    EXPECT_EQ(CountingElement::GetCounts().Live(), 3);
    a.SetSize(0);
    EXPECT_EQ(CountingElement::GetCounts().Live(), 0);
    EXPECT_EQ(a.GetCapacity(), 5);
}

TEST_F(NSysArrayCounting, InsertAndRemoveKeepOrderAndDestroyWhatIsRemoved)
{
    NSysArray<CountingElement> a;
    for (int i = 0; i < 4; ++i)
        a.Add(CountingElement(i));
    a.InsertAt(1, CountingElement(9), 2);
    EXPECT_EQ(Values(a), (std::vector<int32_t>{0, 9, 9, 1, 2, 3}));
    // Index 8 lies two past the size of 6, so two default elements with value 0 fill positions 6
    // and 7.
    a.InsertAt(8, CountingElement(7));
    EXPECT_EQ(Values(a), (std::vector<int32_t>{0, 9, 9, 1, 2, 3, 0, 0, 7}));
    EXPECT_EQ(CountingElement::GetCounts().Live(), 9);

    a.RemoveAt(1, 3);
    EXPECT_EQ(Values(a), (std::vector<int32_t>{0, 2, 3, 0, 0, 7}));
    EXPECT_EQ(CountingElement::GetCounts().Live(), 6);
    a.RemoveAll();
    EXPECT_EQ(a.GetData(), nullptr);
}

// The argument refers into the array's own storage. The Add grows from 1 to 5, and the insert
// needs 6 slots and grows again while also shifting elements, so the value must be secured before
// its source is moved or freed.
TEST_F(NSysArrayCounting, AddingAnElementOfTheSameArrayWhileItGrows)
{
    NSysArray<CountingElement> a;
    a.Add(CountingElement(5));
    ASSERT_EQ(a.GetSize(), a.GetCapacity());
    a.Add(a[0]);
    a.InsertAt(0, a[1], 4);
    EXPECT_EQ(Values(a), (std::vector<int32_t>{5, 5, 5, 5, 5, 5}));
}

TEST_F(NSysArrayCounting, ArraysOfArraysMoveTheirInnerStorage)
{
    NSysArray<NSysArray<CountingElement>> outer;
    for (int i = 0; i < 20; ++i) {
        NSysArray<CountingElement> inner;
        inner.Add(CountingElement(i));
        outer.Add(std::move(inner));
    }
    // Removing the first inner array destroys its single element and shifts the rest down, so
    // outer[i] now holds i + 1.
    outer.RemoveAt(0);
    for (int i = 0; i < 19; ++i)
        EXPECT_EQ(outer[i][0].Value(), i + 1);
    EXPECT_EQ(CountingElement::GetCounts().Live(), 19);
    outer.SetCapacity(0);
}

// LeakSanitizer checks that every string the array held was released.
TEST(NSysArray, StringsAreMovedAndReleased)
{
    NSysArray<NSysString> a;
    NSysString text;
    for (int i = 0; i < 30; ++i) {
        text.Format("path%d", i);
        a.Add(text);
    }
    // The size goes from 30 to 32, then the insert at 40 adds eight empty strings and makes it 41.
    // Removing five takes path0, both inserted strings, path1 and path2, leaving path3 in front.
    // Cutting to 20 leaves path22 last.
    a.InsertAt(1, "inserted", 2);
    a.InsertAt(40, "far");
    a.RemoveAt(0, 5);
    a.SetCapacity(20);
    EXPECT_EQ(a[0], "path3");
    EXPECT_EQ(a[19], "path22");
    a.SetSize(25);
    EXPECT_TRUE(a[24].IsEmpty());

    NSysArray<NSysString> b;
    b.InsertAt(3, "x");
    EXPECT_TRUE(b[0].IsEmpty());
    EXPECT_EQ(b[3], "x");
    // The four strings b held must be released by the assignment, and a is left empty.
    b = std::move(a);
    EXPECT_EQ(b.GetSize(), 25);
    EXPECT_EQ(a.GetSize(), 0);
}
