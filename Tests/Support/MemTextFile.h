#pragma once

#include <string_view>

#include "Sys/NSysMemFile.h"

// A memory file holding text, positioned at its start, for readers that take
// an open file.
class MemTextFile : public NSysMemFile {
public:
    explicit MemTextFile(std::string_view text)
    {
        Write(text.data(), static_cast<uint32_t>(text.size()));
        Seek(0, begin);
    }
};
