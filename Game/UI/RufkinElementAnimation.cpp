#include "UI/RufkinElementAnimation.h"

#include "World/FrameSoundPlayer.h"
#include "World/IsoAnimation.h"
#include "World/WorldServices.h"

int32_t RufkinElementAnimation::Update(NSysObject* window)
{
    const int32_t before = GetFrame();
    const int32_t answer = NGfxElementAnimation::Update(window);
    const NGfxAnimation* animation = GetAnimation();
    if (!animation)
        return answer;
    if (animation->GetPlayMode() == NGfxAnimation::kOnce) {
        // Play-once only moves forward: every frame from the one after the
        // last shown up to the one shown now was entered by this update. The
        // frame it ends on is one of them, so it is not played again.
        for (int32_t frame = before + 1; frame <= GetFrame(); ++frame)
            PlayFrameSound(frame);
    } else if (answer == kStepped || answer == kWrapped || answer == kTurned) {
        PlayFrameSound(GetFrame());
    }
    return answer;
}

void RufkinElementAnimation::PlayFrameSound(int32_t frame) const
{
    const auto* animation = dynamic_cast<const IsoAnimation*>(GetAnimation());
    if (!animation || frame < 0 || frame >= animation->GetFrameCount())
        return;
    FrameSound* sound = animation->GetSound(frame);
    FrameSoundPlayer* player = WorldServices::GetFrameSounds();
    if (!sound || !player || !player->IsEnabled())
        return;
    // No free channel, or a sample that does not load: the frame stays silent.
    const int32_t channel = player->GetFreeChannel();
    if (channel < 0 || !player->Load(sound))
        return;
    player->Play(channel, sound, kVolume);
}
