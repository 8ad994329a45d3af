/*
 * Writes a film made of flat-coloured scenes, with an optional moving square and an optional tone,
 * as an AVI. Write checks the description, adds the streams and writes the header, then draws,
 * encodes and muxes one picture at a time, each followed by its slice of sound. One picture frame,
 * one sample frame and one packet are reused throughout. The encoders must be drained before the
 * trailer is written. Any step that fails ends the run, and the writer's destructor releases
 * whatever had been set up by then.
 */
#include "SamplePark/SampleMovie.h"

#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include "Plat/PlatFFmpegLog.h"
#include "Sys/NSysLog.h"

namespace {

// The JPEG quantiser scale: small files, colours still plain.
constexpr int kQuality = 4;
constexpr int kSquareSide = 32;
// 22050 / 15 = 1470 with no remainder, so sound and pictures keep in step. Rates that do not
// divide evenly would make the sound drift.
constexpr int kSamplesPerFrame = SampleMovie::kSampleRate / SampleMovie::kFramesPerSecond;
constexpr int kToneAmplitude = 8000;

struct Yuv {
    uint8_t y;
    uint8_t u;
    uint8_t v;
};

// Needed because rounding can overshoot: pure blue gives a U of ((128 * 255 + 128) >> 8) + 128 =
// 256, which a byte would wrap to 0.
uint8_t Clamp(int value)
{
    return uint8_t(std::clamp(value, 0, 255));
}

// Full-range BT.601, as JPEG pictures take it; integers only, so the same
// bytes come out on every machine.
Yuv ToYuv(SampleMovie::Rgb c)
{
    const int r = c.red, g = c.green, b = c.blue;
    // The luma weights add up to 256, so white stays 255. Each chroma row adds up to 0, so any
    // grey gives exactly 128.
    return {Clamp((77 * r + 150 * g + 29 * b + 128) >> 8), Clamp(((-43 * r - 85 * g + 128 * b + 128) >> 8) + 128),
            Clamp(((128 * r - 107 * g - 21 * b + 128) >> 8) + 128)};
}

// Holds the FFmpeg objects of one film and serves for a single Write. Path and description are
// kept by reference, so both must outlive the writer.
class Writer {
public:
    Writer(const std::string& path, const SampleMovie::Description& film) : m_path(path), m_film(film) {}
    ~Writer();

    bool Write();

private:
    bool AddVideo();
    bool AddSound();
    bool DrawPicture(int32_t index);
    bool FillTone(int32_t index);
    bool Send(AVCodecContext* codec, AVStream* stream, const AVFrame* frame);
    SampleMovie::Rgb ColourOf(int32_t index) const;

