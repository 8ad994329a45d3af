/*
 * Builds WAV files in memory from 16-bit samples and saves them. Tone and Tune make mono samples;
 * Pcm and ImaAdpcm turn samples into the data chunk's bytes and supply the format fields through a
 * callback, and Riff puts the container round both. Sizes not known in advance are first written
 * as zero and patched later. The result is a plain byte vector, which can go to Save or into a
 * pack.
 */
#include "SamplePark/SampleWave.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Plat/PlatByteWriter.h"
#include "Plat/PlatImaAdpcm.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysNoThrow.h"

namespace {

// The id needs at least four characters; its terminating zero is not written.
void FourCc(PlatByteWriter& out, const char* id)
{
    out.Bytes(id, 4);
}

// RIFF header, format chunk body written by `format`, then the data chunk.
template <class Format>
std::vector<uint8_t> Riff(Format format, const std::vector<uint8_t>& data, uint32_t factFrames)
{
    PlatByteWriter out;
    FourCc(out, "RIFF");
    out.U32(0);
    FourCc(out, "WAVE");
    FourCc(out, "fmt ");
    size_t sizeAt = out.Size();
    out.U32(0);
    format(out);
    // The 4 bytes of the size field itself do not count. The PCM fields give 16, the ADPCM fields
    // 20.
    out.PatchU32(sizeAt, static_cast<uint32_t>(out.Size() - sizeAt - 4));
    // Zero leaves the chunk out, as Pcm asks for.
    if (factFrames) {
        FourCc(out, "fact");
        out.U32(4);
        out.U32(factFrames);
    }
    FourCc(out, "data");
    out.U32(static_cast<uint32_t>(data.size()));
    out.Bytes(data.data(), data.size());
    // RIFF chunks start on even offsets. The pad byte is missing from the data size above but
    // counts in the RIFF size: 3 data bytes of 8-bit PCM give a data size of 3 and a RIFF size of
    // 40.
    if (data.size() % 2)
        out.U8(0);
    out.PatchU32(4, static_cast<uint32_t>(out.Size() - 8));
    return out.Take();
}

}  // namespace

std::vector<uint8_t> SampleWave::Pcm(const std::vector<int16_t>& samples, int32_t channels, int32_t rate, int32_t bits)
{
    PlatByteWriter data;
    for (int16_t sample : samples) {
        // 8-bit WAV samples are unsigned with silence at 128: -32768 becomes 0, and 12000 becomes
        // 46 + 128 = 174. Any other value of bits writes 16-bit samples.
        if (bits == 8)
            data.U8(static_cast<uint8_t>((sample >> 8) + 128));
        else
            data.I16(sample);
    }
    // Bytes per frame: 16-bit stereo gives 2 * 2 = 4.
    uint16_t blockAlign = static_cast<uint16_t>(bits / 8 * channels);
    return Riff(
        [&](PlatByteWriter& out) {
            out.U16(1);
            out.U16(static_cast<uint16_t>(channels));
            out.U32(static_cast<uint32_t>(rate));
            out.U32(static_cast<uint32_t>(rate) * blockAlign);
            out.U16(blockAlign);
            out.U16(static_cast<uint16_t>(bits));
        },
        data.Bytes(), 0);
}

std::vector<uint8_t> SampleWave::ImaAdpcm(const std::vector<int16_t>& samples, int32_t channels, int32_t rate,
                                          int32_t blockAlign)
{
    int32_t perBlock = PlatImaAdpcm::FramesIn(blockAlign, channels);
    size_t frames = samples.size() / static_cast<size_t>(channels);
    // Rounds up: at 1000 frames a block, 2500 frames need 3 blocks, the last one half silence.
    size_t blocks = (frames + static_cast<size_t>(perBlock) - 1) / static_cast<size_t>(perBlock);
    // A trailing incomplete frame is dropped before the padding, so the channels stay aligned.
    std::vector<int16_t> padded(samples.begin(), samples.begin() + static_cast<ptrdiff_t>(frames * channels));
    padded.resize(blocks * static_cast<size_t>(perBlock * channels), 0);
    std::vector<uint8_t> data(blocks * static_cast<size_t>(blockAlign));
    // One step index per channel, so two channels at most. They live outside the loop to carry
    // over from block to block.
    int32_t indexes[2] = {0, 0};
    for (size_t b = 0; b < blocks; ++b)
        PlatImaAdpcm::EncodeBlock(padded.data() + b * static_cast<size_t>(perBlock * channels), channels,
                                  {data.data() + b * static_cast<size_t>(blockAlign), static_cast<size_t>(blockAlign)},
                                  indexes);
    return Riff(
        [&](PlatByteWriter& out) {
            out.U16(0x11);
            out.U16(static_cast<uint16_t>(channels));
            out.U32(static_cast<uint32_t>(rate));
            // The product is taken in 64 bits, since it is formed before the division makes it
            // small again.
            out.U32(static_cast<uint32_t>(int64_t{rate} * blockAlign / perBlock));
            out.U16(static_cast<uint16_t>(blockAlign));
            out.U16(4);
            // The size of the extra format data: the 2 bytes of frames per block that follow.
            out.U16(2);
            out.U16(static_cast<uint16_t>(perBlock));
        },
        data, static_cast<uint32_t>(blocks * static_cast<size_t>(perBlock)));
}

std::vector<int16_t> SampleWave::Tone(int32_t frequency, int32_t ms, int32_t rate, int32_t amplitude)
{
    // Rounds down: 40 ms at 11025 Hz give 441 samples.
    std::vector<int16_t> samples(static_cast<size_t>(int64_t{rate} * ms / 1000));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(
            std::lround(amplitude * std::sin(2 * std::numbers::pi * frequency * static_cast<double>(i) / rate)));
    return samples;
}

std::vector<int16_t> SampleWave::Tune(const std::vector<int32_t>& frequencies, int32_t noteMs, int32_t rate)
{
    std::vector<int16_t> tune;
    // The fade lasts 5 ms, 55 samples at 11025 Hz. Below 200 Hz it is 0 and the loop does not run,
    // so nothing is divided by zero.
    const size_t fade = static_cast<size_t>(rate / 200);
    for (int32_t frequency : frequencies) {
        std::vector<int16_t> note = Tone(frequency, noteMs, rate);
        // Stops at half the note, so the two ramps never overlap. The gain starts at 0, which
        // silences the first and last sample.
        for (size_t i = 0; i < std::min(fade, note.size() / 2); ++i) {
            double gain = static_cast<double>(i) / static_cast<double>(fade);
            note[i] = static_cast<int16_t>(note[i] * gain);
            note[note.size() - 1 - i] = static_cast<int16_t>(note[note.size() - 1 - i] * gain);
        }
        tune.insert(tune.end(), note.begin(), note.end());
    }
    return tune;
}

bool SampleWave::Save(const std::string& path, const std::vector<uint8_t>& bytes)
{
    NSysFile file;
    if (!file.Open(path.c_str(), NSysFile::modeCreate | NSysFile::modeWrite, nullptr))
        return false;
    return NSysNoThrow([&] {
        // A short write counts as a failure, but the file is closed before that is returned.
        const bool written = file.Write(bytes.data(), static_cast<uint32_t>(bytes.size())) == bytes.size();
        file.Close();
        return written;
    });
}
