/*
 * Checks how a resource path such as "sounds/bell.wav" leads to an entry in a pack file, and how
 * long the cache keeps that pack open. A path is split into pack and member, the pack is looked up
 * in the cache's folders, and a data file tied to the cache reads or creates the member. The packs
 * are real files in a temporary folder mapped as drive T, and a fake clock decides which of them
 * count as idle. The path list that does the folder search is tested on its own at the end.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Support/FakeClock.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"
#include "Sys/NSysDataDrive.h"
#include "Sys/NSysDataDriveCache.h"
#include "Sys/NSysDataFile.h"
#include "Sys/NSysPathList.h"

namespace {

// Builds a pack with a single entry. The entry file is closed before the pack. A failed ASSERT in
// here leaves only this helper, not the test that called it.
void MakePack(const std::string& path, const char* entry, const std::string& bytes)
{
    NSysDataDrive drive;
    ASSERT_TRUE(drive.Create(path.c_str()));
    NSysDataFile file;
    ASSERT_TRUE(drive.CreateEntry(entry, &file, nullptr));
    file.Write(bytes.data(), uint32_t(bytes.size()));
    file.Close();
    ASSERT_TRUE(drive.Close());
}

// prefix, number, suffix ("P7.res"), built by appending.
std::string Numbered(const char* prefix, int number, const char* suffix)
{
    std::string name(prefix);
    name += std::to_string(number);
    name += suffix;
    return name;
}

// Reads a whole member through the cache. A failed open gives "<missing>", which keeps it apart
// from an empty member, and the text is cut to the bytes really read so that a short read shows.
std::string ReadResource(NSysDataDriveCache& cache, const char* path)
{
    NSysDataFile file;
    EXPECT_TRUE(file.SetCache(&cache));
    if (!file.Open(path, NSysFile::modeRead, nullptr))
        return "<missing>";
    std::string text(size_t(file.GetLength()), '\0');
    text.resize(file.Read(text.data(), uint32_t(text.size())));
    return text;
}

class NSysDataDriveCacheTest : public ::testing::Test {
protected:
    void SetUp() override { m_folder.MapAsDrive('T'); }

    TempFolder m_folder;
    FakeClock m_clock{1000};
};

TEST(NSysDataDriveCacheSplitPath, CutsAtTheFirstSlash)
{
    struct Case {
        const char* path;
        bool mapped;
        const char* pack;
        const char* member;
    };
    // Only a forward slash cuts, so the backslash in "UI\\Menu/Title.tga" stays in the pack name.
    // There must be something after the slash, but nothing is needed before it: "/b" maps to
    // ".res" while "a/" is refused. A refused path is left as it was, with an empty member.
    const Case cases[] = {
        {"a/b", true, "a.res", "b"},
        {"levels/x/y", true, "levels.res", "x/y"},
        {"UI\\Menu/Title.tga", true, "UI\\Menu.res", "Title.tga"},
        {"/b", true, ".res", "b"},
        {"noslash", false, "noslash", ""},
        {"a/", false, "a/", ""},
        {"", false, "", ""},
    };
    for (const Case& c : cases) {
        NSysString path(c.path);
        NSysString member;
        EXPECT_EQ(NSysDataDriveCache::SplitPath(path, member), c.mapped) << c.path;
        EXPECT_STREQ(path, c.pack) << c.path;
        EXPECT_STREQ(member, c.member) << c.path;
    }
}

TEST_F(NSysDataDriveCacheTest, FindsPacksInItsFoldersWithoutRegardToCase)
{
    m_folder.MakeFolder("Data");
    MakePack(m_folder.HostPath("Data/Sounds.res"), "Bell.wav", "ding");
    NSysDataDriveCache cache;
    cache.AddPath("T:\\data");
    EXPECT_EQ(ReadResource(cache, "sounds/BELL.WAV"), "ding");
    EXPECT_EQ(ReadResource(cache, "SOUNDS/bell.wav"), "ding");
    // Both spellings were served by one open pack.
    EXPECT_EQ(cache.GetCount(), 1);
    EXPECT_EQ(ReadResource(cache, "sounds/gong.wav"), "<missing>");
    EXPECT_EQ(ReadResource(cache, "nopack/bell.wav"), "<missing>");
    EXPECT_EQ(ReadResource(cache, "noslash"), "<missing>");
}

TEST_F(NSysDataDriveCacheTest, RefusedPathsUseTheDefaultPackAndTheMappingCanBeReplaced)
{
    MakePack(m_folder.HostPath("Main.res"), "loose.txt", "loose");
    MakePack(m_folder.HostPath("Other.res"), "x", "other");
    NSysDataDriveCache cache;
    cache.AddPath("T:\\");
    // Without a slash the path cannot be split, and no default pack is set yet.
    EXPECT_EQ(ReadResource(cache, "loose.txt"), "<missing>");
    cache.SetDefaultPackName("main.res");
    EXPECT_EQ(ReadResource(cache, "loose.txt"), "loose");

    // The function gets the whole path and turns it into the pack name, so it must save the member
    // before it overwrites the path.
    cache.SetMapFunction([](NSysString& path, NSysString& member) {
        member = path;
        path = "Other.res";
        return true;
    });
    EXPECT_EQ(ReadResource(cache, "x"), "other");
}

TEST_F(NSysDataDriveCacheTest, OnlyAFileThatIsNotAPackIsLogged)
{
    m_folder.WriteFile("Junk.res", "not a pack");
    NSysDataDriveCache cache;
    cache.AddPath("T:\\");
    LogCapture log;
    NSysString path("junk/x");
    NSysString member;
    EXPECT_EQ(cache.GetDrive(path, member), nullptr);
    EXPECT_EQ(log.Text(), "NORVO: DataDrive: Unable to open data drive.\n");
    path = "absent/x";
    EXPECT_EQ(cache.GetDrive(path, member), nullptr);
    // The log still holds just the one line from the junk file: a pack that does not exist is not
    // reported.
    EXPECT_EQ(log.Text(), "NORVO: DataDrive: Unable to open data drive.\n");

    // A name whose pack part is a folder (a mapping may leave the folder's
    // name as the pack's) names a loose file, not a broken pack.
    m_folder.MakeFolder("Fonts");
    cache.SetMapFunction([](NSysString& name, NSysString& entry) {
        entry = "x";
        name = "Fonts";
        return true;
    });
    path = "Fonts\\x";
    EXPECT_EQ(cache.GetDrive(path, member), nullptr);
    EXPECT_EQ(log.Text(), "NORVO: DataDrive: Unable to open data drive.\n");
}

TEST_F(NSysDataDriveCacheTest, IdlePacksAreClosedWhenTheCacheIsFull)
{
    // The loop makes 21 packs, one more than the 20 that are opened before the cache looks for
    // idle ones.
    for (int i = 0; i <= 20; ++i)
        MakePack(m_folder.HostPath(Numbered("P", i, ".res")), "e", "x");
    NSysDataDriveCache cache;
    cache.AddPath("T:\\");
    auto ask = [&](int i) {
        NSysString path(Numbered("p", i, "/e").c_str());
        NSysString member;
        return cache.GetDrive(path, member);
    };
    // Last use is the low 32 bits of the engine clock: idle times count
    // across their wrap.
    m_clock.Set(m_clock.Now() + (uint64_t(1) << 32) - 100);
    for (int i = 0; i < 20; ++i)
        ASSERT_NE(ask(i), nullptr);
    m_clock.Advance(300);
    ASSERT_NE(ask(20), nullptr);  // nothing idle for more than 300 ms yet
    // All 20 packs have been idle for exactly 300 ms, which is not yet too long. The cache
    // therefore grows to 21 rather than refuse the new pack.
    EXPECT_EQ(cache.GetCount(), 21);

    cache.CloseAll();
    for (int i = 0; i < 20; ++i)
        ask(i);
    // One millisecond more and all 20 are over the limit, so asking for the next pack closes them
    // and leaves it alone in the cache.
    m_clock.Advance(301);
    ask(20);
    EXPECT_EQ(cache.GetCount(), 1);
}

TEST_F(NSysDataDriveCacheTest, PacksWithOpenEntriesStayOpen)
{
    for (int i = 0; i <= 20; ++i)
        MakePack(m_folder.HostPath(Numbered("P", i, ".res")), "e", "x");
    NSysDataDriveCache cache;
    cache.AddPath("T:\\");
    // Held by pointer so that the files stay in place while the vector grows; the packs have to
    // reach them again to close them.
    std::vector<std::unique_ptr<NSysDataFile>> files;
    for (int i = 0; i <= 20; ++i) {
        files.push_back(std::make_unique<NSysDataFile>());
        files.back()->SetCache(&cache);
        ASSERT_TRUE(files.back()->Open(Numbered("P", i, "/e").c_str(), NSysFile::modeRead, nullptr));
        // By the time the last pack is opened the first has been idle for 20000 ms, far beyond
        // 300, so only its open entry keeps it.
        m_clock.Advance(1000);
    }
    EXPECT_EQ(cache.GetCount(), 21);
    char byte = 0;
    EXPECT_EQ(files.front()->Read(&byte, 1), 1u);

    cache.CloseAll();  // the entry files are closed with their packs
    EXPECT_FALSE(files.back()->IsOpen());
}

TEST_F(NSysDataDriveCacheTest, CreatingMakesThePackInTheFirstFolderOfTheList)
{
    m_folder.MakeFolder("Sub");
    m_folder.MakeFolder("Later");
    NSysDataDriveCache cache;
    NSysDataFile file;
    ASSERT_TRUE(file.SetCache(&cache));
    // A null cache is refused and the file keeps the one it has, as the files created below show.
    EXPECT_FALSE(file.SetCache(nullptr));

    // Without folders: the mapped name itself.
    ASSERT_TRUE(file.Open("T:\\Made/first", NSysFile::modeCreate | NSysFile::modeWrite, nullptr));
    EXPECT_EQ(file.Write("one", 3), 3u);
    file.Close();
    // With folders: the first folder followed by the mapped name.
    cache.AddPath("T:\\Sub\\");
    cache.AddPath("T:\\Later\\");
    // "Other/second" maps to Other.res, which no folder has yet, so it is made as
    // T:\Sub\Other.res.
    ASSERT_TRUE(file.Open("Other/second", NSysFile::modeCreate | NSysFile::modeWrite, nullptr));
    EXPECT_EQ(file.Write("two", 3), 3u);
    file.Close();
    EXPECT_EQ(m_folder.List("Sub"), std::vector<std::string>{"Other.res"});
    EXPECT_EQ(m_folder.List("Later"), std::vector<std::string>{});
    // An existing pack found in a later folder takes the new entry.
    MakePack(m_folder.HostPath("Later/Found.res"), "old", "old");
    ASSERT_TRUE(file.Open("found/new", NSysFile::modeCreate | NSysFile::modeWrite, nullptr));
    file.Close();
    // Closing the packs makes the reads below open them again from disk.
    cache.CloseAll();

    EXPECT_EQ(ReadResource(cache, "T:\\Made/first"), "one");
    EXPECT_EQ(ReadResource(cache, "other/second"), "two");
    EXPECT_EQ(ReadResource(cache, "found/old"), "old");
    // The entry was created without any data, so it reads as empty and not as "<missing>".
    EXPECT_EQ(ReadResource(cache, "found/new"), "");
    EXPECT_EQ(m_folder.List("Sub"), std::vector<std::string>{"Other.res"});
}

TEST(NSysDataDriveCacheDefault, DataFilesUseTheOneDefaultCache)
{
    NSysDataDriveCache other;
    NSysDataFile file;
    // A new data file uses the default cache without any call to SetCache.
    EXPECT_EQ(file.GetCache(), &NSysDataDriveCache::GetDefault());
    EXPECT_NE(file.GetCache(), &other);
}

TEST(NSysPathList, KeepsEachFolderOnceWithATrailingBackslash)
{
    NSysPathList list;
    list.AddPath("data\\");
    list.AddPath("DATA\\");
    list.AddPath("Data");
    list.AddPath("music");
    ASSERT_EQ(list.GetCount(), 2);
    // The three spellings are one folder, and the first one added is kept. A missing backslash is
    // added before comparing.
    EXPECT_STREQ(list.GetPath(0), "data\\");
    EXPECT_STREQ(list.GetPath(1), "music\\");
    EXPECT_EQ(list.IndexOf("MUSIC\\"), 1);
    // IndexOf ignores case but does not add the backslash, so the caller must pass it.
    EXPECT_EQ(list.IndexOf("music"), -1);
}

TEST(NSysPathList, FindFileLooksAtTheNameThenTheFoldersInOrder)
{
    TempFolder folder;
    folder.MapAsDrive('T');
    folder.MakeFolder("alpha");
    folder.MakeFolder("BETA");
    folder.WriteFile("alpha/Only.res", "");
    folder.WriteFile("BETA/ONLY.RES", "");
    folder.WriteFile("BETA/Second.res", "");
    folder.MakeFolder("BETA/Folder");

    NSysPathList list;
    list.AddPath("T:\\Beta");
    list.AddPath("T:\\ALPHA");
    NSysString found;
    EXPECT_TRUE(list.FindFile("only.res", found));
    // Both folders have the file, and the one listed first wins. The result joins the folder as it
    // was listed and the name as it was asked for, not the spelling on disk.
    EXPECT_STREQ(found, "T:\\Beta\\only.res");
    EXPECT_TRUE(list.FindFile("folder", found));  // folders exist as well
    EXPECT_STREQ(found, "T:\\Beta\\folder");
    EXPECT_TRUE(list.FindFile("T:\\alpha\\only.res", found));
    EXPECT_STREQ(found, "T:\\alpha\\only.res");
    EXPECT_FALSE(list.FindFile("none.res", found));
    // A failed search clears the earlier result.
    EXPECT_STREQ(found, "");
}

}  // namespace
