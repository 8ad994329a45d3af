/*
 * Saves the current host, takes its place, and restores it on destruction, so nested instances
 * must end in reverse order.
 */
#include "Support/FakeShellHost.h"

FakeShellHost::FakeShellHost() : m_previous(ShellHost::GetCurrent())
{
    ShellHost::SetCurrent(this);
}

FakeShellHost::~FakeShellHost()
{
    ShellHost::SetCurrent(m_previous);
}
