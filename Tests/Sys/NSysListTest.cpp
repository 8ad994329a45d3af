/*
 * Exercises NSysList through its positions, the node handles that AddTail, Find and the iteration
 * calls hand out. Forward and Backward walk the links in either direction, so comparing both after
 * a change shows that the next and previous links agree. Other tests follow the storage: nodes are
 * carved from blocks of ten, and the blocks are released together once the list is empty.
 * CountingElement shows that removed elements are destroyed, and a build with AddressSanitizer
 * also checks that removed nodes are poisoned.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Support/CountingElement.h"
#include "Sys/NSysAsan.h"
#include "Sys/NSysList.h"

namespace {

// GetNext returns the element at pos and moves pos to the following node; it becomes null after
// the tail, which ends the loop.
std::vector<int> Forward(const NSysList<int>& list)
{
    std::vector<int> values;
    for (auto pos = list.GetHeadPosition(); pos;)
        values.push_back(list.GetNext(pos));
    return values;
}

// Same walk over the previous links, which Forward never touches.
std::vector<int> Backward(const NSysList<int>& list)
{
    std::vector<int> values;
    for (auto pos = list.GetTailPosition(); pos;)
        values.push_back(list.GetPrev(pos));
    return values;
}

}  // namespace

// The first ten nodes lie in one block at rising addresses with an equal stride. The eleventh
// element finds no spare node and opens a second block.
TEST(NSysList, NodesComeOutInAddressOrderTenToABlock)
{
    NSysList<int> list;
    std::vector<uintptr_t> addresses;
    for (int i = 0; i < 10; ++i)
        addresses.push_back(reinterpret_cast<uintptr_t>(list.AddTail(i)));
    EXPECT_EQ(list.BlockCount(), 1);
    for (size_t i = 1; i < addresses.size(); ++i)
        EXPECT_EQ(addresses[i] - addresses[i - 1], addresses[1] - addresses[0]) << i;
    EXPECT_GT(addresses[1], addresses[0]);

    list.AddTail(10);
    EXPECT_EQ(list.BlockCount(), 2);
    EXPECT_EQ(list.GetCount(), 11);
}

TEST(NSysList, AddsAndRemovesAtBothEnds)
{
    NSysList<int> list;
    list.AddTail(1);
    list.AddTail(2);
    list.AddHead(0);
    list.AddHead(-1);
    EXPECT_EQ(Forward(list), (std::vector<int>{-1, 0, 1, 2}));
    EXPECT_EQ(Backward(list), (std::vector<int>{2, 1, 0, -1}));
    EXPECT_EQ(list.GetHead(), -1);
    EXPECT_EQ(list.GetTail(), 2);

    EXPECT_EQ(list.RemoveHead(), -1);
    EXPECT_EQ(list.RemoveTail(), 2);
    EXPECT_EQ(Forward(list), (std::vector<int>{0, 1}));
    EXPECT_EQ(Backward(list), (std::vector<int>{1, 0}));
    EXPECT_EQ(list.RemoveTail(), 1);
    // One element is left, so the block is still held; it goes with the last element.
    EXPECT_EQ(list.BlockCount(), 1);
    EXPECT_EQ(list.RemoveTail(), 0);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.GetHeadPosition(), nullptr);
    EXPECT_EQ(list.GetTailPosition(), nullptr);
}

// 25 elements take blocks of 10, 10 and 5 used nodes. Blocks whose nodes are all unused stay
// allocated while one element remains, and the removal that empties the list frees the three at
// once.
TEST(NSysList, AnEmptiedListReleasesItsBlocksAndStartsAFreshOne)
{
    NSysList<int> list;
    for (int i = 0; i < 25; ++i)
        list.AddTail(i);
    EXPECT_EQ(list.BlockCount(), 3);
    while (list.GetCount() > 1)
        list.RemoveHead();
    EXPECT_EQ(list.BlockCount(), 3);
    list.RemoveHead();
    EXPECT_EQ(list.BlockCount(), 0);

    list.AddHead(7);
    EXPECT_EQ(list.BlockCount(), 1);
    EXPECT_EQ(Forward(list), (std::vector<int>{7}));
}

// GetNext reads the link and moves pos on before RemoveAt is called. Removing first would leave
// pos on a node that is already gone.
TEST(NSysList, TheNodeJustVisitedCanBeRemoved)
{
    NSysList<int> list;
    for (int i = 1; i <= 12; ++i)
        list.AddTail(i);
    for (auto pos = list.GetHeadPosition(); pos;) {
        auto current = pos;
        if (list.GetNext(pos) % 2 == 0)
            list.RemoveAt(current);
    }
    EXPECT_EQ(Forward(list), (std::vector<int>{1, 3, 5, 7, 9, 11}));
    EXPECT_EQ(Backward(list), (std::vector<int>{11, 9, 7, 5, 3, 1}));

    // Removing every node on the way empties the list and its blocks.
    int visited = 0;
    for (auto pos = list.GetHeadPosition(); pos; ++visited) {
        auto current = pos;
        list.GetNext(pos);
        list.RemoveAt(current);
    }
    EXPECT_EQ(visited, 6);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.BlockCount(), 0);
}

// The search begins after the given node, not at it. From the first 4 it finds the one at index 2,
// and from there it returns null; starting at the node itself would return the same position
// again.
TEST(NSysList, FindsByValueFromAGivenNode)
{
    NSysList<int> list;
    for (int v : {4, 8, 4, 6})
        list.AddTail(v);
    auto first = list.Find(4);
    ASSERT_NE(first, nullptr);
    auto second = list.Find(4, first);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(list.Find(4, second), nullptr);
    EXPECT_EQ(list.GetAt(list.Find(6)), 6);
    EXPECT_EQ(list.Find(5), nullptr);
}

TEST(NSysList, DestroysItsElements)
{
    CountingElement::ResetCounts();
    {
        // The inner scope makes the list's destructor run before the last count is taken, with
        // three elements still in it.
        NSysList<CountingElement> list;
        for (int i = 0; i < 15; ++i)
            list.AddTail(CountingElement(i));
        EXPECT_EQ(list.RemoveHead().Value(), 0);
        list.RemoveAt(list.GetTailPosition());
        // 15 added, less one taken from each end.
        EXPECT_EQ(CountingElement::GetCounts().Live(), 13);
        list.RemoveAll();
        EXPECT_EQ(CountingElement::GetCounts().Live(), 0);
        EXPECT_EQ(list.BlockCount(), 0);
        for (int i = 0; i < 3; ++i)
            list.AddHead(CountingElement(i));
    }
    EXPECT_EQ(CountingElement::GetCounts().Live(), 0);
}

#if defined(__SANITIZE_ADDRESS__)
// A removed node goes back to its block poisoned, so a stale position is caught.
TEST(NSysList, RemovedNodesArePoisoned)
{
    NSysList<int> list;
    list.AddTail(1);
    auto removed = list.AddTail(2);
    auto spare = list.GetHeadPosition();
    // The other element stays, so the list does not become empty and the block that holds the
    // removed node is not released.
    list.RemoveAt(removed);
    EXPECT_TRUE(__asan_address_is_poisoned(removed));
    EXPECT_FALSE(__asan_address_is_poisoned(spare));
    // The spare node is handed out again for the next element and loses its poison on the way.
    EXPECT_EQ(list.AddHead(0), removed);
    EXPECT_FALSE(__asan_address_is_poisoned(removed));
}
#endif
