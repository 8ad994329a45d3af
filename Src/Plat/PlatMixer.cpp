/*
 * Source audio is held at the output's rate and channel count, so mixing only walks a cursor,
 * applies gains and adds into one 32-bit sum. A voice gets a sound from InitMemory or InitStream;
 * Start or LoadBuffer then gives Fill something to play, and MixVoice moves the cursor. Ends of
 * sounds and buffers become records under m_lock, which Deliver later turns into handler calls.
 * Voice state is shared between the output, service and calling threads under m_lock, while each
 * voice's loadLock covers its converter and is taken before m_lock. Cursors are fixed point with
 * 16 fraction bits, in frames at the output rate.
 */
#include "Plat/PlatMixer.h"

#include <algorithm>

#include "Plat/PlatImaAdpcm.h"

namespace {

// Frames mixed per pass of Fill; the sum buffer holds one pass.
constexpr int32_t kPassFrames = 2048;

// Out-of-range settings saturate instead of failing: -5 becomes 0 and 200 becomes 127. The gain
// arithmetic in MixVoice relies on this range.
int32_t Clamp127(int32_t value)
{
    return std::clamp(value, 0, 127);
}

}  // namespace

// The voice list is filled here and not resized later, so LoadBuffer and InitStream can look a
// voice up before they take m_lock.
PlatMixer::PlatMixer(const PlatAudioFormat& format, int32_t voices) : m_format(format)
{
    for (int32_t i = 0; i < voices; ++i)
        m_voices.push_back(std::make_unique<PlatMixerVoice>());
    // One entry per channel of each frame in a pass: 4096 for stereo. Sizing it once keeps Fill
    // from allocating for the sum.
    m_sum.resize(static_cast<size_t>(kPassFrames) * format.channels);
}

PlatMixer::~PlatMixer()
{
    StopService();
}

// A second call while the thread runs does nothing. After StopService has joined the thread, the
// service can be started again.
void PlatMixer::StartService()
{
    if (m_service.joinable())
        return;
    m_quit = false;
    m_service = std::thread([this] { ServiceLoop(); });
}

// Harmless when no service runs. It must not be called from a handler on the service thread, since
// a thread cannot join itself.
void PlatMixer::StopService()
{
    {
        // The flag changes under the lock so that the service thread cannot test it, miss the
        // notification and then sleep on. The lock is released before the join because the thread
        // needs it to leave its loop.
        std::lock_guard lock(m_lock);
        m_quit = true;
        m_records.clear();
    }
    m_wake.notify_one();
    if (m_service.joinable())
        m_service.join();
}

void PlatMixer::Service()
{
    std::unique_lock lock(m_lock);
    Deliver(lock);
}

// Deliver gives the lock up while handlers run, so m_quit is tested again on each round. Records
// added meanwhile satisfy the wait's condition at once, even if their notification came while
// nobody was waiting.
void PlatMixer::ServiceLoop()
{
    std::unique_lock lock(m_lock);
    while (!m_quit) {
        m_wake.wait(lock, [this] { return m_quit || !m_records.empty(); });
        if (!m_quit)
            Deliver(lock);
    }
}

// Entered and left with the lock held, but released in between, so callers must not rely on mixer
// state read before the call.
void PlatMixer::Deliver(std::unique_lock<std::mutex>& lock)
{
    std::vector<Record> records;
    // Taking the whole list leaves m_records empty for Fill and End to add to while the handlers
    // run. Those later records wait for the next delivery.
    records.swap(m_records);
    std::vector<std::pair<Handler, Record>> calls;
    for (const Record& record : records) {
        PlatMixerVoice& voice = *m_voices[static_cast<size_t>(record.voice)];
        // If a voice recorded an end at generation 4 and Start has since moved it to 5, the record
        // is dropped here. The handler is copied, so a SetHandler during the calls below cannot
        // destroy the one being run.
        if (voice.generation == record.generation && voice.handler)
            calls.emplace_back(voice.handler, record);
    }
    // Handlers start and stop sounds: they run with no lock held.
    lock.unlock();
    for (auto& [handler, record] : calls)
        handler(record.event, record.generation);
    lock.lock();
}

