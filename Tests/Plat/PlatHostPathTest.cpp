/*
 * Checks how Windows-form names reach files on a host that tells letter case apart: drive letters,
 * either separator, dot parts and any case lead to one host path, and failures come back as errno
 * values. Tests make files directly on the host and reach them through PlatHostFile, or write
 * through the layer and look at the host. The layer keeps folder listings in a cache, so the order
 * of host changes and lookups within a test matters.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "Plat/PlatFolderCache.h"
#include "Plat/PlatHostFile.h"
#include "Plat/PlatHostPath.h"
#include "Support/TempFolder.h"

namespace {

using Kind = PlatHostFile::Kind;
using Names = std::vector<std::string>;

class PlatHostPathTest : public testing::Test {
protected:
    // The file is stored in mixed case, so a name in another case has to be matched against the
    // listing and cannot be opened as it stands.
    PlatHostPathTest()
    {
        m_folder.MapAsDrive('T');
        m_folder.WriteFile("Data/Levels/Park01.lvl", "park");
    }

    // The whole file opened by a Windows-form name, or "errno N".
    static std::string Contents(const std::string& name)
    {
        const PlatResult<int> opened = PlatHostFile::Open(name.c_str(), PlatHostFile::kRead);
        if (!opened.Ok())
            return "errno " + std::to_string(opened.error);
        // One read into 64 bytes takes the whole file only because the files these tests read this
        // way hold a few characters.
        char buffer[64];
        const PlatResult<int64_t> read = PlatHostFile::Read(opened.value, buffer, sizeof buffer);
        EXPECT_EQ(PlatHostFile::Close(opened.value), 0);
        return std::string(buffer, static_cast<size_t>(read.value));
    }

    // kTruncate empties a file that exists, so the text becomes its whole content. A failed ASSERT
    // leaves only this function; the calling test goes on.
    static void Create(const std::string& name, std::string_view text)
    {
        const unsigned flags = PlatHostFile::kWrite | PlatHostFile::kCreate | PlatHostFile::kTruncate;
        const PlatResult<int> opened = PlatHostFile::Open(name.c_str(), flags);
        ASSERT_TRUE(opened.Ok()) << name << ": " << opened.error;
        EXPECT_EQ(PlatHostFile::Write(opened.value, text.data(), text.size()).value, int64_t(text.size()));
        EXPECT_EQ(PlatHostFile::Close(opened.value), 0);
    }

    TempFolder m_folder;
};

TEST_F(PlatHostPathTest, MixedCaseTreeOpensByAnySpelling)
{
    // The spellings vary the drive letter's case, the names' case, the separators and their
    // number, and the dot parts. The form without a separator after the drive is taken from the
    // drive's root, the same as with one.
    const std::string names[] = {
        "T:\\Data\\Levels\\Park01.lvl",
        "t:\\DATA\\LEVELS\\PARK01.LVL",
        "T:/data/levels/park01.lvl",
        "T:\\\\Data//levels\\.\\Park01.LVL",
        "T:\\data\\LEVELS\\..\\Levels\\pArK01.lvl",
        "T:data\\levels\\park01.lvl",
        m_folder.Path() + "\\DATA\\levels\\park01.lvl",  // a host path, from the host root
    };
    for (const std::string& name : names) {
        EXPECT_EQ(Contents(name), "park") << name;
        EXPECT_EQ(PlatHostFile::Exists(name.c_str()), Kind::kFile) << name;
    }
    std::string hostPath;
    EXPECT_EQ(PlatHostPath::Resolve("t:\\DATA\\LEVELS\\PARK01.LVL", hostPath), 0);
    EXPECT_EQ(hostPath, m_folder.HostPath("Data/Levels/Park01.lvl"));
    // The bare root gives the mapped folder itself, and the path left in the string by the call
    // before is replaced.
    EXPECT_EQ(PlatHostPath::Resolve("T:\\", hostPath), 0);
    EXPECT_EQ(hostPath, m_folder.Path());
}

TEST_F(PlatHostPathTest, TrailingSeparatorNamesAFolder)
{
    EXPECT_EQ(PlatHostFile::Exists("T:\\DATA\\levels\\"), Kind::kFolder);
    EXPECT_EQ(PlatHostFile::Exists("T:\\DATA\\levels"), Kind::kFolder);
    // A separator at the end demands a folder, so the same file that opens without it is kNone for
    // Exists and ENOTDIR for Open. A folder is found either way.
    EXPECT_EQ(PlatHostFile::Exists("T:\\data\\levels\\park01.lvl\\"), Kind::kNone);
    EXPECT_EQ(PlatHostFile::Open("T:\\data\\levels\\park01.lvl\\", PlatHostFile::kRead).error, ENOTDIR);
    // Opening a folder as a file fails, for descriptors and streams alike.
    EXPECT_EQ(PlatHostFile::Open("T:\\data\\LEVELS\\", PlatHostFile::kRead).error, EISDIR);
    const PlatResult<FILE*> stream = PlatHostFile::OpenStream("T:\\data", "rb");
    EXPECT_EQ(stream.value, nullptr);
    EXPECT_EQ(stream.error, EISDIR);
}

TEST_F(PlatHostPathTest, BadNamesAreNotFound)
{
    const char* const names[] = {
        "Q:\\Data\\Levels\\Park01.lvl",  // drive never mapped
        "T:\\Data:Levels\\Park01.lvl",   // ':' after the drive
        "T:\\Data\\Levels\\Park01.lvl:stream", "1:\\Data", "T:\\Data\\Nope\\Park01.lvl",
        "T:\\Data\\Levels\\Park02.lvl",        "",
    };
    // The three calls must agree on each name: ENOENT from Resolve and Open, kNone from Exists.
    for (const char* name : names) {
        std::string hostPath;
        EXPECT_EQ(PlatHostPath::Resolve(name, hostPath), ENOENT) << name;
        EXPECT_EQ(PlatHostFile::Open(name, PlatHostFile::kRead).error, ENOENT) << name;
        EXPECT_EQ(PlatHostFile::Exists(name), Kind::kNone) << name;
    }
    // kCreate makes the last part only, so a missing parent folder is still an error.
    EXPECT_EQ(PlatHostFile::Open("T:\\Nope\\New.txt", PlatHostFile::kWrite | PlatHostFile::kCreate).error, ENOENT);
}

TEST_F(PlatHostPathTest, ExactTwinWinsElseAlwaysTheSmallest)
{
    // Both twins are made on the host, since creating the second through the layer would reuse the
    // first.
    m_folder.WriteFile("Twin/data", "lower");
    m_folder.WriteFile("Twin/Data", "upper");
    // The second round repeats the lookups once listings have been read, as a cached answer must
    // pick the same twin.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(Contents("T:\\twin\\data"), "lower");
        EXPECT_EQ(Contents("T:\\twin\\Data"), "upper");
        // No exact match exists, so the smallest name in byte order is taken: 'D' is 0x44 and 'd'
        // is 0x64, which puts Data before data. This holds for dATA too, though it begins like the
        // other twin, and it keeps the choice independent of the order in which the host lists the
        // folder.
        EXPECT_EQ(Contents("T:\\twin\\DATA"), "upper");
        EXPECT_EQ(Contents("T:\\twin\\dATA"), "upper");
    }
}

TEST_F(PlatHostPathTest, CreateReusesACaseTwinElseKeepsTheSpelling)
{
    m_folder.WriteFile("Save/Game.sav", "old");
    // Game.sav is found as the twin and emptied, so no GAME.SAV appears beside it. NewFile.Txt has
    // no twin and keeps the case it was asked for.
    Create("T:\\SAVE\\GAME.SAV", "new");
    Create("t:\\save\\NewFile.Txt", "more");
    EXPECT_EQ(m_folder.List("Save"), (Names{"Game.sav", "NewFile.Txt"}));
    EXPECT_EQ(m_folder.ReadFile("Save/Game.sav"), "new");
    EXPECT_EQ(Contents("T:\\save\\newfile.txt"), "more");

    const PlatResult<FILE*> stream = PlatHostFile::OpenStream("T:\\SAVE\\game.SAV", "at");
    ASSERT_TRUE(stream.Ok());
    // The 1 is the C library's own answer; the standard promises only a value that is not
    // negative.
    EXPECT_EQ(std::fputs("+", stream.value), 1);
    EXPECT_EQ(std::fclose(stream.value), 0);
    EXPECT_EQ(m_folder.ReadFile("Save/Game.sav"), "new+");
}

TEST_F(PlatHostPathTest, ChangesBehindTheCacheAreFound)
{
    EXPECT_EQ(Contents("T:\\data\\levels\\park01.lvl"), "park");  // the listings are now cached
    // The cached listing lacks this file, so a miss has to read the folder again before it may
    // count as not found.
    m_folder.WriteFile("Data/Levels/Extra.lvl", "extra");
    EXPECT_EQ(Contents("T:\\data\\levels\\EXTRA.LVL"), "extra");
    // Here the cache still holds a name, but the file behind it has gone, so a hit that fails to
    // open must also lead to a fresh listing.
    std::filesystem::rename(m_folder.HostPath("Data/Levels/Park01.lvl"), m_folder.HostPath("Data/Levels/PARK01.LVL"));
    EXPECT_EQ(Contents("T:\\data\\levels\\park01.lvl"), "park");

    // A folder renamed behind the cache: the stale listings along the path go.
    std::filesystem::rename(m_folder.HostPath("Data/Levels"), m_folder.HostPath("Data/LEVELS"));
    EXPECT_EQ(Contents("T:\\data\\levels\\park01.lvl"), "park");
    EXPECT_EQ(PlatHostFile::Remove("T:\\DATA\\Levels\\extra.lvl"), 0);
    EXPECT_EQ(m_folder.List("Data/LEVELS"), Names{"PARK01.LVL"});
}

TEST_F(PlatHostPathTest, WriteThenRenameReplacesTheFileAndItsTwin)
{
    m_folder.WriteFile("Prefs.ini", "old");
    // The suffix is added to the name as given, which keeps the temporary in the target's folder
    // and so lets a plain rename put it in place.
    const std::string temp = PlatHostFile::TempName("T:\\PREFS.INI");
    EXPECT_EQ(temp, "T:\\PREFS.INI.tmp");
    Create(temp, "new");
    // The target is matched to its twin Prefs.ini, which is replaced under its old spelling;
    // otherwise PREFS.INI would appear as a second file.
    EXPECT_EQ(PlatHostFile::Rename(temp.c_str(), "T:\\PREFS.INI"), 0);
    EXPECT_EQ(m_folder.List(), (Names{"Data", "Prefs.ini"}));
    EXPECT_EQ(m_folder.ReadFile("Prefs.ini"), "new");
    EXPECT_EQ(PlatHostFile::Exists(temp.c_str()), Kind::kNone);
    // The first rename used up the temporary. The repeat must fail without touching the target,
    // which Remove still finds below.
    EXPECT_EQ(PlatHostFile::Rename(temp.c_str(), "T:\\PREFS.INI"), ENOENT);
    EXPECT_EQ(PlatHostFile::Remove("T:\\prefs.INI"), 0);
    EXPECT_EQ(PlatHostFile::Remove("T:\\prefs.INI"), ENOENT);
    EXPECT_EQ(m_folder.List(), Names{"Data"});
}

TEST_F(PlatHostPathTest, DescriptorCalls)
{
    const PlatResult<int> opened =
        PlatHostFile::Open("T:\\data\\File.bin", PlatHostFile::kReadWrite | PlatHostFile::kCreate);
    ASSERT_TRUE(opened.Ok());
    const int fd = opened.value;
    EXPECT_EQ(PlatHostFile::Write(fd, "0123456789", 10).value, 10);
    EXPECT_EQ(PlatHostFile::Sync(fd), 0);
    // From offset 2 the copy reads three bytes, \"234\", which moves both descriptors to 5.
    EXPECT_EQ(PlatHostFile::Seek(fd, 2, PlatHostFile::kBegin).value, 2);
    const PlatResult<int> copy = PlatHostFile::Duplicate(fd);
    ASSERT_TRUE(copy.Ok());
    char buffer[16];
    EXPECT_EQ(PlatHostFile::Read(copy.value, buffer, 3).value, 3);
    EXPECT_EQ(std::string(buffer, 3), "234");
    EXPECT_EQ(PlatHostFile::Seek(fd, 0, PlatHostFile::kCurrent).value, 5);  // the copy shares the offset
    EXPECT_EQ(PlatHostFile::Close(copy.value), 0);
    // With the file cut to 4 bytes its end is at 4, and a read from there returns 0 bytes, the
    // sign of the end of the file.
    EXPECT_EQ(PlatHostFile::Truncate(fd, 4), 0);
    EXPECT_EQ(PlatHostFile::Seek(fd, 0, PlatHostFile::kEnd).value, 4);
    EXPECT_EQ(PlatHostFile::Read(fd, buffer, sizeof buffer).value, 0);
    // A place before the start and an unknown origin are both EINVAL.
    EXPECT_EQ(PlatHostFile::Seek(fd, -1, PlatHostFile::kBegin).error, EINVAL);
    EXPECT_EQ(PlatHostFile::Seek(fd, 0, 3).error, EINVAL);
    EXPECT_EQ(PlatHostFile::Close(fd), 0);
    // Nothing may be opened between the close and this read, as the system could hand the same
    // number out again and the read would reach another file.
    EXPECT_EQ(PlatHostFile::Read(fd, buffer, 1).error, EBADF);
    EXPECT_EQ(m_folder.ReadFile("Data/File.bin"), "0123");

    // On Linux this device refuses writes with ENOSPC, which gives a full disk without filling
    // one. The result carries both the count, 0, and the error.
    const PlatResult<int> full = PlatHostFile::Open("/dev/full", PlatHostFile::kWrite);
    ASSERT_TRUE(full.Ok());
    const PlatResult<int64_t> written = PlatHostFile::Write(full.value, "x", 1);
    EXPECT_EQ(written.value, 0);
    EXPECT_EQ(written.error, ENOSPC);
    EXPECT_EQ(PlatHostFile::Close(full.value), 0);
}

}  // namespace
