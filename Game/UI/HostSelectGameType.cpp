/*
 * Lets the host pick difficulty and variant, writes each choice straight into the game setup, and
 * starts the network game. The start button depends on work spread over frames: Draw notes that
 * both choices were there, and a later Update shows the button.
 */
#include "UI/HostSelectGameType.h"

#include "Base/GameInstance.h"
#include "Gui/NGuiWindow.h"
#include "Net/NetSession.h"
#include "UI/ControlLookup.h"
#include "UI/GameTypeChoice.h"
#include "UI/LogGameSetup.h"
#include "UI/MenuControls.h"
#include "UI/MenuServices.h"
#include "UI/UiConnection.h"

void HostSelectGameType::Activate()
{
    // Choose changes only the buttons, so the matching defaults are written to the setup
    // separately below; the two pairs have to agree.
    GameTypeChoice::Choose(m_difficulty, FindControl(this, kAverage));
    GameTypeChoice::Choose(m_variant, FindControl(this, kMultiStandard));
    GameInstance& setup = Services().setup;
    setup.SetVariant(GameInstance::variantMultiStandard);
    static_cast<void>(setup.SetDifficulty(GameInstance::difficultyAverage));
}

void HostSelectGameType::PreDraw(NGfxSurface* surface)
{
    RufkinMenu::PreDraw(surface);
    MenuControls::SetLook(m_difficulty, MenuControls::kHighlightedLook);
    MenuControls::SetLook(m_variant, MenuControls::kHighlightedLook);
}

void HostSelectGameType::Draw(NGfxSurface* surface)
{
    RufkinMenu::Draw(surface);
    m_drawnChosen = m_difficulty && m_variant;
}

void HostSelectGameType::Update()
{
    RufkinMenu::Update();
    // Start is not hidden again here, as a click moves a choice from one button to another.
    if (m_drawnChosen && !MenuControls::IsShown(this, kStart))
        MenuControls::Show(this, kStart, true);
}

void HostSelectGameType::OnControl(int32_t id, int32_t code, int32_t)
{
    if (code != 0)
        return;
    GameInstance& setup = Services().setup;
    switch (id) {
    // The difficulty is counted down from hard by the distance between ids, so these three ids
    // have to be consecutive and in this order.
    case kHard:
    case kAverage:
    case kEasy:
        GameTypeChoice::Choose(m_difficulty, FindControl(this, id));
        // Hard, average, easy: 2, 1, 0.
        static_cast<void>(setup.SetDifficulty(GameInstance::difficultyHard - (id - kHard)));
        break;
    case kMultiStandard:
    case kMultiTimed:
        GameTypeChoice::Choose(m_variant, FindControl(this, id));
        setup.SetVariant(id == kMultiStandard ? GameInstance::variantMultiStandard : GameInstance::variantMultiTimed);
        break;
    case kStart:
        Start();
        break;
    default:
        break;
    }
}

void HostSelectGameType::Start()
{
    MenuControls::Show(this, false);
    LogNetworkGameSetup(Services().setup);
    if (NetSession* session = Services().connection.Session())
        session->StartGame();
}
