#pragma once

#include "Sys/NSysException.h"

// Runs a fallible read or write and returns its result; an engine exception
// it throws counts as failure and is deleted here. For callers that only ask
// whether the step worked, and keep whatever they log themselves.
template <typename Action>
[[nodiscard]] bool NSysNoThrow(Action action)
{
    try {
        return action();
    } catch (NSysException* e) {
        e->Delete();
        return false;
    }
}
