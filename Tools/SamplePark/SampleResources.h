#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SamplePark/TypeCatalog.h"

// The park's object types as resource packs in the Resource folder, by each
// resource name's folder: object types in "<folder>.o", isometric animations
// in "<folder>.a" and their pictures in "<folder>.res" (the floors' wrapped
// as "PACK"). The art is flat placeholder shapes: a floor diamond with its
// tile grid, crates that lift their lid when opened, a cover for the manhole,
// lit chase tiles, and for each character a figure in its own colour whose
// head shows where it faces, in 8 facings, over its shadow. Start tiles and
// markers have no pictures.
class SampleResources {
public:
    static constexpr const char* kFolder = "Resource";
    // The floor's colour (an engine colour, red in the low byte).
    static constexpr uint32_t kGround = 0x3C8C3C;

    // Writes every type into the folder (a host path); false with a log line.
    static bool Write(const std::string& folder, const std::vector<TypeDescription>& types);
    // Loads every type, animation and picture back through the resource
    // manager and compares the types with their descriptions: one line per
    // problem, none for sound packs.
    static std::vector<std::string> Check(const std::string& folder, const std::vector<TypeDescription>& types);

    // The colour of a type's crate or figure, from its name.
    static uint32_t TypeColour(const std::string& type);
    // The resource names the park gives a type's animation and pictures.
    static std::string AnimationName(const std::string& type, uint16_t id);
    static std::string PictureName(const std::string& type, const std::string& picture);
};
