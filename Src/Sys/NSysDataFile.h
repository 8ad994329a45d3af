#pragma once

#include <cstdint>

#include "Sys/NSysClassInfo.h"
#include "Sys/NSysFile.h"

class NSysDataDrive;
class NSysDataDriveCache;
struct NSysDataDriveEntry;

// One entry of a resource pack as a file. Open takes a resource path
// ("levels/x/y"): the cache finds the pack and the member inside it. Every
// operation on a data file that is not attached to an entry throws
// NSysFileException cause 6 (invalid file).
class NSysDataFile : public NSysFile {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NSysDataFile, NSysFile);

    // Modes of an attached entry file.
    static constexpr uint32_t kModeRead = 1;
    static constexpr uint32_t kModeWrite = 2;

    // Uses the default cache.
    NSysDataFile();
    // Detaches from the drive when still attached.
    ~NSysDataFile() override;

    int32_t GetPosition() override;
    // With modeCreate a new entry is written (the pack is created when none is
    // found); otherwise an existing entry is read. An attached file is closed
    // first. The record is never filled: callers must not read it.
    [[nodiscard]] bool Open(const char* name, uint32_t flags, NSysFileException* record) override;
    NSysFile* Duplicate() override;
    // Stays inside the entry: a target outside 0..size gives -1 and leaves the
    // position; an unknown origin answers the position unchanged.
    int32_t Seek(int32_t offset, int32_t origin) override;
    // An entry's length only grows by writing: -1.
    int32_t SetLength(int32_t length) override;
    int32_t GetLength() override;
    // Reads up to the end of the entry; answers and advances by the bytes that came.
    uint32_t Read(void* buffer, uint32_t count) override;
    // Writes at the position, growing the entry when the position passes its
    // end; answers the bytes written.
    uint32_t Write(const void* buffer, uint32_t count) override;
    void CloseNoThrow() override;
    void Flush() override;
    void Close() override;

    // The cache used by later opens; null is refused.
    bool SetCache(NSysDataDriveCache* cache);
    NSysDataDriveCache* GetCache() const noexcept { return m_cache; }

    bool IsOpen() const noexcept { return m_open; }
    uint32_t GetMode() const noexcept { return m_mode; }
    NSysDataDrive* GetDrive() const noexcept { return m_drive; }
    NSysDataDriveEntry* GetEntry() const noexcept { return m_entry; }

private:
    friend class NSysDataDrive;

    // The drive's side of attaching and detaching.
    void AttachEntry(NSysDataDrive* drive, NSysDataDriveEntry* entry, uint32_t mode) noexcept;
    void Forget() noexcept;
    // Throws cause 6 unless attached to an entry.
    void CheckOpen() const;
    // Moves the pack file to the entry's byte at the current position; false
    // when it cannot.
    bool SeekPack();

    bool m_open = false;
    NSysDataDriveEntry* m_entry = nullptr;
    int32_t m_position = 0;
    uint32_t m_mode = 0;
    NSysDataDrive* m_drive = nullptr;
    NSysDataDriveCache* m_cache;
};
