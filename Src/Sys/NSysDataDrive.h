#pragma once

#include <cstdint>
#include <memory>

#include "Sys/NSysArray.h"
#include "Sys/NSysDataDriveEntry.h"
#include "Sys/NSysString.h"

class NSysDataFile;
class NSysFile;

// A resource pack: "DDRV", the directory offset D (also the end of the entry
// data), the entry count N, the entries' data from offset 12, and at D the
// directory of N 148-byte entries sorted by name without regard to case,
// followed by N once more. Entries are written one at a time at D; the
// directory stays in memory until the next flush. Offsets are relative to the
// base B, the file position at which the pack starts.
class NSysDataDrive {
public:
    // Mode bit: entries may be created.
    static constexpr uint32_t kModeWrite = 2;
    static constexpr uint32_t kHeaderSize = 12;

    explicit NSysDataDrive(int32_t openFileCapacity = 20);
    // Closes the drive; a failure is logged, never thrown.
    ~NSysDataDrive();
    NSysDataDrive(const NSysDataDrive&) = delete;
    NSysDataDrive& operator=(const NSysDataDrive&) = delete;

    // A new pack file (created, truncated) holding the header alone; false
    // when the file cannot be made.
    [[nodiscard]] bool Create(const char* path);
    // Starts a new pack at the file's position; the file stays the caller's.
    void InitNew(NSysFile* file);
    // Opens a pack for reading and writing, else for reading only (then no
    // entry can be created); false when the file is missing or is not a pack.
    [[nodiscard]] bool Open(const char* path, uint32_t mode);
    // Reads the pack at the file's position; the file stays the caller's. False
    // for a short or foreign header or a directory that does not fit the file.
    bool Attach(NSysFile* file, uint32_t mode);
    // Detaches every open entry file (they are closed), flushes, and lets go
    // of the pack. A failed flush is logged and answers false; the drive is
    // closed all the same.
    bool Close();
    // Writes the directory, its count and the header when they changed.
    void Flush();

    // The entry of that name (compared without regard to case), or null.
    NSysDataDriveEntry* FindEntry(const char* name);
    // Attaches file for writing to a new (or reused) entry at the data end.
    // timeStamp null: the system time. False in a read-only pack, while
    // another entry is being written, or for a name of 128 characters or more.
    [[nodiscard]] bool CreateEntry(const char* name, NSysDataFile* file, const uint64_t* timeStamp);
    // Attaches file for reading; false for a missing entry or one that is
    // being written.
    [[nodiscard]] bool OpenEntry(const char* name, NSysDataFile* file);
    // Takes an entry file off the open list; a writer's data end becomes the
    // drive's. False when the file is not attached to this drive.
    bool DetachFile(NSysDataFile* file);

    bool IsOpen() const noexcept { return m_file != nullptr; }
    NSysFile* GetFile() const noexcept { return m_file; }
    const NSysString& GetFileName() const noexcept { return m_fileName; }
    uint32_t GetBase() const noexcept { return m_base; }
    uint32_t GetMode() const noexcept { return m_mode; }
    // D: the end of the entry data, behind an entry still being written.
    uint32_t GetDataEnd() const noexcept;
    bool IsSorted() const noexcept { return m_sorted; }
    int32_t GetEntryCount() const noexcept { return m_directory.GetSize(); }
    NSysDataDriveEntry* GetEntry(int32_t index) { return m_directory[index].get(); }
    int32_t GetOpenFileCount() const noexcept { return m_openFiles.GetSize(); }

private:
    friend class NSysDataFile;

    // An entry file wrote: the directory must be written again.
    void MarkChanged() noexcept;
    // Lets go of everything without writing; the owned file is deleted.
    void Release() noexcept;
    // Reads and checks the directory at D; false when an entry is unsound.
    [[nodiscard]] bool ReadDirectory(uint32_t count);
    bool IsWriting() const noexcept;
    int32_t IndexOfOpenFile(const NSysDataFile* file) const noexcept;

    NSysString m_fileName;
    // Every entry lives on its own, so entry files keep their pointers while
    // the directory grows and sorts.
    NSysArray<std::unique_ptr<NSysDataDriveEntry>> m_directory;
    uint32_t m_dataEnd = kHeaderSize;
    NSysFile* m_file = nullptr;
    bool m_ownsFile = false;
    uint32_t m_base = 0;
    uint32_t m_mode = 0;
    bool m_changed = false;
    bool m_sorted = false;
    NSysArray<NSysDataFile*> m_openFiles;
    int32_t m_openFileCapacity;
};
