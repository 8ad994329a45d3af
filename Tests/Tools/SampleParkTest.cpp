#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "AI/AreaNeighbours.h"
#include "AI/SharedRandom.h"
#include "Base/CommandLineOptions.h"
#include "Base/Directories.h"
#include "Base/ErrorStringTable.h"
#include "Plat/PlatHostPath.h"
#include "Rules/AreaSeeding.h"
#include "Rules/AreaTables.h"
#include "Rules/SeededSpotList.h"
#include "SamplePark/SampleArea.h"
#include "SamplePark/SamplePark.h"
#include "SamplePark/SampleTypes.h"
#include "SamplePark/TypeCatalog.h"
#include "Support/LogCapture.h"
#include "Support/ParkFolder.h"
#include "Support/TempFolder.h"
#include "Sys/NSysDataDrive.h"
#include "World/IsoObject.h"
#include "World/WorldContainer.h"

namespace {

// Every file of the park, by its path inside it, with its bytes.
std::vector<std::pair<std::string, std::string>> Files(const TempFolder& folder)
{
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path())) {
        if (!entry.is_regular_file())
            continue;
        const std::string relative = std::filesystem::relative(entry.path(), folder.Path()).string();
        files.emplace_back(relative, folder.ReadFile(relative));
    }
    std::sort(files.begin(), files.end());
    return files;
}

bool Contains(const std::vector<int32_t>& list, int32_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Writes the level of area 4 (BumperCars.lvl) again with its chase start,
// the marker with property 200 at 2, on another tile.
void MoveChaseStart(const TempFolder& folder, int32_t tileX, int32_t tileY)
{
    RegisterWorldObjectClasses();
    TypeCatalog catalog;
    SampleTypes::AddTo(catalog);
    WorldContainer world(&catalog);
    ASSERT_TRUE(SampleArea::Build(4, world, catalog));
    for (int32_t i = 0; i < world.GetObjectCount(); ++i) {
        IsoObject* object = world.GetObject(i);
        const NSysKeyListEntry* point = object->GetProperties().Find(200);
        if (point && point->integer == 2)
            object->SetPosition(tileX * SampleArea::kTileSize, tileY * SampleArea::kTileSize, 0);
    }
    ASSERT_TRUE(SamplePark::WriteWorld(world, SamplePark::LevelPath(folder.Path(), 4)));
}

}  // namespace

TEST(SampleParkTest, WritesAParkThatReadsBackWithoutAnErrorLine)
{
    TempFolder folder;
    LogCapture log;
    ASSERT_TRUE(SamplePark::Write(folder.Path()));
    EXPECT_EQ(SamplePark::Validate(folder.Path()), std::vector<std::string>{});
    EXPECT_EQ(log.Text().find("ERROR"), std::string::npos) << log.Text();
    EXPECT_EQ(folder.List("Levels"),
              (std::vector<std::string>{"BumperCars.lvl", "FerrisWheel.lvl", "Funhouse.lvl", "LogFlume.lvl",
                                        "MerryGoRound.lvl", "Midway.lvl", "MiniWorld.lvl", "PirateShip.lvl",
                                        "RollerCoaster.lvl"}));
}

TEST(SampleParkTest, TheSameGeneratorWritesTheSameBytes)
{
    TempFolder first;
    TempFolder second;
    ASSERT_TRUE(SamplePark::Write(first.Path()));
    ASSERT_TRUE(SamplePark::Write(second.Path()));
    const auto files = Files(first);
    // with the nine CD tracks, six fonts, the pointer pack, 39 interface files
    // (20 of them the characters' buttons and marks) and their two packs, the
    // key map, five shade maps, the two files of the control samples, the
    // interface pack, the load bar's pack, the dialog templates, the menus'
    // templates, the object types' 15 folders of packs (the park's, the
    // pickups', the others' and each character's .o, .a and .res) and the
    // frame sounds' pack, and the wheels' two packs
    EXPECT_EQ(files.size(), 128u);
    EXPECT_EQ(files, Files(second));
}

