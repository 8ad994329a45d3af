/*
 * Makes a placeholder WAV for every index of the wave table and checks the files on disk. Sound
 * chooses a click, a spoken line or an effect from the index and the wave's name alone, so
 * repeated runs give the same samples. Write saves them as PCM under the table's names, and
 * Validate goes through the same paths and decodes what it finds.
 */
#include "SamplePark/SampleWaves.h"

#include <array>
#include <fstream>
#include <iterator>
#include <string_view>

#include "Plat/PlatCaseFold.h"
#include "Plat/PlatSoundImage.h"
#include "SamplePark/SampleWave.h"
#include "Shell/WaveTable.h"
#include "Sys/NSysLog.h"

namespace {

struct Speaker {
    // Must be lower case, because it is searched for in a lower-cased name.
    std::string_view key;
    int32_t hertz;
};

// Whoever speaks a line is named in its file; the first match decides, so
// the menus' lines about a suspect take the suspect's pitch.
constexpr std::array<Speaker, 13> kSpeakers = {{
    {"tavo", 330},
    {"lirrel", 392},
    {"odrey", 440},
    {"brisco", 262},
    {"rufkin_", 523},
    {"zelk", 196},
    {"securityguard", 220},
    {"guard_", 220},
    {"magician", 294},
    {"farmer", 247},
    {"groundskeeper", 175},
    {"clown", 587},
    {"banker", 208},
}};

std::string Lower(const char* name)
{
    std::string text(name);
    for (char& c : text)
        c = PlatCaseFold::ToLower(c);
    return text;
}

// The index is not checked here; it must lie within the table.
std::string WavePath(const std::string& folder, int32_t wave)
{
    return folder + "/" + SampleWaves::kFolder + "/" + WaveTable::kNames[static_cast<size_t>(wave)];
}

}  // namespace

std::vector<int16_t> SampleWaves::Sound(int32_t wave)
{
    // Each click lasts 40 ms, and the pitch rises with the index: 1500, 1750, 2000 Hz.
    if (wave < WaveTable::kPreloaded)
        return SampleWave::Tone(1500 + 250 * wave, 40, kRate, 9000);
    const std::string name = Lower(WaveTable::kNames[static_cast<size_t>(wave)]);
    for (const Speaker& speaker : kSpeakers) {
        if (name.find(speaker.key) != std::string::npos) {
            // A line of two or three syllables around the speaker's pitch.
            const int32_t step = 1 + wave % 3;
            // The second syllable is 9/8, 10/8 or 11/8 of the pitch. For 330 Hz and wave 4, step
            // is 2 and the syllables are 330, 412 and, as the index is even, 288 Hz.
            std::vector<int32_t> syllables = {speaker.hertz, speaker.hertz * (8 + step) / 8};
            if (wave % 2 == 0)
                syllables.push_back(speaker.hertz * 7 / 8);
            // A syllable lasts 800 / 3 = 266 ms, so even three of them, 798 ms, stay within the
            // limit Validate applies.
            return SampleWave::Tune(syllables, kLongestMs / 3, kRate);
        }
    }
    // Effects: a short falling pair of notes.
    const int32_t hertz = 600 + 7 * (wave % 50);
    // The first note lies between 600 and 943 Hz and the second at three quarters of it; together
    // they last 300 ms.
    return SampleWave::Tune({hertz, hertz * 3 / 4}, 150, kRate);
}

bool SampleWaves::Write(const std::string& folder)
{
    for (int32_t wave = 0; wave < WaveTable::kWaves; ++wave) {
        const std::string path = WavePath(folder, wave);
        if (!SampleWave::Save(path, SampleWave::Pcm(Sound(wave), 1, kRate))) {
            NSysLog("ERROR: Sample park: the wave %s cannot be written.\n", path.c_str());
            return false;
        }
    }
    return true;
}

std::vector<std::string> SampleWaves::Validate(const std::string& folder)
{
    std::vector<std::string> problems;
    for (int32_t wave = 0; wave < WaveTable::kWaves; ++wave) {
        const std::string path = WavePath(folder, wave);
        std::ifstream file(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // A file that did not open arrives here as an empty byte list. The length limit below
        // comes to 11025 * 800 / 1000 = 8820 frames.
        const std::shared_ptr<const PlatSoundImage> image = PlatSoundImage::Decode(bytes, kRate, 1);
        if (!image)
            problems.push_back(path + " does not decode");
        else if (image->Frames() > int64_t{kRate} * kLongestMs / 1000)
            problems.push_back(path + " is longer than " + std::to_string(kLongestMs) + " ms");
    }
    return problems;
}
