/*
 * Ends the dialog on its start button, then starts the world's chase at its stored start point, or
 * does nothing more without a chase.
 */
#include "UI/MopsaChaseDlg.h"

#include "AI/WorldChase.h"
#include "Rules/World.h"
#include "UI/UIManager.h"

void MopsaChaseDlg::OnControl(int32_t id, int32_t code, int32_t)
{
    if (id != kStart || code != 0)
        return;
    UIManager& ui = UIManager::GetInstance();
    ui.HideCurrent();
    World* world = ui.GetWorld();
    if (WorldChase* chase = world ? world->Chase() : nullptr)
        chase->Start(world->ChaseState().start.x, world->ChaseState().start.y);
}
