/*
 * Converts between 16-bit samples and 4-bit codes, where a code is a step up or down from the
 * previous sample and also changes the size of the next step. Decoder and encoder share
 * Channel::Next, so the encoder's prediction follows exactly what a decoder will rebuild. The
 * block methods add the layout: a 4-byte header per channel, then groups of eight samples per
 * channel.
 */
#include "Plat/PlatImaAdpcm.h"

#include <algorithm>

namespace {

constexpr int16_t kSteps[89] = {
    7,    8,     9,     10,    11,    12,    13,    14,    16,    17,    19,    21,    23,    25,   28,
    31,   34,    37,    41,    45,    50,    55,    60,    66,    73,    80,    88,    97,    107,  118,
    130,  143,   157,   173,   190,   209,   230,   253,   279,   307,   337,   371,   408,   449,  494,
    544,  598,   658,   724,   796,   876,   963,   1060,  1166,  1282,  1411,  1552,  1707,  1878, 2066,
    2272, 2499,  2749,  3024,  3327,  3660,  4026,  4428,  4871,  5358,  5894,  6484,  7132,  7845, 8630,
    9493, 10442, 11487, 12635, 13899, 15289, 16818, 18500, 20350, 22385, 24623, 27086, 29794, 32767};
constexpr int8_t kIndexShift[8] = {-1, -1, -1, -1, 2, 4, 6, 8};

struct Channel {
    int32_t sample = 0;
    int32_t index = 0;

    // Bits 4, 2 and 1 add the whole, half and quarter step to a base of one eighth, and bit 8
    // makes the sum negative. From sample 0 and index 0 the step is 7, so nibble 7 gives 0 + 7 + 3
    // + 1 = 11 and moves the index to 8, where the step is 16.
    int16_t Next(uint8_t nibble) noexcept
    {
        int32_t step = kSteps[index];
        int32_t diff = step >> 3;
        if (nibble & 4)
            diff += step;
        if (nibble & 2)
            diff += step >> 1;
        if (nibble & 1)
            diff += step >> 2;
        sample = std::clamp(nibble & 8 ? sample - diff : sample + diff, -32768, 32767);
        index = std::clamp(index + kIndexShift[nibble & 7], 0, 88);
        return static_cast<int16_t>(sample);
    }

    // The nibble that brings the prediction nearest to `target`; advances
    // the state as the decoder will.
    uint8_t Encode(int32_t target) noexcept
    {
        int32_t diff = target - sample;
        uint8_t nibble = 0;
        if (diff < 0) {
            nibble = 8;
            diff = -diff;
        }
        int32_t step = kSteps[index];
        // Takes the step, its half and its quarter off the distance where they fit. For target 10
        // from sample 0 and index 0, 7 fits and leaves 3, then 3 fits and leaves 0, so the nibble
        // is 6 and Next arrives at 10.
        for (uint8_t bit = 4; bit; bit >>= 1, step >>= 1)
            if (diff >= step) {
                nibble |= bit;
                diff -= step;
            }
        Next(nibble);
        return nibble;
    }
};

}  // namespace

int32_t PlatImaAdpcm::FramesIn(int32_t bytes, int32_t channels) noexcept
{
    if (channels < 1 || bytes < 4 * channels)
        return 0;
    // Only whole 4-byte groups of every channel decode.
    int32_t groups = (bytes - 4 * channels) / (4 * channels);
    // The 1 is the frame in the headers. A mono block of 256 bytes has 252 / 4 = 63 groups and so
    // 505 frames.
    return 1 + groups * 8;
}

int32_t PlatImaAdpcm::DecodeBlock(std::span<const uint8_t> block, int32_t channels, int16_t* out) noexcept
{
    int32_t frames = FramesIn(static_cast<int32_t>(block.size()), channels);
    if (frames == 0)
        return 0;
    Channel state[2];
    const uint8_t* p = block.data();
    for (int32_t c = 0; c < channels; ++c, p += 4) {
        state[c].sample = static_cast<int16_t>(p[0] | p[1] << 8);
        // 88 is the last entry of kSteps; a larger byte from the file would index past the table.
        state[c].index = std::min<int32_t>(p[2], 88);
        out[c] = static_cast<int16_t>(state[c].sample);
    }
    int32_t groups = (frames - 1) / 8;
    for (int32_t g = 0; g < groups; ++g) {
        // Frame 0 came from the header, so group 2 starts at frame 17.
        int16_t* frame = out + (1 + g * 8) * channels;
        for (int32_t c = 0; c < channels; ++c, p += 4)
            for (int32_t i = 0; i < 8; ++i) {
                uint8_t byte = p[i / 2];
                frame[i * channels + c] = state[c].Next(i % 2 ? byte >> 4 : byte & 15);
            }
    }
    return frames;
}

void PlatImaAdpcm::EncodeBlock(const int16_t* frames, int32_t channels, std::span<uint8_t> block,
                               int32_t indexes[2]) noexcept
{
    int32_t count = FramesIn(static_cast<int32_t>(block.size()), channels);
    if (count == 0)
        return;
    Channel state[2];
    uint8_t* p = block.data();
    for (int32_t c = 0; c < channels; ++c, p += 4) {
        state[c].sample = frames[c];
        state[c].index = std::clamp(indexes[c], 0, 88);
        p[0] = static_cast<uint8_t>(frames[c] & 0xFF);
        p[1] = static_cast<uint8_t>((frames[c] >> 8) & 0xFF);
        p[2] = static_cast<uint8_t>(state[c].index);
        p[3] = 0;
    }
    int32_t groups = (count - 1) / 8;
    for (int32_t g = 0; g < groups; ++g) {
        const int16_t* frame = frames + (1 + g * 8) * channels;
        for (int32_t c = 0; c < channels; ++c, p += 4)
            for (int32_t i = 0; i < 8; i += 2) {
                // The low nibble holds the earlier sample and must be encoded first, as each call
                // advances the channel's state.
                uint8_t low = state[c].Encode(frame[i * channels + c]);
                uint8_t high = state[c].Encode(frame[(i + 1) * channels + c]);
                p[i / 2] = static_cast<uint8_t>(low | high << 4);
            }
    }
    // Only the index carries over; the next block's header starts from a true sample again.
    for (int32_t c = 0; c < channels; ++c)
        indexes[c] = state[c].index;
}
