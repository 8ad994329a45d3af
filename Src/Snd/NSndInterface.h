#pragma once

#include <cstdint>

#include "Sys/NSysMap.h"
#include "Sys/NSysObject.h"
#include "Sys/NSysSoundInterfaceSeam.h"
#include "Sys/NSysString.h"

class NSndChannel;
class NSndSample;
class NSndSystem;
class NSysFile;
class PlatMainWindow;

// One opened sound output with a fixed set of channels, a cache of samples
// by name (names compare with case), master and CD volumes and CD tracks.
// Operations on a closed interface do nothing and give false, null or 0.
class NSndInterface : public NSysObject, public NSysSoundInterfaceSeam {
public:
    NSYS_DECLARE_CLASS(NSndInterface, NSysObject);
    NSndInterface();
    ~NSndInterface() override;

    bool Open(int32_t rate, int32_t bits, bool stereo, int32_t channels) override = 0;
    virtual void Close() = 0;
    // A new reference to the cached sample of that name, else the whole of
    // `file` from its position (or of the named file when null), cached.
    virtual NSndSample* LoadSample(const char* name, NSysFile* file) = 0;
    virtual void ReleaseSample(NSndSample* sample) = 0;
    // Channel 0..count - 1, or -1 for the first idle one; else null.
    virtual NSndChannel* GetChannel(int32_t index) = 0;
    virtual void SetMasterVolume(int32_t volume) = 0;
    virtual int32_t GetMasterVolume() = 0;
    virtual void SetCDVolume(int32_t volume) = 0;
    virtual int32_t GetCDVolume() = 0;
    void Resume() override = 0;
    void Pause() override = 0;
    // With notify, the window is told when the track ends by itself.
    virtual bool PlayCDTrack(int32_t track, bool notify, PlatMainWindow* window) = 0;
    virtual void StopCD() = 0;
    virtual bool IsCDPlaying() = 0;

    // Registers the sample under the name, replacing the entry's sample.
    [[nodiscard]] bool AddSample(const char* name, NSndSample* sample);
    void StopAllChannels();

    NSndSystem* GetSystem() const noexcept { return m_system; }
    void SetSystem(NSndSystem* system) noexcept { m_system = system; }
    bool IsOpen() const noexcept { return m_open; }
    const NSysString& GetDriverName() const noexcept { return m_driverName; }
    int32_t GetChannelCount() const noexcept { return m_channelCount; }
    // The cached sample of that name, without a new reference.
    NSndSample* FindSample(const char* name) const;
    int32_t GetSampleCount() const noexcept { return m_samples.GetCount(); }

protected:
    // Forgets every cached sample: each loses its owner and one reference.
    void ReleaseAllSamples();

    bool m_open = false;
    NSysString m_driverName;
    int32_t m_channelCount = 0;

private:
    friend class NSndSample;
    // A sample's entry goes only while it is still that sample's: a later
    // sample of the same name may have taken it.
    void RemoveSample(NSndSample* sample) noexcept;

    NSndSystem* m_system = nullptr;
    NSysMap<NSysString, NSndSample*> m_samples;
};
