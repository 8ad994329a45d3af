/*
 * Attaches the input as a pack, then opens its entries by name and reads them in pieces of up to
 * 4096 bytes.
 */
#include <vector>

#include "Fuzz/FuzzInput.h"
#include "Sys/NSysDataDrive.h"
#include "Sys/NSysDataDriveEntry.h"
#include "Sys/NSysDataFile.h"

// A resource pack: the header, the directory, and every entry read whole.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemTextFile file = FuzzFile(data, size, "Fuzz.res");
    NSysDataDrive drive;
    if (!drive.Attach(&file, 0))
        return 0;
    std::vector<char> buffer(4096);
    for (int32_t i = 0; i < drive.GetEntryCount(); ++i) {
        NSysDataFile entry;
        if (!drive.OpenEntry(drive.GetEntry(i)->name, &entry))
            continue;
        // A read shorter than the buffer ends the loop: 5000 bytes take one of 4096 and one of
        // 904.
        while (entry.Read(buffer.data(), uint32_t(buffer.size())) == buffer.size()) {
        }
        entry.Seek(-1, NSysFile::end);
    }
    drive.Close();
    return 0;
}
