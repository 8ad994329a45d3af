/*
 * Takes over SIGTERM and SIGINT on construction and puts the saved dispositions back on
 * destruction, so scopes that overlap must nest for each to restore what it found.
 */
#include "Plat/PlatModalSignalExit.h"

#include <unistd.h>

namespace {

// Only _exit: nothing else is async-signal-safe to run here.
void EndProcess(int)
{
    _exit(PlatModalSignalExit::kExitStatus);
}

}  // namespace

PlatModalSignalExit::PlatModalSignalExit()
{
    struct sigaction action{};
    action.sa_handler = EndProcess;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, &m_previousTerm);
    sigaction(SIGINT, &action, &m_previousInt);
}

PlatModalSignalExit::~PlatModalSignalExit()
{
    sigaction(SIGINT, &m_previousInt, nullptr);
    sigaction(SIGTERM, &m_previousTerm, nullptr);
}
