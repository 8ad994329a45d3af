#pragma once

#include <cstdint>

class NGfxImage;
class NSysFile;

// Reads an image entry: a native image file, or one wrapped as "PACK" (the
// uint32 packed and unpacked sizes, then a zlib stream that inflates to the
// image file).
class PackImage {
public:
    // "PACK" images never inflate beyond this.
    static constexpr uint32_t kMaxUnpackedSize = 64u << 20;
    static constexpr uint32_t kHeaderSize = 12;

    PackImage() = delete;

    // A new image with no holders from the pool, or null when the entry is
    // not a whole image. Reads from the start of the file.
    static NGfxImage* Read(NSysFile& file, int32_t pool);
};
