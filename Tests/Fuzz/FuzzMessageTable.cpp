#include <string>

#include "Base/ErrorStringTable.h"
#include "Fuzz/FuzzInput.h"

// "ErrorStrings.ini": the numbered messages, each then formatted with the
// arguments a fatal exit gives.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string path = FuzzFileOnDisk(data, size, "-ErrorStrings.ini");
    ErrorStringTable table;
    if (path.empty() || !table.Load(path.c_str()))
        return 0;
    for (int32_t i = -1; i <= table.GetCount(); ++i) {
        (void)table.Format(i);
        (void)table.Format(i, {MessageArgument(42), MessageArgument("text")});
    }
    return 0;
}
