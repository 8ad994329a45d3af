#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Sys/NSysDataDrive.h"
#include "Sys/NSysMemFile.h"

// A level pack in memory: entries are written into it, and Drive gives the
// pack to read, as a reader opening it afresh would see it.
class LevelPack {
public:
    LevelPack();
    LevelPack(const LevelPack&) = delete;
    LevelPack& operator=(const LevelPack&) = delete;

    // The drive to write entries into (SaveLevel, or Put).
    NSysDataDrive& Writer() { return m_writer; }
    void Put(const char* name, const std::vector<uint8_t>& bytes);
    // The bytes of an entry, empty when missing.
    std::vector<uint8_t> Get(const char* name);
    // The pack as written so far, opened for reading.
    NSysDataDrive& Drive();

private:
    NSysMemFile m_file;
    NSysDataDrive m_writer;
    NSysDataDrive m_reader;
};
