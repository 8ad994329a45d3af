#pragma once

#include <cstddef>
#include <cstdint>

// What a surface is or should be: flags tell which fields hold a value.
// Colour keys are engine colours (red byte 0, green 1, blue 2, alpha 3).
struct NGfxSurfaceDesc {
    // Field flags.
    static constexpr uint32_t kCaps = 0x1;
    static constexpr uint32_t kHeight = 0x2;
    static constexpr uint32_t kWidth = 0x4;
    static constexpr uint32_t kPitch = 0x8;
    static constexpr uint32_t kAlphaBits = 0x80;
    static constexpr uint32_t kMemory = 0x800;
    static constexpr uint32_t kPixelFormat = 0x1000;
    static constexpr uint32_t kDestColorKey = 0x4000;
    static constexpr uint32_t kSourceColorKey = 0x10000;
    static constexpr uint32_t kMipMapCount = 0x20000;
    static constexpr uint32_t kTextureStage = 0x100000;

    // Capability bits (caps field).
    static constexpr uint32_t kCapsAlpha = 0x1;
    static constexpr uint32_t kCapsBackBuffer = 0x2;
    static constexpr uint32_t kCapsComplex = 0x4;
    static constexpr uint32_t kCapsFlip = 0x8;
    static constexpr uint32_t kCapsFrontBuffer = 0x10;
    static constexpr uint32_t kCapsOffScreenPlain = 0x20;
    static constexpr uint32_t kCapsOverlay = 0x40;
    static constexpr uint32_t kCapsPalette = 0x80;
    static constexpr uint32_t kCapsPrimarySurface = 0x100;
    static constexpr uint32_t kCapsSystemMemory = 0x400;
    static constexpr uint32_t kCapsTexture = 0x800;
    static constexpr uint32_t kCaps3DDevice = 0x1000;
    static constexpr uint32_t kCapsVideoMemory = 0x2000;
    static constexpr uint32_t kCapsVisible = 0x4000;
    static constexpr uint32_t kCapsWriteOnly = 0x8000;
    static constexpr uint32_t kCapsZBuffer = 0x10000;
    static constexpr uint32_t kCapsOwnDC = 0x20000;
    static constexpr uint32_t kCapsMipMap = 0x100000;
    static constexpr uint32_t kCapsAllocateOnLoad = 0x200000;

    uint32_t flags = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    // Bytes per row.
    ptrdiff_t pitch = 0;
    uint8_t mipMapCount = 0;
    uint8_t alphaBits = 0;
    // First byte of the pixels: caller memory at creation, the pixels while
    // the surface is locked.
    uint8_t* memory = nullptr;
    uint32_t destColorKey = 0;
    uint32_t sourceColorKey = 0;
    uint32_t pixelFormatId = 0;
    uint32_t caps = 0;
    uint8_t textureStage = 0;

    NGfxSurfaceDesc() = default;
    // Caps, height, width and format; pitch and memory when given.
    NGfxSurfaceDesc(uint32_t newWidth, uint32_t newHeight, uint32_t formatId, ptrdiff_t newPitch = 0,
                    uint8_t* newMemory = nullptr) noexcept;

    bool Has(uint32_t flag) const noexcept { return (flags & flag) != 0; }
    // The memory when its flag is set, else null.
    uint8_t* GetMemory() const noexcept { return Has(kMemory) ? memory : nullptr; }
};