    const std::string& m_path;
    const SampleMovie::Description& m_film;
    AVFormatContext* m_format = nullptr;
    AVCodecContext* m_video = nullptr;
    AVCodecContext* m_sound = nullptr;
    AVStream* m_videoStream = nullptr;
    AVStream* m_soundStream = nullptr;
    AVFrame* m_picture = nullptr;
    AVFrame* m_samples = nullptr;
    AVPacket* m_packet = nullptr;
};

// Runs after success and after a failure at any step, so members may still be null; the FFmpeg
// free functions accept that. The file is closed first because freeing the format context does not
// close it. The streams belong to that context and are not freed here.
Writer::~Writer()
{
    if (m_format != nullptr && m_format->pb != nullptr)
        avio_closep(&m_format->pb);
    avformat_free_context(m_format);
    avcodec_free_context(&m_video);
    avcodec_free_context(&m_sound);
    av_frame_free(&m_picture);
    av_frame_free(&m_samples);
    av_packet_free(&m_packet);
}

bool Writer::AddVideo()
{
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
    m_videoStream = avformat_new_stream(m_format, nullptr);
    m_video = encoder ? avcodec_alloc_context3(encoder) : nullptr;
    m_picture = av_frame_alloc();
    if (m_videoStream == nullptr || m_video == nullptr || m_picture == nullptr)
        return false;
    m_video->width = m_film.width;
    m_video->height = m_film.height;
    m_video->pix_fmt = AV_PIX_FMT_YUVJ420P;
    m_video->color_range = AVCOL_RANGE_JPEG;
    m_video->time_base = AVRational{1, SampleMovie::kFramesPerSecond};
    m_video->framerate = AVRational{SampleMovie::kFramesPerSecond, 1};
    // QSCALE makes the encoder follow global_quality, given in lambda units, instead of a bit
    // rate.
    m_video->flags |= AV_CODEC_FLAG_QSCALE | AV_CODEC_FLAG_BITEXACT;
    m_video->global_quality = FF_QP2LAMBDA * kQuality;
    // A single thread keeps the encoding independent of the machine's core count.
    m_video->thread_count = 1;
    if (avcodec_open2(m_video, encoder, nullptr) < 0 ||
        avcodec_parameters_from_context(m_videoStream->codecpar, m_video) < 0)
        return false;
    // Only a request: the muxer may choose another time base when the header is written, which is
    // why Send rescales every packet.
    m_videoStream->time_base = m_video->time_base;
    m_picture->format = m_video->pix_fmt;
    m_picture->width = m_film.width;
    m_picture->height = m_film.height;
    return av_frame_get_buffer(m_picture, 0) >= 0;
}

bool Writer::AddSound()
{
    const AVCodec* encoder = avcodec_find_encoder(AV_CODEC_ID_PCM_S16LE);
    m_soundStream = avformat_new_stream(m_format, nullptr);
    m_sound = encoder ? avcodec_alloc_context3(encoder) : nullptr;
    m_samples = av_frame_alloc();
    if (m_soundStream == nullptr || m_sound == nullptr || m_samples == nullptr)
        return false;
    m_sound->sample_fmt = AV_SAMPLE_FMT_S16;
    m_sound->sample_rate = SampleMovie::kSampleRate;
    m_sound->ch_layout = AV_CHANNEL_LAYOUT_MONO;
    m_sound->time_base = AVRational{1, SampleMovie::kSampleRate};
    m_sound->flags |= AV_CODEC_FLAG_BITEXACT;
    if (avcodec_open2(m_sound, encoder, nullptr) < 0 ||
        avcodec_parameters_from_context(m_soundStream->codecpar, m_sound) < 0)
        return false;
    m_soundStream->time_base = m_sound->time_base;
    m_samples->format = m_sound->sample_fmt;
    m_samples->sample_rate = m_sound->sample_rate;
    // The sample count, format and channel layout must be set before av_frame_get_buffer, which
    // sizes the buffer from them.
    m_samples->nb_samples = kSamplesPerFrame;
    return av_channel_layout_copy(&m_samples->ch_layout, &m_sound->ch_layout) >= 0 &&
           av_frame_get_buffer(m_samples, 0) >= 0;
}

// Walks the scenes, taking off each one's length. With scenes of 10 and 5 frames, index 12 becomes
// 2 and falls in the second. An index past the last scene gives black.
SampleMovie::Rgb Writer::ColourOf(int32_t index) const
{
    for (const SampleMovie::Scene& scene : m_film.scenes) {
        if (index < scene.frames)
            return scene.colour;
        index -= scene.frames;
    }
    return {};
}

bool Writer::DrawPicture(int32_t index)
{
    // The encoder may still hold a reference to the buffer from the previous picture; this makes a
    // fresh one if so.
    if (av_frame_make_writable(m_picture) < 0)
        return false;
    const Yuv colour = ToYuv(ColourOf(index));
    for (int y = 0; y < m_film.height; ++y)
        std::fill_n(m_picture->data[0] + y * m_picture->linesize[0], m_film.width, colour.y);
    // 4:2:0 chroma has half the size each way, rounded up, so a picture 321 wide has 161 chroma
    // samples per row.
    for (int y = 0; y < (m_film.height + 1) / 2; ++y) {
        std::fill_n(m_picture->data[1] + y * m_picture->linesize[1], (m_film.width + 1) / 2, colour.u);
        std::fill_n(m_picture->data[2] + y * m_picture->linesize[2], (m_film.width + 1) / 2, colour.v);
    }
    if (m_film.square) {
        int32_t frames = 0;
        for (const SampleMovie::Scene& scene : m_film.scenes)
            frames += scene.frames;
        const int side = std::min({kSquareSide, m_film.width, m_film.height});
        // Runs from the left edge in the first picture to the right edge in the last: at 320 wide
        // with 46 frames, index 1 gives 288 * 1 / 45 = 6 and index 45 gives 288. A film of one
        // frame keeps the square at 0 and avoids dividing by zero.
        const int left = frames > 1 ? (m_film.width - side) * index / (frames - 1) : 0;
        const int top = (m_film.height - side) / 2;
        for (int y = top; y < top + side; ++y)
            std::fill_n(m_picture->data[0] + y * m_picture->linesize[0] + left, side, uint8_t{255});
        // Chroma stays: the square is the background's colour at full light.
    }
    m_picture->pts = index;
    return true;
}

// A triangle wave, integers only.
bool Writer::FillTone(int32_t index)
{
    if (av_frame_make_writable(m_samples) < 0)
        return false;
    int16_t* samples = reinterpret_cast<int16_t*>(m_samples->data[0]);
    // Samples per wave: 440 Hz gives 50. The minimum of 2 keeps the divisions below valid for very
    // high tones. toneHz is above 0 here, since Write calls this only when there is a sound track.
    const int64_t period = std::max(SampleMovie::kSampleRate / m_film.toneHz, 2);
    for (int i = 0; i < kSamplesPerFrame; ++i) {
        // Counted from the start of the film, not of the frame, so the wave runs on without a
        // click where two frames meet.
        const int64_t phase = (int64_t(index) * kSamplesPerFrame + i) % period;
        const int64_t rise = phase < period / 2 ? phase : period - phase;
        // With a period of 50, rise goes from 0 to 25 and back, and the sample from -8000 to 25 *
        // 32000 / 50 - 8000 = 8000.
        samples[i] = int16_t(rise * 4 * kToneAmplitude / period - kToneAmplitude);
    }
    m_samples->pts = int64_t(index) * kSamplesPerFrame;
    return true;
}

// Encodes one frame and muxes every packet that is ready. A null frame starts the draining, after
// which the codec takes no more frames. EAGAIN (wants more input) and EOF (drained) are both the
// normal way out.
bool Writer::Send(AVCodecContext* codec, AVStream* stream, const AVFrame* frame)
{
    if (avcodec_send_frame(codec, frame) < 0)
        return false;
    for (;;) {
        const int result = avcodec_receive_packet(codec, m_packet);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF)
            return true;
        if (result < 0)
            return false;
        av_packet_rescale_ts(m_packet, codec->time_base, stream->time_base);
        m_packet->stream_index = stream->index;
        // Takes over the packet's data and leaves the packet blank, so m_packet can be filled
        // again in the next round.
        if (av_interleaved_write_frame(m_format, m_packet) < 0)
            return false;
    }
}

