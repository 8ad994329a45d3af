#pragma once

#include <cstdint>

#include "Sys/NSysArray.h"
#include "Sys/NSysString.h"

// The folders in which files are looked for, in search order. Folders are in
// Windows form and end in a backslash; two folders differing only in case are
// one folder.
class NSysPathList {
public:
    NSysPathList() = default;
    virtual ~NSysPathList() = default;
    NSysPathList(const NSysPathList&) = delete;
    NSysPathList& operator=(const NSysPathList&) = delete;

    // Adds the folder at the end, with a backslash appended when it has none,
    // unless it is already on the list. An empty folder stands for the working
    // folder and stays empty.
    void AddPath(const char* folder);
    // The index of the folder (compared without regard to case), or -1.
    int32_t IndexOf(const char* folder) const;
    int32_t GetCount() const noexcept { return m_paths.GetSize(); }
    const NSysString& GetPath(int32_t index) const { return m_paths[index]; }

    // The name itself when a file or folder of that name exists, else folder +
    // name for the first folder in which it exists; false with an empty result
    // when none has it.
    bool FindFile(const char* name, NSysString& result) const;

private:
    NSysArray<NSysString> m_paths;
};
