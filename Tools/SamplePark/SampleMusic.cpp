/*
 * Composes a short tune for each track by arithmetic, saves it as IMA ADPCM and can read the files
 * back to test them. Tune depends on the track number alone, so Check needs no stored reference:
 * it composes the tune again and compares it with what Decode returns. Write must have filled the
 * folder before Check is of use.
 */
#include "SamplePark/SampleMusic.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "Plat/PlatImaAdpcm.h"
#include "Plat/PlatWavInfo.h"
#include "SamplePark/SampleWave.h"
#include "Sys/NSysLog.h"

namespace {

constexpr int32_t kNoteMs = 250;
// 32 notes of 250 ms make 8 seconds.
constexpr int32_t kNotes = 32;

std::string TrackPath(const std::string& folder, int32_t track)
{
    char name[16];
    std::snprintf(name, sizeof name, "Track%02d.wav", static_cast<int>(track));
    return folder + "/" + SampleMusic::kFolder + "/" + name;
}

// The decoded frames of an IMA ADPCM file, or none when its header is refused.
std::vector<int16_t> Decode(const std::vector<uint8_t>& bytes)
{
    std::optional<PlatWavInfo> info = PlatWavInfo::Read(bytes);
    if (!info || !info->IsAdpcm() || info->channels != 1 || info->rate != SampleMusic::kRate ||
        info->dataOffset + info->dataLength > bytes.size())
        return {};
    std::vector<int16_t> frames;
    std::vector<int16_t> block(static_cast<size_t>(info->samplesPerBlock));
    // Steps over whole blocks only; a shorter rest at the end of the data is left out.
    for (uint32_t at = 0; at + static_cast<uint32_t>(info->blockAlign) <= info->dataLength;
         at += static_cast<uint32_t>(info->blockAlign)) {
        int32_t got = PlatImaAdpcm::DecodeBlock(
            {bytes.data() + info->dataOffset + at, static_cast<size_t>(info->blockAlign)}, 1, block.data());
        frames.insert(frames.end(), block.begin(), block.begin() + got);
    }
    return frames;
}

}  // namespace

std::vector<int16_t> SampleMusic::Tune(int32_t track)
{
    // A pentatonic walk that each track starts from its own note.
    static constexpr int32_t kScale[] = {262, 294, 330, 392, 440, 523, 587, 659, 784, 880};
    std::vector<int32_t> notes;
    // The step between notes depends on the track, and i / 4 shifts the walk by one every four
    // notes. Track 2 starts at index 6 and goes on with 9, 12 % 10 = 2 and 5: 587, 880, 330 and
    // 523 Hz.
    for (int32_t i = 0; i < kNotes; ++i)
        notes.push_back(kScale[(track * 3 + i * (track % 4 + 1) + i / 4) % std::size(kScale)]);
    return SampleWave::Tune(notes, kNoteMs, kRate);
}

// Stops at the first track that fails; those already written stay.
bool SampleMusic::Write(const std::string& folder)
{
    for (int32_t track = kFirstTrack; track <= kLastTrack; ++track) {
        std::string path = TrackPath(folder, track);
        if (!SampleWave::Save(path, SampleWave::ImaAdpcm(Tune(track), 1, kRate))) {
            NSysLog("ERROR: Sample park: %s cannot be written.\n", path.c_str());
            return false;
        }
    }
    return true;
}

std::vector<std::string> SampleMusic::Check(const std::string& folder)
{
    std::vector<std::string> problems;
    for (int32_t track = kFirstTrack; track <= kLastTrack; ++track) {
        std::string path = TrackPath(folder, track);
        std::ifstream file(path, std::ios::binary);
        // A file that cannot be opened leaves this empty, so it yields no frames and is reported
        // below.
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::vector<int16_t> frames = Decode(bytes);
        std::vector<int16_t> tune = Tune(track);
        // More frames than the tune has are accepted, and the surplus is not compared.
        if (frames.size() < tune.size()) {
            problems.push_back(path + " does not decode to its tune");
            continue;
        }
        // ADPCM is lossy: the decoded tune stays near the written one.
        double error = 0;
        for (size_t i = 0; i < tune.size(); ++i)
            error += std::abs(frames[i] - tune[i]);
        // The mean difference per sample, on the 16-bit scale, so a few large errors alone do not
        // fail a track.
        if (error / static_cast<double>(tune.size()) > 500)
            problems.push_back(path + " decodes far from its tune");
    }
    return problems;
}
