#pragma once

#include <cstddef>

// File output that a signal handler may use: open, write, fsync and close
// only.
namespace PlatCrashFile {

// Writes all bytes, resuming after interruptions and short writes.
bool WriteAll(int descriptor, const char* data, size_t size) noexcept;

// Appends to the file, creating it (mode 0644), and forces it to disk.
bool Append(const char* path, const char* data, size_t size) noexcept;

}  // namespace PlatCrashFile
