#include "Support/GoalFixture.h"

#include "AI/BrainFactory.h"
#include "Rules/TurnEngine.h"
#include "World/StationaryObject.h"

GoalFixture::GoalFixture()
{
    machine.setup.SetPlayerKind(0, GameInstance::kindSmartComputer);
    game.m_WalkGrid.Build(&game, 0, 0, 640, 320);
    player = new Player_AI();
    const TypeDescription type = CharacterType();
    catalog.Add(type);
    ObjectTypeHandle* handle = catalog.GetBaseObject(type.name.c_str());
    player->AttachBaseObject(handle);
    handle->Release();
    game.AddObject(player);
    player->SetPosition(320, 160, 0);
    player->PlayMotion(0);
    player->OnAddedToWorld();
    player->SetSlot(0);
    player->CreateBrain(GameInstance::kindSmartComputer, BrainFactory::Make);
    game.m_Players[0] = player;
    machine.StartEngine(GameInstance::variantStandard);
    SetArea(0);
}

void GoalFixture::SetArea(int32_t area)
{
    game.m_nCurrentArea = area;
    for (int32_t seat = 0; seat < 4; ++seat) {
        if (game.m_Players[static_cast<size_t>(seat)])
            game.Seeding().MovePlayer(seat, area);
    }
}

StationaryObject* GoalFixture::AddSign(int32_t toArea, int32_t x, int32_t y)
{
    auto* sign = new StationaryObject();
    game.AddObject(sign);
    sign->SetPosition(x, y, 0);
    sign->SetSelectable(true);
    game.m_Pickables.push_back(sign);
    game.m_AreaSigns.push_back({toArea, sign});
    return sign;
}
