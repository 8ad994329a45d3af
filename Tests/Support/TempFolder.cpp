/*
 * Gives a test its own folder, named after the running test, and file helpers that resolve names
 * through HostPath. Drive letters mapped to the folder are remembered, so the destructor can
 * release them before it deletes the tree.
 */
#include "Support/TempFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <gtest/gtest.h>

#include "Plat/PlatDriveTable.h"

namespace fs = std::filesystem;

TempFolder::TempFolder()
{
    std::string name = "rufkin-";
    // The test's name helps find a folder left by a crash; parameterised
    // names hold '/'.
    if (const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info())
        for (const char c : std::string_view(test->name()))
            name += ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) ? c : '_';
    // A test named Reads/2 gives rufkin-Reads_2-XXXXXX, whose X's mkdtemp then replaces in place.
    // Outside a running test the name part stays empty.
    std::string pattern = (fs::temp_directory_path() / (name + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

TempFolder::~TempFolder()
{
    // Unmapped first, so no letter is left pointing at a deleted folder.
    for (char letter : m_drives)
        PlatDriveTable::Unmap(letter);
    std::error_code ignored;
    fs::remove_all(m_path, ignored);
}

std::string TempFolder::HostPath(std::string_view relative) const
{
    // An empty name gives the folder itself, without a trailing slash; List's default relies on
    // this.
    return relative.empty() ? m_path : m_path + '/' + std::string(relative);
}

void TempFolder::MapAsDrive(char letter)
{
    PlatDriveTable::Map(letter, m_path);
    m_drives.push_back(letter);
}

void TempFolder::MakeFolder(std::string_view relative) const
{
    fs::create_directories(HostPath(relative));
}

void TempFolder::WriteFile(std::string_view relative, std::string_view contents) const
{
    const fs::path path = HostPath(relative);
    // Parents are made as needed, so writing "a/b.txt" needs no MakeFolder call.
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
}

std::string TempFolder::ReadFile(std::string_view relative) const
{
    // A file that cannot be opened reads as an empty string, just like an empty file.
    std::ifstream in(HostPath(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> TempFolder::List(std::string_view relative) const
{
    std::vector<std::string> names;
    // Not recursive, and throws when the folder does not exist. The iterator's order is
    // unspecified, hence the sort.
    for (const fs::directory_entry& entry : fs::directory_iterator(HostPath(relative)))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}
