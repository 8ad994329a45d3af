#include "Plat/PlatFFmpegSound.h"

#include <algorithm>
#include <cerrno>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswresample/swresample.h>
}

namespace {

constexpr uint64_t kRate = PlatMovieAudio::kRate;
constexpr size_t kChannels = PlatMovieAudio::kChannels;
// Interleaving keeps a movie's sound close to its frames; a file whose sound
// runs further ahead than this loses the excess rather than grow the buffer.
constexpr size_t kMaxPendingFrames = 2 * kRate;

uint64_t MsToFrames(uint64_t ms)
{
    return ms * kRate / 1000;
}

}  // namespace

PlatFFmpegSound::~PlatFFmpegSound()
{
    Close();
}

int PlatFFmpegSound::Open(AVFormatContext* format, int videoStream)
{
    Close();
    const int index = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, videoStream, nullptr, 0);
    if (index < 0)
        return 0;
    const AVStream* stream = format->streams[index];
    const AVCodec* decoder = avcodec_find_decoder(stream->codecpar->codec_id);
    if (decoder == nullptr)
        return AVERROR_DECODER_NOT_FOUND;
    m_codec = avcodec_alloc_context3(decoder);
    m_frame = av_frame_alloc();
    if (m_codec == nullptr || m_frame == nullptr) {
        Close();
        return AVERROR(ENOMEM);
    }
    m_codec->thread_count = 1;
    int result = avcodec_parameters_to_context(m_codec, stream->codecpar);
    // Not among the parameters: without it every stamp after the first reads
    // as seconds, and the sound after the first packet lies far in the future.
    m_codec->pkt_timebase = stream->time_base;
    if (result >= 0)
        result = avcodec_open2(m_codec, decoder, nullptr);
    if (result >= 0 && (m_codec->sample_rate <= 0 || m_codec->ch_layout.nb_channels <= 0))
        result = AVERROR_INVALIDDATA;
    if (result >= 0) {
        AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
        result = swr_alloc_set_opts2(&m_convert, &stereo, AV_SAMPLE_FMT_S16, int(kRate), &m_codec->ch_layout,
                                     m_codec->sample_fmt, m_codec->sample_rate, 0, nullptr);
    }
    if (result >= 0)
        result = swr_init(m_convert);
    if (result >= 0)
        result = m_output.Open();
    if (result < 0) {
        Close();
        return result;
    }
    m_stream = index;
    m_streamStart = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    m_output.Pause(true);
    return 0;
}

void PlatFFmpegSound::Close()
{
    m_output.Close();
    swr_free(&m_convert);
    avcodec_free_context(&m_codec);
    av_frame_free(&m_frame);
    m_stream = -1;
    m_pending.clear();
    m_pendingStart = 0;
}

void PlatFFmpegSound::Decode(const AVPacket* packet)
{
    if (m_stream < 0)
        return;
    // A damaged sound packet is lost; the picture goes on.
    if (avcodec_send_packet(m_codec, packet) < 0)
        return;
    while (avcodec_receive_frame(m_codec, m_frame) == 0) {
        Append(m_frame);
        av_frame_unref(m_frame);
    }
}

uint64_t PlatFFmpegSound::DecodedMs() const noexcept
{
    return (m_pendingStart + m_pending.size() / kChannels) * 1000 / kRate;
}

void PlatFFmpegSound::Append(const AVFrame* frame)
{
    const size_t pendingFrames = m_pending.size() / kChannels;
    if (pendingFrames == 0 && frame->best_effort_timestamp != AV_NOPTS_VALUE) {
        const AVRational timeBase = m_codec->pkt_timebase.num > 0 ? m_codec->pkt_timebase : AVRational{1, 1};
        const int64_t start =
            av_rescale_q(frame->best_effort_timestamp - m_streamStart, timeBase, AVRational{1, int(kRate)});
        m_pendingStart = uint64_t(std::max<int64_t>(start, 0));
    }
    const int room = int(kMaxPendingFrames - std::min(kMaxPendingFrames, pendingFrames));
    const int wanted = std::min(swr_get_out_samples(m_convert, frame->nb_samples), room);
    if (wanted <= 0)
        return;
    m_pending.resize((pendingFrames + size_t(wanted)) * kChannels);
    uint8_t* out = reinterpret_cast<uint8_t*>(m_pending.data() + pendingFrames * kChannels);
    const int converted =
        swr_convert(m_convert, &out, wanted, const_cast<const uint8_t**>(frame->extended_data), frame->nb_samples);
    m_pending.resize((pendingFrames + size_t(std::max(converted, 0))) * kChannels);
}

void PlatFFmpegSound::Feed(uint64_t position)
{
    if (m_stream < 0)
        return;
    const uint64_t now = MsToFrames(position);
    const uint64_t queued = m_output.QueuedFrames();
    // Where the next sample queued would sound.
    const uint64_t queueEnd = now + queued;
    const uint64_t limit = now + MsToFrames(kAheadMs);
    uint64_t pendingFrames = m_pending.size() / kChannels;
    // The queue's end moves by a device period at a time while the clock
    // moves smoothly: sound within the slack of it follows on without a cut
    // or a gap, and only sound further out is dropped or waits in silence.
    const uint64_t slack = MsToFrames(kSlackMs);
    if (m_pendingStart + slack < queueEnd) {
        const uint64_t late = std::min(pendingFrames, queueEnd - m_pendingStart);
        m_pending.erase(m_pending.begin(), m_pending.begin() + ptrdiff_t(late * kChannels));
        m_pendingStart += late;
        pendingFrames -= late;
    }
    if (pendingFrames == 0 || m_pendingStart >= limit || !m_output.CanQueue())
        return;
    const uint64_t gap = m_pendingStart > queueEnd + slack ? m_pendingStart - queueEnd : 0;
    const uint64_t count = std::min(pendingFrames, limit - m_pendingStart);
    // An output that takes the sound a buffer at a time (the mixer's two)
    // gets no small piece while it has enough to play: a short buffer behind
    // a long one would run out before the next frame fills the other.
    if (gap + count < MsToFrames(kLoadMs) && queued >= MsToFrames(kLoadMs))
        return;
    m_load.assign(gap * kChannels, 0);
    m_load.insert(m_load.end(), m_pending.begin(), m_pending.begin() + ptrdiff_t(count * kChannels));
    m_output.Queue(m_load.data(), uint32_t(gap + count));
    m_pending.erase(m_pending.begin(), m_pending.begin() + ptrdiff_t(count * kChannels));
    m_pendingStart += count;
}

void PlatFFmpegSound::Pause(bool paused)
{
    m_output.Pause(paused);
}

void PlatFFmpegSound::Flush()
{
    if (m_stream < 0)
        return;
    avcodec_flush_buffers(m_codec);
    (void)swr_init(m_convert);
    m_output.Clear();
    m_pending.clear();
    m_pendingStart = 0;
}
