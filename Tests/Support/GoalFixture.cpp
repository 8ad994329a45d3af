/*
 * Builds a small world around one smart computer player and lets tests add more players and signs.
 * The constructor prepares the grid and the character type before AddComputer needs them, then
 * starts the engine and sets the area.
 */
#include "Support/GoalFixture.h"

#include "AI/BrainFactory.h"
#include "Rules/TurnEngine.h"
#include "World/StationaryObject.h"

GoalFixture::GoalFixture()
{
    game.GetWalkGrid()->Build(&game, 0, 0, 640, 320);
    catalog.Add(CharacterType());
    player = AddComputer(0, GameInstance::kindSmartComputer, 320, 160);
    machine.StartEngine(GameInstance::variantStandard);
    SetArea(0);
}

Player_AI* GoalFixture::AddComputer(int32_t seat, int32_t kind, int32_t x, int32_t y)
{
    machine.setup.SetPlayerKind(seat, kind);
    auto* added = new Player_AI();
    ObjectTypeHandle* handle = catalog.GetBaseObject(CharacterType().name.c_str());
    added->AttachBaseObject(handle);
    handle->Release();
    game.AddObject(added);
    added->SetPosition(x, y, 0);
    added->PlayMotion(0);
    added->OnAddedToWorld();
    added->SetSlot(seat);
    added->CreateBrain(kind, BrainFactory::Make);
    game.SeatPlayer(seat, added);
    // During the constructor's call the current area may still be kNoArea, so the player goes to
    // area 0, which SetArea(0) then makes current.
    game.Seeding().MovePlayer(seat, game.GetCurrentArea() == kNoArea ? 0 : game.GetCurrentArea());
    return added;
}

void GoalFixture::SetArea(int32_t area)
{
    game.SetCurrentArea(area);
    for (int32_t seat = 0; seat < 4; ++seat) {
        // Seats without a player are skipped, so this works before the table is full.
        if (game.Cast().players[static_cast<size_t>(seat)])
            game.Seeding().MovePlayer(seat, area);
    }
}

StationaryObject* GoalFixture::AddSign(int32_t toArea, int32_t x, int32_t y)
{
    auto* sign = new StationaryObject();
    game.AddObject(sign);
    sign->SetPosition(x, y, 0);
    sign->SetSelectable(true);
    game.AddPickable(sign);
    game.AddAreaSign(toArea, sign);
    return sign;
}
