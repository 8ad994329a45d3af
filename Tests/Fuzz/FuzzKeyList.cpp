#include "Fuzz/FuzzInput.h"
#include "Sys/NSysKeyList.h"
#include "Sys/NSysLexer.h"
#include "Sys/NSysMemFile.h"

// A key list, binary or text by the first byte; what reads is written back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    MemTextFile file = FuzzFile(data + 1, size - 1);
    NSysKeyList list;
    NSysKeyList::NameToKeyMap names;
    names["Speed"] = 7;
    bool read = false;
    if (data[0] & 1) {
        read = list.ReadBinary(&file);
    } else {
        NSysLexer lexer;
        lexer.Attach(&file);
        read = list.ReadText(lexer, &names);
    }
    if (read) {
        NSysMemFile out;
        (void)list.WriteBinary(&out);
        (void)list.WriteText(&out, 2, nullptr);
    }
    return 0;
}
