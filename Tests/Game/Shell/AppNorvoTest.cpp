/*
 * Tests how AppNorvo turns a resource path into a pack and an entry, and how it loads images and
 * animations through that mapping. The fixture builds a small installation in a temporary folder,
 * points the registry and the working folder at it, and puts the mapping into the shared drive
 * cache. Each test then writes packs whose pictures differ in width, so the width of a loaded
 * image tells which pack it came from. The registry variable, the working folder and the mapping
 * are process-wide, so the fixture puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Base/Directories.h"
#include "Base/RegistryReader.h"
#include "Gfx/NGfxImage.h"
#include "Plat/PlatRegistry.h"
#include "SamplePark/SamplePackFile.h"
#include "SamplePark/SampleUiArt.h"
#include "Shell/AppNorvo.h"
#include "Support/ResourceFixture.h"
#include "Support/ScopedEnvironment.h"
#include "Sys/NSysDataDriveCache.h"
#include "Sys/NSysRef.h"
#include "World/IsoAnimation.h"
#include "World/ResourceManager.h"

namespace {

struct DriveNameCase {
    const char* path;
    const char* pack;
    const char* entry;
};

TEST(AppNorvoMappingTest, TheLastBackslashSplitsAndOnlyExactExtensionsNameAPack)
{
    // What follows the last backslash is the entry, and what precedes it is the pack. Lower-case
    // .img adds .res and .anm adds .a; .IMG and .dat add nothing. Without a backslash the folder
    // part is empty, so lamp.img gives the bare pack name .res.
    const DriveNameCase cases[] = {
        {".\\UI\\cursor\\cursor_normA.img", ".\\UI\\cursor.res", "cursor_normA.img"},
        {"Cursor\\A.IMG", "Cursor", "A.IMG"},
        {"gui\\panel.anm", "gui.a", "panel.anm"},
        {"levels\\area.lvl\\World.dat", "levels\\area.lvl", "World.dat"},
        {"lamp.img", ".res", "lamp.img"},
    };
    for (const DriveNameCase& c : cases) {
        NSysString path(c.path);
        NSysString entry;
        EXPECT_TRUE(AppNorvo::MapDataDriveName(path, entry)) << c.path;
        EXPECT_STREQ(path, c.pack) << c.path;
        EXPECT_STREQ(entry, c.entry) << c.path;
    }
    // With .res added the pack name would have 255 + 4 = 259 characters; the mapping refuses it by
    // returning false.
    NSysString tooLong((std::string(255, 'a') + "\\b.img").c_str());
    NSysString entry;
    EXPECT_FALSE(AppNorvo::MapDataDriveName(tooLong, entry));
}

// An installation whose UI folder is "Art", apart from the local "UI", in the
// working folder, with the factory's packs mapped the game's way.
class AppNorvoTest : public ResourceFixture {
protected:
    AppNorvoTest()
        : m_previous(std::filesystem::current_path()),
          m_registry("RUFKIN_REGISTRY", m_folder.HostPath("registry.ini").c_str())
    {
        // The section name is put together from the same key path that RegistryReader uses, so the
        // game's own lookup finds these values.
        m_folder.WriteFile("registry.ini", "[" + std::string(PlatRegistry::kLocalMachine) + "\\" +
                                               static_cast<const char*>(RegistryReader().GetKeyPath()) +
                                               "]\nResource=\\Resource\\\nUI=\\Art\\\n");
        m_folder.MakeFolder("Art");
        m_folder.MakeFolder("UI");
        std::filesystem::current_path(m_folder.Path());
        // Drops folders read earlier, so the next use reads them from the registry file written
        // above.
        Directories::Destroy();
        m_map = NSysDataDriveCache::GetDefault().GetMapFunction();
        NSysDataDriveCache::GetDefault().SetMapFunction(&AppNorvo::MapDataDriveName);
    }
    ~AppNorvoTest() override
    {
        // Packs opened by a test are closed while the temporary folder still exists; the base
        // class is destroyed after this body.
        NSysDataDriveCache::GetDefault().CloseAll();
        NSysDataDriveCache::GetDefault().SetMapFunction(m_map);
        Directories::Destroy();
        std::error_code error;
        // The form with an error code does not throw, which matters in a destructor.
        std::filesystem::current_path(m_previous, error);
    }

    std::filesystem::path m_previous;
    ScopedEnvironment m_registry;
    NSysDataDriveCache::MapFunction m_map;
    // Built before the constructor's body runs, so before the registry file is written and the
    // mapping is installed.
    NSysRef<AppNorvo> m_factory{new AppNorvo};
};

TEST_F(AppNorvoTest, ImagesComeFromTheUiFolderAndFontsFromTheLocalOne)
{
    WritePack("Art/cursor.res", {{"a.img", ImageBytes(3, 2, 1)}});
    WritePack("UI/fonts.res", {{"f.img", ImageBytes(5, 2, 1)}});
    // A decoy: a lookup in the local folder would give width 7 instead of 3.
    WritePack("UI/cursor.res", {{"a.img", ImageBytes(7, 2, 1)}});
    NGfxImage* cursor = m_factory->LoadImage("cursor\\a.img", nullptr);
    ASSERT_NE(cursor, nullptr);
    EXPECT_EQ(cursor->GetWidth(), 3);
    NGfxImage* font = m_factory->LoadImage("fonts\\f.img", nullptr);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetWidth(), 5);
    m_factory->Release(cursor);
    m_factory->Release(font);
}

TEST_F(AppNorvoTest, AnAnimationIsLoadedOnceWithItsPicturesFromTheResourceManager)
{
    WritePack("Gui.res", {{"a.img", ImageBytes(3, 2, 1)}});
    WritePack("Gui.a", {{"panel.anm", OneImageAnimation("gui\\a.img", 2)}});
    NGfxAnimation* first = m_factory->LoadAnimation("Gui\\Panel.anm", nullptr);
    ASSERT_NE(first, nullptr);
    // The mapping matches extensions exactly, so .ANM would not lead to Gui.a. The equal pointer
    // shows that the cache finds the name whatever its case.
    NGfxAnimation* second = m_factory->LoadAnimation("gui\\panel.ANM", nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetRefCount(), 3);  // the cache's and both callers'
    EXPECT_EQ(m_factory->GetCachedCount(), 1);
    auto* animation = dynamic_cast<IsoAnimation*>(first);
    ASSERT_NE(animation, nullptr);
    ASSERT_EQ(animation->GetFrameCount(), 2);
    const NGfxImage* image = animation->GetLayer(1, 0).image;
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetWidth(), 3);
    m_factory->Release(first);
    m_factory->Release(second);
}

TEST_F(AppNorvoTest, TheParksPanelLoadsFromItsPacksWithItsNinePictures)
{
    TempFolder park;
    ASSERT_TRUE(SampleUiArt::Write(park.Path()));
    // The park keeps these packs in its UI folder, but the animation is looked up in the root of
    // the installation.
    for (const char* pack : {"Gui.a", "Gui.res"})
        std::filesystem::copy_file(park.HostPath(std::string("UI/") + pack), m_folder.HostPath(pack));
    NGfxAnimation* panel = m_factory->LoadAnimation("Gui\\Panel.anm", nullptr);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->GetImageCount(), 9);
    for (int32_t i = 0; i < 9; ++i)
        EXPECT_NE(panel->GetImage(i), nullptr) << i;
    m_factory->Release(panel);
    EXPECT_EQ(m_log.Text(), "");
}

TEST_F(AppNorvoTest, AnAnimationThatDoesNotReadIsNotCached)
{
    WritePack("Gui.a", {{"bad.anm", std::vector<uint8_t>(40, 'x')}});
    EXPECT_EQ(m_factory->LoadAnimation("Gui\\Bad.anm", nullptr), nullptr);
    EXPECT_EQ(m_factory->LoadAnimation("Gui\\Missing.anm", nullptr), nullptr);
    EXPECT_EQ(m_factory->GetCachedCount(), 0);
    // Closes the broken pack so that the rewritten one is read. Loading the same name then shows
    // that the earlier failure was not remembered.
    NSysDataDriveCache::GetDefault().CloseAll();
    WritePack("Gui.a", {{"bad.anm", OneImageAnimation("gui\\a.img", 1)}});
    NGfxAnimation* mended = m_factory->LoadAnimation("Gui\\Bad.anm", nullptr);
    // No Gui.res is written here, so the animation loads although its picture has no pack.
    EXPECT_NE(mended, nullptr);
    m_factory->Release(mended);
}

}  // namespace
