#include <string>

#include "Base/CommandLineOptions.h"
#include "Fuzz/FuzzInput.h"

// The command line, as one text.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CommandLineOptions options;
    (void)options.Parse(text.c_str());
    return 0;
}
