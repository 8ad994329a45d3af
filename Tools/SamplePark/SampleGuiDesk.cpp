/*
 * Sets up a private desktop for checks; ask IsCurrent before using Manager, since the constructor
 * stops early under another manager.
 */
#include "SamplePark/SampleGuiDesk.h"

#include "Gfx/NGfxPixelFormat.h"
#include "Gfx/NGfxRect.h"
#include "Gui/NGuiRegistry.h"
#include "Gui/NGuiWindow.h"

SampleGuiDesk::SampleGuiDesk(const std::string& park) : m_factory(park + "/UI")
{
    m_factory.SetDisplayFormat(NGfxPixelFormat::kRgb565);
    NGuiRegisterAll();
    if (!IsCurrent())
        return;
    m_manager.SetScreenRect(NGfxRect{0, 0, 640, 480});
    // Handed to the manager, which frees it.
    auto* desktop = new NGuiWindow();
    m_manager.SetWindowPos(desktop, NGuiInsertAfter::Top(), 0, 0, 640, 480, NGuiSwp::kNoZOrder);
    desktop->ModifyStyle(0, NGuiStyle::kVisible);
    m_manager.SetDesktop(desktop);
}
