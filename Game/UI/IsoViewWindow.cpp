/*
 * Connects the playfield window's events to a World it does not own. A new link, a move or a
 * resize marks the view as changed, and a left press with its release becomes a click. The link
 * may be null, so the handlers check it before they use it.
 */
#include "UI/IsoViewWindow.h"

#include "Rules/World.h"
#include "Sys/NSysLog.h"
#include "UI/AppUi.h"

void IsoViewWindow::SetWorld(World* world, AppUi* ui)
{
    m_world = world;
    m_ui = ui;
    if (m_world)
        m_world->MarkViewChanged();
}

void IsoViewWindow::OnEraseBkgnd(NGfxSurface* /*surface*/) {}

void IsoViewWindow::OnMove(int32_t, int32_t)
{
    if (m_world)
        m_world->MarkViewChanged();
}

void IsoViewWindow::OnSize(uintptr_t, int32_t, int32_t)
{
    if (m_world)
        m_world->MarkViewChanged();
}

void IsoViewWindow::OnChar(uintptr_t code, int32_t, int32_t)
{
    if (!m_world)
        return;
    switch (code) {
    case kQuickSaveKey:
        if (!m_world->SaveGame(kQuickSlot, "QuickSave"))
            NSysLog("COULD NOT SAVE GAME!");
        break;
    case kQuickLoadKey:
        if (!m_world->LoadGame(kQuickSlot))
            NSysLog("COULD NOT LOAD GAME!");
        break;
    case kChatKey:
        if (m_ui)
            m_ui->FocusChat();
        break;
    default:
        break;
    }
}

void IsoViewWindow::OnLButtonDown(uintptr_t keys, int32_t x, int32_t y)
{
    NGuiWindow::OnLButtonDown(keys, x, y);
    m_clickArmed = true;
}

void IsoViewWindow::OnLButtonUp(uintptr_t, int32_t x, int32_t y)
{
    if (!m_clickArmed)
        return;
    // Disarmed before the World is checked, so a press does not outlast its release even with no
    // World linked. The click uses the position of the release.
    m_clickArmed = false;
    if (m_world)
        m_world->ClickAt(kLeftButton, x, y);
}
