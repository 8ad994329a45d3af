#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "SamplePark/TypeCatalog.h"

// The placeholder pictures of one of the park's types, drawn when a frame
// first needs them, and the layers that show them. Flat shapes that a child
// tells apart: each area's ground in its own colour, crates that lift their
// lid, signs with their destination's number, lamp posts, the manhole's
// cover, lit chase tiles, and the characters, each in its own colour with its
// initial, whose head shows where it faces and whose legs step as it walks
// (the dog on four legs, the villain in a hat), each over its shadow.
class SampleTypeArt {
public:
    struct Layer {
        // The picture's name within the type (SampleResources names its file).
        std::string picture;
        int32_t x = 0;
        int32_t y = 0;
        int32_t flags = 0;
    };

    // The shadow layer's flags: sheared, drawn with the shadow effect.
    static constexpr int32_t kShadowFlags = 0x30001;

    // Without draw, the layers name the pictures but none is drawn.
    explicit SampleTypeArt(const TypeDescription& type, bool draw = true) : m_type(type), m_draw(draw) {}

    // The layers of a frame of one of the type's animations, bottom first.
    std::vector<Layer> Layers(const AnimationDescription& animation, int32_t frame);
    // The pictures the layers asked for so far, as ".img" files (empty
    // without draw).
    const std::map<std::string, std::vector<uint8_t>>& Pictures() const noexcept { return m_pictures; }

    // An area's ground colour (an engine colour, red in the low byte).
    static uint32_t Ground(int32_t area);
    // The colour of a type's crate or figure.
    static uint32_t Colour(const std::string& type);
    // The darker shade of a colour that lids and legs take.
    static uint32_t Darker(uint32_t colour) noexcept { return (colour >> 1) & 0x7F7F7F; }
    static bool IsCharacter(const TypeDescription& type) { return type.animations.size() > 100; }

private:
    template <class Draw>
    void Need(const std::string& picture, Draw draw);
    std::vector<Layer> CharacterLayers(uint16_t id, int32_t frame);

    const TypeDescription& m_type;
    bool m_draw;
    std::map<std::string, std::vector<uint8_t>> m_pictures;
};