bool Writer::Write()
{
    if (m_film.width < 16 || m_film.height < 16 || m_film.toneHz < 0 ||
        avformat_alloc_output_context2(&m_format, nullptr, "avi", nullptr) < 0)
        return false;
    // Must be set before the header is written, as it keeps the muxer's version text out of the
    // file.
    m_format->flags |= AVFMT_FLAG_BITEXACT;
    m_packet = av_packet_alloc();
    if (m_packet == nullptr || !AddVideo() || (m_film.toneHz > 0 && !AddSound()))
        return false;
    // The explicit protocol stops FFmpeg from reading a path with a colon, such as a drive letter,
    // as a URL scheme.
    const std::string url = "file:" + m_path;
    if (avio_open(&m_format->pb, url.c_str(), AVIO_FLAG_WRITE) < 0 || avformat_write_header(m_format, nullptr) < 0)
        return false;
    int32_t frames = 0;
    for (const SampleMovie::Scene& scene : m_film.scenes)
        frames += scene.frames;
    for (int32_t index = 0; index < frames; ++index) {
        if (!DrawPicture(index) || !Send(m_video, m_videoStream, m_picture))
            return false;
        if (m_sound != nullptr && (!FillTone(index) || !Send(m_sound, m_soundStream, m_samples)))
            return false;
    }
    // Packets still held by the encoders have to reach the file before the trailer completes it.
    if (!Send(m_video, m_videoStream, nullptr) || (m_sound != nullptr && !Send(m_sound, m_soundStream, nullptr)))
        return false;
    // Closing here rather than in the destructor lets a failure while flushing count as a failed
    // write. It also clears pb, so the destructor does not close it twice.
    return av_write_trailer(m_format) >= 0 && avio_closep(&m_format->pb) >= 0;
}

}  // namespace

bool SampleMovie::Write(const std::string& hostPath, const Description& film)
{
    PlatFFmpegLog::Install();
    Writer writer(hostPath, film);
    if (writer.Write())
        return true;
    NSysLog("ERROR: Sample park: the film %s cannot be written.\n", hostPath.c_str());
    return false;
}
