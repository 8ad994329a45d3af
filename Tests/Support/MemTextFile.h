#pragma once

#include <string_view>

#include "Sys/NSysMemFile.h"

// A memory file holding text, positioned at its start, for readers that take
// an open file; its name is the one readers put into their messages.
class MemTextFile : public NSysMemFile {
public:
    explicit MemTextFile(std::string_view text, const char* name = "Mem.txt")
    {
        m_fileName = name;
        Write(text.data(), static_cast<uint32_t>(text.size()));
        Seek(0, begin);
    }
};
