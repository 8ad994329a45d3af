/*
 * Keeps one memory file behind two drives: the writer adds entries, and the reader is attached
 * again at each call of Drive.
 */
#include "Support/LevelPack.h"

#include <gtest/gtest.h>

#include "Sys/NSysDataFile.h"

LevelPack::LevelPack()
{
    m_writer.InitNew(&m_file);
}

void LevelPack::Put(const char* name, const std::vector<uint8_t>& bytes)
{
    NSysDataFile file;
    ASSERT_TRUE(m_writer.CreateEntry(name, &file, nullptr));
    ASSERT_EQ(file.Write(bytes.data(), static_cast<uint32_t>(bytes.size())), bytes.size());
    file.Close();
}

std::vector<uint8_t> LevelPack::Get(const char* name)
{
    NSysDataDrive& drive = Drive();
    NSysDataFile file;
    std::vector<uint8_t> bytes;
    if (!drive.OpenEntry(name, &file))
        return bytes;
    bytes.resize(static_cast<size_t>(file.GetLength()));
    // Cut to what was actually read, in case that is less than the length.
    bytes.resize(file.Read(bytes.data(), static_cast<uint32_t>(bytes.size())));
    return bytes;
}

NSysDataDrive& LevelPack::Drive()
{
    // The writer must flush before the reader attaches, or the latest entries could be missing.
    m_writer.Flush();
    m_reader.Close();
    m_file.Seek(0, NSysFile::begin);
    EXPECT_TRUE(m_reader.Attach(&m_file, 0));
    return m_reader;
}
