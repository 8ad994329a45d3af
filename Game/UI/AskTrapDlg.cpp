/*
 * Turns a page and a button on it into a question to a suspect. Setup stores the suspect, disables
 * the buttons of parts the asker holds and opens the page of the current area. The page shown is
 * the only paging state: ShownArea works the area out from its control id. OnControl turns pages
 * or computes a part number, and Ask pays, closes this dialog and hands the answer to SusResponse.
 */
#include "UI/AskTrapDlg.h"

#include "AI/Player_AI.h"
#include "AI/Suspect_AI.h"
#include "Base/DialogIds.h"
#include "Gui/NGuiManager.h"
#include "Rules/World.h"
#include "UI/ControlLookup.h"
#include "UI/SusResponse.h"
#include "UI/SuspectPick.h"
#include "UI/UIManager.h"

namespace {

// Looks of a button and of a mark.
constexpr int32_t kNormalLook = 0;
constexpr int32_t kHighlightedLook = 1;
constexpr int32_t kPressedLook = 2;

}  // namespace

void AskTrapDlg::Setup(Player_AI* asker, Suspect_AI* suspect)
{
    m_suspect = suspect;
    // Without a suspect this is -1, which matches no portrait, so all of them are hidden.
    const int32_t shown = suspect ? suspect->GetSuspectId() : -1;
    for (int32_t id = 0; id < kSuspects; ++id)
        ShowControl(kFirstPortrait + id, id == shown);
    NGuiManager* gui = NGuiManager::Get();
    for (int32_t area = 0; area < kAreas; ++area) {
        NGuiWindow* page = FindControl(this, kFirstPage + area);
        if (!page)
            continue;
        gui->ShowWindow(page, 0);
        for (int32_t k = 0; k < kPartsPerArea; ++k) {
            // Parts are numbered three to an area: k = 1 on the page of area 4 is part 3 * 4 + 1 =
            // 13.
            const bool held = asker && asker->HasComponent(kPartsPerArea * area + k);
            if (NGuiWindow* button = FindControl(page, kFirstAsk + k))
                gui->EnableWindow(button, !held);
        }
    }
    // The loop has hidden every page, so ShowPage must not find an old one to hide.
    m_shownPage = nullptr;
    const World* world = UIManager::GetInstance().GetWorld();
    // An area without a page leaves none shown; next then opens the first page and previous the
    // last.
    ShowPage(world ? world->CurrentArea() : 0);
}

int32_t AskTrapDlg::ShownArea() const
{
    return m_shownPage ? m_shownPage->GetId() - kFirstPage : -1;
}

void AskTrapDlg::ShowPage(int32_t area)
{
    if (area < 0 || area >= kAreas)
        return;
    NGuiManager* gui = NGuiManager::Get();
    if (m_shownPage)
        gui->ShowWindow(m_shownPage, 0);
    m_shownPage = FindControl(this, kFirstPage + area);
    if (!m_shownPage)
        return;
    gui->ShowWindow(m_shownPage, 1);
    gui->BringToTop(m_shownPage);
}

void AskTrapDlg::OnControl(int32_t id, int32_t, int32_t)
{
    const int32_t shown = ShownArea();
    switch (id) {
    case kNextPage:
        ShowPage(shown < 0 ? 0 : (shown + 1) % kAreas);
        return;
    case kPreviousPage:
        ShowPage(shown <= 0 ? kAreas - 1 : shown - 1);
        return;
    case kLeave:
        UIManager::GetInstance().HideCurrent();
        return;
    default:
        // With no page shown the area is -1 and the part number would come out negative.
        if (id >= kFirstAsk && id < kFirstAsk + kPartsPerArea && shown >= 0)
            Ask(kPartsPerArea * shown + id - kFirstAsk);
        return;
    }
}

void AskTrapDlg::Ask(int32_t part)
{
    UIManager& ui = UIManager::GetInstance();
    World* world = ui.GetWorld();
    if (!world)
        return;
    // The other machines hear of the question; the answer is drawn here.
    PaySuspectPick(*world, m_suspect, "trap");
    const int32_t answer = m_suspect ? m_suspect->WhereIsComponent(part) : kNoArea;
    ui.HideCurrent();
    if (auto* dialog = dynamic_cast<SusResponse*>(ui.ShowDialog(DialogIds::kSusResponse)))
        dialog->Setup(answer, m_suspect ? m_suspect->GetSuspectId() : kNoSuspect);
}

void AskTrapDlg::Draw(NGfxSurface* surface)
{
    UIBase::Draw(surface);
    if (!m_shownPage)
        return;
    for (int32_t k = 0; k < kPartsPerArea; ++k) {
        const NGuiWindow* button = FindControl(m_shownPage, kFirstAsk + k);
        NGuiWindow* mark = FindControl(m_shownPage, kFirstMark + k);
        if (!button || !mark)
            continue;
        const int32_t look = button->GetVisualState();
        // A pressed button counts as lit too, so its mark does not go dark during the click.
        mark->SetVisualState(look == kHighlightedLook || look == kPressedLook ? kHighlightedLook : kNormalLook);
    }
}
