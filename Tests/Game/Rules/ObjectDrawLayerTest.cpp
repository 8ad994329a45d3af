/*
 * Places hand-made objects in a world, draws them through ObjectDrawLayer into a recording target
 * and compares the recorded calls as text. Place makes a type with a single frame, creates an
 * object of it and adds it to the world; Draws then collects the visible objects, runs the layer
 * and returns the Draw lines. The whole list of calls stays in the target, for tests that also
 * look at the setup and the restored state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Rules/ObjectDrawLayer.h"
#include "Rules/World.h"
#include "SamplePark/TypeCatalog.h"
#include "Support/FakeDrawTarget.h"
#include "Support/TestMachine.h"
#include "World/RufkinObject.h"

namespace {

// Two flag bits: the expected calls print this value as 196608, which is 0x30000.
constexpr int32_t kShadow = IsoFrames::kShadowFlags;

class ObjectLayer : public ::testing::Test {
protected:
    ObjectLayer()
    {
        World::RegisterObjectClasses();
        m.world->SetTypeSource(&catalog);
        // This rectangle and the layer's are both 640 by 424, so world and surface match in size
        // and differ by an origin alone.
        m.world->SetVisibleRect({-200, -300, 440, 124});
        layer.SetWorld(m.world.get());
        layer.SetRect({100, 50, 740, 474});
        // Distinct nonzero values, so that a state which was reset instead of put back would fail
        // the comparison.
        target.state = {7, 8, {1, 2, 3, 4}, {5, 6, 7, 8}};
    }

    // An object at (0, y, 0) whose one frame (image offset -32, -48) has
    // these layers.
    RufkinObject* Place(const std::string& name, int32_t y, std::vector<IsoFrames::Layer> layers)
    {
        AnimationDescription animation;
        animation.width = 64;
        animation.height = 64;
        animation.frames.push_back({-32, -48, {IsoBox{0, 0, 0, 0, 16, 16, 16}}});
        FakeObjectType& type = catalog.Add({name, "ClassTypeAnimatedObject", 0, {animation}, {}});
        type.Animation(0).SetLayers(0, std::move(layers));
        ObjectTypeHandle* handle = catalog.GetBaseObject(name.c_str());
        auto* object = static_cast<RufkinObject*>(m.world->CreateObject(handle));
        handle->Release();
        m.world->AddObject(object);
        // The expected positions follow from y: at y = 40 the image offset (-32, -48) becomes
        // (-72, -28), that is, 40 to the left and 20 down.
        object->SetPosition(0, y, 0);
        return object;
    }

    // A negative image number gives a layer with a null image.
    IsoFrames::Layer Layer(int32_t image, int32_t dx, int32_t dy, int32_t flags) const
    {
        return {image < 0 ? nullptr : target.Image(image), dx, dy, flags};
    }

    std::vector<std::string> Draws()
    {
        // Collected anew for each pass, so that a change made since the last one, such as
        // SetVisible, is taken in.
        m.world->CollectVisible(m.world->VisibleRect(), true, false);
        target.calls.clear();
        layer.Draw(static_cast<WorldContainer&>(*m.world));
        std::vector<std::string> draws;
        for (const std::string& call : target.calls) {
            // Matches at position 0 only, which leaves out the calls that set up and restore the
            // target.
            if (call.rfind("Draw ", 0) == 0)
                draws.push_back(call);
        }
        return draws;
    }

    // Declared before the machine so that it is destroyed after it: the machine's world is given
    // the catalog's address.
    TypeCatalog catalog;
    TestMachine m;
    FakeDrawTarget target;
    // Declared last because it is built from target and m.settings. Changing m.settings later
    // still affects the next pass.
    ObjectDrawLayer layer{target, m.settings};
};

TEST_F(ObjectLayer, DrawsThePassAndPutsTheSurfaceBack)
{
    Place("Lamp", 0, {Layer(1, 2, 3, 0)});
    const DrawTarget::State before = target.state;
    Draws();
    // The image lands at (-32 + 2, -48 + 3) = (-30, -45), and SetState comes last, after the
    // drawing.
    EXPECT_EQ(target.calls,
              (std::vector<std::string>{"SetOrigin 100,50", "SetViewRect -200,-300,440,124",
                                        "SetClipRect -200,-300,440,124", "Draw 1 -30,-45 0", "SetState"}));
    EXPECT_EQ(target.state, before);
}

TEST_F(ObjectLayer, LeavesOutHiddenObjectsAndLayersWithoutImage)
{
    Place("Lamp", 0, {Layer(1, 0, 0, 0), Layer(-1, 0, 0, 0), Layer(2, 1, 1, 9)});
    RufkinObject* hidden = Place("Ghost", 40, {Layer(3, 0, 0, 0)});
    hidden->SetVisible(false);
    EXPECT_EQ(Draws(), (std::vector<std::string>{"Draw 1 -32,-48 0", "Draw 2 -31,-47 9"}));
}

TEST_F(ObjectLayer, ShadowsOffLeaveOutOnlyALeadingShadowOfSeveralLayers)
{
    Place("Tree", 0, {Layer(1, 0, 0, kShadow), Layer(2, 0, 0, 0)});
    Place("Puddle", 40, {Layer(3, 0, 0, kShadow)});
    // The first layer has one of the two shadow bits (0x10000 of 0x30000) and so does not count as
    // a shadow, while the real shadow is not in front. Both are therefore kept.
    Place("Post", 80, {Layer(4, 0, 0, 0x10000), Layer(5, 0, 0, kShadow)});
    const std::vector<std::string> all = Draws();
    EXPECT_EQ(all.size(), 5u);
    m.settings.shadows = false;
    // Tree alone loses a layer. Puddle's shadow is its single layer, and dropping it would make
    // the object vanish.
    EXPECT_EQ(Draws(), (std::vector<std::string>{"Draw 2 -32,-48 0", "Draw 3 -72,-28 196608", "Draw 4 -112,-8 65536",
                                                 "Draw 5 -112,-8 196608"}));
}

}  // namespace
