#pragma once

#include <cstdint>
#include <string>

// A movie file decoded frame by frame at its own pace, into pixels of one of
// the display's 16-bit formats, its sound on the game's mixer when it lends
// films a voice, else on an output of its own. Time is the
// caller's clock in milliseconds (the engine time), passed to every call that
// moves or reads the movie's clock. Main thread only.
class PlatMovieDecoder {
public:
    // The step of Open that failed.
    enum class Step {
        None,
        OpenFile,     // not readable as a movie file of the accepted kind
        VideoStream,  // no video stream
        Decoder,      // no decoder for the video, or it does not open
        FrameSize,    // frame size outside 1-kMaxSide, or no conversion for its pixels
    };
    enum class Frame { New, Same, End };
    enum class Pixels { Rgb565, Rgb555 };

    static constexpr int32_t kMaxSide = 4096;

    virtual ~PlatMovieDecoder() = default;

    // Opens the file at hostPath, closing any movie open before: 0, or a
    // negative error code with FailedStep telling the step. A movie whose
    // sound cannot be played still opens (AudioError).
    virtual int Open(const std::string& hostPath) = 0;
    virtual Step FailedStep() const = 0;
    // Why the sound output could not open (the movie plays silent): a negative
    // error code, or 0 when the sound plays or the movie has none.
    virtual int AudioError() const = 0;

    // The frame size; -1 until a movie is open.
    virtual int32_t Width() const = 0;
    virtual int32_t Height() const = 0;
    virtual bool Seekable() const = 0;

    // Starts or resumes the movie's clock at now; Stop halts it (and the sound).
    virtual void Run(uint64_t now) = 0;
    virtual void Stop(uint64_t now) = 0;
    // Back to the first frame, the clock at 0 from now. Negative when the
    // movie cannot be read from its start again.
    virtual int Rewind(uint64_t now) = 0;

    // Moves to the latest frame whose time has come at now: New when that is
    // another frame than before, Same while none is due, End after the last
    // frame's time and duration, or when decoding fails (StoppedAtFrame).
    virtual Frame NextFrame(uint64_t now) = 0;
    // The index of the frame at which decoding failed, or -1 when the movie
    // ended (or goes on) normally.
    virtual int32_t StoppedAtFrame() const = 0;

    // Converts the current frame to width x height pixels of format into
    // pixels (pitch bytes a row); false when there is no frame or the size or
    // pitch cannot hold it.
    [[nodiscard]] virtual bool CopyFrame(void* pixels, int32_t pitch, int32_t width, int32_t height, Pixels format) = 0;
};
