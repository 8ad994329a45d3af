#pragma once

#include <cstdint>
#include <string>

#include "Base/ImageRLE16Blitters.h"
#include "Gfx/NGfxImageTE.h"

// The game's sprite: a 16-bit run-length image that draws through the
// blitter module, plain, mirrored, at half size, as a sheared shadow and with
// effects. Registered under "NGfxImageTE" so that every run-length image file
// becomes one.
class ImageRLE16 : public NGfxImageTE {
public:
    NSYS_DECLARE_CREATABLE_CLASS(ImageRLE16, NGfxImageTE);

    // Draw flags: the shadow copy, half size, mirrored; bits 16-31 the effect.
    static constexpr uint32_t kShear = 0x1;
    static constexpr uint32_t kHalf = 0x2;
    static constexpr uint32_t kMirror = 0x4;
    static constexpr int32_t kEffectShift = 16;

    // Clips the window to the target's clip rectangle and calls the blitter
    // for the flags; colour is not used. Nothing without blitters, into a
    // target that is not locked and 16-bit, or from pixels that are not
    // 16-bit. Raw images draw as NGfxImage.
    void Draw(NGfxSurface* target, int32_t x, int32_t y, int32_t width, int32_t height, int32_t sourceX,
              int32_t sourceY, uint32_t flags, uint32_t color) const override;

    // "libImageRLE16.so" in the program's folder.
    static std::string DefaultModulePath();
    // Opens the module and takes its table and entry points; false, with one
    // log line naming the file or the missing name, and no blitters.
    [[nodiscard]] static bool LoadBlitters(const std::string& modulePath);
    // Drops the blitters and closes the module; true when the loader let it go.
    static bool UnloadBlitters();

    // The program's start: every run-length image read from now on is an
    // ImageRLE16, and the blitters are loaded; false (logged) without them,
    // when sprites draw nothing.
    [[nodiscard]] static bool Install(const std::string& modulePath);
    // The program's end: the blitters go, run-length images read as
    // NGfxImageTE again.
    static void Uninstall();

    // The process-wide set; tests replace it with a recording one.
    static const ImageRLE16Blitters& Blitters() noexcept;
    static void SetBlitters(const ImageRLE16Blitters& blitters) noexcept;
};
