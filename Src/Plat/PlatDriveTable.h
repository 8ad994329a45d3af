#pragma once

#include <string>

// Drive letters of Windows-form names ("E:\Sound\") and the host folder each
// stands for. Letters compare without case; a letter never mapped resolves to
// nothing, so names on it are not found.
class PlatDriveTable {
public:
    // hostFolder is a host path ("/media/disc", "Disc"); a trailing '/' is dropped.
    static void Map(char letter, const std::string& hostFolder);
    static void Unmap(char letter);
    // The host folder of letter, false when the letter is not mapped.
    static bool Lookup(char letter, std::string& hostFolder);
};
