/*
 * Plays a movie file by decoding its video against a clock, and converts the shown frame to 16-bit
 * pixels on request. After a successful Open, repeated NextFrame calls drive the work: DecodeNext
 * pulls packets through ReadPacket, frames move into view as their time comes, and sound is read
 * ahead and fed. Frame times are milliseconds from the movie's start. Video and sound reading
 * share m_packet, which each use must leave blank. A decoding failure sets m_stoppedAt, after
 * which NextFrame returns End until a rewind or a new Open.
 */
#include "Plat/PlatFFmpegMovie.h"

#include <algorithm>
#include <cerrno>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "Plat/PlatFFmpegLog.h"

namespace {

constexpr AVRational kMilliseconds{1, 1000};
// A frame whose file gives no duration and no rate lasts this long.
constexpr uint64_t kDefaultFrameMs = 40;
// Video packets read ahead for sound at most: a file whose sound lies far
// behind its pictures gets no more than this held.
constexpr size_t kMaxReadAhead = 64;

bool SideInRange(int side)
{
    return side >= 1 && side <= PlatMovieDecoder::kMaxSide;
}

}  // namespace

PlatFFmpegMovie::PlatFFmpegMovie(Sound sound) : m_soundMode(sound)
{
    PlatFFmpegLog::Install();
}

PlatFFmpegMovie::~PlatFFmpegMovie()
{
    Close();
}

// Open and Fail call this too, so it must work on a half-open or already closed movie; the FFmpeg
// free calls accept null. m_path and m_failedStep are left alone because Rewind and FailedStep
// need them afterwards.
void PlatFFmpegMovie::Close()
{
    m_sound.Close();
    DropReadAhead();
    sws_freeContext(m_convert);
    m_convert = nullptr;
    av_frame_free(&m_shown);
    av_frame_free(&m_next);
    av_packet_free(&m_packet);
    avcodec_free_context(&m_video);
    avformat_close_input(&m_format);
    m_videoStream = -1;
    m_width = -1;
    m_height = -1;
    m_audioError = 0;
    m_stoppedAt = -1;
    m_frames = {};
}

// Callers recognise failure by the sign alone, so a code that is not negative becomes
// AVERROR_UNKNOWN.
int PlatFFmpegMovie::Fail(Step step, int code)
{
    Close();
    m_failedStep = step;
    return code < 0 ? code : AVERROR_UNKNOWN;
}

int PlatFFmpegMovie::Open(const std::string& hostPath)
{
    Close();
    // Rewind passes m_path itself as hostPath, which works because Close leaves it untouched.
    m_path = hostPath;
    m_failedStep = Step::None;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", "avi", 0);
    // The "file:" prefix keeps any part of the name from choosing a protocol.
    const std::string url = "file:" + hostPath;
    int result = avformat_open_input(&m_format, url.c_str(), av_find_input_format("avi"), &options);
    av_dict_free(&options);
    if (result >= 0)
        result = avformat_find_stream_info(m_format, nullptr);
    if (result < 0)
        return Fail(Step::OpenFile, result);
    result = OpenVideo();
    if (result < 0)
        return result;
    // A sound error does not fail the open: the movie plays on silently and AudioError reports the
    // code. OpenVideo must come first, as it sets m_videoStream.
    if (m_soundMode == Sound::Play)
        m_audioError = m_sound.Open(m_format, m_videoStream);
    m_clock = {};
    return 0;
}

