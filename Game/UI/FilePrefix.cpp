/*
 * Reads in a loop, since one Read may give fewer bytes than asked, until out is full or Read gives
 * 0.
 */
#include "UI/FilePrefix.h"

#include "Sys/NSysFile.h"
#include "Sys/NSysNoThrow.h"

int32_t ReadFilePrefix(const char* name, std::span<uint8_t> out)
{
    NSysFile file;
    if (!file.Open(name, NSysFile::modeRead | NSysFile::typeBinary, nullptr))
        return -1;
    uint32_t filled = 0;
    // The count lives outside the lambda, so bytes read before a failure still count.
    static_cast<void>(NSysNoThrow([&] {
        while (filled < out.size()) {
            const uint32_t count = file.Read(out.data() + filled, static_cast<uint32_t>(out.size() - filled));
            if (count == 0)
                break;
            filled += count;
        }
        return true;
    }));
    file.CloseNoThrow();
    return static_cast<int32_t>(filled);
}