void PlatMixer::SetHandler(int32_t voice, Handler handler)
{
    std::lock_guard lock(m_lock);
    m_voices.at(static_cast<size_t>(voice))->handler = std::move(handler);
}

// InitMemory, InitStream and Start move the generation on, but End does not: a sound that has
// ended stays current until another begins.
bool PlatMixer::IsCurrentSound(int32_t voice, uint32_t sound) const
{
    std::lock_guard lock(m_lock);
    return m_voices.at(static_cast<size_t>(voice))->generation == sound;
}

void PlatMixer::SetMasterVolume(int32_t volume, int32_t scaled)
{
    std::lock_guard lock(m_lock);
    m_master = Clamp127(volume);
    m_scaledVoices = scaled;
}

int32_t PlatMixer::MasterVolume() const
{
    std::lock_guard lock(m_lock);
    return m_master;
}

void PlatMixer::SetHeldVoices(int32_t count)
{
    std::lock_guard lock(m_lock);
    // Fill starts its voice loop at this count converted to an unsigned index, where a negative
    // value would become huge and skip every voice.
    m_heldVoices = std::max(count, 0);
}

// Clears the position, loops and buffers of the previous sound and resets the rate, so those
// settings must follow this call. Volume, pan and handler belong to the voice and carry over. A
// null image leaves the voice with nothing to start.
void PlatMixer::InitMemory(int32_t index, std::shared_ptr<const PlatSoundImage> image)
{
    std::lock_guard lock(m_lock);
    PlatMixerVoice& voice = *m_voices.at(static_cast<size_t>(index));
    voice.sound = {};
    ++voice.generation;
    // The rate is read before the image pointer is moved away on the next line.
    voice.naturalRate = voice.rate = image ? image->SourceRate() : 0;
    voice.sound.image = std::move(image);
}

// On failure the old sound is gone all the same and its pending records are dropped; the voice is
// then left without a source.
bool PlatMixer::InitStream(int32_t index, const PlatStreamFormat& format)
{
    PlatMixerVoice& voice = *m_voices.at(static_cast<size_t>(index));
    // Keeps a LoadBuffer on another thread from using the converter while it is reset. The mixer
    // lock comes second, as in LoadBuffer, so the two cannot deadlock.
    std::lock_guard load(voice.loadLock);
    // An ADPCM block must hold more than 4 bytes per channel and be a multiple of that: for
    // stereo, 16 or 24 pass but 8 and 20 do not.
    bool valid = format.rate >= 1000 && format.rate <= 96000 &&
                 (!format.IsAdpcm() || (format.adpcmBlockSize > 4 * format.Channels() &&
                                        format.adpcmBlockSize % (4 * format.Channels()) == 0));
    int32_t bits = format.PcmFrameBytes() / format.Channels() * 8;
    valid = valid && voice.converter.Reset(bits, format.Channels(), format.rate, m_format.rate, m_format.channels);
    std::lock_guard lock(m_lock);
    voice.sound = {};
    ++voice.generation;
    if (!valid)
        return false;
    voice.naturalRate = voice.rate = format.rate;
    voice.sound.streaming = true;
    voice.sound.stream = format;
    // A stream plays from here without Start. Until a buffer is loaded MixVoice finds nothing and
    // adds silence.
    voice.sound.status = PlatMixerVoice::kStatusPlaying;
    return true;
}

// Does nothing for streams, which have no image. The cursor is left alone, so a position set
// beforehand is where playing begins, and the new generation drops an end still pending from an
// earlier play.
void PlatMixer::Start(int32_t index)
{
    std::lock_guard lock(m_lock);
    PlatMixerVoice& voice = *m_voices.at(static_cast<size_t>(index));
    if (!voice.sound.image)
        return;
    ++voice.generation;
    voice.sound.status = PlatMixerVoice::kStatusPlaying;
}

void PlatMixer::End(int32_t index)
{
    {
        std::lock_guard lock(m_lock);
        if (m_voices.at(static_cast<size_t>(index))->sound.status == PlatMixerVoice::kStatusDone)
            return;
        // The status test and the finish share one lock, so End and the output thread cannot both
        // report the same end.
        Finish(index);
    }
    m_wake.notify_one();
}

