#pragma once

#include <cstdint>
#include <vector>

#include "Plat/PlatMovieAudio.h"

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct SwrContext;

// A movie's sound track: decodes the packets of its stream, converts them to
// the output's samples and queues them on the movie's sound output, following
// the movie's position: sound whose time has passed is dropped, and the queue
// runs at most kAheadMs ahead, so sound never drifts from the picture.
class PlatFFmpegSound {
public:
    static constexpr uint64_t kAheadMs = 250;
    // How far the sound may lie from its time before it is moved back to it.
    static constexpr uint64_t kSlackMs = 80;
    // The least sound queued at once while the output still has this much.
    static constexpr uint64_t kLoadMs = 100;

    PlatFFmpegSound() = default;
    ~PlatFFmpegSound();
    PlatFFmpegSound(const PlatFFmpegSound&) = delete;
    PlatFFmpegSound& operator=(const PlatFFmpegSound&) = delete;

    // Takes format's best sound stream beside the video stream. 0 when it
    // plays or there is none (silent, no error); a negative code when it has
    // one that cannot be played (silent too).
    [[nodiscard]] int Open(AVFormatContext* format, int videoStream);
    void Close();
    // The stream whose packets Decode takes; -1 while silent.
    int StreamIndex() const noexcept { return m_stream; }

    void Decode(const AVPacket* packet);
    // Where the sound decoded so far ends, in milliseconds of the movie.
    uint64_t DecodedMs() const noexcept;
    // Queues what is due up to position (milliseconds of the movie).
    void Feed(uint64_t position);
    void Pause(bool paused);
    // Forgets every sample decoded or queued (the movie starts again).
    void Flush();

private:
    void Append(const AVFrame* frame);

    int m_stream = -1;
    int64_t m_streamStart = 0;
    AVCodecContext* m_codec = nullptr;
    SwrContext* m_convert = nullptr;
    AVFrame* m_frame = nullptr;
    PlatMovieAudio m_output;
    // Converted samples not yet queued, and the output sample frame they start at.
    std::vector<int16_t> m_pending;
    uint64_t m_pendingStart = 0;
    // What one Feed queues: silence before the sound, then the sound.
    std::vector<int16_t> m_load;
};
