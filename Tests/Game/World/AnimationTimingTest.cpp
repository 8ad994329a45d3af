/*
 * Checks how world objects step through animation frames over time, what happens when a frame with
 * a sound is reached, and where voice samples get their random numbers. The timing tests place an
 * object of a hand-made type, move a fake clock on and call Animate or Update, so the expected
 * frame can be worked out exactly. The sound tests build on the same fixture and read what the
 * fake sound services recorded. The voice test swaps the random source for the whole program and
 * has to put it back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "AI/SharedRandom.h"
#include "Support/FakeClock.h"
#include "Support/FakeWorldServices.h"
#include "Support/LogCapture.h"
#include "Support/WorldFixture.h"
#include "Sys/NSysRand.h"
#include "World/InteractiveObject.h"
#include "World/RedHerring.h"
#include "World/TrapComponent.h"

namespace {

// The default soundFrame of -1 matches no index, so no frame gets a sound.
AnimationDescription Timed(uint16_t id, int32_t mode, uint8_t fps, int32_t frames, int32_t soundFrame = -1)
{
    AnimationDescription animation{id, mode, fps, 16, 16, {}, false};
    for (int32_t i = 0; i < frames; ++i)
        animation.frames.push_back({0, 0, {}, i == soundFrame});
    return animation;
}

class AnimationTimingTest : public WorldFixture {
protected:
    FakeClock clock{5000};
};

TEST_F(AnimationTimingTest, AnimateStepsOnceForEachWholePeriodAndDropsTheRest)
{
    RufkinObject* object =
        Place({"ten", "ClassTypeAnimatedObject", 0, {Timed(0, IsoFrames::playLoop, 10, 5)}, {}}, 0, 0);
    EXPECT_EQ(object->StartAnimation(0), 0);
    EXPECT_EQ(object->GetFramePeriod(), 100);
    // At 10 frames per second a period is 100 ms, so 250 ms holds two whole steps.
    clock.Advance(250);
    object->Animate();
    EXPECT_EQ(object->GetFrame(), 2);
    // The half period left over is gone: the next step needs a whole one.
    clock.Advance(50);
    object->Update();
    EXPECT_EQ(object->GetFrame(), 2);
    clock.Advance(50);
    object->Update();
    EXPECT_EQ(object->GetFrame(), 3);

    // Starting the playing animation again changes nothing.
    EXPECT_EQ(object->StartAnimation(0), -1);
    EXPECT_EQ(object->GetFrame(), 3);

    // A long pause lands where stepping every period would have.
    clock.Advance(100 * 1000003);
    // A single call covers 1000003 steps: from frame 3 of five, 1000006 % 5 gives frame 1.
    object->Animate();
    EXPECT_EQ(object->GetFrame(), (3 + 1000003) % 5);
}

TEST_F(AnimationTimingTest, APingPongAfterALongPause)
{
    RufkinObject* object =
        Place({"bounce", "ClassTypeAnimatedObject", 0, {Timed(0, IsoFrames::playPingPong, 100, 4)}, {}}, 0, 0);
    object->StartAnimation(0);
    // 100 frames per second make a period of 10 ms, so this is 6001 steps at once.
    clock.Advance(10 * 6001);
    object->Animate();
    // Six frames to a round trip: 6001 steps end one step past frame 0.
    EXPECT_EQ(object->GetFrame(), 1);
    // 6001 % 6 is 1, the first step of a new round trip, so the object is moving forward again.
    EXPECT_EQ(object->GetDirection(), 1);
}

TEST_F(AnimationTimingTest, AnAnimationWithoutFramesPerSecondStands)
{
    RufkinObject* object = Place({"still",
                                  "ClassTypeAnimatedObject",
                                  0,
                                  {Timed(0, IsoFrames::playLoop, 0, 3), Timed(4, IsoFrames::playLoop, 0, 3)},
                                  {}},
                                 0, 0);
    // StartAnimation answers with the index in the type, not the id: id 4 is the second entry,
    // hence 1.
    EXPECT_EQ(object->StartAnimation(4), 1);
    // Zero frames per second gives no period, reported as -1, and elapsed time then makes no step.
    EXPECT_EQ(object->GetFramePeriod(), -1);
    clock.Advance(10000);
    object->Animate();
    EXPECT_EQ(object->GetFrame(), 0);

    // The period is taken afresh from the animation whenever it has one; the
    // time counts from the start, as no step was made since.
    catalog.Find("still")->Animation(4).SetFramesPerSecond(20);
    clock.Advance(120);
    object->Animate();
    // 10120 ms at 50 ms a step is 202 steps, and 202 % 3 is frame 1.
    EXPECT_EQ(object->GetFrame(), (10120 / 50) % 3);

    // An id the type lacks: its index is -1, the shown animation stays.
    EXPECT_EQ(object->StartAnimation(9), -1);
    // The current id takes the requested 9 although the type has no such entry, so a current id
    // does not prove that the animation exists.
    EXPECT_EQ(object->GetCurrentAnimationId(), 9);
}

TEST_F(AnimationTimingTest, AnInteractiveObjectReturnsToAnimationZeroAfter109)
{
    auto* box = static_cast<InteractiveObject*>(
        Place({"chest",
               "ClassTypeInteractiveObject",
               0,
               {Timed(0, IsoFrames::playLoop, 10, 2), Timed(109, IsoFrames::playOnce, 10, 3)},
               {}},
              0, 0));
    box->StartAnimation(109);
    // Animation 109 is still on the first of its three frames, so Update leaves it running.
    box->Update();
    EXPECT_EQ(box->GetCurrentAnimationId(), 109);
    // Frame 2 is the last of the play-once animation. The next Update finds it finished and goes
    // back to id 0 at frame 0, without the clock having moved.
    box->SetFrame(2);
    box->Update();
    EXPECT_EQ(box->GetCurrentAnimationId(), 0);
    EXPECT_EQ(box->GetAnimationId(), 0);
    EXPECT_EQ(box->GetFrame(), 0);
}

// A suspect: its frame sounds are voices, heard from where it stands.
class Suspect : public RufkinObject {
public:
    bool IsSuspect() const override { return true; }
};

class FrameSoundTest : public AnimationTimingTest {
protected:
    // Only frame 1 of the three has a sound. A placed object starts on frame 0, so placing it is
    // silent.
    const TypeDescription kTalker{
        "talker", "ClassTypeAnimatedObject", 0, {Timed(0, IsoFrames::playLoop, 10, 3, 1)}, {}};
    FakeFrameSounds sounds;
};

TEST_F(FrameSoundTest, AFrameWithASoundPlaysItAtFullVolume)
{
    RufkinObject* object = Place(kTalker, 10, 20);
    EXPECT_TRUE(sounds.plays.empty());
    object->NextFrame();
    ASSERT_EQ(sounds.plays.size(), 1u);
    EXPECT_EQ(sounds.plays[0].channel, 3);
    EXPECT_EQ(sounds.plays[0].sound, object->GetAnimation()->GetSound(1));
    EXPECT_EQ(sounds.plays[0].volume, 127);
    EXPECT_FALSE(sounds.listenerSet);
    object->NextFrame();
    EXPECT_EQ(sounds.plays.size(), 1u);

    // With sounds disabled, reaching the sound frame again adds no play to the one already
    // recorded.
    sounds.enabled = false;
    object->SetFrame(1);
    EXPECT_EQ(sounds.plays.size(), 1u);
}

TEST_F(FrameSoundTest, ASuspectIsHeardFromWhereItStandsByTheCurrentPlayer)
{
    world.currentPlayer = Place(kTalker, 200, 120);
    // Empties the record after the player is placed, so the count below belongs to the suspect
    // alone.
    sounds.plays.clear();
    Suspect* suspect = Adopt(new Suspect, kTalker, 10, 20);
    suspect->SetFrame(1);
    ASSERT_EQ(sounds.plays.size(), 1u);
    // The suspect at (10, 20) is 190 and 100 units from the player at (200, 120), which lowers the
    // volume from 127 to 55.
    EXPECT_EQ(sounds.plays[0].volume, 55);
    EXPECT_TRUE(sounds.listenerSet);
    EXPECT_EQ(sounds.listenerX, 200);
    EXPECT_EQ(sounds.listenerY, 120);
}

TEST_F(FrameSoundTest, NoChannelOrNoSample)
{
    RufkinObject* object = Place(kTalker, 0, 0);
    Suspect* suspect = Adopt(new Suspect, kTalker, 0, 0);
    {
        // -1 means that no channel is free. The plain object then gives up without a word, and
        // only the suspect logs a line.
        sounds.freeChannel = -1;
        LogCapture log;
        object->SetFrame(1);
        suspect->SetFrame(1);
        EXPECT_EQ(log.Text(), "Can't get a free Channel for a Suspect AI VO.\n");
    }
    {
        // Channel 0 is a valid channel, so both objects get as far as loading the sample and each
        // logs its own failure. Both already show frame 1 from the block above: SetFrame tries the
        // sound again even when the frame stays the same.
        sounds.freeChannel = 0;
        sounds.loads = false;
        LogCapture log;
        object->SetFrame(1);
        suspect->SetFrame(1);
        EXPECT_EQ(log.Text(), "Couldn't load the sample off disk for a RufkinObject!\n"
                              "Couldn't load a sample off disk for a Suspect AI!\n");
    }
    EXPECT_TRUE(sounds.plays.empty());
}

int32_t g_draws[] = {0, 1, 2, 32767};
int32_t g_next = 0;
int32_t Scripted()
{
    return g_draws[g_next++ % 4];
}

TEST_F(AnimationTimingTest, VoiceSamplesComeFromThePresentationGenerator)
{
    auto* herring = static_cast<RedHerring*>(Place({"herring", "ClassTypeNonPickup", 0, {}, {}}, 0, 0));
    auto* piece = static_cast<TrapComponent*>(Place({"piece", "ClassTypePickup", 0, {}, {}}, 0, 0));
    EXPECT_EQ(herring->GetId(), -1);
    EXPECT_EQ(piece->GetId(), -1);
    g_next = 0;
    const uint32_t shared = SharedRandom::Get().State();
    // The source is global, so the previous one is kept and restored below before the built-in
    // sequence is used.
    const NSysRandSource previous = NSysSetRandSource(Scripted);
    std::vector<int32_t> samples;
    for (int32_t i = 0; i < 4; ++i)
        samples.push_back(herring->PickVoiceSample());
    for (int32_t i = 0; i < 4; ++i)
        samples.push_back(piece->PickVoiceSample());
    NSysSetRandSource(previous);
    // Each pick takes one draw modulo 3 and adds it to a base, 265 for the herring and 262 for the
    // piece. The last draw shows the wrap: 32767 % 3 is 1, giving 266 and 263.
    EXPECT_EQ(samples, (std::vector<int32_t>{265, 266, 267, 266, 262, 263, 264, 263}));

    // Drawn from the built-in sequence, they stay in range and leave the
    // shared game generator alone.
    for (int32_t i = 0; i < 50; ++i) {
        const int32_t voice = herring->PickVoiceSample();
        EXPECT_TRUE(voice >= 265 && voice <= 267) << voice;
    }
    // The state was taken before the first pick, so this covers the scripted draws as well as the
    // built-in ones.
    EXPECT_EQ(SharedRandom::Get().State(), shared);
}

}  // namespace
