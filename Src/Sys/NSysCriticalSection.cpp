/*
 * Forwards to the recursive mutex, blocking while another thread holds it.
 */
#include "Sys/NSysCriticalSection.h"

void NSysCriticalSection::Enter()
{
    m_mutex.lock();
}

int32_t NSysCriticalSection::Leave()
{
    m_mutex.unlock();
    return 0;
}