// The check finds what the game would refuse: a missing area, a level that
// lacks trap component start tiles, a damaged message table or registry file,
// a template without the controls or art the program looks up, a chase whose
// runners are sent where they cannot go, or a park that does not start as a
// first run.
TEST(SampleParkTest, ValidationNamesWhatIsMissing)
{
    struct Case {
        const char* name;
        void (*damage)(const TempFolder& folder);
        const char* problem;
    };
    const Case cases[] = {
        {"missing area", [](const TempFolder& f) { std::filesystem::remove(f.HostPath("Levels/Midway.lvl")); },
         "Midway.lvl: does not open"},
        {"level of another area",
         [](const TempFolder& f) {
             std::filesystem::copy_file(f.HostPath("Levels/Funhouse.lvl"), f.HostPath("Levels/Midway.lvl"),
                                        std::filesystem::copy_options::overwrite_existing);
         },
         "Midway.lvl: manholes: 1"},
        // The circuit reaches 29 tiles east of the start: from tile 36 it
        // passes the floor's east edge, 64.
        {"a chase that runs off the ground", [](const TempFolder& f) { MoveChaseStart(f, 36, 13); },
         "BumperCars.lvl: the chase circuit leaves the walk grid at tile 65,7"},
        // The player's place on the stage, 25 tiles west and 6 north of the
        // start, on the first booth.
        {"a chase whose stage stands on a booth", [](const TempFolder& f) { MoveChaseStart(f, 35, 11); },
         "BumperCars.lvl: the chase circuit meets a blocked tile at 10,5"},
        {"message table cut short", [](const TempFolder& f) { f.WriteFile("ErrorStrings.ini", "Strings = {}\n"); },
         "the message table holds 0 messages"},
        {"registry without folders", [](const TempFolder& f) { f.WriteFile("registry.ini", ""); },
         "the registry value Resource is missing"},
        {"pointer pack cut short",
         [](const TempFolder& f) { std::filesystem::resize_file(f.HostPath("UI/cursor.res"), 2000); },
         "UI/cursor.res: does not open"},
        {"key map without the chat key",
         [](const TempFolder& f) { f.WriteFile("KeyMap.ini", "KeyMaping = { {13, 41} }\n"); },
         "KeyMap.ini: command 13 is bound to key 0"},
        {"shade map missing",
         [](const TempFolder& f) { std::filesystem::remove(f.HostPath("UI/shademap_boxlarge.bmp")); },
         "UI/shademap_boxlarge.bmp: the shade map does not load"},
        {"a dialog beside the lit box",
         [](const TempFolder& f) {
             f.WriteFile("Menu.ini", "MopsaDlg = { Attributes = { Style = 0, Rect = { 0, 0, 640, 424 } } }");
         },
         "UI/shademap_boxsmall.bmp: the dialog MopsaDlg stands partly in the dark"},
        {"interface pack cut short",
         [](const TempFolder& f) { std::filesystem::resize_file(f.HostPath("UI/UIRes.res"), 2000); },
         "UI/UIRes.res: does not open"},
        {"dialog templates that do not parse",
         [](const TempFolder& f) { f.WriteFile("GuiSamples.ini", "SampleButtons = ["); },
         "the file GuiSamples.ini does not read without an error line"},
        {"a dialog child of no type",
         [](const TempFolder& f) { f.WriteFile("GuiSamples.ini", "SampleButtons = { Buton = { ID = 1 } }"); },
         "the dialog SampleButtons does not build without an error line"},
        {"a menu that shows itself when it is only fetched",
         [](const TempFolder& f) { f.WriteFile("Menu.ini", "MainMenu = { Attributes = { Style = 0x10000000 } }"); },
         "the menu MainMenu shows itself"},
        {"a menu without its controls",
         [](const TempFolder& f) { f.WriteFile("Menu.ini", "MainMenu = { Attributes = { Style = 0 } }"); },
         "the section MainMenu lacks control 7001"},
        {"an in-game dialog without its controls",
         [](const TempFolder& f) { f.WriteFile("Menu.ini", "ChaseTextDlg = { Attributes = { Style = 0 } }"); },
         "the section ChaseTextDlg lacks control 3801"},
        {"the closing screen that shows itself",
         [](const TempFolder& f) {
             f.WriteFile("Menu.ini", "ThreeSecondScreen = { Attributes = { Style = 0x10000000 } }");
         },
         "the dialog ThreeSecondScreen shows itself"},
        {"a help page without its text",
         [](const TempFolder& f) {
             f.WriteFile("Menu.ini", "MopsaDlg = { Attributes = { Style = 0 }, Static = { ID = 4703, Text = \"\" } }");
         },
         "the section MopsaDlg has no text in control 4703"},
        {"a label the GUI fills black",
         [](const TempFolder& f) {
             f.WriteFile("Menu.ini", "EscapeDlg = { Attributes = { Style = 0 }, Static = { ID = -1, Text = \"Game "
                                     "menu\" } }");
         },
         "the section EscapeDlg has a label that paints its box black"},
        {"a line-up mark over a label",
         [](const TempFolder& f) {
             f.WriteFile("Menu.ini", "PickComputerPlayers = { Attributes = { Style = 0 }, Static = { ID = -1, Rect = "
                                     "{20, 322, 120, 340}, Text = \"Opponents\" }, Static = { ID = 7315, Rect = "
                                     "{68, 320, 148, 340} } }");
         },
         "the menu PickComputerPlayers has control -1 at 20,322-120,340 overlapping control 7315 at 68,320-148,340"},
        {"a hint that names another find",
         [](const TempFolder& f) {
             f.WriteFile("Menu.ini", "BottomBar = { Attributes = { Style = 0 }, Static = { ID = 3026, Text = "
                                     "\"Nothing here\" } }");
         },
         "the bar's hint 3026 \"Nothing here\" does not say clue"},
        {"a turn clock the bar does not repaint under",
         [](const TempFolder& f) {
             f.WriteFile("Menu.ini", "BottomBar = { Attributes = { Style = 0 }, Window = { ID = 3012, "
                                     "BackgroundElement = { {4, {\"Animation\", {Filename = \"Gui\\\\Clock.anm\"}}} "
                                     "} } }");
         },
         "the bar's animation 3012 is not see-through"},
        {"a biography that is only a name",
         [](const TempFolder& f) {
             f.WriteFile("Menu.ini", "GuardInfoWindow = { Attributes = { Style = 0 }, Static = { ID = 3301, Text = "
                                     "\"Guard\" } }");
         },
         "the section GuardInfoWindow holds no biography"},
        {"the wheels' spins missing", [](const TempFolder& f) { std::filesystem::remove(f.HostPath("UI/Wheels.a")); },
         "Menu.ini names Wheels\\FunSpin1.anm, which the park lacks"},
        {"a turn clock of the wrong length",
         [](const TempFolder& f) {
             std::filesystem::copy_file(f.HostPath("UI/Gui/Progress.anm"), f.HostPath("UI/Gui/Clock.anm"),
                                        std::filesystem::copy_options::overwrite_existing);
         },
         "the animation Gui\\Clock.anm has 21 frames, not 60"},
        {"a saved game left behind", [](const TempFolder& f) { f.WriteFile("SaveGames/Save0.sav", "x"); },
         "the folder SaveGames is not empty"},
        {"preferences left behind", [](const TempFolder& f) { f.WriteFile("Prefs.ini", "x"); },
         "the park holds Prefs.ini"},
        {"object types missing", [](const TempFolder& f) { std::filesystem::remove(f.HostPath("Resource/Park.o")); },
         "Park\\Booth.bobj does not load"},
        {"animations missing", [](const TempFolder& f) { std::filesystem::remove(f.HostPath("Resource/Pickup.a")); },
         "Pickup\\rope.bobj animation 109: it does not load"},
        {"frame sounds missing", [](const TempFolder& f) { std::filesystem::remove(f.HostPath("Resource/Sfx.res")); },
         "Park\\Booth.bobj animation 109: the sound of frame 1 differs or does not load"},
    };
    // Each case damages a copy of one park: writing is the slow part.
    TempFolder written;
    ASSERT_TRUE(SamplePark::Write(written.Path()));
    for (const Case& c : cases) {
        TempFolder folder;
        std::filesystem::copy(written.Path(), folder.Path(), std::filesystem::copy_options::recursive);
        c.damage(folder);
        LogCapture log;
        const std::vector<std::string> problems = SamplePark::Validate(folder.Path());
        EXPECT_TRUE(std::find(problems.begin(), problems.end(), c.problem) != problems.end())
            << c.name << ": " << ::testing::PrintToString(problems);
    }
}

