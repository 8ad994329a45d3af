/*
 * Takes over a sound's bytes and decoded image, and unregisters from its owner when destroyed.
 */
#include "Snd/NSndSample.h"

#include "Snd/NSndInterface.h"

NSndSample::NSndSample(std::vector<uint8_t> data, std::shared_ptr<const PlatSoundImage> image)
    : m_data(std::move(data)), m_image(std::move(image))
{
}

NSndSample::~NSndSample()
{
    if (m_owner)
        m_owner->RemoveSample(this);
}
