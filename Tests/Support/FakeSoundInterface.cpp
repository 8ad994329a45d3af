/*
 * Writes each call to the FakeEngine record under the prefix "sound.", with Open giving rate,
 * bits, stereo as 0 or 1, and channels.
 */
#include "Support/FakeSoundInterface.h"

#include "Support/FakeEngine.h"

bool FakeSoundInterface::Open(int32_t rate, int32_t bits, bool stereo, int32_t channels)
{
    FakeEngine::Record("sound.Open " + std::to_string(rate) + " " + std::to_string(bits) + " " +
                       std::to_string(stereo) + " " + std::to_string(channels));
    // The attempt is recorded even when the configured answer is false.
    return FakeEngine::Behaviour().soundOpen;
}

void FakeSoundInterface::Pause()
{
    FakeEngine::Record("sound.Pause");
}

void FakeSoundInterface::Resume()
{
    FakeEngine::Record("sound.Resume");
}
