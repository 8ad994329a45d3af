#pragma once

#include <cstdint>

// The first line of a text to show for a slider position: the position's
// share of the slider's range, in lines.
int32_t TextScrollLine(int32_t position, int32_t sliderMax, int32_t lineCount);