// The seeding needs ten trap component start tiles in an area: a level with
// nine is refused.
TEST(SampleParkTest, TooFewTrapStartTilesAreFound)
{
    TempFolder folder;
    ASSERT_TRUE(SamplePark::Write(folder.Path()));
    RegisterWorldObjectClasses();
    TypeCatalog catalog;
    SampleTypes::AddTo(catalog);
    WorldContainer world(&catalog);
    ASSERT_TRUE(SampleArea::Build(4, world, catalog));
    int32_t kept = 0;
    for (int32_t i = world.GetObjectCount() - 1; i >= 0; --i) {
        IsoObject* object = world.GetObject(i);
        if (object->GetProperties().Find(500) && ++kept > 9) {
            world.RemoveObject(i);
            delete object;
        }
    }
    ASSERT_TRUE(SamplePark::WriteWorld(world, SamplePark::LevelPath(folder.Path(), 4)));
    EXPECT_EQ(SamplePark::Validate(folder.Path()),
              std::vector<std::string>{"BumperCars.lvl: trap component start tiles: 9"});
}

// Signs and manholes join the areas exactly as the park's map says: every
// sign has one back, and the manholes pair 0 with 8 and 2 with 6.
TEST(SampleParkTest, SignsAndManholesFollowTheParkMap)
{
    for (int32_t area = 0; area < kAreas; ++area) {
        for (int32_t destination : SampleArea::SignDestinations(area))
            EXPECT_TRUE(Contains(SampleArea::SignDestinations(destination), area)) << area << " " << destination;
        if (SampleArea::HasManhole(area)) {
            const int32_t other = AreaNeighbours(area).Neighbours().back();
            EXPECT_TRUE(SampleArea::HasManhole(other));
            EXPECT_EQ(AreaNeighbours(other).Neighbours().back(), area);
        }
    }
    std::vector<int32_t> manholes;
    for (int32_t area = 0; area < kAreas; ++area)
        if (SampleArea::HasManhole(area))
            manholes.push_back(area);
    EXPECT_EQ(manholes, (std::vector<int32_t>{0, 2, 6, 8}));
}

