#include "Fuzz/FuzzInput.h"
#include "Gfx/NGfxAnimFrame.h"
#include "Gfx/NGfxAnimation.h"
#include "Sys/NSysException.h"
#include "Sys/NSysLexer.h"
#include "Sys/NSysMemFile.h"

// An animation file, binary or in the text form, read as the graphics factory
// reads it (the binary reader first, then the text one from the start); every
// frame record is looked up as a draw does, and the animation is written in
// both forms.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemTextFile file = FuzzFile(data, size, "Fuzz.anm");
    NGfxAnimation animation;
    bool read = false;
    try {
        try {
            read = animation.Read(&file);
        } catch (NSysException* e) {
            e->Delete();
        }
        if (!read) {
            file.Seek(0, NSysFile::begin);
            NSysLexer lexer;
            lexer.Attach(&file);
            read = animation.ReadText(lexer);
        }
    } catch (NSysException* e) {
        e->Delete();
        return 0;
    }
    if (!read)
        return 0;
    for (int32_t layer = 0; layer < animation.GetLayerCount(); ++layer)
        for (int32_t frame = 0; frame < animation.GetFrameCount(); ++frame)
            (void)animation.GetImage(NGfxAnimFrame::Load(animation.GetFrame(layer, frame)).image);
    NSysMemFile binary;
    (void)animation.Write(&binary, false);
    NSysMemFile text;
    (void)animation.WriteText(&text);
    return 0;
}
