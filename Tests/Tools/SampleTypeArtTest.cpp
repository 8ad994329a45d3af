#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Rules/AreaTables.h"
#include "SamplePark/SampleTypeArt.h"
#include "SamplePark/SampleTypes.h"

namespace {

const TypeDescription& TypeNamed(const std::vector<TypeDescription>& types, const std::string& name)
{
    for (const TypeDescription& type : types) {
        if (type.name == name)
            return type;
    }
    throw std::runtime_error("no type " + name);
}

const AnimationDescription& AnimationOf(const TypeDescription& type, uint16_t id)
{
    for (const AnimationDescription& animation : type.animations) {
        if (animation.id == id)
            return animation;
    }
    throw std::runtime_error("no animation " + std::to_string(id));
}

// The bytes of the figure that a frame shows, after checking that its shadow
// is the same picture beneath it.
std::vector<uint8_t> FigureOf(SampleTypeArt& art, const AnimationDescription& animation, int32_t frame)
{
    const std::vector<SampleTypeArt::Layer> layers = art.Layers(animation, frame);
    EXPECT_EQ(layers.size(), 2u);
    if (layers.size() != 2)
        return {};
    EXPECT_EQ(layers[0].flags, SampleTypeArt::kShadowFlags);
    EXPECT_EQ(layers[0].picture, layers[1].picture);
    EXPECT_EQ(layers[1].flags, 0);
    return art.Pictures().at(layers[1].picture);
}

// Walking and running step a leg out, together, the other out, together;
// running steps faster; each of the 8 idle facings is a picture of its own,
// for the dog as for the others.
TEST(SampleTypeArtTest, CharactersStepInFourFramesAndFaceEightWays)
{
    const std::vector<TypeDescription> types = SampleTypes::All();
    for (const char* name : {AreaTables::PlayerFile(0), AreaTables::DogFile()}) {
        const TypeDescription& type = TypeNamed(types, name);
        SampleTypeArt art(type);
        for (const uint16_t id : {49, 57}) {
            const AnimationDescription& steps = AnimationOf(type, id);
            ASSERT_EQ(steps.frames.size(), 4u) << name << " " << id;
            const auto out = FigureOf(art, steps, 0);
            const auto together = FigureOf(art, steps, 1);
            const auto otherOut = FigureOf(art, steps, 2);
            EXPECT_NE(out, together) << name << " " << id;
            EXPECT_NE(out, otherOut) << name << " " << id;
            EXPECT_EQ(FigureOf(art, steps, 3), together) << name << " " << id;
        }
        EXPECT_GT(AnimationOf(type, 57).fps, AnimationOf(type, 49).fps) << name;
        // Kept as strings: g++ 12 at -O3 reads the ordering of byte vectors
        // as an overread and fails the optimised build.
        std::set<std::string> facings;
        for (uint16_t id = 1; id <= 8; ++id) {
            const std::vector<uint8_t> figure = FigureOf(art, AnimationOf(type, id), 0);
            facings.emplace(figure.begin(), figure.end());
        }
        EXPECT_EQ(facings.size(), 8u) << name;
    }
}

// A child tells the areas by their ground and the characters by their colour.
TEST(SampleTypeArtTest, AreasAndCharactersHaveColoursOfTheirOwn)
{
    std::set<uint32_t> grounds;
    for (int32_t area = 0; area < kAreas; ++area)
        grounds.insert(SampleTypeArt::Ground(area));
    EXPECT_EQ(grounds.size(), size_t(kAreas));

    std::set<uint32_t> colours;
    std::vector<std::string> characters;
    for (int32_t seat = 0; seat < kSeats; ++seat)
        characters.push_back(AreaTables::PlayerFile(seat));
    for (int32_t id = 0; id < kSuspects; ++id)
        characters.push_back(AreaTables::SuspectFile(id));
    characters.push_back(AreaTables::DogFile());
    characters.push_back(AreaTables::VillainFile());
    for (const std::string& character : characters)
        colours.insert(SampleTypeArt::Colour(character));
    EXPECT_EQ(colours.size(), characters.size());
}

}  // namespace
