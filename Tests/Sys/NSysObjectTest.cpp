/*
 * Checks the object root class: creation through class records, the pool an object remembers and
 * returns to, run-time class queries and reference counting. The small classes below cover one
 * case each, such as a throwing constructor or a root that is not at the start of the object. A
 * CountingAllocator is registered as a pool, objects are created there by its index, and its
 * counters then show whether every allocation was matched by a free.
 */
#include <gtest/gtest.h>

#include "Support/CountingAllocator.h"
#include "Sys/NSysException.h"
#include "Sys/NSysObject.h"

namespace {

class TestShape : public NSysObject {
public:
    NSYS_DECLARE_CREATABLE_CLASS(TestShape, NSysObject);

    int32_t sides = 3;
};

class TestCircle : public TestShape {
public:
    NSYS_DECLARE_CREATABLE_CLASS(TestCircle, TestShape);

    double radii[4] = {};
};

class TestTag {
public:
    virtual ~TestTag() = default;

    int64_t tag = 7;
};

// NSysObject is not at the start of this object. GCC warns that the compiled
// deleting destructor hands the destroying delete an inner pointer; that
// delete frees from the start of the most derived object.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wfree-nonheap-object"
class TestLabel : public TestTag, public TestShape {
public:
    NSYS_DECLARE_CREATABLE_CLASS(TestLabel, TestShape);
};
#pragma GCC diagnostic pop

class TestFaulty : public NSysObject {
public:
    NSYS_DECLARE_CREATABLE_CLASS(TestFaulty, NSysObject);

    // Throws a pointer to a heap object, so whoever catches it must dispose of it with Delete().
    TestFaulty() { throw new NSysException; }
};

class TestAbstract : public NSysObject {
public:
    // Declared without the creatable variant because an abstract class cannot be instantiated; its
    // record therefore creates nothing.
    NSYS_DECLARE_CLASS(TestAbstract, NSysObject);

    virtual void Draw() = 0;
};

// Takes pool 2 from the heap allocator for its lifetime, so that a counting
// allocator registered meanwhile sees plain `new` and `delete`.
class VacatedHeapPool {
public:
    VacatedHeapPool() { NSysMemPools::Unregister(NSysMemPools::kHeapPool); }
    // Register picks the lowest free slot, so the heap allocator gets its old index back only if
    // that slot is empty again. Declare this object before the counting allocator, so that it is
    // destroyed after it.
    ~VacatedHeapPool() { EXPECT_EQ(NSysMemPools::Register(m_heap), NSysMemPools::kHeapPool); }

private:
    // Initialized before the constructor body runs, so the allocator is read while it is still in
    // the table.
    NSysAllocator* m_heap = NSysMemPools::GetAllocator(NSysMemPools::kHeapPool);
};

}  // namespace

TEST(NSysObject, CreateTakesTheRecordsPool)
{
    CountingAllocator counting;
    CountingAllocator vacated;
    const int32_t freeSlot = vacated.Pool();
    // Leaves an index that is inside the table but has no allocator.
    NSysMemPools::Unregister(freeSlot);

    // Pools 0 and 1 hold the allocator that returns null, -1 and 256 lie outside the table, and
    // freeSlot is empty. Creation has to give null in all of these cases.
    for (int32_t pool : {0, 1, -1, 256, freeSlot})
        EXPECT_EQ(TestShape::s_classRecord.CreateObject(pool), nullptr) << pool;

    NSysObject* engine = TestShape::s_classRecord.CreateObject(2);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->GetPoolIndex(), 2);
    EXPECT_EQ(engine->GetRefCount(), 0);
    EXPECT_STREQ(engine->GetClassName(), "TestShape");
    EXPECT_EQ(static_cast<TestShape*>(engine)->sides, 3);
    // A new object has a count of 0, so it can be deleted directly without a Release.
    delete engine;

    NSysObject* pooled = TestShape::s_classRecord.CreateObject(counting.Pool());
    ASSERT_NE(pooled, nullptr);
    EXPECT_EQ(pooled->GetPoolIndex(), counting.Pool());
    EXPECT_EQ(counting.Allocations(), 1);
    delete pooled;
    EXPECT_EQ(counting.Frees(), 1);
}

TEST(NSysObject, RecordsWithoutCreateFunctionGiveNull)
{
    EXPECT_EQ(NSysObject::s_classRecord.CreateObject(2), nullptr);
    EXPECT_EQ(NSysException::s_classRecord.CreateObject(2), nullptr);
    EXPECT_EQ(TestAbstract::s_classRecord.CreateObject(2), nullptr);
    EXPECT_EQ(NSysException::s_classRecord.base, &NSysObject::s_classRecord);
    EXPECT_EQ(NSysObject::s_classRecord.base, nullptr);

    NSysObject root;
    EXPECT_EQ(root.GetClassRecord(), &NSysObject::s_classRecord);
    EXPECT_STREQ(root.GetClassName(), "NSysObject");
    EXPECT_STREQ(NSysException().GetClassName(), "NSysException");
}

