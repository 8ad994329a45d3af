/*
 * Drives the world's queue of scripted steps (voices, animations, showing and hiding) one frame at
 * a time and pins down when a step starts, when it finishes and whether the next may run in the
 * same frame. The fixture places two objects of one type, and the tests queue records and call the
 * queue once per frame. Between calls they edit the fake sound's playing set or an object's frame
 * to stand for time passing. The last two tests go through the turn phase instead, where the
 * engine's state and current player matter too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AI/QueuedAction.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "SamplePark/TypeCatalog.h"
#include "Support/CharacterTypes.h"
#include "Support/FakeWorldPlayer.h"
#include "Support/LogCapture.h"
#include "Support/TestMachine.h"
#include "World/RufkinObject.h"

namespace {

constexpr int32_t kOneFrame = 0;
constexpr int32_t kOpening = 10;
constexpr int32_t kEmpty = 11;

// The frames are blank because the queue tests depend only on how many there are: one, three or
// none.
AnimationDescription Animation(uint16_t id, int32_t frames)
{
    AnimationDescription animation;
    animation.id = id;
    animation.playMode = IsoFrames::playOnce;
    animation.width = 32;
    animation.height = 32;
    for (int32_t i = 0; i < frames; ++i)
        animation.frames.push_back({0, 0, {}});
    return animation;
}

// The waves that the sound played, in order.
std::vector<int32_t> Played(const FakeGameSound& sound)
{
    // Each entry is text that begins with the sample number, and stoi stops at the first
    // non-digit, so "200 0 0,0 heard from " yields 200.
    std::vector<int32_t> waves;
    for (const std::string& transient : sound.transients)
        waves.push_back(std::stoi(transient));
    return waves;
}

QueuedAction Sound(int32_t sample, uint8_t skip = 0)
{
    return {QueuedAction::typeSound, nullptr, QueuedAction::kNoAnimation, sample, skip};
}

QueuedAction Step(int32_t type, RufkinObject* object, int32_t animation = QueuedAction::kNoAnimation)
{
    return {type, object, animation, QueuedAction::kNoSound, 0};
}

class ActionQueue : public ::testing::Test {
protected:
    // The classes and the type source have to be in place before Place can create objects.
    ActionQueue()
    {
        World::RegisterObjectClasses();
        m.world->SetTypeSource(&catalog);
        CharacterTypes::Add(catalog);
        type = &catalog.Add({"Door",
                             "ClassTypeAnimatedObject",
                             0,
                             {Animation(kOneFrame, 1), Animation(kOpening, 3), Animation(kEmpty, 0)},
                             {}});
        door = Place();
        lamp = Place();
    }

    RufkinObject* Place()
    {
        ObjectTypeHandle* handle = catalog.GetBaseObject("Door");
        auto* object = static_cast<RufkinObject*>(m.world->CreateObject(handle));
        // The handle is released only after the object has been created from it.
        handle->Release();
        m.world->AddObject(object);
        return object;
    }

    void Queue(std::vector<QueuedAction> actions)
    {
        for (const QueuedAction& action : actions)
            m.world->QueueAction(action);
    }

    // Declared before the machine, so the catalog is destroyed after the world that holds a
    // pointer to it.
    TypeCatalog catalog;
    TestMachine m;
    FakeObjectType* type = nullptr;
    RufkinObject* door = nullptr;
    RufkinObject* lamp = nullptr;
};

TEST_F(ActionQueue, ARecordMadeWithoutValuesDoesNothing)
{
    // Pins the default record by value: type 4, with 156 and 268 in the animation and sample
    // fields. Another test queues this record and expects the frame to pass straight over it.
    EXPECT_EQ(QueuedAction{}, (QueuedAction{4, nullptr, 156, 268, 0}));
}

TEST_F(ActionQueue, AVoiceWaitsForThePreviousVoice)
{
    Queue({Sound(200), Sound(201)});
    m.world->RunActionQueue();
    // The test itself marks the voice as playing. While 200 is in the set the next run must start
    // nothing; once it is erased, the following run plays 201.
    m.sound.playing.insert(200);
    m.world->RunActionQueue();
    EXPECT_EQ(m.sound.transients, std::vector<std::string>{"200 0 0,0 heard from "}) << "at full volume";
    m.sound.playing.erase(200);
    m.world->RunActionQueue();
    EXPECT_EQ(Played(m.sound), (std::vector<int32_t>{200, 201}));
}

TEST_F(ActionQueue, HideShowAndNothingRunInTheFrameThatReachesThem)
{
    // Hidden first, so that the show step has something to change.
    lamp->SetVisible(false);
    Queue({Step(QueuedAction::typeHide, door), QueuedAction{}, Step(QueuedAction::typeShow, lamp),
           Step(QueuedAction::typeAnimation, door, kOpening)});
    m.world->RunActionQueue();
    EXPECT_FALSE(door->IsVisible());
    EXPECT_TRUE(lamp->IsVisible());
    EXPECT_EQ(door->GetCurrentAnimationId(), kOpening);
    // All four records were reached in one call, but the animation has only begun, so the queue
    // still holds it as started.
    EXPECT_TRUE(m.world->Actions().started);
}

TEST_F(ActionQueue, AnAnimationTakesTwoFramesAtLeastAndIsReleasedAfter)
{
    Queue({Step(QueuedAction::typeAnimation, door, kOneFrame), Step(QueuedAction::typeAnimation, lamp, kOpening),
           Step(QueuedAction::typeHide, lamp)});
    // Frame by frame: run 1 starts the door, run 2 finishes it, run 3 starts the lamp, run 4
    // waits, run 5 finishes the lamp after it is set to its last frame, and run 6 hides it.
    m.world->RunActionQueue();
    EXPECT_EQ(m.world->ActionQueue().size(), 3u) << "started, even on its last frame";
    m.world->RunActionQueue();
    EXPECT_EQ(m.world->ActionQueue().size(), 2u);
    // Finishing the step also makes the type unload that animation.
    EXPECT_EQ(type->unloaded, std::vector<int32_t>{type->FindAnimation(kOneFrame)});

    m.world->RunActionQueue();
    m.world->RunActionQueue();
    EXPECT_EQ(m.world->ActionQueue().size(), 2u) << "waits for the last frame";
    // The animation has three frames, so index 2 is the last.
    lamp->SetFrame(2);
    m.world->RunActionQueue();
    EXPECT_TRUE(lamp->IsVisible()) << "the frame that finishes an animation ends there";
    m.world->RunActionQueue();
    EXPECT_FALSE(lamp->IsVisible());
    EXPECT_FALSE(m.world->IsActionQueueBusy());
    // A run that finds the queue empty gives its storage back, hence the capacity of 0.
    m.world->RunActionQueue();
    EXPECT_EQ(m.world->ActionQueue().capacity(), 0u);
}

// Asking for an animation that is already under way does not complete the step at once; it stays
// queued until frame 2, the last, is reached.
TEST_F(ActionQueue, TheIdAlreadyPlayingIsWaitedFor)
{
    door->StartAnimation(kOpening);
    Queue({Step(QueuedAction::typeAnimation, door, kOpening)});
    m.world->RunActionQueue();
    m.world->RunActionQueue();
    EXPECT_EQ(m.world->ActionQueue().size(), 1u);
    door->SetFrame(2);
    m.world->RunActionQueue();
    EXPECT_TRUE(m.world->ActionQueue().empty());
}

TEST_F(ActionQueue, ASkippedVoiceWhileHelpShowsLetsTheNextRecordRun)
{
    m.ui.helpShown = true;
    // One call handles all three records: 200 is dropped for its skip byte, the door is hidden,
    // and 201 plays although help is on screen.
    Queue({Sound(200, 1), Step(QueuedAction::typeHide, door), Sound(201, 0)});
    m.world->RunActionQueue();
    EXPECT_FALSE(door->IsVisible());
    EXPECT_EQ(Played(m.sound), std::vector<int32_t>{201}) << "only the skip byte drops a voice";
}

TEST_F(ActionQueue, BusyUntilTheLastSoundEnds)
{
    Queue({Sound(200)});
    m.world->RunActionQueue();
    m.sound.playing.insert(200);
    // A voice leaves the queue when it starts, so an empty queue does not mean idle. Busy also
    // covers the sound still playing.
    EXPECT_TRUE(m.world->ActionQueue().empty());
    EXPECT_TRUE(m.world->IsActionQueueBusy());
    m.world->RunActionQueue();
    EXPECT_TRUE(m.world->IsActionQueueBusy());
    m.sound.playing.erase(200);
    m.world->RunActionQueue();
    EXPECT_FALSE(m.world->IsActionQueueBusy());
}

TEST_F(ActionQueue, StepsThatCannotRunCompleteAtOnce)
{
    LogCapture log;
    // Five steps cannot run: an id the type lacks, an animation without frames, and three null
    // objects. Each logs one line and is passed over, so the final hide still happens in the same
    // frame.
    Queue({Step(QueuedAction::typeAnimation, door, 99), Step(QueuedAction::typeAnimation, lamp, kEmpty),
           Step(QueuedAction::typeAnimation, nullptr, kOpening), Step(QueuedAction::typeHide, nullptr),
           Step(QueuedAction::typeShow, nullptr), Step(QueuedAction::typeHide, door)});
    m.world->RunActionQueue();
    EXPECT_FALSE(door->IsVisible());
    EXPECT_TRUE(m.world->ActionQueue().empty());
    const std::string text = log.Text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 5) << text;
}

TEST_F(ActionQueue, AnUnknownTypeEndsTheFrame)
{
    // Unlike a step that cannot run, an unknown type stops the frame. It is still removed, so the
    // hide runs in the next one.
    Queue({Step(9, nullptr), Step(QueuedAction::typeHide, door)});
    m.world->RunActionQueue();
    EXPECT_TRUE(door->IsVisible());
    m.world->RunActionQueue();
    EXPECT_FALSE(door->IsVisible());
}

// The phase machine runs the queue for a human, and for a computer player
// only while it is hidden; nothing else happens while it is busy.
TEST_F(ActionQueue, ThePhaseMachineRunsItForHumansAndHiddenComputers)
{
    m.SetSeats(GameInstance::kindHuman, GameInstance::kindSmartComputer);
    m.StartEngine(GameInstance::variantStandard);
    // Seat 1 is the computer and starts out visible, so the first turn phase must leave the queue
    // alone.
    m.world->Engine()->SetPlayer(1);
    Queue({Step(QueuedAction::typeHide, door)});
    m.world->RunTurnPhase();
    EXPECT_TRUE(door->IsVisible());
    EXPECT_EQ(m.world->Engine()->State(), TurnEngine::stateAreaChange) << "the area change waits";
    m.world->FakePlayer(1)->SetVisible(false);
    m.world->RunTurnPhase();
    EXPECT_FALSE(door->IsVisible());

    // Seat 0 is human, and its queue runs without the player being hidden first.
    m.world->Engine()->SetPlayer(0);
    Queue({Step(QueuedAction::typeShow, door)});
    m.world->RunTurnPhase();
    EXPECT_TRUE(door->IsVisible());
}

}  // namespace

namespace {

// A client replaying the host's turn, paused for a dialog while its queue
// waits for an animation that has not reached its last frame.
TEST_F(ActionQueue, APauseForADialogThatHasGoneEndsWhileTheQueueWaits)
{
    m.MakeNetworkGame(false, 1);
    m.SetSeats(GameInstance::kindHuman, GameInstance::kindHuman);
    m.StartEngine(GameInstance::variantMultiStandard);
    TurnEngine& engine = *m.world->Engine();
    // A current dialog turns the waiting state into a pause on the next engine step, which is the
    // starting point needed here.
    engine.SetState(TurnEngine::stateWaiting);
    m.ui.dialogCurrent = true;
    engine.Step();
    ASSERT_EQ(engine.State(), TurnEngine::statePaused);
    // The door is never moved to its last frame, so this step keeps the queue busy to the end of
    // the test. The pause must end regardless.
    Queue({Step(QueuedAction::typeAnimation, door, kOpening)});

    m.world->RunTurnPhase();
    EXPECT_EQ(engine.State(), TurnEngine::statePaused) << "the dialog is still up";
    m.ui.dialogCurrent = false;
    m.world->RunTurnPhase();
    EXPECT_EQ(engine.State(), TurnEngine::stateWaiting);
    EXPECT_FALSE(m.world->ActionQueue().empty()) << "the animation goes on";
}

}  // namespace
