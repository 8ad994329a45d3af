#pragma once

#include <cstdint>

#include "AI/GridTiles.h"
#include "AI/LastFrameWatch.h"
#include "AI/Mobile_AI.h"
#include "AI/WorldVillain.h"
#include "Sys/NSysArray.h"

// The villain: hidden at its place until it plays one of its performances,
// the phantom beside an object (appear, two idle cycles, vanish, home), the
// catch beside the caught player, or the chase circuit. Others start the
// catch and the circuit by making it visible with that action; the phantom
// queues its actions itself. Its return point is its place; being visible
// both shows it and keeps its update running.
class Villian_AI : public Mobile_AI, public WorldVillain {
public:
    NSYS_DECLARE_CREATABLE_CLASS(Villian_AI, Mobile_AI);

    enum Action : int32_t {
        actionNone = 0,
        actionVanish = 1,
        actionAppear = 2,
        actionStand = 3,
        actionWalk = 4,
        actionRun = 5,
        actionCatch = 6,
        actionChaseCircuit = 7,
    };

    bool IsVillain() const override { return true; }
    // Enters itself as the world's villain, then takes its place as any mover.
    void OnAddedToWorld() override;
    void Update() override;
    void OnFrameChanged() override;

    // The villain as the game controller drives it.
    RufkinObject* Object() override { return this; }
    void SetVisible(bool visible) override { RufkinObject::SetVisible(visible); }
    // A performance set from outside (the catch, the chase) takes over:
    // what the phantom had still to play is dropped, so that it cannot play
    // on the next time the villain shows.
    void SetCurrentAction(int32_t action) override
    {
        m_actionList.RemoveAll();
        BeginAction(action);
    }
    // Jumps back to the return point and stands; visibility stays.
    void ReturnHome() override;
    // A performance cut short goes home at once and leaves nothing queued,
    // so the villain is where a villain that never left would be.
    void Hide() override;

    // The phantom beside object (null: nothing): shows up on the first free
    // tile around it and queues appear, stand, stand, vanish. Refused in the
    // area of the game's last phantom.
    void AppearAt(RufkinObject* object) override;
    // Ends an action whose animation has shown its last frame since it began.
    void CheckActionEnd();
    // Stands beside the current player and faces it, the player facing back.
    void CatchBesidePlayer();
    // One frame of the chase's four-leg run.
    void RunChaseCircuit();

    int32_t GetCurrentAction() const noexcept { return m_currentAction; }
    const NSysArray<int32_t>& GetActionList() const noexcept { return m_actionList; }

private:
    // The action's end is awaited from here, whatever its animation showed.
    void BeginAction(int32_t action)
    {
        m_currentAction = action;
        m_actionEnd.Arm();
    }
    // The motion state that actions 1-5 play.
    static int32_t ActionMotion(int32_t action) noexcept;
    void OfferPhantomHelp(CharacterWorld& world);
    // Tiles and pixels by this villain's walk grid.
    GridTiles Tiles() const;

    int32_t m_currentAction = actionNone;
    NSysArray<int32_t> m_actionList;
    LastFrameWatch m_actionEnd;
};
