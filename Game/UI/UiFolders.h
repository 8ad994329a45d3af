#pragma once

#include "Sys/NSysString.h"

// The installed folders the interface reads from.
class UiFolders {
public:
    virtual ~UiFolders() = default;

    // Windows form, ending in '\'.
    virtual NSysString SaveGamesDir() const = 0;
};