// Call with m_lock held, and notify m_wake after releasing it. Freeing the buffers invalidates
// sample pointers taken from them, so MixVoice fetches its data again or leaves its loop after
// this.
void PlatMixer::Finish(int32_t index)
{
    PlatMixerVoice& voice = *m_voices[static_cast<size_t>(index)];
    voice.sound.status = PlatMixerVoice::kStatusDone;
    voice.sound.buffers = {};
    voice.sound.loaded = {};
    m_records.push_back({index, voice.generation, PlatMixerEvent::endOfSample});
}

// Only a playing sound can be paused and only a stopped one resumed, so Resume cannot revive a
// sound that has ended.
void PlatMixer::Pause(int32_t index)
{
    std::lock_guard lock(m_lock);
    PlatMixerVoice& voice = *m_voices.at(static_cast<size_t>(index));
    if (voice.sound.status == PlatMixerVoice::kStatusPlaying)
        voice.sound.status = PlatMixerVoice::kStatusStopped;
}

void PlatMixer::Resume(int32_t index)
{
    std::lock_guard lock(m_lock);
    PlatMixerVoice& voice = *m_voices.at(static_cast<size_t>(index));
    if (voice.sound.status == PlatMixerVoice::kStatusStopped)
        voice.sound.status = PlatMixerVoice::kStatusPlaying;
}

int32_t PlatMixer::Status(int32_t index) const
{
    std::lock_guard lock(m_lock);
    return m_voices.at(static_cast<size_t>(index))->sound.status;
}

void PlatMixer::SetRate(int32_t index, int32_t rate)
{
    std::lock_guard lock(m_lock);
    PlatMixerVoice& voice = *m_voices.at(static_cast<size_t>(index));
    // MixVoice uses the ratio of this rate to the natural one. Zero or less therefore restores
    // normal speed.
    voice.rate = rate > 0 ? rate : voice.naturalRate;
}

int32_t PlatMixer::Rate(int32_t index) const
{
    std::lock_guard lock(m_lock);
    return m_voices.at(static_cast<size_t>(index))->rate;
}

void PlatMixer::SetVolume(int32_t index, int32_t volume)
{
    std::lock_guard lock(m_lock);
    m_voices.at(static_cast<size_t>(index))->volume = Clamp127(volume);
}

void PlatMixer::SetPan(int32_t index, int32_t pan)
{
    std::lock_guard lock(m_lock);
    m_voices.at(static_cast<size_t>(index))->pan = Clamp127(pan);
}

void PlatMixer::SetLoopCount(int32_t index, int32_t count)
{
    std::lock_guard lock(m_lock);
    m_voices.at(static_cast<size_t>(index))->sound.loopsLeft = std::max(count, 0);
}

// Needs the image to be set first; without one the call is ignored. With 2-byte frames at 22050 Hz
// and a 44100 Hz output, start 1000 is source frame 500 and is stored as output frame 1000. Bytes
// short of a whole frame are dropped.
void PlatMixer::SetLoopBlock(int32_t index, int32_t start, int32_t end)
{
    std::lock_guard lock(m_lock);
    PlatMixerVoice& voice = *m_voices.at(static_cast<size_t>(index));
    int32_t granularity = voice.sound.image ? voice.sound.image->SourceFrameBytes() : 0;
    if (!granularity)
        return;
    voice.sound.loopStart = SourceFramesToData(voice, std::max(start, 0) / granularity);
    voice.sound.loopEnd = end < 0 ? -1 : SourceFramesToData(voice, end / granularity);
}

// Gives 0 for a voice without a sound, which callers test before they divide by it.
int32_t PlatMixer::SourceRate(const PlatMixerVoice& voice) const
{
    if (voice.sound.image)
        return voice.sound.image->SourceRate();
    return voice.sound.streaming ? voice.sound.stream.rate : 0;
}

// Multiplies in 64 bits before dividing, and rounds down.
int64_t PlatMixer::SourceFramesToData(const PlatMixerVoice& voice, int64_t frames) const
{
    int32_t rate = SourceRate(voice);
    return rate ? frames * m_format.rate / rate : 0;
}

