#include <cstdlib>

#include "Fuzz/FuzzImageDraw.h"
#include "Fuzz/FuzzInput.h"
#include "Gfx/NGfxBmp.h"
#include "Sys/NSysException.h"
#include "Sys/NSysMemFile.h"

namespace {

int32_t Read(NGfxImage& image, NSysFile& file)
{
    try {
        return NGfxReadBmp(&image, &file);
    } catch (NSysException* e) {
        e->Delete();
        return -1;
    }
}

}  // namespace

// A Windows bitmap: read, written back and read again, which must give the
// same size and depth; then drawn, and drawn after conversion to 16 bits.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemTextFile file = FuzzFile(data, size, "Fuzz.bmp");
    NGfxImage image;
    if (Read(image, file) != 0)
        return 0;
    NSysMemFile written;
    if (NGfxWriteBmp(&image, &written) != 0)
        std::abort();
    written.Seek(0, NSysFile::begin);
    NGfxImage again;
    if (Read(again, written) != 0 || again.GetWidth() != image.GetWidth() || again.GetHeight() != image.GetHeight() ||
        again.GetBytesPerPixel() != image.GetBytesPerPixel())
        std::abort();
    FuzzDrawImage(image);
    if (image.ConvertFormat(NGfxPixelFormat::kRgb565, 0, nullptr))
        FuzzDrawImage(image);
    return 0;
}
