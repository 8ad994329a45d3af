#pragma once

#include <cstdint>
#include <string>
#include <vector>

class NGfxImage;

// The park's image files, written with the engine's own writers: native
// ".img" files (to a file, or as bytes for a pack entry) and bitmaps.
class SampleImageFiles {
public:
    static std::vector<uint8_t> ImgBytes(const NGfxImage& image);
    [[nodiscard]] static bool WriteImg(const NGfxImage& image, const std::string& path);
    [[nodiscard]] static bool WriteBmp(const NGfxImage& image, const std::string& path);
    // Reads every ".img" and ".bmp" file under folder back through the
    // engine's readers: one line per file that does not load.
    static std::vector<std::string> Check(const std::string& folder);
};