// The cursor counts within the current buffer or image; streamed adds the stream buffers already
// used up. An image that loops moves its cursor back, so its position falls back too.
int64_t PlatMixer::PlayedSourceFrames(const PlatMixerVoice& voice) const
{
    int64_t data = static_cast<int64_t>(voice.sound.cursor >> 16) + voice.sound.streamed;
    return data * SourceRate(voice) / m_format.rate;
}

int32_t PlatMixer::Granularity(int32_t index) const
{
    std::lock_guard lock(m_lock);
    const PlatMixerVoice& voice = *m_voices.at(static_cast<size_t>(index));
    if (voice.sound.image)
        return voice.sound.image->SourceFrameBytes();
    return voice.sound.streaming ? voice.sound.stream.PcmFrameBytes() : 0;
}

int32_t PlatMixer::Position(int32_t index) const
{
    // Granularity takes m_lock itself and the mutex is not recursive, so it has to be asked before
    // the lock is taken here.
    int32_t granularity = Granularity(index);
    std::lock_guard lock(m_lock);
    return static_cast<int32_t>(PlayedSourceFrames(*m_voices.at(static_cast<size_t>(index))) * granularity);
}

// Uses the source's own rate, not the one given to SetRate: a sound played at double speed gains
// 2000 ms each second.
int32_t PlatMixer::PositionMs(int32_t index) const
{
    std::lock_guard lock(m_lock);
    const PlatMixerVoice& voice = *m_voices.at(static_cast<size_t>(index));
    int32_t rate = SourceRate(voice);
    return rate ? static_cast<int32_t>(PlayedSourceFrames(voice) * 1000 / rate) : 0;
}

int32_t PlatMixer::LengthMs(int32_t index) const
{
    std::lock_guard lock(m_lock);
    const PlatMixerVoice& voice = *m_voices.at(static_cast<size_t>(index));
    int64_t frames = 0;
    if (voice.sound.image) {
        frames = voice.sound.image->SourceFrames();
    } else if (voice.sound.streaming) {
        const PlatStreamFormat& format = voice.sound.stream;
        if (format.IsAdpcm()) {
            // The last block of an ADPCM stream may be short, so its frames are counted apart from
            // the whole blocks.
            int32_t whole = static_cast<int32_t>(format.length / static_cast<uint32_t>(format.adpcmBlockSize));
            int32_t rest = static_cast<int32_t>(format.length % static_cast<uint32_t>(format.adpcmBlockSize));
            frames = int64_t{whole} * PlatImaAdpcm::FramesIn(format.adpcmBlockSize, format.Channels()) +
                     PlatImaAdpcm::FramesIn(rest, format.Channels());
        } else {
            frames = format.length / static_cast<uint32_t>(format.PcmFrameBytes());
        }
    }
    int32_t rate = SourceRate(voice);
    return rate ? static_cast<int32_t>(frames * 1000 / rate) : 0;
}

void PlatMixer::SetPosition(int32_t index, int32_t bytes)
{
    int32_t granularity = Granularity(index);
    std::lock_guard lock(m_lock);
    PlatMixerVoice& voice = *m_voices.at(static_cast<size_t>(index));
    // A stream's position is where its owner reads the file, not ours to move.
    if (!voice.sound.image || !granularity)
        return;
    // The end itself is allowed; from there the next mix loops or finishes the sound.
    int64_t frame = std::clamp<int64_t>(SourceFramesToData(voice, std::max(bytes, 0) / granularity), 0,
                                        voice.sound.image->Frames());
    voice.sound.cursor = static_cast<uint64_t>(frame) << 16;
}

void PlatMixer::SetPositionMs(int32_t index, int32_t ms)
{
    int32_t rate = 0;
    {
        // The lock is held for this read alone, because Granularity and SetPosition below each
        // take it.
        std::lock_guard lock(m_lock);
        rate = SourceRate(*m_voices.at(static_cast<size_t>(index)));
    }
    // Dividing before multiplying by the frame size keeps the result on a frame: 333 ms at 22050
    // Hz is 7342 frames, or 14684 bytes with 2-byte frames.
    SetPosition(index, static_cast<int32_t>(int64_t{std::max(ms, 0)} * rate / 1000 * Granularity(index)));
}

