/*
 * Checks that integer indices map to the right names, level files, tracks and object file paths.
 * An index outside a table must give that lookup's own fallback, and these differ: a null pointer,
 * an empty string or a fixed text.
 */
#include <gtest/gtest.h>

#include <string>

#include "Rules/AreaTables.h"
#include "Rules/World.h"

namespace {

TEST(AreaTablesTest, AreasHaveTheirNamesLevelFilesAndTracks)
{
    struct Row {
        int32_t area;
        const char* name;
        const char* file;
        int32_t track;
    };
    // The last three rows lie outside areas 0 to 8 and share one fallback. Its track, 2, is also
    // the BumperCars track, so the track alone cannot tell an invalid area.
    const Row rows[] = {
        {0, "FunHouse", "Funhouse.lvl", 4},
        {1, "MidWay", "Midway.lvl", 7},
        {2, "LogFlume", "LogFlume.lvl", 5},
        {3, "FerrisWheel", "FerrisWheel.lvl", 3},
        {4, "BumperCars", "BumperCars.lvl", 2},
        {5, "PirateShip", "PirateShip.lvl", 9},
        {6, "RollerCoaster", "RollerCoaster.lvl", 10},
        {7, "MerryGoRound", "MerryGoRound.lvl", 6},
        {8, "MiniWorld", "MiniWorld.lvl", 8},
        {14, nullptr, "This is an invalid area name.", 2},
        {-1, nullptr, "This is an invalid area name.", 2},
        {9, nullptr, "This is an invalid area name.", 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.area);
        if (row.name)
            EXPECT_STREQ(World::AreaName(row.area), row.name);
        else
            EXPECT_EQ(World::AreaName(row.area), nullptr);
        EXPECT_STREQ(AreaTables::LevelFile(row.area), row.file);
        EXPECT_EQ(AreaTables::CdTrack(row.area), row.track);
    }
}

TEST(AreaTablesTest, CharacterAndDynamicObjectFiles)
{
    EXPECT_STREQ(AreaTables::PlayerFile(0), "play_Tavo\\Tavo.bobj");
    EXPECT_STREQ(AreaTables::PlayerFile(3), "play_Brisco\\Brisco.bobj");
    EXPECT_EQ(AreaTables::PlayerFile(4), nullptr);
    EXPECT_STREQ(AreaTables::SuspectFile(0), "sus_SecurityGuard\\SecurityGuard.bobj");
    EXPECT_STREQ(AreaTables::SuspectFile(5), "sus_Banker\\Banker.bobj");
    EXPECT_EQ(AreaTables::SuspectFile(6), nullptr);
    EXPECT_STREQ(AreaTables::DogFile(), "play_Rufkin\\Rufkin.bobj");
    EXPECT_STREQ(AreaTables::VillainFile(), "sus_ghoul\\ghoul.bobj");

    // EXPECT_EQ against a literal compares text only if the function returns a string class; with
    // plain char pointers it would compare addresses. Index 27, one past the last entry, gives an
    // empty string here, while the character lookups above give null.
    EXPECT_EQ(AreaTables::TrapComponentFile(0), "Pickup\\fishingpole.bobj");
    EXPECT_EQ(AreaTables::TrapComponentFile(13), "Pickup\\tentstake.bobj");
    EXPECT_EQ(AreaTables::TrapComponentFile(26), "Pickup\\pillow.bobj");
    EXPECT_EQ(AreaTables::TrapComponentFile(27), "");
    EXPECT_EQ(AreaTables::RedHerringFile(0), "NonPickup\\BaseballCap.bobj");
    EXPECT_EQ(AreaTables::RedHerringFile(15), "NonPickup\\SkeetballTix.bobj");
    EXPECT_EQ(AreaTables::RedHerringFile(26), "NonPickup\\WateringCan.bobj");
    EXPECT_EQ(AreaTables::RedHerringFile(-1), "");
}

}  // namespace
