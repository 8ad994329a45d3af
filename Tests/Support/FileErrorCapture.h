#pragma once

#include <cstdint>
#include <string>

#include "Sys/NSysFileException.h"

// What a file operation threw: cause 0 when it threw nothing, -1 when it threw
// an engine exception other than a file exception. The exception is deleted.
struct FileError {
    int32_t cause = 0;
    int32_t osError = 0;
    std::string fileName;
};

template <typename Action>
FileError FileErrorThrownBy(Action action)
{
    FileError error;
    try {
        action();
    } catch (NSysException* e) {
        const auto* fileError = dynamic_cast<const NSysFileException*>(e);
        error.cause = fileError != nullptr ? fileError->m_cause : -1;
        if (fileError != nullptr) {
            error.osError = fileError->m_osError;
            error.fileName = static_cast<const char*>(fileError->m_fileName);
        }
        e->Delete();
    }
    return error;
}

template <typename Action>
int32_t CauseThrownBy(Action action)
{
    return FileErrorThrownBy(action).cause;
}
