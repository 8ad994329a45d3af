#pragma once

#include <cstdint>
#include <string>
#include <vector>

class NGfxImage;

// The park's interface pack "UI/UIRes.res", where the image names
// "UIRes\<entry>" find their pictures: the two movie frames, 640 x 480
// screens with a window (in the key colour) where the films play, and the
// closing screen; and the load bar's pack "UI/Loadbar.res" ("Loadbar\<entry>"):
// its 640 x 480 background and the bar.
// Work that adds interface pictures adds its entries to the table.
class SampleUiPack {
public:
    static constexpr const char* kPack = "UI/UIRes.res";
    static constexpr const char* kLoadBarPack = "UI/Loadbar.res";
    static constexpr uint32_t kKeyColor = 0xFF00FF;

    struct Entry {
        const char* name;
        // The picture, owned by the caller.
        NGfxImage* (*draw)();
        // Its size, which the check expects.
        int32_t width;
        int32_t height;
    };
    static const std::vector<Entry>& Entries();
    static const std::vector<Entry>& LoadBarEntries();

    // The packs under the park's folder; false (logged) when it cannot be written.
    [[nodiscard]] static bool Write(const std::string& folder);
    // Reads every entry back through the image reader: one line per problem.
    static std::vector<std::string> Check(const std::string& folder);
};
