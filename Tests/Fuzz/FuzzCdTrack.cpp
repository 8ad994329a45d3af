#include <string_view>
#include <vector>

#include "Plat/PlatCdDrive.h"
#include "Plat/PlatMixer.h"
#include "Support/TempFolder.h"

// A track file of the virtual CD drive (music): found as tracks 2 and 3 of
// its folder, their lengths read from the headers and summed on the time
// line, then track 2 played with notification, its data streamed buffer by
// buffer through a mixer voice, and played once more when it ends by itself,
// as the program does.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const TempFolder folder;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    folder.WriteFile("Track02.wav", bytes);
    folder.WriteFile("Track03.wav", bytes);

    PlatMixer mixer(PlatAudioFormat{}, 1);
    bool ended = false;
    PlatCdDrive drive(mixer, 0, [&](uint32_t, uintptr_t) { ended = true; });
    drive.SetFolder(folder.Path() + "/");
    if (!drive.Open())
        return 0;
    for (int32_t track = 1; track <= drive.Tracks(); ++track) {
        int32_t start = 0, end = 0;
        static_cast<void>(drive.TrackInfo(track, start, end));
    }
    std::vector<uint8_t> out(4096);
    for (int32_t play = 0; play < 2 && drive.Play(2, true); ++play) {
        ended = false;
        // Up to 32 rounds: a long track is cut short by Stop.
        for (int32_t round = 0; round < 32 && !ended; ++round) {
            mixer.Fill(out.data(), out.size());
            mixer.Service();
        }
    }
    drive.Stop();
    return 0;
}
