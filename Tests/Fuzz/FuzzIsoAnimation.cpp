#include "Fuzz/FuzzInput.h"
#include "Sys/NSysException.h"
#include "Sys/NSysLexer.h"
#include "Sys/NSysRef.h"
#include "World/IsoAnimation.h"

// An ".anm": the binary form with its "ISOA" section, every frame's boxes
// and layers walked; then the same bytes as the text form.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        MemTextFile file = FuzzFile(data, size, "Fuzz.anm");
        NSysRef<IsoAnimation> animation(new IsoAnimation);
        try {
            animation->ReadBinary(&file);
        } catch (NSysException* exception) {
            exception->Delete();
        }
        for (int32_t frame = 0; frame < animation->GetFrameCount(); ++frame) {
            for (int32_t box = 0; box < animation->GetBoxCount(frame); ++box)
                (void)animation->GetBox(frame, box);
            for (int32_t layer = 0; layer < animation->GetLayerCount(frame); ++layer)
                (void)animation->GetLayer(frame, layer);
        }
    }
    MemTextFile file = FuzzFile(data, size, "Fuzz.txt");
    NSysLexer lexer;
    lexer.Attach(&file);
    NSysRef<IsoAnimation> animation(new IsoAnimation);
    animation->ReadText(lexer);
    return 0;
}
