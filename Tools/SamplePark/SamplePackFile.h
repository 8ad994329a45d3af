#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Resource packs and what goes into them, written with the engine's own
// writers: a pack of named entries, "PACK" (zlib) image wrappers and ".bobj"
// object types.
class SamplePackFile {
public:
    using Entries = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

    struct ObjectAnimation {
        uint16_t id = 0;
        std::string name;
        int32_t flags = 0;
    };

    // A new pack file at the host path holding the entries; false with a log
    // line when it cannot be written.
    [[nodiscard]] static bool Write(const std::string& path, const Entries& entries);
    // The "PACK" wrapper of an image file's bytes.
    static std::vector<uint8_t> Packed(const std::vector<uint8_t>& image);
    // A ".bobj": class name, name, category, the animations in the order
    // given, then the integer properties as a binary key list.
    static std::vector<uint8_t> ObjectBytes(const std::string& className, const std::string& name, int16_t category,
                                            const std::vector<ObjectAnimation>& animations,
                                            const std::vector<std::pair<uint16_t, int32_t>>& properties);
};