int32_t PlatMixer::MinimumBufferSize(const PlatStreamFormat& format)
{
    int32_t frames = std::max(format.rate / 10, 1);
    if (!format.IsAdpcm())
        return frames * format.PcmFrameBytes();
    int32_t perBlock = PlatImaAdpcm::FramesIn(format.adpcmBlockSize, format.Channels());
    if (perBlock <= 0)
        return format.adpcmBlockSize;
    // Rounds up to whole blocks: 2205 frames at 1000 frames per block need 3 blocks.
    return (frames + perBlock - 1) / perBlock * format.adpcmBlockSize;
}

// The two buffers are filled in turn, so only the next one in order is offered, even if the other
// is free. After the closing empty load, none is.
int32_t PlatMixer::BufferReady(int32_t index) const
{
    std::lock_guard lock(m_lock);
    const PlatMixerVoice::Sound& sound = m_voices.at(static_cast<size_t>(index))->sound;
    if (!sound.streaming || sound.status == PlatMixerVoice::kStatusDone || sound.lastLoaded ||
        sound.loaded[static_cast<size_t>(sound.loadBuffer)])
        return -1;
    return sound.loadBuffer;
}

int32_t PlatMixer::QueuedFrames(int32_t index) const
{
    std::lock_guard lock(m_lock);
    const PlatMixerVoice& voice = *m_voices.at(static_cast<size_t>(index));
    const PlatMixerVoice::Sound& sound = voice.sound;
    if (!sound.streaming || sound.status == PlatMixerVoice::kStatusDone)
        return 0;
    int64_t frames = 0;
    for (size_t b = 0; b < sound.buffers.size(); ++b)
        if (sound.loaded[b])
            frames += static_cast<int64_t>(sound.buffers[b].size()) / m_format.channels;
    // Takes off what has been played of the current buffer. The cursor may have stepped past its
    // end, so the subtraction is capped to keep the count from going negative.
    if (sound.loaded[static_cast<size_t>(sound.playBuffer)])
        frames -= std::min(frames, static_cast<int64_t>(sound.cursor >> 16));
    // With 7410 output frames left at 44100 Hz, a 22050 Hz stream reports 3705.
    return static_cast<int32_t>(frames * SourceRate(voice) / m_format.rate);
}

// Ignored unless the buffer is the one BufferReady would offer by index. Decoding happens under
// loadLock alone, so the output thread does not wait for it; m_lock is taken only to check the
// voice and to hand the result over.
void PlatMixer::LoadBuffer(int32_t index, int32_t buffer, const uint8_t* data, uint32_t count)
{
    PlatMixerVoice& voice = *m_voices.at(static_cast<size_t>(index));
    std::lock_guard load(voice.loadLock);
    PlatStreamFormat format;
    uint32_t generation = 0;
    {
        std::lock_guard lock(m_lock);
        const PlatMixerVoice::Sound& sound = voice.sound;
        if (!sound.streaming || sound.lastLoaded || buffer != sound.loadBuffer ||
            sound.loaded[static_cast<size_t>(buffer)])
            return;
        format = sound.stream;
        // Remembered so that a sound replaced during decoding does not receive this data.
        generation = voice.generation;
    }
    std::vector<int16_t> out;
    if (count == 0) {
        // Collects what the converter still holds. The result may be empty; MixVoice then uses the
        // buffer up at once and goes on to the end.
        voice.converter.Flush(out);
    } else if (format.IsAdpcm()) {
        int32_t channels = format.Channels();
        for (uint32_t at = 0; at < count; at += static_cast<uint32_t>(format.adpcmBlockSize)) {
            uint32_t size = std::min(count - at, static_cast<uint32_t>(format.adpcmBlockSize));
            int32_t frames = PlatImaAdpcm::FramesIn(static_cast<int32_t>(size), channels);
            voice.decoded.resize(static_cast<size_t>(frames) * channels);
            PlatImaAdpcm::DecodeBlock({data + at, size}, channels, voice.decoded.data());
            voice.converter.Put(voice.decoded.data(), voice.decoded.size() * sizeof(int16_t), out);
        }
    } else {
        // Whole frames only; a torn last frame is dropped.
        uint32_t frameBytes = static_cast<uint32_t>(format.PcmFrameBytes());
        voice.converter.Put(data, count / frameBytes * frameBytes, out);
    }
    std::lock_guard lock(m_lock);
    PlatMixerVoice::Sound& sound = voice.sound;
    if (voice.generation != generation)
        return;
    // The old storage goes into out, which was declared before the lock and so is freed after the
    // lock is released.
    sound.buffers[static_cast<size_t>(buffer)].swap(out);
    sound.loaded[static_cast<size_t>(buffer)] = true;
    sound.loadBuffer ^= 1;
    sound.lastLoaded = count == 0;
}

