#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "Base/CommandLineOptions.h"
#include "Base/Directories.h"
#include "Base/RegistryReader.h"
#include "Plat/PlatMixer.h"
#include "Plat/PlatNullAudioOutput.h"
#include "SamplePark/SampleWave.h"
#include "SamplePark/SampleWaves.h"
#include "Shell/SoundManager.h"
#include "Shell/WaveTable.h"
#include "Snd/NSndChannel.h"
#include "Snd/NSndMilesInterface.h"
#include "Snd/NSndSample.h"
#include "Support/ScopedEnvironment.h"
#include "Support/TempFolder.h"

// A sound interface that records the names of the samples it releases.
class RecordingSound : public NSndMilesInterface {
public:
    void ReleaseSample(NSndSample* sample) override
    {
        if (sample)
            released.push_back(static_cast<const char*>(sample->GetName()));
        NSndMilesInterface::ReleaseSample(sample);
    }

    std::vector<std::string> released;
};

// An installation of the test's own as the working folder: a registry file
// naming "\Sound\", "\Video\" and "\Resource\", waves written on request,
// CD tracks in "Music", films in "Video", and the one sound manager over a
// real mixer on an output that the test pulls (or a pump thread of its own).
class ShellSoundFixture : public ::testing::Test {
protected:
    static constexpr int32_t kRate = 22050;
    static constexpr int32_t kChannels = 4;
    static inline const std::string kKeyLine =
        "[HKEY_LOCAL_MACHINE\\Software\\Larkmount Interactive\\Rufkin-Tam\\Paths]\n";

    ShellSoundFixture()
        : m_previous(std::filesystem::current_path()),
          m_registry("RUFKIN_REGISTRY", folder.HostPath("registry.ini").c_str())
    {
        WriteRegistry("\\Resource\\");
        folder.MakeFolder("Sound");
        folder.MakeFolder("Music");
        folder.MakeFolder("Video");
        std::filesystem::current_path(folder.Path());
        ResetSingletons();
    }
    ~ShellSoundFixture() override
    {
        if (SoundManager* manager = SoundManager::Get())
            manager->StopAll();
        SoundManager::Destroy();
        sound.Close();
        ResetSingletons();
        std::error_code error;
        std::filesystem::current_path(m_previous, error);
    }

    static void ResetSingletons()
    {
        Directories::Destroy();
        RegistryReader::Destroy();
        CommandLineOptions::Destroy();
    }

    void WriteRegistry(const std::string& resource)
    {
        folder.WriteFile("registry.ini", kKeyLine + "Resource=" + resource + "\nSound=\\Sound\\\nMovies=\\Video\\\n");
    }

    // A tone of `ms` under the wave's name in the sound folder.
    void WriteWave(int32_t wave, int32_t ms = 100)
    {
        WriteBytes(std::string("Sound/") + WaveTable::kNames[static_cast<size_t>(wave)],
                   SampleWave::Pcm(SampleWave::Tone(440, ms, kRate), 1, kRate));
    }
    // The park's own sound of the wave, as make-sample-park writes it.
    void WriteParkWave(int32_t wave)
    {
        WriteBytes(std::string("Sound/") + WaveTable::kNames[static_cast<size_t>(wave)],
                   SampleWave::Pcm(SampleWaves::Sound(wave), 1, SampleWaves::kRate));
    }
    void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        folder.WriteFile(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    // Opens the interface (mono, 16 bits) and makes the manager over it.
    void Open(int32_t channels = kChannels)
    {
        auto output = std::make_unique<PlatNullAudioOutput>();
        pulled = output.get();
        sound.SetOutput(std::move(output));
        sound.SetCdFolder(".\\Music\\");
        ASSERT_TRUE(sound.Open(kRate, 16, false, channels));
        SoundManager::Create(&sound);
        manager = SoundManager::Get();
    }

    // Renders frames and serves the ends they made, as the mixer's service
    // thread would.
    void Render(int32_t frames)
    {
        static_cast<void>(pulled->Render(frames));
        sound.GetMixer()->Service();
    }
    void RenderUntilIdle(NSndChannel* channel)
    {
        for (int32_t i = 0; i < 1000 && channel->IsBusy(); ++i)
            Render(256);
        Render(16);
    }
    // Plays the channel's sound out without serving its end, as when the
    // service thread has not run since.
    void PlayOutUnserved(NSndChannel* channel)
    {
        for (int32_t i = 0; i < 100 && channel->IsBusy(); ++i)
            static_cast<void>(pulled->Render(256));
    }

    TempFolder folder;
    RecordingSound sound;
    PlatNullAudioOutput* pulled = nullptr;
    SoundManager* manager = nullptr;

private:
    std::filesystem::path m_previous;
    ScopedEnvironment m_registry;
};
