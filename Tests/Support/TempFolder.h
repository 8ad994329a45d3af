#pragma once

#include <string>
#include <string_view>
#include <vector>

// A folder of its own for one test (ctest runs tests side by side), removed
// with everything in it when the object goes. It can stand in for a drive
// letter, so Windows-form names reach it through the host-path layer.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return m_path; }
    // The host path of relative ('/'-separated) inside the folder.
    std::string HostPath(std::string_view relative) const;

    // Maps letter to this folder until the object goes.
    void MapAsDrive(char letter);

    // Host-side helpers that bypass the layer under test.
    void MakeFolder(std::string_view relative) const;
    void WriteFile(std::string_view relative, std::string_view contents) const;
    std::string ReadFile(std::string_view relative) const;
    // The names in a folder, sorted.
    std::vector<std::string> List(std::string_view relative = "") const;

private:
    std::string m_path;
    std::vector<char> m_drives;
};