// Call with m_lock held and a mixer format of one or two channels, as there are two gains. It adds
// to sum without clearing it, and stops early when the sound ends or a stream has no loaded
// buffer.
void PlatMixer::MixVoice(PlatMixerVoice& voice, int32_t index, int32_t* sum, int32_t frames)
{
    const int32_t channels = m_format.channels;
    int32_t volume = voice.volume * (index < m_scaledVoices ? m_master : 127);
    // Pan 64 keeps both sides full; towards 0 the right falls linearly to
    // nothing, towards 127 the left. Gains in 1/32768: full volume, master
    // and side copy samples unchanged.
    const int64_t full = int64_t{volume} * 32768;
    // Volume and master multiply to at most 127 * 127, which gives a gain of 32768. At that level
    // pan 32 leaves the left at 32768 and halves the right to 16384.
    int32_t gain[2] = {
        static_cast<int32_t>(voice.pan <= 64 ? full / (127 * 127) : full * (127 - voice.pan) / (127 * 127 * 63)),
        static_cast<int32_t>(voice.pan >= 64 ? full / (127 * 127) : full * voice.pan / (127 * 127 * 64))};
    // A mono output has no sides, so pan is ignored.
    if (channels == 1)
        gain[0] = volume * 32768 / (127 * 127);
    // The data is already at the output rate, so the natural rate gives a step of exactly one
    // frame, 0x10000. Doubling the rate gives 0x20000.
    uint64_t step = voice.naturalRate
                        ? (uint64_t{static_cast<uint32_t>(voice.rate)} << 16) / static_cast<uint32_t>(voice.naturalRate)
                        : 0x10000;
    // A very low rate could round to a step of 0, and the cursor would never advance.
    step = std::max<uint64_t>(step, 1);

    PlatMixerVoice::Sound& sound = voice.sound;
    int32_t done = 0;
    while (done < frames && sound.status == PlatMixerVoice::kStatusPlaying) {
        const int16_t* data = nullptr;
        int64_t limit = 0;
        if (sound.streaming) {
            size_t play = static_cast<size_t>(sound.playBuffer);
            if (!sound.loaded[play]) {
                if (sound.lastLoaded)
                    Finish(index);
                break;  // starved: silence until the next buffer loads
            }
            data = sound.buffers[play].data();
            limit = static_cast<int64_t>(sound.buffers[play].size()) / channels;
        } else {
            data = sound.image->Samples().data();
            limit = sound.image->Frames();
            // The loop end applies only while repeats remain; the last pass plays on to the end of
            // the data.
            if (sound.loopsLeft != 1 && sound.loopEnd >= 0)
                limit = std::min(limit, sound.loopEnd);
        }
        int64_t at = static_cast<int64_t>(sound.cursor >> 16);
        if (at >= limit) {
            // The overshoot is carried into the next buffer or pass to keep the timing: with a
            // limit of 100 and a cursor at frame 101, playing goes on from frame 1.
            uint64_t over = sound.cursor - (static_cast<uint64_t>(limit) << 16);
            if (sound.streaming) {
                size_t play = static_cast<size_t>(sound.playBuffer);
                sound.loaded[play] = false;
                sound.buffers[play].clear();
                sound.playBuffer ^= 1;
                sound.streamed += limit;
                sound.cursor = over;
                m_records.push_back({index, voice.generation, PlatMixerEvent::endOfBuffer});
            } else if (sound.loopsLeft != 1 && sound.loopStart < limit) {
                sound.cursor = (static_cast<uint64_t>(sound.loopStart) << 16) + over;
                if (sound.loopsLeft > 1)
                    --sound.loopsLeft;
            } else {
                Finish(index);
            }
            continue;
        }
        if (step == 0x10000) {
            // At the natural rate whole runs are copied without interpolation, up to the end of
            // the request or of the data, whichever comes first.
            int64_t run = std::min<int64_t>(frames - done, limit - at);
            const int16_t* from = data + at * channels;
            int32_t* to = sum + static_cast<size_t>(done) * channels;
            if (channels == 2) {
                for (int64_t i = 0; i < run; ++i) {
                    to[2 * i] += from[2 * i] * gain[0] >> 15;
                    to[2 * i + 1] += from[2 * i + 1] * gain[1] >> 15;
                }
            } else {
                for (int64_t i = 0; i < run; ++i)
                    to[i] += from[i] * gain[0] >> 15;
            }
            sound.cursor += static_cast<uint64_t>(run) << 16;
            done += static_cast<int32_t>(run);
            continue;
        }
        // Other rates interpolate linearly between neighbouring frames.
        while (done < frames && (at = static_cast<int64_t>(sound.cursor >> 16)) < limit) {
            int32_t fraction = static_cast<int32_t>(sound.cursor & 0xFFFF);
            const int16_t* a = data + at * channels;
            // The last frame before the limit has no neighbour here, so it is paired with itself
            // instead of reading past the data.
            const int16_t* b = at + 1 < limit ? a + channels : a;
            for (int32_t c = 0; c < channels; ++c) {
                int32_t value = a[c] + (((b[c] - a[c]) * fraction) >> 16);
                sum[static_cast<size_t>(done) * channels + c] += value * gain[c] >> 15;
            }
            sound.cursor += step;
            ++done;
        }
    }
}