// Stream index, timing and size are stored only after every check has passed. Each failure goes
// through Fail, which closes the file, so Open just returns the code.
int PlatFFmpegMovie::OpenVideo()
{
    const int index = av_find_best_stream(m_format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (index < 0)
        return Fail(Step::VideoStream, index);
    const AVStream* stream = m_format->streams[index];
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (decoder == nullptr)
        return Fail(Step::Decoder, AVERROR_DECODER_NOT_FOUND);
    m_video = avcodec_alloc_context3(decoder);
    if (m_video == nullptr)
        return Fail(Step::Decoder, AVERROR(ENOMEM));
    // One thread: decoding stays inside the caller's Update.
    m_video->thread_count = 1;
    int result = avcodec_parameters_to_context(m_video, stream->codecpar);
    if (result >= 0)
        result = avcodec_open2(m_video, decoder, nullptr);
    if (result < 0)
        return Fail(Step::Decoder, result);
    const AVPixelFormat pixels = AVPixelFormat(stream->codecpar->format);
    if (!SideInRange(stream->codecpar->width) || !SideInRange(stream->codecpar->height) || pixels == AV_PIX_FMT_NONE ||
        sws_isSupportedInput(pixels) <= 0)
        return Fail(Step::FrameSize, AVERROR_INVALIDDATA);
    m_packet = av_packet_alloc();
    m_shown = av_frame_alloc();
    m_next = av_frame_alloc();
    if (m_packet == nullptr || m_shown == nullptr || m_next == nullptr)
        return Fail(Step::Decoder, AVERROR(ENOMEM));
    m_videoStream = index;
    m_videoStart = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    const AVRational rate = stream->avg_frame_rate.num > 0 ? stream->avg_frame_rate : stream->r_frame_rate;
    // Milliseconds per frame, rounded: a rate of 25/1 gives 40 and 30000/1001 gives 33. A rate
    // high enough to round to 0 gets the default too.
    m_frameDuration = rate.num > 0 && rate.den > 0 ? uint64_t(av_rescale(1000, rate.den, rate.num)) : 0;
    if (m_frameDuration == 0)
        m_frameDuration = kDefaultFrameMs;
    m_width = stream->codecpar->width;
    m_height = stream->codecpar->height;
    return 0;
}

bool PlatFFmpegMovie::Seekable() const
{
    return m_format != nullptr && m_format->pb != nullptr && (m_format->pb->seekable & AVIO_SEEKABLE_NORMAL) != 0;
}

void PlatFFmpegMovie::Run(uint64_t now)
{
    if (m_format == nullptr)
        return;
    m_clock.Run(now);
    m_sound.Pause(false);
}

void PlatFFmpegMovie::Stop(uint64_t now)
{
    m_clock.Stop(now);
    m_sound.Pause(true);
}

int PlatFFmpegMovie::Rewind(uint64_t now)
{
    if (m_format == nullptr)
        return AVERROR(EBADF);
    if (av_seek_frame(m_format, -1, 0, AVSEEK_FLAG_BACKWARD) < 0) {
        // Reading from the start again is the same as opening again.
        const bool running = m_clock.Running();
        // Open resets the clock, so whether it was running is read beforehand and restored by Run.
        const int result = Open(m_path);
        if (result < 0)
            return result;
        if (running)
            Run(now);
        return Restart(now);
    }
    // The decoder may hold frames from before the seek or be fully drained; flushing lets it take
    // packets again.
    avcodec_flush_buffers(m_video);
    m_sound.Flush();
    return Restart(now);
}

int PlatFFmpegMovie::Restart(uint64_t now)
{
    // Packets read ahead belong to the old position and would otherwise be decoded before those
    // from the start.
    DropReadAhead();
    m_frames = {};
    m_stoppedAt = -1;
    m_clock.Restart(now);
    return 0;
}

// Times the frame in m_next. With a 1/25 time base, a start of 0 and a stamp of 3, the time is 120
// ms; without a stamp it is the previous frame's time plus its duration.
void PlatFFmpegMovie::Stamp()
{
    const AVRational timeBase = m_format->streams[m_videoStream]->time_base;
    const int64_t stamp = m_next->best_effort_timestamp;
    const bool first = m_frames.decoded == 1;
    uint64_t time = first ? 0 : m_frames.nextTime + m_frames.nextDuration;
    if (stamp != AV_NOPTS_VALUE && timeBase.num > 0 && timeBase.den > 0) {
        const int64_t ms = av_rescale_q(stamp - m_videoStart, timeBase, kMilliseconds);
        // Time never runs backwards, whatever the file says.
        time = std::max(uint64_t(std::max<int64_t>(ms, 0)), first ? 0 : m_frames.nextTime);
    }
    uint64_t duration = m_frameDuration;
    if (m_next->pkt_duration > 0 && timeBase.num > 0 && timeBase.den > 0)
        duration = uint64_t(std::max<int64_t>(av_rescale_q(m_next->pkt_duration, timeBase, kMilliseconds), 1));
    m_frames.nextTime = time;
    m_frames.nextDuration = duration;
}

// Asks the decoder for a frame first and feeds it a packet only when it wants input, since one
// packet may yield no frame or several.
bool PlatFFmpegMovie::DecodeNext()
{
    if (m_stoppedAt >= 0 || m_frames.ended)
        return false;
    for (;;) {
        int result = avcodec_receive_frame(m_video, m_next);
        if (result == 0) {
            ++m_frames.decoded;
            if (m_next->width != m_width || m_next->height != m_height ||
                sws_isSupportedInput(AVPixelFormat(m_next->format)) <= 0)
                break;
            Stamp();
            return true;
        }
        if (result == AVERROR_EOF) {
            m_frames.ended = true;
            return false;
        }
        if (result != AVERROR(EAGAIN))
            break;
        // A draining decoder takes no more packets, so going on here would loop forever.
        if (m_frames.draining)
            break;
        if (!ReadPacket()) {
            // The end of the file, or the place where a cut file stops: the
            // frames read so far still play.
            m_frames.draining = true;
            // The null packet makes the decoder hand out the frames it still holds, then report
            // AVERROR_EOF.
            if (avcodec_send_packet(m_video, nullptr) < 0)
                break;
            continue;
        }
        // The result is still EAGAIN here; without the reset, a packet of another stream would
        // count as a failure below.
        result = 0;
        if (m_packet->stream_index == m_videoStream)
            result = avcodec_send_packet(m_video, m_packet);
        else if (m_packet->stream_index == m_sound.StreamIndex())
            m_sound.Decode(m_packet);
        av_packet_unref(m_packet);
        if (result < 0)
            break;
    }
    m_stoppedAt = m_frames.decoded;
    return false;
}

// Packets kept by ReadSoundAhead come before anything left in the file, so they go first, even
// once fileEnded is set. A read error counts as the file's end.
bool PlatFFmpegMovie::ReadPacket()
{
    if (!m_readAhead.empty()) {
        av_packet_move_ref(m_packet, m_readAhead.front());
        av_packet_free(&m_readAhead.front());
        m_readAhead.pop_front();
        return true;
    }
    if (m_frames.fileEnded || av_read_frame(m_format, m_packet) < 0) {
        m_frames.fileEnded = true;
        return false;
    }
    return true;
}

// At position 1000 with a lead of 250 ms, this reads until the sound reaches 1250 ms, the file
// ends or kMaxReadAhead video packets are held. Without sound the stream index is -1 and nothing
// is read.
void PlatFFmpegMovie::ReadSoundAhead(uint64_t position)
{
    while (m_sound.StreamIndex() >= 0 && !m_frames.fileEnded && m_readAhead.size() < kMaxReadAhead &&
           m_sound.DecodedMs() < position + PlatFFmpegSound::kAheadMs) {
        if (av_read_frame(m_format, m_packet) < 0) {
            m_frames.fileEnded = true;
            break;
        }
        if (m_packet->stream_index == m_videoStream) {
            AVPacket* kept = av_packet_alloc();
            if (kept == nullptr)
                break;
            av_packet_move_ref(kept, m_packet);
            m_readAhead.push_back(kept);
        } else if (m_packet->stream_index == m_sound.StreamIndex()) {
            m_sound.Decode(m_packet);
        }
        av_packet_unref(m_packet);
    }
    av_packet_unref(m_packet);
}

void PlatFFmpegMovie::DropReadAhead()
{
    for (AVPacket*& packet : m_readAhead)
        av_packet_free(&packet);
    m_readAhead.clear();
}

// Catches up by skipping late frames: with frames 40 ms apart and a first call at position 130, it
// passes 0, 40 and 80, shows 120 and holds 160 for a later call.
PlatMovieDecoder::Frame PlatFFmpegMovie::NextFrame(uint64_t now)
{
    if (m_format == nullptr || m_stoppedAt >= 0)
        return Frame::End;
    const uint64_t position = m_clock.Position(now);
    bool advanced = false;
    for (;;) {
        if (!m_frames.haveNext && !DecodeNext())
            break;
        m_frames.haveNext = true;
        // The first frame shows at once, whatever its time.
        if (m_frames.haveShown && m_frames.nextTime > position)
            break;
        std::swap(m_shown, m_next);
        av_frame_unref(m_next);
        m_frames.shownTime = m_frames.nextTime;
        m_frames.shownDuration = m_frames.nextDuration;
        m_frames.haveShown = true;
        m_frames.haveNext = false;
        advanced = true;
    }
    if (m_stoppedAt >= 0)
        return Frame::End;
    ReadSoundAhead(position);
    m_sound.Feed(position);
    // With no next frame the last one still stays for its own duration: shown at 960 for 40 ms, it
    // gives End from 1000 on.
    if (!m_frames.haveNext && (!m_frames.haveShown || position >= m_frames.shownTime + m_frames.shownDuration))
        return Frame::End;
    return advanced ? Frame::New : Frame::Same;
}

bool PlatFFmpegMovie::CopyFrame(void* pixels, int32_t pitch, int32_t width, int32_t height, Pixels format)
{
    // Both targets take two bytes a pixel, so a width of 640 needs a pitch of at least 1280.
    if (!m_frames.haveShown || pixels == nullptr || !SideInRange(width) || !SideInRange(height) || pitch < width * 2)
        return false;
    const AVPixelFormat target = format == Pixels::Rgb565 ? AV_PIX_FMT_RGB565LE : AV_PIX_FMT_RGB555LE;
    // The scaler is reused while sizes and formats stay the same. Otherwise the old one is freed,
    // so the returned pointer must replace m_convert even when it is null.
    m_convert = sws_getCachedContext(m_convert, m_shown->width, m_shown->height, AVPixelFormat(m_shown->format), width,
                                     height, target, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (m_convert == nullptr)
        return false;
    uint8_t* planes[4] = {static_cast<uint8_t*>(pixels), nullptr, nullptr, nullptr};
    const int pitches[4] = {pitch, 0, 0, 0};
    return sws_scale(m_convert, m_shown->data, m_shown->linesize, 0, m_shown->height, planes, pitches) == height;
}
