#pragma once

#include <cstdint>

#include "Sys/NSysException.h"

// A failure of the input library: what went wrong (code) and the library's
// result.
class NInpException : public NSysException {
public:
    NSYS_DECLARE_CLASS(NInpException, NSysException);

    enum Code : int32_t {
        none = 0,
        generic = 1,
        library = 2,
        cannotLoad = 3,
        wrongVersion = 4,
    };

    NInpException(int32_t code, uint32_t result) noexcept : m_code(code), m_result(result) {}

    // Code 2: "<code text>: <result in hex> (<result text>)"; others the
    // code's text. Cut to maxLength with its NUL.
    bool GetMessageText(char* buffer, uint32_t maxLength, uint32_t* helpContext) const override;

    // The text of a code; "" outside 0-4.
    static const char* CodeText(int32_t code) noexcept;

    int32_t m_code;
    uint32_t m_result;
};

// Logs the exception's three lines, then throws it by pointer.
[[noreturn]] void NInpThrowError(int32_t code, uint32_t result);

// The input library's description of a result.
const char* NInpDXErrorText(uint32_t result) noexcept;
