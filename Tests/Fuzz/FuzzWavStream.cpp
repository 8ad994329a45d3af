#include <algorithm>
#include <optional>
#include <span>
#include <vector>

#include "Plat/PlatMixer.h"
#include "Plat/PlatStreamFormat.h"
#include "Plat/PlatWavInfo.h"

// A streamed WAV file (music, speech): its header read from the first bytes,
// then its data loaded buffer by buffer into a mixer voice, decoded (PCM or
// IMA ADPCM), converted to the output's rate and mixed to the end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<PlatWavInfo> info = PlatWavInfo::Read({data, size});
    if (!info)
        return 0;
    const PlatStreamFormat format = PlatStreamFormat::Of(*info);
    PlatMixer mixer(PlatAudioFormat{}, 1);
    if (!mixer.InitStream(0, format))
        return 0;
    mixer.Start(0);
    // The header may announce more data than the file holds.
    const size_t offset = std::min<size_t>(info->dataOffset, size);
    const std::span<const uint8_t> stream(data + offset, std::min<size_t>(info->dataLength, size - offset));
    const size_t chunk = size_t(PlatMixer::MinimumBufferSize(format));
    std::vector<uint8_t> out(2048);
    size_t at = 0;
    bool ended = false;
    // Buffers load as the mixer frees them, up to the stream's end or 64 rounds.
    for (int32_t round = 0; round < 64 && !ended; ++round) {
        if (const int32_t buffer = mixer.BufferReady(0); buffer >= 0) {
            const size_t count = std::min(chunk, stream.size() - at);
            mixer.LoadBuffer(0, buffer, stream.data() + at, uint32_t(count));
            at += count;
            ended = count == 0;
        }
        mixer.Fill(out.data(), out.size());
    }
    return 0;
}
