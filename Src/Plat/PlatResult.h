#pragma once

// The answer of a host call: a value and the OS error number (0 on success).
// A call may deliver part of its work and still report an error, as a write
// that stopped on a full disk does.
template <typename T>
struct PlatResult {
    T value;
    int error;

    bool Ok() const noexcept { return error == 0; }
};
