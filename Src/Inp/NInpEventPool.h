#pragma once

#include <cstddef>
#include <cstring>

#include "Inp/NInpEvent.h"
#include "Sys/NSysNodePool.h"

// The records of one device's events, 100 to a block; a freed record is the
// next one handed out, so a steady stream allocates nothing after warm-up.
// Takes no lock: its device guards it.
template <typename Event>
class NInpEventPool {
public:
    using Record = NInpEventRecord<Event>;

    // A cleared event in a record marked in use.
    Event* Alloc()
    {
        auto* record = static_cast<Record*>(m_pool.Alloc());
        *record = Record{};
        return &record->event;
    }
    void Free(void* event) noexcept { m_pool.Free(static_cast<std::byte*>(event) - offsetof(Record, event)); }
    static void Copy(const void* event, void* out) noexcept { std::memcpy(out, event, sizeof(Event)); }

    int32_t GetCount() const noexcept { return m_pool.GetCount(); }

private:
    NSysNodePool m_pool{sizeof(Record)};
};
