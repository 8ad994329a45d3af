#pragma once

#include <cstdint>

class NGfxImage;
class NSysFile;

// Windows bitmaps to and from raw images: 8-bit with a palette, 16-bit 555
// or 565 (bit fields), 24- and 32-bit, rows bottom-up or top-down. Results as
// NGfxImage's reader codes; the readers leave a failed image to the caller
// to delete.
int32_t NGfxReadBmpFile(NGfxImage* image, const char* path);
int32_t NGfxReadBmp(NGfxImage* image, NSysFile* file);
// Raw images only (else -4); other 16-bit layouts are stored as 565, 24-bit
// ones red high, 32-bit ones as ARGB. -2 when the write fails.
int32_t NGfxWriteBmpFile(const NGfxImage* image, const char* path);
int32_t NGfxWriteBmp(const NGfxImage* image, NSysFile* file);
