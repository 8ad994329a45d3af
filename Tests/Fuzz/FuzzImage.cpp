#include "Fuzz/FuzzImageDraw.h"
#include "Fuzz/FuzzInput.h"
#include "Gfx/NGfxImageAlphaTE.h"
#include "Gfx/NGfxImageTE.h"
#include "Sys/NSysException.h"

// A native image file of any registered class (raw, run-length or alpha),
// read as the graphics factory reads it, drawn in its own format and again
// after conversion to the 16-bit display format.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    NGfxImage::RegisterClass(&NGfxImageTE::s_classRecord);
    NGfxImage::RegisterClass(&NGfxImageAlphaTE::s_classRecord);
    MemTextFile file = FuzzFile(data, size, "Fuzz.img");
    NGfxImage* image = nullptr;
    try {
        if (NGfxImage::ReadFile(image, &file, 2) != 0)
            return 0;
    } catch (NSysException* e) {
        e->Delete();
        return 0;
    }
    FuzzDrawImage(*image);
    if (image->ConvertFormat(NGfxPixelFormat::kRgb565, 0, nullptr))
        FuzzDrawImage(*image);
    delete image;
    return 0;
}
