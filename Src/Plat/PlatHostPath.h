#pragma once

#include <string>

// Turns a Windows-form name into the host path of the file it means on a
// case-sensitive disk. '\' and '/' both separate (runs count as one); "X:"
// starts on the folder that the drive table maps the letter to; a leading
// separator starts at the host root, so host paths pass as they are; any other
// name is relative to the working folder. The exact spelling is tried first;
// when it is missing, each component is matched without regard to case: an
// exact entry wins, else the byte-wise smallest entry that differs only in
// case, so one name always finds the same file. "." and ".." pass unchanged.
// Bytes pass unchanged (names are Windows-1252).
class PlatHostPath {
public:
    // The host path of an existing file or folder: 0, or the error number
    // (ENOENT for an unmapped drive, a missing component or a ':' after the drive).
    static int Resolve(const char* name, std::string& hostPath);
    // The host path at which to create name: the folders must exist; an entry
    // that differs only in case is reused, else the name keeps its spelling.
    static int ResolveForCreate(const char* name, std::string& hostPath);
};
