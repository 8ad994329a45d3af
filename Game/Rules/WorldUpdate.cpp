#include "AI/GameApp.h"
#include "AI/GameUi.h"
#include "AI/WorldPlayer.h"
#include "Base/CommandLineOptions.h"
#include "Rules/GameSession.h"
#include "Rules/World.h"
#include "Rules/WorldOverlay.h"
#include "Sys/NSysGetTime.h"
#include "World/RufkinObject.h"

// The frame's update: frame time, events, cursor, turn phases, objects and
// the camera.

bool World::Update()
{
    if (m_flags.gameOver)
        return false;
    if (m_services.app.MoviePlaying())
        return true;

    m_turn.handOverSeed.reset();
    m_turn.handOverByManhole = false;
    m_turn.keptArea.reset();
    const auto now = static_cast<uint32_t>(NSysGetTime());
    // Unsigned difference: right across the clock's wrap.
    m_clock.frameMs = m_clock.haveFrameTime ? static_cast<int32_t>(now - m_clock.lastFrameTime) : kFirstFrameMs;
    m_clock.lastFrameTime = now;
    m_clock.haveFrameTime = true;

    if (IsNetworkGame()) {
        ProcessEvents();
        // A stopped game runs nothing more on the reset setup; the next
        // update reports the end.
        if (m_flags.gameOver)
            return true;
    }
    UpdateCursor();
    RunTurnPhase();
    // By index, the count read again each time: an object's update may add
    // objects (the dog).
    for (int32_t i = 0; i < GetObjectCount(); ++i) {
        IsoObject* object = GetObject(i);
        if (object->IsDerivedFrom(&RufkinObject::s_classRecord))
            static_cast<RufkinObject*>(object)->Update();
    }
    UpdateCamera();
    return true;
}

void World::UpdateCursor()
{
    if (m_services.ui.DialogCurrent() || m_chase.running)
        return;
    if (IsNetworkGame()) {
        m_services.app.ShowCursor(m_services.session.OwnSlot() == CurrentPlayerIndex());
        return;
    }
    const WorldPlayer* player = CurrentPlayer();
    m_services.app.ShowCursor(player && !player->HasBrain());
}

GamePoint World::FollowOrigin(const RufkinObject* object, int32_t width, int32_t height) const
{
    const GamePoint origin = ScreenOriginFor(object, width, height);
    const WorldPlayer* player = CurrentPlayer();
    return {origin.x, origin.y - (player ? player->HeightOffset() : 0)};
}

void World::FollowWith(const RufkinObject* object, int32_t width, int32_t height)
{
    const GamePoint origin = FollowOrigin(object, width, height);
    m_camera.visible.left = origin.x;
    m_camera.visible.top = origin.y;
}

void World::UpdateCamera()
{
    // A game's first camera comes before its first draw, and a machine that
    // never draws still has a playfield: the view is sized by the window.
    RefreshView();
    const PlatRect overlay = m_pOverlay ? m_pOverlay->Rect() : PlatRect{};
    auto width = static_cast<int32_t>(overlay.Width());
    auto height = static_cast<int32_t>(overlay.Height());
    WorldPlayer* player = CurrentPlayer();
    const RufkinObject* playerObject = player ? player->Object() : nullptr;

    if (!m_chase.running) {
        if (!m_camera.followsPlayer) {
            // The fixed point is a scroll position, not a centre.
            m_camera.visible.left = m_camera.fixed.x;
            m_camera.visible.top = m_camera.fixed.y;
        } else {
            if (width <= 0 || height <= 0) {
                width = kDefaultViewWidth;
                height = kDefaultViewHeight;
            }
            const RufkinObject* followed = playerObject;
            if (m_services.options.GetBadPathCenter() && m_noPath.object) {
                followed = m_noPath.object;
                if (++m_noPath.frames >= kNoPathFrames) {
                    m_noPath = {};
                }
            }
            if (followed)
                FollowWith(followed, width, height);
        }
    } else {
        if (m_chase.sequence)
            m_chase.sequence->Update();
        if (m_camera.followsPlayer) {
            if (playerObject)
                FollowWith(playerObject, width, height);
        } else {
            const int32_t goal = player ? player->GoalState() : WorldPlayer::kGoalNone;
            GamePoint centre = m_camera.fixed;
            if (goal != WorldPlayer::kGoalGotAway && goal != WorldPlayer::kGoalGetCaught && m_chase.sequence) {
                const GamePoint point = m_chase.sequence->CentrePoint();
                centre = {point.x, point.y};
            }
            m_camera.visible.left = centre.x - centre.y - width / 2;
            m_camera.visible.top = (centre.x + centre.y) / 2 - height / 2;
        }
    }
    m_camera.visible.right = static_cast<int32_t>(m_camera.visible.left + m_window.rect.Width());
    m_camera.visible.bottom = static_cast<int32_t>(m_camera.visible.top + m_window.rect.Height());
}
