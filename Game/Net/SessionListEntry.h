#pragma once

#include <span>
#include <string>

#include "Plat/PlatGuid.h"

// One row of a session list that a join menu shows: the session's name and
// its instance. An empty row has an all-zero instance.
struct SessionListEntry {
    static constexpr size_t kNameSize = 64;

    char name[kNameSize] = {};
    PlatGuid instance;

    // Keeps list sorted by instance bytes: a session already listed stays as
    // it is; a new one goes before the first row whose instance sorts after
    // it, or into the first empty row, the later rows moving down by one (the
    // last drops out); a full list whose rows all sort before it ignores it.
    // The name is cut to 63 characters.
    static void Insert(std::span<SessionListEntry> list, const PlatGuid& instance, const std::string& name);
};
