#include "UI/TextScroll.h"

int32_t TextScrollLine(int32_t position, int32_t sliderMax, int32_t lineCount)
{
    // The share stays below one, so the last line is never scrolled past.
    if (sliderMax < 0 || position < 0)
        return 0;
    return static_cast<int32_t>(static_cast<double>(position) / (static_cast<double>(sliderMax) + 1.0) * lineCount);
}
