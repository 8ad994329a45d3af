#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "Plat/PlatFFmpegSound.h"
#include "Plat/PlatMovieClock.h"
#include "Plat/PlatMovieDecoder.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

// The movie decoder over FFmpeg. A movie file is read only as AVI through
// the file protocol, never probed: a crafted ".avi" cannot pass for a
// playlist that opens other files or the network. One decoded frame is held
// ahead of the shown one; frames are converted only when copied.
class PlatFFmpegMovie final : public PlatMovieDecoder {
public:
    // Silent leaves the sound track unread and opens no output (checks of files).
    enum class Sound { Play, Silent };

    explicit PlatFFmpegMovie(Sound sound = Sound::Play);
    ~PlatFFmpegMovie() override;
    PlatFFmpegMovie(const PlatFFmpegMovie&) = delete;
    PlatFFmpegMovie& operator=(const PlatFFmpegMovie&) = delete;

    int Open(const std::string& hostPath) override;
    Step FailedStep() const override { return m_failedStep; }
    int AudioError() const override { return m_audioError; }
    int32_t Width() const override { return m_width; }
    int32_t Height() const override { return m_height; }
    bool Seekable() const override;
    void Run(uint64_t now) override;
    void Stop(uint64_t now) override;
    int Rewind(uint64_t now) override;
    Frame NextFrame(uint64_t now) override;
    int32_t StoppedAtFrame() const override { return m_stoppedAt; }
    bool CopyFrame(void* pixels, int32_t pitch, int32_t width, int32_t height, Pixels format) override;

private:
    // Where the frames stand; a rewind starts it again.
    struct Frames {
        bool haveShown = false;
        bool haveNext = false;
        bool fileEnded = false;  // the file gave its last packet
        bool draining = false;   // the decoder was told the file ended
        bool ended = false;      // the decoder gave its last frame
        uint64_t shownTime = 0;
        uint64_t shownDuration = 0;
        uint64_t nextTime = 0;
        uint64_t nextDuration = 0;
        int32_t decoded = 0;
    };

    void Close();
    int Fail(Step step, int code);
    int OpenVideo();
    // Decodes the next video frame into m_next: false at the end or when
    // decoding fails (m_stoppedAt).
    bool DecodeNext();
    // The next packet into m_packet, a video packet read ahead first; false
    // at the file's end.
    bool ReadPacket();
    // Reads on while the sound decoded ends before position and its lead,
    // keeping the video packets it passes for DecodeNext: interleaved files
    // give a frame's sound no sooner than the frame, too late to queue.
    void ReadSoundAhead(uint64_t position);
    void DropReadAhead();
    void Stamp();
    int Restart(uint64_t now);

    Sound m_soundMode;
    std::string m_path;
    Step m_failedStep = Step::None;
    int m_audioError = 0;
    int32_t m_width = -1;
    int32_t m_height = -1;
    int32_t m_stoppedAt = -1;
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_video = nullptr;
    int m_videoStream = -1;
    int64_t m_videoStart = 0;
    uint64_t m_frameDuration = 0;
    AVPacket* m_packet = nullptr;
    std::deque<AVPacket*> m_readAhead;
    AVFrame* m_shown = nullptr;
    AVFrame* m_next = nullptr;
    SwsContext* m_convert = nullptr;
    PlatFFmpegSound m_sound;
    PlatMovieClock m_clock;
    Frames m_frames;
};
