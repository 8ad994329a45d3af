/*
 * Swaps in a handler that captures this object and logs exits, then puts the previous handler back
 * before the log is destroyed.
 */
#include "Support/FakeTerminator.h"

FakeTerminator::FakeTerminator()
    : m_previous(
          PlatTerminator::Replace([this](int status, bool immediate) { m_exits.push_back({status, immediate}); }))
{
}

FakeTerminator::~FakeTerminator()
{
    PlatTerminator::Replace(std::move(m_previous));
}
