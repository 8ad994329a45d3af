#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <unistd.h>

#include "Support/MemTextFile.h"

// The fuzzer's bytes as the open file a reader is handed.
inline MemTextFile FuzzFile(const uint8_t* data, size_t size, const char* name = "Fuzz.bin")
{
    return MemTextFile(std::string_view(reinterpret_cast<const char*>(data), size), name);
}

// The fuzzer's bytes in a file of this process under /tmp, for readers that
// open a file by name; its host path, empty when it cannot be written.
inline std::string FuzzFileOnDisk(const uint8_t* data, size_t size, const char* suffix)
{
    const std::string path = "/tmp/rufkin-fuzz-" + std::to_string(::getpid()) + suffix;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        return {};
    const bool written = std::fwrite(data, 1, size, file) == size;
    return std::fclose(file) == 0 && written ? path : std::string();
}
