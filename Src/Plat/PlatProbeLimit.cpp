/*
 * Counts answers per address in fixed windows that open with an address's first probe.
 */
#include "Plat/PlatProbeLimit.h"

bool PlatProbeLimit::Allow(uint32_t address, uint32_t now)
{
    // Unsigned subtraction survives the clock's wrap: from 0xffffff00 to 0x300 is 1024 ms.
    const auto over = [now](const Window& w) { return now - w.start >= kWindowMs; };
    auto it = m_windows.find(address);
    if (it != m_windows.end() && over(it->second)) {
        m_windows.erase(it);
        it = m_windows.end();
    }
    if (it == m_windows.end()) {
        // Expired windows are swept out only when the table is full.
        if (m_windows.size() >= kAddresses)
            std::erase_if(m_windows, [&](const auto& entry) { return over(entry.second); });
        if (m_windows.size() >= kAddresses)
            return false;
        it = m_windows.emplace(address, Window{now, 0}).first;
    }
    if (it->second.answered >= kPerWindow)
        return false;
    ++it->second.answered;
    return true;
}
