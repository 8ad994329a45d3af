#pragma once

#include <cstddef>
#include <cstdint>

class PlatByteReader;
class PlatByteWriter;

// What an image holds: size, pixel format, palette size, layout of its data
// and hot spot. On disk it is a 29-byte little-endian record, the header of
// the current native image file.
struct NGfxImageDesc {
    static constexpr size_t kRecordSize = 29;

    // Flags.
    static constexpr uint8_t kRaw = 0x01;      // rows of pitch bytes
    static constexpr uint8_t kRuns = 0x02;     // transparency runs
    static constexpr uint8_t kSwapped = 0x80;  // the bytes inside each pixel are reversed

    uint16_t width = 0;
    uint16_t height = 0;
    uint16_t pixelFormatId = 0;
    // Entries of red, green, blue, flags.
    uint16_t paletteCount = 0;
    uint8_t flags = 0;
    // Bytes per row of raw pixels; run data does not use it.
    uint32_t pitch = 0;
    uint16_t fullWidth = 0;
    uint16_t fullHeight = 0;
    uint16_t hotSpotX = 0;
    uint16_t hotSpotY = 0;
    // An engine colour; at 8 bits a palette index.
    uint32_t transparentColor = 0;
    // Bytes of pixel data.
    uint32_t dataSize = 0;

    bool IsRaw() const noexcept { return (flags & kRaw) != 0; }

    // The record, field by field; a short record sets the reader's failure.
    void Read(PlatByteReader& reader) noexcept;
    void Write(PlatByteWriter& writer) const;

    bool operator==(const NGfxImageDesc&) const = default;
};
