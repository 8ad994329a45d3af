#include "Plat/PlatMovieVoice.h"

#include <mutex>

#include "Plat/PlatMixer.h"
#include "Plat/PlatStreamFormat.h"

namespace {

constexpr uint32_t kFrameBytes = 4;

struct Lending {
    std::mutex lock;
    PlatMixer* mixer = nullptr;
    int32_t voice = -1;
    // Moves on with every lending, withdrawal and film that opens: a film's
    // lease is good while equal, so only the last film opened sounds.
    uint64_t lease = 1;
};

Lending& Current()
{
    static Lending lending;
    return lending;
}

PlatStreamFormat StereoPcm(int32_t rate)
{
    return {PlatStreamFormat::kStereo | PlatStreamFormat::k16Bit, rate, 0, 0};
}

// Runs use on the lent mixer while the lease still holds.
template <typename Use>
void WithMixer(uint64_t lease, Use&& use)
{
    Lending& lending = Current();
    std::lock_guard lock(lending.lock);
    if (lease != 0 && lease == lending.lease && lending.mixer != nullptr)
        use(*lending.mixer, lending.voice);
}

}  // namespace

void PlatMovieVoice::Lend(PlatMixer& mixer, int32_t voice)
{
    Lending& lending = Current();
    std::lock_guard lock(lending.lock);
    if (lending.mixer != nullptr)
        lending.mixer->End(lending.voice);
    lending.mixer = &mixer;
    lending.voice = voice;
    ++lending.lease;
}

void PlatMovieVoice::Withdraw(const PlatMixer& mixer)
{
    Lending& lending = Current();
    std::lock_guard lock(lending.lock);
    if (lending.mixer != &mixer)
        return;
    lending.mixer->End(lending.voice);
    lending.mixer = nullptr;
    lending.voice = -1;
    ++lending.lease;
}

PlatMovieVoice::~PlatMovieVoice()
{
    Close();
}

bool PlatMovieVoice::Open(int32_t rate)
{
    Close();
    Lending& lending = Current();
    std::lock_guard lock(lending.lock);
    if (lending.mixer == nullptr)
        return false;
    if (!lending.mixer->InitStream(lending.voice, StereoPcm(rate)))
        return false;
    lending.mixer->Pause(lending.voice);
    // The voice is this film's now: one that held it before plays silent.
    m_lease = ++lending.lease;
    m_rate = rate;
    m_paused = true;
    return true;
}

void PlatMovieVoice::Close()
{
    WithMixer(m_lease, [](PlatMixer& mixer, int32_t voice) { mixer.End(voice); });
    m_lease = 0;
}

void PlatMovieVoice::Pause(bool paused)
{
    m_paused = paused;
    WithMixer(m_lease, [paused](PlatMixer& mixer, int32_t voice) {
        if (paused)
            mixer.Pause(voice);
        else
            mixer.Resume(voice);
    });
}

bool PlatMovieVoice::CanQueue() const
{
    bool free = false;
    WithMixer(m_lease, [&free](PlatMixer& mixer, int32_t voice) { free = mixer.BufferReady(voice) >= 0; });
    return free;
}

void PlatMovieVoice::Queue(const int16_t* samples, uint32_t frames)
{
    WithMixer(m_lease, [&](PlatMixer& mixer, int32_t voice) {
        const int32_t buffer = mixer.BufferReady(voice);
        // Count 0 would end the stream: nothing to load is no load.
        if (buffer >= 0 && frames != 0)
            mixer.LoadBuffer(voice, buffer, reinterpret_cast<const uint8_t*>(samples), frames * kFrameBytes);
    });
}

uint32_t PlatMovieVoice::QueuedFrames() const
{
    uint32_t frames = 0;
    WithMixer(m_lease, [&frames](PlatMixer& mixer, int32_t voice) {
        frames = static_cast<uint32_t>(mixer.QueuedFrames(voice));
    });
    return frames;
}

void PlatMovieVoice::Clear()
{
    const int32_t rate = m_rate;
    const bool paused = m_paused;
    WithMixer(m_lease, [&](PlatMixer& mixer, int32_t voice) {
        // A new stream on the voice drops both buffers and the converter's state.
        if (!mixer.InitStream(voice, StereoPcm(rate)))
            return;
        if (paused)
            mixer.Pause(voice);
    });
}
