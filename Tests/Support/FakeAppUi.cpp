/*
 * Records the application's calls and, where a desktop exists, backs them with a real playfield
 * window whose pointer decides how the other methods act.
 */
#include "Support/FakeAppUi.h"

#include "Base/DialogIds.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiTypes.h"
#include "UI/IsoViewWindow.h"

void FakeAppUi::Init(World& world)
{
    calls.push_back("Init");
    NGuiManager* gui = NGuiManager::Get();
    // The call is already recorded; without a desktop, or with a playfield already made, nothing
    // more happens.
    if (!gui || !gui->GetDesktop() || playfield)
        return;
    playfield = new IsoViewWindow();
    if (!playfield->Create(0, 0, playfieldRect.left, playfieldRect.top, int32_t(playfieldRect.Width()),
                           int32_t(playfieldRect.Height()), gui->GetDesktop(), DialogIds::kIsoViewWindow)) {
        delete playfield;
        playfield = nullptr;
        return;
    }
    playfield->SetWorld(&world, this);
}

void FakeAppUi::ShowHud()
{
    calls.push_back("ShowHud");
    if (playfield)
        NGuiManager::Get()->ShowWindow(playfield, 1);
}

void FakeAppUi::DestroyAll()
{
    calls.push_back("DestroyAll");
    if (playfield) {
        playfield->Destroy();
        // Clearing the pointer lets a later Init make a new window and returns ViewRect to the
        // fixed viewRect.
        playfield = nullptr;
    }
}

PlatRect FakeAppUi::ViewRect() const
{
    ++viewReads;
    if (!playfield)
        return viewRect;
    const NGfxRect rect = playfield->GetScreenRect();
    return {rect.left, rect.top, rect.right, rect.bottom};
}
