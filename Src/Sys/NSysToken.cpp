/*
 * The setters all pass through SetKind, which drops the old value and text first, so nothing of
 * the previous kind stays behind.
 */
#include "Sys/NSysToken.h"

#include <cstring>

void NSysToken::Clear() noexcept
{
    SetKind(kNone);
}

void NSysToken::SetKind(int32_t kind) noexcept
{
    m_kind = kind;
    m_integer = 0;
    m_text.Release();
}

void NSysToken::SetInteger(int32_t value) noexcept
{
    SetKind(kInteger);
    m_integer = value;
}

void NSysToken::SetReal(float value) noexcept
{
    SetKind(kReal);
    m_real = value;
}

void NSysToken::SetText(int32_t kind, const NSysString& text)
{
    SetKind(kind);
    m_text = text;
}

bool NSysToken::IsWord(const char* word) const noexcept
{
    // The kind is tested first: a string token spelled like a keyword does not match.
    return m_kind == kIdentifier && std::strcmp(m_text, word) == 0;
}
