#pragma once

#include <string>

#include "Gui/NGuiManager.h"
#include "SamplePark/SampleUiFactory.h"

// A window manager of the park's own for the checks that build windows from
// its templates: the park's interface art through its factory, a 640 x 480
// desktop, and every GUI type registered.
class SampleGuiDesk {
public:
    explicit SampleGuiDesk(const std::string& park);
    SampleGuiDesk(const SampleGuiDesk&) = delete;
    SampleGuiDesk& operator=(const SampleGuiDesk&) = delete;

    // False when another window manager was current: nothing is set up.
    bool IsCurrent() const noexcept { return NGuiManager::Get() == &m_manager; }
    NGuiManager& Manager() noexcept { return m_manager; }

private:
    SampleUiFactory m_factory;
    NGuiManager m_manager;
};
