#pragma once

#include <cstdint>
#include <span>

// Reads the start of a file into out: as many bytes as the file has, up to
// out's size. -1 when the file does not open; a read error ends the read
// where it happened.
int32_t ReadFilePrefix(const char* name, std::span<uint8_t> out);
