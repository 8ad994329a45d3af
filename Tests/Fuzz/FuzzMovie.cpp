#include <cstdint>
#include <string>

#include "Fuzz/FuzzInput.h"
#include "Gfx/NGfxDX6Movie.h"
#include "Gfx/NGfxPixelFormat.h"
#include "Plat/PlatMixer.h"
#include "Plat/PlatMovieVoice.h"
#include "Plat/PlatNullAudioOutput.h"
#include "Support/FakeClock.h"
#include "Support/MemSurfaces.h"

namespace {

// Steps of the engine clock: a little more than two seconds, so that a
// short film ends and starts again.
constexpr int32_t kSteps = 64;
constexpr uint64_t kStepMs = 40;

// The game's mixer, pulled by hand, with a voice lent to films: the film's
// sound is decoded and mixed in this process, no device opened.
struct FilmSound {
    FilmSound()
    {
        static_cast<void>(output.Open(mixer.Format(), 0, &mixer));
        PlatMovieVoice::Lend(mixer, 0);
    }
    ~FilmSound() { PlatMovieVoice::Withdraw(mixer); }
    FilmSound(const FilmSound&) = delete;
    FilmSound& operator=(const FilmSound&) = delete;

    void Play(uint64_t ms)
    {
        static_cast<void>(output.Render(int32_t(ms) * mixer.Format().rate / 1000));
        mixer.Service();
    }

    PlatMixer mixer{PlatAudioFormat{}, 1};
    PlatNullAudioOutput output;
};

}  // namespace

// A film as the game plays one: an AVI file opened by the engine's film
// class over the FFmpeg decoder, stretched into a page, looping, its frames
// copied by turns into an RGB565 and an RGB555 page while the engine clock
// moves on, its sound on the lent voice.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FakeClock clock;
    static FilmSound sound;
    static MemSurfaces surfaces;
    static MemSurfaces::Surface pages[] = {surfaces.Make(48, 36, NGfxPixelFormat::kRgb565),
                                           surfaces.Make(48, 36, NGfxPixelFormat::kRgb555)};
    const std::string path = FuzzFileOnDisk(data, size, "-film.avi");
    if (path.empty())
        return 0;
    NGfxDX6Movie movie;
    if (!movie.Open(path.c_str(), pages[0].get(), NGfxMovie::kFitStretch))
        return 0;
    movie.SetLooping(true);
    movie.Play();
    for (int32_t step = 0; step < kSteps && movie.IsPlaying(); ++step) {
        clock.Advance(kStepMs);
        movie.Update(pages[step % 2].get());
        sound.Play(kStepMs);
    }
    return 0;
}
