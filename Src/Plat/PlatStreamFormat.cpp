/*
 * Maps WAV header fields onto a stream description.
 */
#include "Plat/PlatStreamFormat.h"

PlatStreamFormat PlatStreamFormat::Of(const PlatWavInfo& info) noexcept
{
    PlatStreamFormat format;
    // Stereo ADPCM gives 2 | 5 = 7; mono 8-bit PCM gives 0.
    format.type = (info.channels == 2 ? kStereo : 0) | (info.IsAdpcm() ? kAdpcm : info.bits == 16 ? k16Bit : 0);
    format.rate = info.rate;
    format.adpcmBlockSize = info.IsAdpcm() ? info.blockAlign : 0;
    format.length = info.dataLength;
    return format;
}
