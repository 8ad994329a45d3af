#pragma once

#include "Gfx/NGfxRect.h"
#include "Sys/NSysString.h"

// A film waiting in a movie player's queue: its file in the video folder, the
// screen rectangle it is fitted into, and the picture drawn over the whole
// screen before it starts (empty for none).
struct MovieQueueItem {
    NSysString fileName;
    NGfxRect rect;
    NSysString frameImage;
};
