#pragma once

#include <cstdint>

class NGfxImage;
class NSysFile;

// Reads a Targa file into a raw image: depths 8 (indexed, with the file's
// colour map or a grey ramp), 15 (555), 16 (565), 24 and 32 (ARGB); plain
// or run-length rows in either vertical order. Results as NGfxImage's reader
// codes.
int32_t NGfxReadTga(NGfxImage* image, NSysFile* file);
