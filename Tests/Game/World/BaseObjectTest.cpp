/*
 * Checks how an object type is read from a pack file: the order of its animation entries, when the
 * animations load, what a damaged file does and what unloading releases. Each test writes small
 * packs, then calls Load, which fetches the type through a handle kept in the fixture. The type
 * belongs to that handle, so its pointer has to be fetched again once the handle is unloaded.
 * Tests whose animations really load must call WriteAnimations first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SamplePark/TypeCatalog.h"
#include "Support/ResourceFixture.h"
#include "Sys/NSysRef.h"
#include "World/BaseObject.h"
#include "World/FloorObject.h"
#include "World/IsoAnimation.h"
#include "World/IsoImageRef.h"
#include "World/ResourceManager.h"

namespace {

class BaseObjectTest : public ResourceFixture {
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        RegisterWorldObjectClasses();
    }

    // The type "park\lamp.bobj" of those bytes, with its animations in park.a.
    BaseObject* Load(const std::vector<uint8_t>& bytes)
    {
        WritePack("park.o", {{"lamp.bobj", bytes}});
        m_handle.Reset(ResourceManager::Get()->GetBaseObject("park\\lamp.bobj"));
        // m_handle holds its own reference by now, so the one that came with GetBaseObject is
        // given back. Releasing before the Reset could drop the last reference.
        m_handle->NSysObject::Release();
        return m_handle->GetBaseObject();
    }

    void WriteAnimations()
    {
        WritePack("park.res", {{"a.img", ImageBytes(2, 2, 1)}});
        // The three files share one image and differ in their frame count, 1, 2 and 3, so the
        // count tells which file an entry came from.
        WritePack("park.a", {{"one.anm", OneImageAnimation("park\\a.img", 1)},
                             {"two.anm", OneImageAnimation("park\\a.img", 2)},
                             {"three.anm", OneImageAnimation("park\\a.img", 3)}});
    }

    NSysRef<BaseObjectHandle> m_handle;
};

TEST_F(BaseObjectTest, EntriesAreSortedByIdAndARepeatedIdKeepsTheLast)
{
    WriteAnimations();
    // Ids 5, 2, 5 end up as the two entries 2 and 5. The second 5 replaces the first, so index 1
    // is three.anm with its three frames.
    BaseObject* type = Load(SamplePackFile::ObjectBytes(
        "ClassTypeFloor", "Park\\Lamp.bobj", 4,
        {{5, "park\\one.anm", 0}, {2, "park\\two.anm", 0}, {5, "park\\three.anm", 0}}, {{301, 7}, {12, -1}}));
    ASSERT_NE(type, nullptr);
    // The name is the one stored in the file, capitals included, not the lower-case path used to
    // ask for it.
    EXPECT_STREQ(type->GetName(), "Park\\Lamp.bobj");
    EXPECT_EQ(type->GetObjectClass(), &FloorObject::s_classRecord);
    EXPECT_EQ(type->GetCategory(), 4);
    ASSERT_EQ(type->GetAnimationCount(), 2);
    EXPECT_EQ(type->GetAnimationId(0), 2);
    EXPECT_EQ(type->GetAnimationId(1), 5);
    EXPECT_EQ(type->FindAnimation(5), 1);
    EXPECT_EQ(type->FindAnimation(3), -1);
    EXPECT_EQ(type->GetAnimation(1)->GetFrameCount(), 3);
    EXPECT_STREQ(type->GetEntry(1).handle->GetName(), "park\\three.anm");
    ASSERT_NE(type->GetProperties().Find(301), nullptr);
    EXPECT_EQ(type->GetProperties().Find(301)->integer, 7);
    EXPECT_EQ(m_log.Text(), "");
}

TEST_F(BaseObjectTest, LazyAnimationsLoadOnFirstSelectionOthersWithTheType)
{
    WriteAnimations();
    // The last value of an entry marks it as lazy: 0 loads the animation with the type, 1 leaves
    // it until it is asked for.
    BaseObject* type = Load(SamplePackFile::ObjectBytes("ClassTypeFloor", "lamp", 0,
                                                        {{1, "park\\one.anm", 0}, {2, "park\\two.anm", 1}}, {}));
    ASSERT_NE(type, nullptr);
    EXPECT_TRUE(type->GetEntry(0).handle->IsLoaded());
    EXPECT_FALSE(type->GetEntry(1).handle->IsLoaded());
    // Takes the index of the entry, not its id, and loads the lazy animation as a side effect.
    ASSERT_NE(type->GetLoadedAnimation(1), nullptr);
    EXPECT_TRUE(type->GetEntry(1).handle->IsLoaded());
}

TEST_F(BaseObjectTest, AnUnregisteredClassReadsWithoutAClassAndNoAnimations)
{
    BaseObject* type = Load(SamplePackFile::ObjectBytes("ClassTypeNobody", "ghost", 0, {}, {}));
    ASSERT_NE(type, nullptr);
    // An unknown class name is not a read error: the type still loads, so callers have to expect a
    // null class here.
    EXPECT_EQ(type->GetObjectClass(), nullptr);
    EXPECT_EQ(type->GetAnimationCount(), 0);
    EXPECT_EQ(type->FindAnimation(0), -1);
}

TEST_F(BaseObjectTest, ACutOrOvercountedFileLogsOneLineAndLoadsNothing)
{
    // The entry is lazy because this test writes no animation pack, and the whole file still has
    // to load at the end.
    const std::vector<uint8_t> whole =
        SamplePackFile::ObjectBytes("ClassTypeFloor", "lamp", 0, {{1, "park\\one.anm", 1}}, {{301, 7}});
    std::vector<uint8_t> overcounted = whole;
    // The count now claims two animations while the file holds one, so reading the second runs
    // into bytes that are not an entry.
    overcounted[130] = 2;  // n
    for (const size_t cut :
         {size_t(0), size_t(10), size_t(100), size_t(129), size_t(131), size_t(150), size_t(200), whole.size() - 1}) {
        EXPECT_EQ(Load(std::vector<uint8_t>(whole.begin(), whole.begin() + ptrdiff_t(cut))), nullptr) << cut;
        // Take also empties the log, so each cut is checked for exactly one line of its own.
        EXPECT_EQ(m_log.Take(), "Could not read base object park\\lamp.bobj\r\n") << cut;
    }
    EXPECT_EQ(Load(overcounted), nullptr);
    EXPECT_EQ(m_log.Take(), "Could not read base object park\\lamp.bobj\r\n");
    EXPECT_NE(Load(whole), nullptr);  // the same handle loads once the pack is mended
}

// The animation alone (a one-shot that ended) or the type's whole group (an
// area left while its objects' characters stay): objects keep showing the
// animation they hold.
TEST_F(BaseObjectTest, UnloadingAnAnimationOrItsGroupReleasesOnlyItsImagesWhichLoadAgainWhenDrawn)
{
    WriteAnimations();
    BaseObject* type = Load(SamplePackFile::ObjectBytes("ClassTypeFloor", "lamp", 0, {{1, "park\\two.anm", 0}}, {}));
    ASSERT_NE(type, nullptr);
    // The second pass relies on the first having loaded the image again through its last GetLayer
    // call.
    for (const bool wholeGroup : {false, true}) {
        SCOPED_TRACE(wholeGroup ? "the group" : "the animation");
        IsoFrames* frames = type->GetAnimation(0);
        ASSERT_NE(frames->GetLayer(1, 0).image, nullptr);
        // Held across the unloading to show that the image handle itself outlives the pixels it
        // gives up.
        ImageHandle* image = type->GetLoadedAnimation(0)->GetIsoImageRef(0)->GetImageHandle();
        EXPECT_TRUE(image->IsLoaded());

        if (wholeGroup) {
            ResourceManager::Get()->UnloadGroup(m_handle->GetGroup());
            EXPECT_FALSE(m_handle->IsLoaded());
            // The type went with its group, so the old pointer must not be used and GetBaseObject
            // reads the type anew.
            type = m_handle->GetBaseObject();
            ASSERT_NE(type, nullptr);
        } else {
            type->UnloadAnimation(0);
        }
        // This has to come before the GetLayer call below, which loads the image again.
        EXPECT_FALSE(image->IsLoaded());
        EXPECT_TRUE(type->GetEntry(0).handle->IsLoaded());
        // The frames keep their address even after the type was read anew, which is what lets
        // objects go on holding them.
        EXPECT_EQ(type->GetAnimation(0), frames);
        EXPECT_NE(frames->GetLayer(1, 0).image, nullptr);
    }
}

}  // namespace
