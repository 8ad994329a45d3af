#include <vector>

#include "AI/GameSound.h"
#include "AI/GameUi.h"
#include "Rules/World.h"
#include "Sys/NSysLog.h"
#include "World/IsoFrames.h"
#include "World/ObjectType.h"
#include "World/RufkinObject.h"

// The action queue: the little scripted sequences of picks and turn starts,
// one step per frame.

namespace {

bool AtLastFrame(const RufkinObject& object)
{
    const IsoFrames* frames = object.GetAnimation();
    return !frames || object.GetFrame() + 1 >= frames->GetFrameCount();
}

// The loaded animation at index when the object shows it and it has frames.
const IsoFrames* PlayableAnimation(const RufkinObject& object, int32_t index)
{
    ObjectType* type = object.GetType();
    const IsoFrames* frames = type && index >= 0 ? type->GetAnimation(index) : nullptr;
    if (!frames || frames != object.GetAnimation() || frames->GetFrameCount() <= 0)
        return nullptr;
    return frames;
}

void ReleaseAnimation(const RufkinObject& object, int32_t id)
{
    ObjectType* type = object.GetType();
    const int32_t index = type ? type->FindAnimation(id) : -1;
    if (index >= 0)
        type->UnloadAnimation(index);
}

}  // namespace

bool World::IsActionQueueBusy() const
{
    return !m_actions.queue.empty() || m_actions.playingSound != QueuedAction::kNoSound;
}

void World::DropHead()
{
    m_actions.queue.erase(m_actions.queue.begin());
    m_actions.started = false;
}

void World::RunActionQueue()
{
    GameSound& sound = m_services.sound;
    if (m_actions.playingSound != QueuedAction::kNoSound && !sound.IsTransientPlaying(m_actions.playingSound))
        m_actions.playingSound = QueuedAction::kNoSound;

    for (;;) {
        if (m_actions.queue.empty()) {
            // The sequences are short and rare: keep no storage between them.
            if (m_actions.queue.capacity() != 0)
                std::vector<QueuedAction>().swap(m_actions.queue);
            return;
        }
        const QueuedAction head = m_actions.queue.front();
        const bool needsObject = head.type == QueuedAction::typeAnimation || head.type == QueuedAction::typeHide ||
                                 head.type == QueuedAction::typeShow;
        if (needsObject && !head.object) {
            NSysLog("ERROR: action queue: a step of type %d has no object; dropped.\n", head.type);
            DropHead();
            continue;
        }
        switch (head.type) {
        case QueuedAction::typeAnimation: {
            RufkinObject& object = *head.object;
            if (m_actions.started) {
                if (!AtLastFrame(object))
                    return;
                DropHead();
                ReleaseAnimation(object, head.animation);
                return;
            }
            // -1 from StartAnimation for the id already playing is the
            // normal wait; for any other id the animation does not exist.
            const bool playing = object.GetCurrentAnimationId() == head.animation;
            const int32_t index = playing ? object.GetAnimationIndex() : object.StartAnimation(head.animation);
            if (!PlayableAnimation(object, index)) {
                // Its last frame would never come: the turn would stall.
                NSysLog("ERROR: action queue: animation %d cannot play on its object; skipped.\n", head.animation);
                DropHead();
                continue;
            }
            m_actions.started = true;
            return;
        }
        case QueuedAction::typeHide:
            head.object->SetVisible(false);
            head.object->UnmarkFootprint();
            DropHead();
            continue;
        case QueuedAction::typeShow:
            head.object->SetVisible(true);
            head.object->MarkFootprint();
            DropHead();
            continue;
        case QueuedAction::typeSound: {
            if (m_actions.playingSound != QueuedAction::kNoSound)
                return;
            if (head.skip == 1 && m_services.ui.IsHelpShown()) {
                DropHead();
                continue;
            }
            // At full volume wherever the listener is.
            sound.PlayTransient(head.sound, false, 0, 0);
            m_actions.playingSound = head.sound;
            DropHead();
            return;
        }
        case QueuedAction::typeNothing:
            DropHead();
            continue;
        default:
            DropHead();
            return;
        }
    }
}
