/*
 * Moves a hand-set clock over a five-frame isometric animation and checks which frame a
 * RufkinElementAnimation shows and which sounds it plays. The fixture builds the animation, passes
 * it through its binary form and holds the fake clock and the sound recorder. The tests start the
 * element at frame 0, advance the clock, call Update, then turn the recorded sounds back into
 * frame numbers to compare their order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Gfx/NGfxAnimFrame.h"
#include "Support/FakeClock.h"
#include "Support/FakeWorldServices.h"
#include "Support/ResourceFixture.h"
#include "Sys/NSysMemFile.h"
#include "Sys/NSysRef.h"
#include "UI/RufkinElementAnimation.h"
#include "World/IsoAnimation.h"

namespace {

constexpr int32_t kFrames = 5;
// Frame 2 names no sound.
constexpr int32_t kSilentFrame = 2;

class RufkinElementAnimationTest : public ResourceFixture {
protected:
    // Five frames at 10 a second, written with the isometric animations'
    // writer and read back, so the frames' sounds come through the resource
    // manager as in the game.
    NSysRef<IsoAnimation> Animation(uint8_t mode)
    {
        NSysRef<IsoAnimation> written(new IsoAnimation);
        written->SetRate(10);
        written->SetPlayMode(mode);
        written->SetSize(8, 8);
        written->AddImage("Wheel\\Face.img", -1);
        written->AddLayer(0, -1);
        written->SetFrameCount(kFrames);
        for (int32_t frame = 0; frame < kFrames; ++frame) {
            NGfxAnimFrame{0, 0, 0, 0}.Store(written->GetFrame(0, frame));
            if (frame != kSilentFrame) {
                const std::string sound = "Sfx\\Tick" + std::to_string(frame) + ".wav";
                written->GetIsoFrame(frame).properties.SetString(IsoAnimationFrame::kSoundKey, sound.c_str());
            }
        }
        NSysMemFile file;
        EXPECT_TRUE(written->WriteBinary(&file));
        // Writing moved the file position, so reading has to begin at the start again.
        file.Seek(0, NSysFile::begin);
        NSysRef<IsoAnimation> read(new IsoAnimation);
        EXPECT_EQ(read->ReadBinary(&file), IsoAnimation::ReadResult::kRead);
        return read;
    }

    // The frames whose sounds played, in order, each checked for full volume.
    std::vector<int32_t> Played(const IsoAnimation& animation) const
    {
        std::vector<int32_t> frames;
        for (const FakeFrameSounds::Played& play : m_sounds.plays) {
            EXPECT_EQ(play.volume, 127);
            // The channel is compared with the fake's present one, so call this before a test
            // changes freeChannel; earlier plays would no longer match.
            EXPECT_EQ(play.channel, m_sounds.freeChannel);
            for (int32_t frame = 0; frame < kFrames; ++frame) {
                // A sound is traced to its frame by identity, which works because the sound names
                // differ by frame number.
                if (animation.GetSound(frame) == play.sound)
                    frames.push_back(frame);
            }
        }
        return frames;
    }

    FakeClock m_clock{1000};
    FakeFrameSounds m_sounds;
};

}  // namespace

TEST_F(RufkinElementAnimationTest, EachEnteredFramePlaysItsSoundOnceAtFullVolume)
{
    struct Case {
        uint8_t mode;
        // Updates every 100 ms: the frames shown after each.
        std::vector<int32_t> shown;
        // Frame 0 gives no sound at the start, only when the loop enters it again. Play-once holds
        // frame 4, so its further updates add nothing.
        std::vector<int32_t> played;
    };
    const Case cases[] = {
        {NGfxAnimation::kOnce, {1, 2, 3, 4, 4, 4}, {1, 3, 4}},
        {NGfxAnimation::kLoop, {1, 2, 3, 4, 0, 1, 2}, {1, 3, 4, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        // Both cases share the fixture's recorder, so the plays of the case before have to go.
        m_sounds.plays.clear();
        NSysRef<IsoAnimation> animation = Animation(c.mode);
        NSysRef<RufkinElementAnimation> element(new RufkinElementAnimation);
        element->SetAnimation(animation.Get());
        element->Start(0);
        for (int32_t shown : c.shown) {
            // Nothing moves before the frame's 100 ms are up.
            m_clock.Advance(99);
            EXPECT_EQ(element->Update(nullptr), 0);
            m_clock.Advance(1);
            static_cast<void>(element->Update(nullptr));
            EXPECT_EQ(element->GetFrame(), shown);
        }
        EXPECT_EQ(Played(*animation), c.played);
    }
}

TEST_F(RufkinElementAnimationTest, APlayOnceJumpPlaysEveryFrameItCrossesAndTheLastOnlyOnce)
{
    NSysRef<IsoAnimation> animation = Animation(NGfxAnimation::kOnce);
    NSysRef<RufkinElementAnimation> element(new RufkinElementAnimation);
    element->SetAnimation(animation.Get());
    element->Start(0);
    m_clock.Advance(300);
    // At 100 ms a frame, 300 ms lead from frame 0 to 3 in one update; of the frames 1, 2 and 3 it
    // enters, 2 is silent, which leaves {1, 3}.
    EXPECT_EQ(element->Update(nullptr), NGfxElementAnimation::kStepped);
    EXPECT_EQ(element->GetFrame(), 3);
    EXPECT_EQ(Played(*animation), (std::vector<int32_t>{1, 3}));
    // Without a free channel the frame stays silent.
    m_sounds.freeChannel = -1;
    m_clock.Advance(100);
    static_cast<void>(element->Update(nullptr));
    EXPECT_EQ(element->GetFrame(), 4);
    // Frame 4 has a sound, yet the count stays at the two from the jump.
    EXPECT_EQ(m_sounds.plays.size(), 2u);
}
