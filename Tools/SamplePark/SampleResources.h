#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "SamplePark/TypeCatalog.h"

// The park's object types as resource packs in the Resource folder, by each
// resource name's folder: object types in "<folder>.o", isometric animations
// in "<folder>.a" and their pictures in "<folder>.res" (the floors' wrapped
// as "PACK"), and the frame sounds in "Sfx.res"
// (by the same mapping). SampleTypeArt draws the
// pictures.
class SampleResources {
public:
    static constexpr const char* kFolder = "Resource";

    // Writes every type into the folder (a host path), with its pictures or
    // without (the animations name them all the same); false with a log line.
    [[nodiscard]] static bool Write(const std::string& folder, const std::vector<TypeDescription>& types,
                                    bool pictures = true);
    // Loads every type, animation and picture back through the resource
    // manager, with every frame sound, and compares the types with their
    // descriptions: one line per problem, none for sound packs.
    static std::vector<std::string> Check(const std::string& folder, const std::vector<TypeDescription>& types);

    // The resource names the park gives a type's animation and pictures.
    static std::string AnimationName(const std::string& type, uint16_t id);
    static std::string PictureName(const std::string& type, const std::string& picture);
};
