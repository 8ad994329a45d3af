#include "Fuzz/FuzzImageDraw.h"
#include "Fuzz/FuzzInput.h"
#include "Gfx/NGfxImageAlphaTE.h"
#include "Gfx/NGfxTga.h"
#include "Sys/NSysException.h"

// A Targa file read into an alpha image as the graphics factory does, drawn
// raw, then compressed to alpha runs, converted to 16 bits and drawn again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemTextFile file = FuzzFile(data, size, "Fuzz.tga");
    NGfxImageAlphaTE image;
    try {
        if (NGfxReadTga(&image, &file) != 0)
            return 0;
    } catch (NSysException* e) {
        e->Delete();
        return 0;
    }
    FuzzDrawImage(image);
    if (image.Compress() && image.ConvertFormat(NGfxPixelFormat::kRgb565, 0, nullptr))
        FuzzDrawImage(image);
    return 0;
}