// Writes whole frames only; bytes beyond the last whole frame are left untouched. A request of
// 5000 frames is mixed in passes of 2048, 2048 and 904.
void PlatMixer::Fill(uint8_t* out, size_t bytes)
{
    const int32_t channels = m_format.channels;
    const int32_t frameBytes = m_format.BytesPerFrame();
    int32_t frames = static_cast<int32_t>(bytes / static_cast<size_t>(frameBytes));
    bool reported = false;
    {
        std::lock_guard lock(m_lock);
        // Records may already be waiting, so the count is compared to wake the service thread only
        // for new ones. Nothing can remove any while the lock is held.
        size_t before = m_records.size();
        while (frames > 0) {
            int32_t pass = std::min(frames, kPassFrames);
            size_t samples = static_cast<size_t>(pass) * channels;
            std::fill_n(m_sum.begin(), samples, 0);
            // Held voices are skipped without a change of status, so their cursors stand still and
            // they go on from there once released.
            for (size_t v = static_cast<size_t>(m_heldVoices); v < m_voices.size(); ++v)
                if (m_voices[v]->sound.status == PlatMixerVoice::kStatusPlaying)
                    MixVoice(*m_voices[v], static_cast<int32_t>(v), m_sum.data(), pass);
            // 8-bit output is unsigned with silence at 128: a sum of 32767 becomes 255 and -32768
            // becomes 0.
            if (m_format.bits == 8) {
                for (size_t i = 0; i < samples; ++i)
                    out[i] = static_cast<uint8_t>(std::clamp(m_sum[i] >> 8, -128, 127) + 128);
            } else {
                auto* to = reinterpret_cast<int16_t*>(out);
                for (size_t i = 0; i < samples; ++i)
                    to[i] = static_cast<int16_t>(std::clamp(m_sum[i], -32768, 32767));
            }
            out += samples * static_cast<size_t>(frameBytes / channels);
            frames -= pass;
        }
        reported = m_records.size() != before;
    }
    if (reported)
        m_wake.notify_one();
}
