#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Plat/PlatCdDrive.h"
#include "Snd/NSndInterface.h"

class NSndMilesChannel;
class PlatAudioOutput;
class PlatMixer;

// The sound interface over our mixer: one voice per channel, one for the
// virtual CD drive and one lent to films while open, played through an SDL
// audio output (or one that a test gives). Pause releases the device to
// films: the game's voices hold while a film's voice plays on.
//
// Lock order: a caller's lock (the game's sound manager), then a channel's,
// then the CD drive's or the film lending's, then the mixer's. The mixer calls channels and the
// drive on its service thread with no lock held.
class NSndMilesInterface : public NSndInterface {
public:
    NSYS_DECLARE_CLASS(NSndMilesInterface, NSndInterface);
    NSndMilesInterface();
    ~NSndMilesInterface() override;

    // Before Open: the output to open (an SDL output unless set), where the
    // CD tracks are, and how a notified track's end is posted.
    void SetOutput(std::unique_ptr<PlatAudioOutput> output);
    void SetCdFolder(std::string folder) { m_cdFolder = std::move(folder); }
    void SetCdNotifier(PlatCdDrive::Notifier notifier) { m_cdNotifier = std::move(notifier); }

    bool Open(int32_t rate, int32_t bits, bool stereo, int32_t channels) override;
    void Close() override;
    NSndSample* LoadSample(const char* name, NSysFile* file) override;
    void ReleaseSample(NSndSample* sample) override;
    NSndChannel* GetChannel(int32_t index) override;
    void SetMasterVolume(int32_t volume) override;
    int32_t GetMasterVolume() override;
    void SetCDVolume(int32_t volume) override;
    int32_t GetCDVolume() override;
    void Resume() override;
    void Pause() override;
    bool PlayCDTrack(int32_t track, bool notify, PlatMainWindow* window) override;
    void StopCD() override;
    bool IsCDPlaying() override;

    // Null while closed.
    PlatMixer* GetMixer() const noexcept { return m_mixer.get(); }
    PlatCdDrive* GetCdDrive() const noexcept { return m_cd.get(); }

private:
    [[nodiscard]] bool OpenOutput(int32_t rate, int32_t bits, int32_t channels, int32_t voices);

    std::unique_ptr<PlatAudioOutput> m_output;
    std::unique_ptr<PlatMixer> m_mixer;
    std::unique_ptr<PlatCdDrive> m_cd;
    // Stable addresses: the mixer's handlers hold them.
    std::vector<std::unique_ptr<NSndMilesChannel>> m_channels;
    std::string m_cdFolder = ".\\Music\\";
    PlatCdDrive::Notifier m_cdNotifier;
};
