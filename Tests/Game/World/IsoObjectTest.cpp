/*
 * Checks how an iso object steps and selects frames, works out its screen rectangle and box, and
 * writes and reads its level record. Make describes a new type to the catalog, creates an object
 * of it and hands it to the world; a list of animations gives the animated form, an empty list the
 * box form. The tests then drive the object directly, where an answer of -1 stands for a step or
 * selection that changed nothing. The last test is about the order in which the world keeps its
 * objects.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SamplePark/TypeCatalog.h"
#include "Sys/NSysMemFile.h"
#include "World/IsoObject.h"
#include "World/WorldContainer.h"

namespace {

// An animation of `frames` frames, each offset (-20, -25) and 40 x 30.
AnimationDescription Animation(uint16_t id, int32_t mode, int32_t frames)
{
    AnimationDescription animation{id, mode, 10, 40, 30, {}, false};
    for (int32_t i = 0; i < frames; ++i)
        animation.frames.push_back({-20, -25, {{0, 0, 0, 0, 8, 8, 8}}, false});
    return animation;
}

class IsoObjectTest : public ::testing::Test {
protected:
    void SetUp() override { WorldContainer::RegisterObjectClass("TestIsoObject", &IsoObject::s_classRecord); }

    // The running number gives each call a type of its own. The local handle is released once the
    // object is made; the object stays with the world, and a test that removes it has to delete
    // it.
    IsoObject* Make(const std::vector<AnimationDescription>& animations)
    {
        const std::string name = "type" + std::to_string(m_types++);
        catalog.Add({name, "TestIsoObject", 0, animations, {}});
        ObjectTypeHandle* handle = catalog.GetBaseObject(name.c_str());
        IsoObject* object = world.CreateObject(handle);
        handle->Release();
        world.AddObject(object);
        return object;
    }

    std::vector<int32_t> Steps(IsoObject* object, bool forward, int32_t count)
    {
        std::vector<int32_t> frames;
        for (int32_t i = 0; i < count; ++i)
            frames.push_back(forward ? object->NextFrame() : object->PreviousFrame());
        return frames;
    }

    TypeCatalog catalog;
    // Declared after the catalog whose address it takes, so it is also destroyed before it.
    WorldContainer world{&catalog};

private:
    int32_t m_types = 0;
};

TEST_F(IsoObjectTest, PingPongTurnsAtBothEndsInEitherDirection)
{
    IsoObject* object = Make({Animation(0, IsoFrames::playPingPong, 3)});
    EXPECT_EQ(Steps(object, true, 6), (std::vector<int32_t>{1, 2, 1, 0, 1, 2}));
    // Forward, PreviousFrame steps down and turns at frame 0.
    EXPECT_EQ(object->GetDirection(), 1);
    // Traced from frame 2: down to 0, where the direction flips, so that PreviousFrame runs up to
    // 2 before it comes down again.
    EXPECT_EQ(Steps(object, false, 6), (std::vector<int32_t>{1, 0, 1, 2, 1, 0}));
}

TEST_F(IsoObjectTest, OnceStopsAtEitherEndAndLoopWraps)
{
    IsoObject* once = Make({Animation(0, IsoFrames::playOnce, 3)});
    EXPECT_EQ(once->PreviousFrame(), -1);
    EXPECT_EQ(Steps(once, true, 3), (std::vector<int32_t>{1, 2, -1}));
    EXPECT_EQ(once->GetFrame(), 2);

    IsoObject* loop = Make({Animation(0, IsoFrames::playLoop, 3)});
    EXPECT_EQ(Steps(loop, true, 4), (std::vector<int32_t>{1, 2, 0, 1}));
    EXPECT_EQ(Steps(loop, false, 3), (std::vector<int32_t>{0, 2, 1}));

    IsoObject* single = Make({Animation(0, IsoFrames::playPingPong, 1)});
    // With one frame both ends are the same, so a step answers 0, a valid frame, and not -1.
    EXPECT_EQ(Steps(single, true, 2), (std::vector<int32_t>{0, 0}));

    IsoObject* unknownMode = Make({Animation(0, 7, 3)});
    EXPECT_EQ(unknownMode->NextFrame(), -1);
}

TEST_F(IsoObjectTest, SelectingAnimationsAndFrames)
{
    IsoObject* object = Make({Animation(0, IsoFrames::playLoop, 3), Animation(5, IsoFrames::playLoop, 2)});
    IsoFrames* first = object->GetAnimation();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(object->GetAnimationId(), 0);

    // The id is stored, the animation shown stays.
    EXPECT_EQ(object->SetAnimationFrame(77, 0), -1);
    EXPECT_EQ(object->GetAnimationId(), 77);
    EXPECT_EQ(object->GetAnimation(), first);

    EXPECT_EQ(object->SetFrame(2), 2);
    // A new animation keeps the frame within its own count; kUnchanged answers its index.
    EXPECT_EQ(object->SetAnimationFrame(5, IsoObject::kUnchanged), 1);
    // Frame 2 does not exist in a two-frame animation, so it drops to 1. The index answered above
    // happens to be 1 as well, hence the separate check.
    EXPECT_EQ(object->GetFrame(), 1);
    // Asking again for what is already set answers -1. An explicit frame, as on the next line,
    // answers the frame reached, with 9 cut to 1.
    EXPECT_EQ(object->SetAnimationFrame(5, IsoObject::kUnchanged), -1);
    EXPECT_EQ(object->SetAnimationFrame(IsoObject::kCurrent, 9), 1);
    EXPECT_EQ(object->SetAnimationFrame(IsoObject::kUnchanged, IsoObject::kUnchanged), -1);
}

TEST_F(IsoObjectTest, AnimationsWithoutFramesOrWithoutCurrentOneStepNowhere)
{
    AnimationDescription empty = Animation(0, IsoFrames::playLoop, 0);
    IsoObject* frameless = Make({empty});
    EXPECT_EQ(frameless->GetFrame(), 0);
    EXPECT_EQ(frameless->NextFrame(), -1);
    EXPECT_EQ(frameless->SetFrame(0), -1);
    EXPECT_EQ(frameless->SetAnimationFrame(0, 0), -1);

    // Animation 0 is not listed, or cannot be loaded: nothing is current.
    IsoObject* unlisted = Make({Animation(4, IsoFrames::playLoop, 2)});
    AnimationDescription broken = Animation(0, IsoFrames::playLoop, 2);
    broken.unloadable = true;
    IsoObject* unloadable = Make({broken});
    for (IsoObject* object : {unlisted, unloadable}) {
        EXPECT_EQ(object->GetAnimation(), nullptr);
        EXPECT_EQ(object->NextFrame(), -1);
        EXPECT_EQ(object->PreviousFrame(), -1);
        EXPECT_EQ(object->SetFrame(1), -1);
        object->SetPosition(5, 6, 7);
        EXPECT_EQ(object->GetX(), 5);
    }
}

TEST_F(IsoObjectTest, ScreenRectanglesOfBothForms)
{
    IsoObject* animated = Make({Animation(0, IsoFrames::playLoop, 1)});
    animated->SetPosition(100, 50, 4);
    // Screen x is x - y = 50 and screen y is (x + y) / 2 - z = 71. The frame offset (-20, -25)
    // moves that to left 30 and top 46, and the size of 40 x 30 gives right 70 and bottom 76.
    EXPECT_EQ(animated->GetScreenRect(), (PlatRect{30, 46, 70, 76}));
    // (x + y) / 2 truncates toward zero: (-3 + 0) / 2 is -1.
    animated->SetPosition(-3, 0, 0);
    EXPECT_EQ(animated->GetScreenRect().top, -1 - 25);

    IsoObject* box = Make({});
    box->SetSize(32, 16, 8);
    box->SetPosition(100, 50, 4);
    EXPECT_EQ(box->GetBox(), (IsoBox{0, 0, 0, 0, 32, 16, 8}));
    // The sides follow from the corners of the box: left is 100 - (50 + 16) = 34, right is (100 +
    // 32) - 50 = 82 and bottom is (132 + 66) / 2 - 4 = 95.
    EXPECT_EQ(box->GetScreenRect(), (PlatRect{34, 79, 82, 95}));
    // Box-form objects have no frames to step.
    EXPECT_EQ(box->NextFrame(), -1);
    EXPECT_EQ(box->SetFrame(0), -1);
}

TEST_F(IsoObjectTest, BoxIsTheUnionOfTheFrameBoxesUpToKey100000)
{
    AnimationDescription animation = Animation(0, IsoFrames::playLoop, 0);
    animation.frames.push_back({0,
                                0,
                                {{0, 0, 0, 0, 10, 10, 10},
                                 {3, -4, 2, 0, 6, 4, 1},
                                 {100000, 5, 5, 5, 10, 10, 10},
                                 {200000, -50, -50, -50, 1, 1, 1}},
                                false});
    animation.frames.push_back({0, 0, {}, false});
    IsoObject* object = Make({animation});
    // In x the boxes span -4 to 15, which makes the size 19; in y and z they span 0 to 15.
    // Counting the box with key 200000 would pull the minimum down to -50.
    EXPECT_EQ(object->GetBox(), (IsoBox{-1, -4, 0, 0, 19, 15, 15}));
    object->SetFrame(1);
    // A frame without boxes answers a minimum of 32767 and a negative size, so a caller can tell
    // it from a real box at the origin.
    EXPECT_EQ(object->GetBox(), (IsoBox{-1, 32767, 32767, 32767, -3276700, -3276700, -3276700}));
}

std::vector<uint8_t> Written(IsoObject* object)
{
    NSysMemFile file;
    EXPECT_TRUE(object->Write(&file));
    return {file.GetData(), file.GetData() + file.GetFileSize()};
}

TEST_F(IsoObjectTest, RecordsKeepTheLow16BitsAndReadBack)
{
    IsoObject* animated = Make({Animation(0, IsoFrames::playLoop, 3)});
    animated->SetFrame(1);
    animated->SetPosition(70000, -5, 3);
    // 70000 is 0x11170, of which 0x1170 stays, low byte first; -5 becomes 0xFFFB. The animation
    // id, 0, and the frame, 1, stand in front.
    EXPECT_EQ(Written(animated), (std::vector<uint8_t>{0, 0, 1, 0, 0x70, 0x11, 0xFB, 0xFF, 3, 0, 0, 0, 0, 0, 0}));

    IsoObject* box = Make({});
    box->SetSize(32, 16, 8);
    box->SetPosition(-1, 2, 3);
    box->GetProperties().SetInteger(5, 7);
    const std::vector<uint8_t> record = Written(box);
    // Twelve bytes of position and size, one more byte, then the property list. The 16 that opens
    // the list equals its own four bytes plus the twelve after it, among them key 5 and value 7.
    EXPECT_EQ(record, (std::vector<uint8_t>{0xFF, 0xFF, 2, 0, 3, 0, 32, 0, 16, 0, 8, 0, 0, 16, 0,
                                            0,    0,    0, 0, 1, 0, 5,  0, 0,  0, 7, 0, 0, 0}));

    IsoObject* copy = Make({});
    // The record does not name a type, so the copy is given the type of the original before it
    // reads.
    copy->AttachBaseObject(box->GetTypeHandle());
    NSysMemFile file;
    file.Write(record.data(), static_cast<uint32_t>(record.size()));
    file.Seek(0, NSysFile::begin);
    ASSERT_TRUE(copy->Read(&file));
    EXPECT_EQ(copy->GetBox(), box->GetBox());
    EXPECT_EQ(copy->GetScreenRect(), box->GetScreenRect());
    ASSERT_NE(copy->GetProperties().Find(5), nullptr);
    EXPECT_EQ(copy->GetProperties().Find(5)->integer, 7);
}

TEST_F(IsoObjectTest, ReadClampsTheFrameAndFailsOnAShortRecord)
{
    IsoObject* object = Make({Animation(0, IsoFrames::playLoop, 3)});
    const std::vector<uint8_t> record{0, 0, 9, 0, 1, 0, 2, 0, 3, 0, 0, 0, 0, 0, 0};
    // Tries each length from 0 to 15 on the same object. The whole record comes last, so the
    // checks below see its values, with frame 9 cut to 2, the last one.
    for (size_t size = 0; size <= record.size(); ++size) {
        NSysMemFile file;
        file.Write(record.data(), static_cast<uint32_t>(size));
        file.Seek(0, NSysFile::begin);
        EXPECT_EQ(object->Read(&file), size == record.size()) << size;
    }
    EXPECT_EQ(object->GetFrame(), 2);
    EXPECT_EQ(object->GetY(), 2);
}

}  // namespace

// The world's order is the order its objects update in: a reorder refills
// only the slots of the objects it is given, in the order given, and passes
// over an object of no world.
TEST_F(IsoObjectTest, TheWorldReordersOnlyTheSlotsOfTheObjectsGiven)
{
    std::vector<IsoObject*> objects;
    for (int32_t i = 0; i < 4; ++i)
        objects.push_back(Make({Animation(0, IsoFrames::playLoop, 1)}));
    IsoObject* outside = Make({Animation(0, IsoFrames::playLoop, 1)});
    world.RemoveObject(outside->GetIndex());
    // The two objects that belong to the world sit in slots 1 and 3. Slot 1 takes objects[3] and
    // slot 3 takes objects[1], while slots 0 and 2 keep theirs.
    world.Reorder({objects[3], outside, objects[1]});
    const std::vector<IsoObject*> expected{objects[0], objects[3], objects[2], objects[1]};
    ASSERT_EQ(world.GetObjectCount(), 4);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(world.GetObject(i), expected[static_cast<size_t>(i)]) << i;
        EXPECT_EQ(world.GetObject(i)->GetIndex(), i);
    }
    delete outside;
}
