/*
 * Files a found session into a fixed table in one pass, relying on the rows being sorted with the
 * empty ones last.
 */
#include "Net/SessionListEntry.h"

#include <algorithm>

void SessionListEntry::Insert(std::span<SessionListEntry> list, const PlatGuid& instance, const std::string& name)
{
    for (size_t i = 0; i < list.size(); ++i) {
        SessionListEntry& row = list[i];
        if (row.instance == instance)
            return;
        // An empty row ends the search; its zero instance would otherwise sort first and be passed
        // over.
        if (!row.instance.IsNull() && row.instance < instance)
            continue;
        // Free row i, losing the last row when the list is full.
        for (size_t j = list.size() - 1; j > i; --j)
            list[j] = list[j - 1];
        row = SessionListEntry();
        row.instance = instance;
        const size_t length = std::min(name.size(), kNameSize - 1);
        std::copy_n(name.data(), length, row.name);
        return;
    }
}
