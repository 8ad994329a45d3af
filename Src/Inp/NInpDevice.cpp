/*
 * Queues events between the posting and the reading thread. PostEvent takes over an event of the
 * derived device's pool and links it at the tail; GetEvent copies out the head and gives it back.
 * Derived methods call in with m_lock held and FreeEvent takes it again, so the lock must be
 * re-entrant.
 */
#include "Inp/NInpDevice.h"

#include <cstring>

#include "Inp/NInpEvent.h"
#include "Sys/NSysGetTime.h"

NInpDevice::NInpDevice() = default;

// The derived device's pool has gone by now: the nodes go with m_nodes.
NInpDevice::~NInpDevice() = default;

void NInpDevice::PostEvent(void* event, uint32_t time)
{
    NSysCriticalSection::Guard guard(m_lock);
    if (!m_enabled) {
        FreeEvent(event);
        return;
    }
    auto* node = static_cast<Node*>(m_nodes.Alloc());
    *node = Node{NInpEventRecord<NInpEvent>::kInUse, 0, nullptr, event};
    if (time == 0)
        time = static_cast<uint32_t>(NSysGetTime());
    // Both event types keep time as their first field, so one copy stamps either.
    std::memcpy(event, &time, sizeof time);
    (m_tail ? m_tail->next : m_head) = node;
    m_tail = node;
}

bool NInpDevice::GetEvent(void* out)
{
    NSysCriticalSection::Guard guard(m_lock);
    if (!m_enabled || !m_head)
        return false;
    Node* node = m_head;
    CopyEvent(node->event, out);
    m_head = node->next;
    // A tail left behind would make the next post write into a freed node.
    if (!m_head)
        m_tail = nullptr;
    FreeEvent(node->event);
    m_nodes.Free(node);
    return true;
}

bool NInpDevice::PeekEvent(void* out)
{
    NSysCriticalSection::Guard guard(m_lock);
    if (!m_enabled || !m_tail)
        return false;
    CopyEvent(m_tail->event, out);
    return true;
}

void NInpDevice::FlushEvents()
{
    NSysCriticalSection::Guard guard(m_lock);
    // A disabled device keeps its queue, which becomes readable again once enabled.
    if (!m_enabled)
        return;
    while (Node* node = m_head) {
        m_head = node->next;
        FreeEvent(node->event);
        m_nodes.Free(node);
    }
    m_tail = nullptr;
}

int32_t NInpDevice::QueuedCount()
{
    NSysCriticalSection::Guard guard(m_lock);
    return m_nodes.GetCount();
}

int32_t NInpDevice::QueueBlockCount()
{
    NSysCriticalSection::Guard guard(m_lock);
    return m_nodes.BlockCount();
}
