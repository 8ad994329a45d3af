#pragma once

#include <string>
#include <vector>

#include "Plat/PlatMessageBox.h"

// Records the message boxes shown while it lives; the previous sink comes
// back when it goes.
class FakeMessageBox {
public:
    struct Box {
        std::string caption;
        std::string text;
        PlatMessageBox::Kind kind;
        bool operator==(const Box&) const = default;
    };

    FakeMessageBox();
    FakeMessageBox(const FakeMessageBox&) = delete;
    FakeMessageBox& operator=(const FakeMessageBox&) = delete;
    ~FakeMessageBox();

    const std::vector<Box>& Boxes() const noexcept { return m_boxes; }

private:
    std::vector<Box> m_boxes;
    PlatMessageBox::Sink m_previous;
};