TEST(NSysObject, DeleteThroughTheRootFreesTheWholeObjectIntoItsPool)
{
    CountingAllocator counting;
    // TestCircle is larger than its base and TestLabel has its root at an inner address, so a
    // delete through NSysObject must find the real start of the block.
    for (const NSysClassInfo* record : {&TestCircle::s_classRecord, &TestLabel::s_classRecord}) {
        NSysObject* object = record->CreateObject(counting.Pool());
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetClassRecord(), record);
        delete object;
    }
    EXPECT_EQ(counting.Allocations(), 2);
    EXPECT_EQ(counting.Frees(), 2);
}

TEST(NSysObject, ThrowingConstructorFreesIntoThePoolAndPassesTheException)
{
    CountingAllocator counting;
    NSysException* caught = nullptr;
    try {
        TestFaulty::s_classRecord.CreateObject(counting.Pool());
    } catch (NSysException* e) {
        caught = e;
    }
    ASSERT_NE(caught, nullptr);
    EXPECT_STREQ(caught->GetClassName(), "NSysException");
    caught->Delete();
    // The single allocation is the memory for TestFaulty, given back when its constructor threw.
    // The exception comes from plain new and so does not reach this pool.
    EXPECT_EQ(counting.Allocations(), 1);
    EXPECT_EQ(counting.Frees(), 1);
}

TEST(NSysObject, PlainNewAndDeleteUsePoolTwo)
{
    VacatedHeapPool vacated;
    CountingAllocator counting;
    // Slot 2 was just emptied and is the lowest free one, so the counting allocator lands there.
    ASSERT_EQ(counting.Pool(), NSysMemPools::kHeapPool);
    delete new TestLabel;
    try {
        TestFaulty* never = new TestFaulty;
        delete never;
    } catch (NSysException* e) {
        e->Delete();
    }
    // Three allocations: the TestLabel, the memory for TestFaulty and the NSysException its
    // constructor throws. The line that deletes never is not reached.
    EXPECT_EQ(counting.Allocations(), 3);
    EXPECT_EQ(counting.Frees(), 3);
}

TEST(NSysObject, IsDerivedFromFollowsTheBaseChain)
{
    TestCircle circle;
    // The chain runs from TestCircle over TestShape to NSysObject. TestLabel also derives from
    // TestShape but is a sibling, so it does not match, and neither does null.
    const struct {
        const NSysClassInfo* record;
        bool derived;
    } cases[] = {
        {&TestCircle::s_classRecord, true}, {&TestShape::s_classRecord, true},      {&NSysObject::s_classRecord, true},
        {&TestLabel::s_classRecord, false}, {&NSysException::s_classRecord, false}, {nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(circle.IsDerivedFrom(c.record), c.derived) << (c.record ? c.record->name : "null");
}

TEST(NSysObject, ReleaseDeletesOnTheLastHolder)
{
    CountingAllocator counting;
    NSysObject* object = TestShape::s_classRecord.CreateObject(counting.Pool());
    ASSERT_NE(object, nullptr);
    object->AddRef();
    object->AddRef();
    object->Release();
    EXPECT_EQ(object->GetRefCount(), 1);
    EXPECT_EQ(counting.Frees(), 0);

    // A copy is an object of its own: it starts with no holders and does not take over the pool
    // index of its source, which would be wrong for an object on the stack.
    TestShape copy(*static_cast<TestShape*>(object));
    EXPECT_EQ(copy.GetRefCount(), 0);
    EXPECT_EQ(copy.GetPoolIndex(), NSysMemPools::kHeapPool);

    object->Release();
    EXPECT_EQ(counting.Frees(), 1);
}

TEST(NSysObjectDeathTest, ReferenceCountOverflowAsserts)
{
    TestShape shape;
    // Brings the 16-bit count to its maximum of 32767, so that one more reference overflows it.
    for (int i = 0; i < INT16_MAX; ++i)
        shape.AddRef();
    EXPECT_DEBUG_DEATH(shape.AddRef(), "reference count overflow");
}

TEST(NSysObjectDeathTest, DeletingAfterThePoolIsGoneAssertsOrLeaks)
{
    CountingAllocator counting;
    NSysObject* object = TestShape::s_classRecord.CreateObject(counting.Pool());
    ASSERT_NE(object, nullptr);
    NSysMemPools::Unregister(counting.Pool());
    // In a debug build the statement runs and dies in a child process, so the object still exists
    // here. In a release build it runs in this process and leaks the memory.
    EXPECT_DEBUG_DEATH(delete object, "pool was unregistered");
    EXPECT_EQ(counting.Frees(), 0);
#ifndef NDEBUG
    // Only the debug build may delete again, since the object is still alive there. The allocator
    // must return to the same slot because the object finds its pool by index.
    ASSERT_EQ(NSysMemPools::Register(&counting), counting.Pool());
    delete object;
    EXPECT_EQ(counting.Frees(), 1);
#endif
}
