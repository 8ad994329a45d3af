#pragma once

#include <vector>

#include "Plat/PlatTerminator.h"

// Records the process exits asked for while it lives, instead of ending the
// process; the previous terminator comes back when it goes.
class FakeTerminator {
public:
    struct Exit {
        int status;
        bool immediate;
        bool operator==(const Exit&) const = default;
    };

    FakeTerminator();
    FakeTerminator(const FakeTerminator&) = delete;
    FakeTerminator& operator=(const FakeTerminator&) = delete;
    ~FakeTerminator();

    const std::vector<Exit>& Exits() const noexcept { return m_exits; }

private:
    std::vector<Exit> m_exits;
    PlatTerminator::Handler m_previous;
};
