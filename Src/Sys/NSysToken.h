#pragma once

#include <cstdint>

#include "Sys/NSysString.h"

// One token of the lexer: a kind and the value that goes with it. Kinds below
// 256 are single characters (their code taken as a signed byte); the named
// kinds carry an integer, a real or a text.
class NSysToken {
public:
    enum Kind : int32_t {
        kNone = 256,
        kEnd = 257,
        kInteger = 258,
        kReal = 259,
        kString = 260,
        kIdentifier = 261,
    };

    NSysToken() noexcept = default;
    NSysToken(const NSysToken& other) = default;
    NSysToken& operator=(const NSysToken& other) = default;

    // Lets go of any text; kind none.
    void Clear() noexcept;

    void SetKind(int32_t kind) noexcept;
    void SetInteger(int32_t value) noexcept;
    void SetReal(float value) noexcept;
    // A string or identifier token holding text.
    void SetText(int32_t kind, const NSysString& text);

    int32_t GetKind() const noexcept { return m_kind; }
    bool HasText() const noexcept { return m_kind == kString || m_kind == kIdentifier; }
    // The value of an integer token, else 0.
    int32_t GetInteger() const noexcept { return m_kind == kInteger ? m_integer : 0; }
    // The value of a real token, else 0.
    float GetReal() const noexcept { return m_kind == kReal ? m_real : 0.0f; }
    // The text of a string or identifier token, else the empty string.
    const NSysString& GetString() const noexcept { return m_text; }
    // True for an identifier spelled exactly as word (keywords are case-sensitive).
    bool IsWord(const char* word) const noexcept;

private:
    int32_t m_kind = kNone;
    union {
        int32_t m_integer = 0;
        float m_real;
    };
    NSysString m_text;
};
