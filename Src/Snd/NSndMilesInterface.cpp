#include "Snd/NSndMilesInterface.h"

#include "Plat/PlatMixer.h"
#include "Plat/PlatMovieVoice.h"
#include "Plat/PlatSdlAudioOutput.h"
#include "Plat/PlatSoundImage.h"
#include "Snd/NSndMilesChannel.h"
#include "Snd/NSndSample.h"
#include "Sys/NSysException.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysLog.h"

namespace {

constexpr int32_t kLowestRate = 11025;

}  // namespace

NSndMilesInterface::NSndMilesInterface() : m_output(std::make_unique<PlatSdlAudioOutput>()) {}

NSndMilesInterface::~NSndMilesInterface()
{
    Close();
}

void NSndMilesInterface::SetOutput(std::unique_ptr<PlatAudioOutput> output)
{
    if (!m_open)
        m_output = std::move(output);
}

bool NSndMilesInterface::OpenOutput(int32_t rate, int32_t bits, int32_t channels, int32_t voices)
{
    // Preference 0 asks for a device of the first kind, 1 for the fallback;
    // an emulated device of the first kind is taken only as the fallback.
    int32_t preference = 0;
    int32_t r = rate;
    int32_t b = bits;
    while (r >= kLowestRate) {
        PlatAudioFormat format{r, b, channels};
        auto mixer = std::make_unique<PlatMixer>(format, voices);
        if (m_output->Open(format, preference, mixer.get())) {
            std::string name = m_output->Name();
            if (preference == 0 && name.find("Emulated") != std::string::npos) {
                m_output->Close();
                preference = 1;
                continue;
            }
            m_mixer = std::move(mixer);
            m_driverName = name.c_str();
            return true;
        }
        if (preference == 0) {
            preference = 1;
            continue;
        }
        r /= 2;
        if (r < kLowestRate && b == 16) {
            r = rate;
            b = 8;
        }
    }
    return false;
}

bool NSndMilesInterface::Open(int32_t rate, int32_t bits, bool stereo, int32_t channels)
{
    if (m_open || channels < 0 || !m_output)
        return false;
    // One voice per channel, one for the CD and one for films; neither the
    // CD drive nor a film needs a device of its own.
    if (!OpenOutput(rate, bits, stereo ? 2 : 1, channels + 2))
        return false;
    m_channelCount = channels;
    for (int32_t i = 0; i < channels; ++i)
        m_channels.push_back(std::make_unique<NSndMilesChannel>(this, *m_mixer, i));
    m_mixer->SetMasterVolume(127, channels);
    m_cd = std::make_unique<PlatCdDrive>(*m_mixer, channels, m_cdNotifier);
    m_cd->SetFolder(m_cdFolder);
    m_cd->Open();
    PlatMovieVoice::Lend(*m_mixer, channels + 1);
    if (m_output->PullsByItself())
        m_mixer->StartService();
    m_open = true;
    return true;
}

void NSndMilesInterface::Close()
{
    if (!m_open)
        return;
    StopAllChannels();
    PlatMovieVoice::Withdraw(*m_mixer);
    // No more mixing, then no more callbacks: what is pending is dropped.
    m_output->Close();
    m_mixer->StopService();
    m_channels.clear();
    m_cd.reset();
    ReleaseAllSamples();
    m_mixer.reset();
    m_open = false;
    m_channelCount = 0;
    m_driverName = "";
}

NSndSample* NSndMilesInterface::LoadSample(const char* name, NSysFile* file)
{
    if (!m_open || !name)
        return nullptr;
    if (NSndSample* cached = FindSample(name)) {
        cached->AddRef();
        return cached;
    }
    std::vector<uint8_t> data;
    NSysFile named;
    try {
        if (!file) {
            if (!named.Open(name, NSysFile::modeRead | NSysFile::typeBinary, nullptr))
                return nullptr;
            file = &named;
        }
        int32_t length = file->GetLength() - file->GetPosition();
        if (length <= 0)
            return nullptr;
        // The block keeps four spare bytes past the file, as the cache always has.
        data.resize(static_cast<size_t>(length) + 4);
        if (file->Read(data.data(), static_cast<uint32_t>(length)) != static_cast<uint32_t>(length))
            return nullptr;
        data.resize(static_cast<size_t>(length));
    } catch (NSysException* e) {
        e->Delete();
        return nullptr;
    }
    auto image = PlatSoundImage::Decode(data, m_mixer->Format().rate, m_mixer->Format().channels);
    if (!image) {
        NSysLog("NORVO: Sound: %s is not a playable WAV file.\n", name);
        return nullptr;
    }
    auto* sample = new NSndSample(std::move(data), std::move(image));
    sample->AddRef();
    // Fails only while the device is closed, which the entry above rules out.
    static_cast<void>(AddSample(name, sample));
    return sample;
}

void NSndMilesInterface::ReleaseSample(NSndSample* sample)
{
    // A sample the cache has let go (at close, or replaced under its name)
    // still counts down: its holders release it here too.
    if (sample && (m_open || !sample->GetOwner()))
        sample->Release();
}

NSndChannel* NSndMilesInterface::GetChannel(int32_t index)
{
    if (!m_open)
        return nullptr;
    if (index == -1) {
        for (auto& channel : m_channels)
            if (!channel->IsBusy())
                return channel.get();
        return nullptr;
    }
    if (index < 0 || index >= m_channelCount)
        return nullptr;
    return m_channels[static_cast<size_t>(index)].get();
}

void NSndMilesInterface::SetMasterVolume(int32_t volume)
{
    if (m_open)
        m_mixer->SetMasterVolume(volume, m_channelCount);
}

int32_t NSndMilesInterface::GetMasterVolume()
{
    return m_open ? m_mixer->MasterVolume() : 0;
}

void NSndMilesInterface::SetCDVolume(int32_t volume)
{
    if (m_open)
        m_cd->SetVolume(volume);
}

int32_t NSndMilesInterface::GetCDVolume()
{
    return m_open ? m_cd->Volume() : 0;
}

void NSndMilesInterface::Pause()
{
    if (!m_open)
        return;
    // The device goes on for a film's voice alone: the game's voices and the
    // CD's hold where they are.
    m_mixer->SetHeldVoices(m_channelCount + 1);
    if (m_cd->Status() == PlatCdDrive::kStatusPlaying)
        m_cd->Pause();
}

void NSndMilesInterface::Resume()
{
    if (!m_open)
        return;
    m_mixer->SetHeldVoices(0);
    if (m_cd->Status() == PlatCdDrive::kStatusPaused)
        m_cd->Resume();
}

bool NSndMilesInterface::PlayCDTrack(int32_t track, bool notify, PlatMainWindow* window)
{
    if (!m_open || track < 0 || track > m_cd->Tracks())
        return false;
    if (!m_cd->Play(track, notify && window)) {
        NSysLog("NORVO: Sound: Track%02d.wav is not a playable WAV file.\n", static_cast<int>(track));
        return false;
    }
    return true;
}

void NSndMilesInterface::StopCD()
{
    if (m_open)
        m_cd->Stop();
}

bool NSndMilesInterface::IsCDPlaying()
{
    return m_open && m_cd->Status() == PlatCdDrive::kStatusPlaying;
}
