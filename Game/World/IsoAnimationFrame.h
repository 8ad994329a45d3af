#pragma once

#include <cstdint>
#include <vector>

#include "Sys/NSysKeyList.h"
#include "Sys/NSysRef.h"
#include "World/IsoBox.h"
#include "World/SoundHandle.h"

// What an isometric animation adds to each frame: where its image sits from
// the object's projected position, a small world offset, the boxes in key
// order, the properties and the sound that the properties name.
struct IsoAnimationFrame {
    // The key of the property that names the frame's sound.
    static constexpr uint16_t kSoundKey = 60000;

    int16_t screenDx = 0;
    int16_t screenDy = 0;
    int8_t worldDx = 0;
    int8_t worldDy = 0;
    int8_t worldDz = 0;
    std::vector<IsoBox> boxes;
    NSysKeyList properties;
    NSysRef<SoundHandle> sound;
};