// Installed, the park is where the game looks: its registry file names the
// folders, and the levels and messages lie under the working folder.
TEST(SampleParkTest, TheGameFindsTheInstalledPark)
{
    ParkFolder park;
    Directories directories;
    directories.ReadPaths();
    for (const NSysString& folder : {directories.GetResourceDir(), directories.GetSoundDir(), directories.GetUIDir(),
                                     directories.GetVideoDir(), directories.GetSaveGamesDir()}) {
        std::string host;
        EXPECT_EQ(PlatHostPath::Resolve(folder, host), 0) << static_cast<const char*>(folder);
    }
    for (int32_t area = 0; area < kAreas; ++area) {
        NSysDataDrive pack;
        NSysString path = directories.GetLevelsDir();
        path += AreaTables::LevelFile(area);
        EXPECT_TRUE(pack.Open(path, 0)) << static_cast<const char*>(path);
    }
    ErrorStringTable messages;
    ASSERT_TRUE(messages.Load("ErrorStrings.ini"));
    EXPECT_EQ(messages.GetCount(), 8);
    EXPECT_STREQ(messages.Format(7, {30}),
                 "The park holds an object that does not exist (30). Please install Rufkin-Tam again.");
}

// Every area holds what the seeding of any difficulty puts there with four
// players: start tiles for its trap components and red herrings, and an
// interactive object for every seeded spot.
TEST(SampleParkTest, EveryAreaHoldsWhatTheSeedingPutsThere)
{
    CommandLineOptions options;
    SharedRandom random(options);
    AreaSeeding seeding(random, options);
    size_t mostComponents = 0;
    for (int32_t difficulty = 0; difficulty <= 2; ++difficulty) {
        for (uint32_t seed = 1; seed <= 50; ++seed) {
            random.SetState(seed);
            seeding.Seed({difficulty, {0, 0, 0, 0}});
            for (int32_t area = 0; area < kAreas; ++area) {
                mostComponents = std::max(mostComponents, seeding.Components(area).size());
                EXPECT_LE(seeding.Components(area).size(), size_t(SampleArea::kTrapStartTiles));
                EXPECT_LE(seeding.RedHerrings(area).size(), size_t(SampleArea::kRedHerringStartTiles));
            }
        }
    }
    EXPECT_GE(mostComponents, 9u);
    EXPECT_EQ(SeededSpotList::kSpots, SampleArea::kInteractiveObjects);
}
