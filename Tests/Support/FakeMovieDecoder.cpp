/*
 * Turns the caller's clock into scripted frames. Open must succeed before NextFrame gives a frame,
 * NextFrame picks the one due now, and CopyFrame fills the target with its value. m_shown and
 * m_stoppedAt carry the state between them, and Open and Rewind reset both.
 */
#include "Support/FakeMovieDecoder.h"

int FakeMovieDecoder::Open(const std::string& hostPath)
{
    m_path = hostPath;
    m_failed = m_script.failStep;
    m_open = m_failed == Step::None;
    m_shown = -1;
    m_stoppedAt = -1;
    m_clock = {};
    return m_open ? 0 : m_script.failCode;
}

void FakeMovieDecoder::Run(uint64_t now)
{
    m_clock.Run(now);
}

void FakeMovieDecoder::Stop(uint64_t now)
{
    m_clock.Stop(now);
}

int FakeMovieDecoder::Rewind(uint64_t now)
{
    ++m_rewinds;
    m_shown = -1;
    m_stoppedAt = -1;
    m_clock.Restart(now);
    return 0;
}

PlatMovieDecoder::Frame FakeMovieDecoder::NextFrame(uint64_t now)
{
    if (!m_open || m_stoppedAt >= 0)
        return Frame::End;
    const uint64_t position = m_clock.Position(now);
    const int32_t count = int32_t(m_script.frames.size());
    // A frameMs of 0 also ends here, so the division below never sees it.
    if (count == 0 || position >= uint64_t(count) * m_script.frameMs)
        return Frame::End;
    // With frameMs 100, position 250 gives frame 2; late calls skip frames.
    const int32_t due = int32_t(position / m_script.frameMs);
    if (m_script.failAtFrame >= 0 && due >= m_script.failAtFrame) {
        // Kept until Open or Rewind, so later calls go on returning End.
        m_stoppedAt = m_script.failAtFrame;
        return Frame::End;
    }
    if (due == m_shown)
        return Frame::Same;
    m_shown = due;
    return Frame::New;
}

bool FakeMovieDecoder::CopyFrame(void* pixels, int32_t pitch, int32_t width, int32_t height, Pixels format)
{
    // Needs a frame already given by NextFrame; at two bytes a pixel, 32 pixels need a pitch of at
    // least 64.
    if (m_shown < 0 || width < 1 || height < 1 || pitch < width * 2)
        return false;
    const uint16_t value = m_script.frames[size_t(m_shown)];
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = static_cast<uint8_t*>(pixels) + size_t(y) * size_t(pitch);
        for (int32_t x = 0; x < width; ++x) {
            row[2 * x] = uint8_t(value);
            row[2 * x + 1] = uint8_t(value >> 8);
        }
    }
    m_copies.push_back({width, height, format, value});
    return true;
}
