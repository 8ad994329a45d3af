#include <memory>
#include <vector>

#include "Plat/PlatMixer.h"
#include "Plat/PlatSoundImage.h"

// A WAV file played from memory (effects): decoded whole (PCM, IMA or MS
// ADPCM) and converted to the output's format, then mixed on a voice from
// start to end at a raised rate.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const PlatAudioFormat output{};
    std::shared_ptr<const PlatSoundImage> image = PlatSoundImage::Decode({data, size}, output.rate, output.channels);
    if (!image)
        return 0;
    PlatMixer mixer(output, 1);
    mixer.InitMemory(0, image);
    mixer.SetRate(0, image->SourceRate() * 4);
    mixer.Start(0);
    std::vector<uint8_t> out(4096);
    for (int32_t round = 0; round < 16; ++round)
        mixer.Fill(out.data(), out.size());
    return 0;
}
