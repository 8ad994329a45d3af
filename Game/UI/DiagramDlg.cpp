/*
 * Shows or hides the marks of one area's parts. Components are numbered area by area, so area 2
 * covers 6 to 8; without a World or a player its marks are hidden.
 */
#include "UI/DiagramDlg.h"

#include "AI/WorldPlayer.h"
#include "Rules/World.h"
#include "UI/UIManager.h"

void DiagramDlg::ShowParts(int32_t area)
{
    const World* world = UIManager::GetInstance().GetWorld();
    const WorldPlayer* player = world ? world->CurrentPlayer() : nullptr;
    for (int32_t k = 0; k < kPartsPerArea; ++k) {
        const int32_t component = kPartsPerArea * area + k;
        ShowControl(kFirstMark + component, player && player->HasComponent(component));
    }
}
