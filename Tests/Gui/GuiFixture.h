/*
 * Supplies the recording window and the test fixture that the GUI tests build on. Every window
 * made here writes to one shared journal, so a test can check the order of messages across several
 * windows. The fixture sizes its desktop, makes it visible, hands it to the manager and then locks
 * the page, which stays locked until the fixture's destructor runs. Tests create windows with new
 * and do not delete them.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Gfx/NGfxPixelFormat.h"
#include "Gui/NGuiManager.h"
#include "Gui/NGuiWindow.h"
#include "Plat/PlatWindowMessage.h"
#include "Support/MemSurfaces.h"

// A window that writes every message and manager call it receives into one
// shared journal as "<name> <message>".
class RecordingWindow : public NGuiWindow {
public:
    RecordingWindow(std::vector<std::string>& journal, std::string name) : m_journal(journal), m_name(std::move(name))
    {
    }
    intptr_t WindowProc(uint32_t message, uintptr_t wParam, intptr_t lParam) override
    {
        // Recorded before anything else runs, so even a refused kCreate leaves its entry.
        m_journal.push_back(m_name + " " + std::to_string(message));
        // Runs before the base class handles kDestroy, so a test can change other windows in the
        // middle of a destruction.
        if (message == PlatWindowMessage::kDestroy && destroyOthers)
            destroyOthers();
        // An answer of -1 refuses the creation, and the base class does not see the message.
        if (message == PlatWindowMessage::kCreate && failCreate)
            return -1;
        // The range includes both ends. In these messages lParam packs x and y into one value.
        if (message >= PlatWindowMessage::kMouseMove && message <= PlatWindowMessage::kMiddleButtonDoubleClick) {
            lastX = PlatWindowMessage::PointX(lParam);
            lastY = PlatWindowMessage::PointY(lParam);
        }
        return NGuiWindow::WindowProc(message, wParam, lParam);
    }
    void OnMouseMove(uintptr_t, int32_t x, int32_t y) override
    {
        clientX = x;
        clientY = y;
    }
    void OnLButtonUp(uintptr_t, int32_t, int32_t) override
    {
        if (releaseOnUp)
            NGuiManager::Get()->ReleaseCapture();
    }
    void OnWindowPosChanging(NGuiWindowPos* position) override
    {
        // Zero is a real position here; a negative changeX leaves the proposed x as it is.
        if (changeX >= 0)
            position->x = changeX;
    }

    std::function<void()> destroyOthers;
    bool failCreate = false;
    bool releaseOnUp = false;
    int32_t changeX = -1;
    int32_t lastX = 0;
    int32_t lastY = 0;
    int32_t clientX = 0;
    int32_t clientY = 0;

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
};

// A manager with a visible 640 x 480 desktop over a 565 memory page.
class GuiFixture : public ::testing::Test {
protected:
    GuiFixture()
    {
        manager.SetScreenRect(NGfxRect{0, 0, 640, 480});
        desktop = new RecordingWindow(journal, "desk");
        manager.SetWindowPos(desktop, NGuiInsertAfter::Top(), 0, 0, 640, 480, NGuiSwp::kNoZOrder);
        desktop->ModifyStyle(0, NGuiStyle::kVisible);
        manager.SetDesktop(desktop);
        desktop->SetBorderElements(4, 0x000000, false, 0);
        // The frame draws into the locked back page.
        EXPECT_TRUE(page->Lock());
    }
    ~GuiFixture() override { page->Unlock(); }

    // A visible child, created with the journal cleared after.
    RecordingWindow* Make(const std::string& name, NGfxRect rect, NGuiWindow* parent = nullptr, uint32_t style = 0,
                          uint32_t exStyle = 0)
    {
        // The rectangle holds edges, while Create takes a size: {100, 100, 200, 160} becomes 100 x
        // 60 at (100, 100). With a parent, the position counts from that parent.
        auto* window = new RecordingWindow(journal, name);
        EXPECT_TRUE(window->Create(exStyle, NGuiStyle::kVisible | style, rect.left, rect.top,
                                   static_cast<int32_t>(rect.Width()), static_cast<int32_t>(rect.Height()), parent,
                                   -1));
        // Empties the whole shared journal, including what other windows wrote before this call.
        journal.clear();
        return window;
    }

    // Outlives the manager, whose destructor still sends to the windows.
    std::vector<std::string> journal;
    NGuiManager manager;
    RecordingWindow* desktop = nullptr;
    MemSurfaces surfaces;
    MemSurfaces::Surface page = surfaces.Make(640, 480, NGfxPixelFormat::kRgb565);
};
