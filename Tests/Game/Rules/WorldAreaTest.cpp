/*
 * Loads, sets up and unloads areas with the world's real area operations, reading small level
 * files that the fixture writes to a temporary folder mapped as a drive. A test starts a seeded
 * game, writes the levels it needs, changes the area and then sets it up. Changing the area puts
 * level objects and characters into the container; setting it up places them, with a player's
 * place depending on its remembered location, its route and the manhole mark. Characters outlive
 * an unload and return with the next load, while level objects do not. Most tests use fake
 * characters, and a few put the game's own classes in their place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "AI/Player_AI.h"
#include "AI/SharedRandom.h"
#include "AI/Suspect_AI.h"
#include "Base/ErrorStringTable.h"
#include "Rules/AreaTables.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/CharacterTypes.h"
#include "Support/FakeClock.h"
#include "Support/FakeWorldCharacters.h"
#include "Support/FakeWorldPlayer.h"
#include "Support/FatalExitCapture.h"
#include "Support/LevelBuilder.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"
#include "Support/TestMachine.h"
#include "World/RedHerring.h"
#include "World/TrapComponent.h"

namespace {

constexpr int32_t kHuman = GameInstance::kindHuman;
constexpr int32_t kNone = GameInstance::kindNone;
using Extras = std::function<void(LevelBuilder&)>;

// Where the marks of the standard level lie (world pixels; a mark is a
// square of 4 x 4 tiles).
constexpr int32_t kStartTiles[][2] = {{32, 32}, {96, 32}};
// Two separate squares, so that a test can block the first and expect the player on the second at
// x 224.
constexpr int32_t kEntryTiles[][2] = {{160, 160}, {224, 160}};
constexpr int32_t kSignPoint[] = {288, 288};
// The rows of marks are kept apart by their y values. Trap starts reach x 240 for the sixteenth
// mark, which keeps them left of the sign at 288.
constexpr int32_t kTrapStartY = 256;
constexpr int32_t kRedHerringStartY = 128;

// A hot-seat Standard game of seats 0 and 1, seeded; its levels are written
// into the drive "L:". fromArea is an area with entry tiles into the
// current one, signArea one with a sign but no entry tiles, otherArea one
// with neither.
class Areas : public testing::Test {
protected:
    Areas()
    {
        m_folder.MapAsDrive('L');
        // Entry 0 is the text that a failed load reports; the %s takes the path of the level file.
        m_folder.WriteFile("ErrorStrings.ini", "Strings = { {0, \"Level %s could not be loaded\"} }");
        EXPECT_TRUE(ErrorStringTable::Get().Load(m_folder.HostPath("ErrorStrings.ini").c_str()));
    }

    // The game's own player and suspect classes in place of the fakes.
    void UseRealCharacters()
    {
        // Call this before StartGame, since it replaces the world and any game in it. WriteLevel
        // takes its types from the current world and so follows the change.
        CharacterTypes::Add(m_realCatalog, 32, true);
        m.world = std::make_unique<TestWorld>(m.Services(), &m_realCatalog);
    }

    void StartGame(int32_t difficulty = GameInstance::difficultyAverage)
    {
        // Makes the area calls do their work; with recording on they are noted as strings, as
        // TurnPhaseTest reads them.
        m.world->recordAreas = false;
        m.app.levelsFolder = "L:\\";
        m.setup.SetGameMode(GameInstance::modeHotSeat);
        m.setup.SetVariant(GameInstance::variantStandard);
        m.setup.SetDifficulty(difficulty);
        m.setup.SetPlayerKind(0, kHuman);
        m.setup.SetPlayerKind(1, kHuman);
        // A fixed generator state gives the same seeding, and so the same start area, on every
        // run.
        m.random.SetState(5);
        m.world->NewGame();
        area = m.world->Turn().nextArea;
        // Areas run from 0 to 8, so the offsets wrap round and the four stay different: a start in
        // area 7 gives 8, 0 and 1.
        fromArea = (area + 1) % 9;
        signArea = (area + 2) % 9;
        otherArea = (area + 3) % 9;
    }

    // The level of levelArea, with entry tiles from entryArea (fromArea
    // unless given).
    void WriteLevel(int32_t levelArea, const Extras& extras = nullptr, int32_t trapStarts = 16,
                    int32_t redHerringStarts = 10, int32_t entryArea = -1)
    {
        // The cast relies on the type source being a TypeCatalog, as it is for both worlds this
        // fixture makes.
        LevelBuilder level(*static_cast<TypeCatalog*>(m.world->GetTypeSource()));
        for (const auto& tile : kStartTiles)
            level.Mark(LevelBuilder::kStartTile, tile[0], tile[1]);
        for (const auto& tile : kEntryTiles)
            level.EntryTile(entryArea < 0 ? fromArea : entryArea, tile[0], tile[1]);
        level.Sign(signArea, kSignPoint[0], kSignPoint[1]);
        level.Mark(LevelBuilder::kSuspectStart, 32, 192);
        // Sixteen marks name each tile of a 4 by 4 square once. Mark 5 names tile (1, 1) of the
        // square at x 80, so its component belongs at (96, 272).
        for (int32_t k = 0; k < trapStarts; ++k)
            level.TrapStart(k % 4, k / 4, 16 * k, kTrapStartY);
        for (int32_t k = 0; k < redHerringStarts; ++k)
            level.Mark(LevelBuilder::kRedHerringStart, 16 * k, kRedHerringStartY);
        for (int32_t k = 0; k < 3; ++k)
            level.Mark(LevelBuilder::kGoToPoint, 200, 16 * k);
        level.Manhole(256, 32);
        // The extras come after the standard marks, which lets a test put blockers over start and
        // entry tiles.
        level.Interactive(160, 32);
        if (extras)
            extras(level);
        level.Write("L:\\" + std::string(World::AreaFileName(levelArea)));
    }

    // Looks for the very same object by its address, so an equal copy would not count.
    bool InContainer(const RufkinObject* object) const
    {
        for (int32_t i = 0; i < m.world->GetObjectCount(); ++i) {
            if (m.world->GetObject(i) == object)
                return true;
        }
        return false;
    }

    // An unchecked cast, valid while the world uses the fake characters; do not use it after
    // UseRealCharacters.
    FakeWorldVillain* Villain() const { return static_cast<FakeWorldVillain*>(m.world->Villain()); }

    // The folder and the catalog are declared before the machine, so they are destroyed after it
    // and outlast the world that reads from them.
    TempFolder m_folder;
    TypeCatalog m_realCatalog;
    TestMachine m;
    // Until StartGame runs, all four hold 14, which lies outside the areas 0 to 8.
    int32_t area = 14;
    int32_t fromArea = 14;
    int32_t signArea = 14;
    int32_t otherArea = 14;
};

TEST_F(Areas, ChangeAreaLoadsTheLevelItsDynamicObjectsAndCharacters)
{
    StartGame();
    ASSERT_EQ(m.world->CurrentPlayerIndex(), 0);
    m.world->Seeding().MovePlayer(1, area);
    // Copies from before the load, so that the loaded objects can be compared with the seeding by
    // number and by order.
    const std::vector<int32_t> components = m.world->Seeding().Components(area);
    const std::vector<int32_t> herrings = m.world->Seeding().RedHerrings(area);
    ASSERT_FALSE(components.empty());
    ASSERT_FALSE(herrings.empty());
    // Marks the first component as taken. It is still loaded and given a place, but stays
    // invisible.
    m.world->Seeding().HideComponent(area, 0);
    WriteLevel(area);

    FakeClock clock(1000);
    int32_t before = 0;
    int32_t after = 0;
    // The clock moves on inside the load by way of the first callback: 61234 ms is 1 minute, 1
    // second and 234 ms, logged as 1:1:234.
    m.world->SetAreaLoadCallbacks([&] { ++before, clock.Advance(61234); }, [&] { ++after; });
    LogCapture log;
    ASSERT_TRUE(m.world->ChangeArea(area));
    const std::string text = log.Text();
    EXPECT_TRUE(text.starts_with("\nBeginning area load.\n\n")) << text;
    EXPECT_NE(text.find("Loading dynamic data.\n\nLevel load time: 1:1:234.\n\n"), std::string::npos) << text;
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(m.world->IsAreaLoaded());
    EXPECT_EQ(m.ui.calls.back(), "RedrawBottomBar");
    EXPECT_TRUE(InContainer(m.world->FakePlayer(0)));
    EXPECT_TRUE(InContainer(m.world->FakePlayer(1))) << "both players of the area appear";
    EXPECT_TRUE(InContainer(Villain()));
    // An area may have no suspect; then the number is outside 0 to 5 and the checks on the suspect
    // are left out.
    const int32_t suspect = m.world->Seeding().AreaSuspect(area);
    if (suspect >= 0 && suspect < 6) {
        EXPECT_TRUE(InContainer(m.world->FakeSuspect(suspect)));
    }
    ASSERT_EQ(m.world->AreaPieces().trapComponents.size(), components.size());
    for (size_t i = 0; i < components.size(); ++i)
        EXPECT_EQ(static_cast<TrapComponent*>(m.world->AreaPieces().trapComponents[i])->GetId(), components[i]);
    ASSERT_EQ(m.world->AreaPieces().redHerrings.size(), herrings.size());
    for (size_t i = 0; i < herrings.size(); ++i)
        EXPECT_EQ(static_cast<RedHerring*>(m.world->AreaPieces().redHerrings[i])->GetId(), herrings[i]);

    // Loading has put the objects into the container; this second step gives them their places and
    // starts the music.
    m.world->SetUpArea();
    EXPECT_EQ(m.sound.tracks, std::vector<int32_t>{AreaTables::CdTrack(area)});
    EXPECT_EQ(Villain()->calls.back(), "Hide");
    for (size_t i = 0; i < components.size(); ++i) {
        SCOPED_TRACE(i);
        // Trap start k names tile (k mod 4, k / 4) of its square.
        const RufkinObject& component = *m.world->AreaPieces().trapComponents[i];
        const auto k = static_cast<int32_t>(i);
        EXPECT_EQ(component.GetX(), 16 * k + 16 * (k % 4));
        EXPECT_EQ(component.GetY(), kTrapStartY + 16 * (k / 4));
        EXPECT_EQ(component.IsVisible(), i != 0) << "a taken component is hidden";
    }
    for (size_t i = 0; i < herrings.size(); ++i) {
        // Centred on the 64-pixel square: a 32-pixel box is 16 in.
        const RufkinObject& herring = *m.world->AreaPieces().redHerrings[i];
        // Each square starts 16 pixels after the one before, so herring 2 has its square at x 32
        // and stands at x 48.
        EXPECT_EQ(herring.GetX(), 16 * static_cast<int32_t>(i) + 16);
        EXPECT_EQ(herring.GetY(), kRedHerringStartY + 16);
    }
    if (suspect >= 0 && suspect < 6) {
        EXPECT_EQ(m.world->FakeSuspect(suspect)->calls.back(), "ChooseGoToPoint");
        EXPECT_EQ(m.world->GoToPoints().size(), 3u);
        // The x of the single suspect start mark in the standard level; the three points counted
        // above come from WriteLevel too.
        EXPECT_EQ(m.world->FakeSuspect(suspect)->GetX(), 32);
    }
    EXPECT_EQ(m.world->AreaSignFor(signArea)->GetX(), kSignPoint[0]);
    // This area has entry tiles here but no sign, so the lookup gives null.
    EXPECT_EQ(m.world->AreaSignFor(fromArea), nullptr);

    // The callbacks were for that load only.
    ASSERT_TRUE(m.world->UnloadArea());
    // The same area loads a second time after the unload, and the callback count stays at 1.
    ASSERT_TRUE(m.world->ChangeArea(area));
    EXPECT_EQ(before, 1);
}

TEST_F(Areas, AtDifficultyZeroThereAreNoRedHerrings)
{
    StartGame(GameInstance::difficultyEasy);
    // The level has no red herring starts at all. In a game with herrings this would end in a
    // fatal exit, as the next test shows.
    WriteLevel(area, nullptr, 16, 0);
    ASSERT_TRUE(m.world->ChangeArea(area));
    m.world->SetUpArea();
    EXPECT_TRUE(m.world->AreaPieces().redHerrings.empty());
    for (int32_t i = 0; i < m.world->GetObjectCount(); ++i)
        EXPECT_EQ(dynamic_cast<RedHerring*>(m.world->GetObject(i)), nullptr);
}

TEST_F(Areas, BrokenLevelsAreFatalExitsWithTheirTexts)
{
    StartGame();
    {
        // The level file has not been written yet, so the load itself fails. The inner scope keeps
        // this message apart from those captured below.
        FatalExitCapture fatal;
        EXPECT_FALSE(m.world->ChangeArea(area));
        EXPECT_EQ(fatal.Messages(), std::vector<std::string>{"Level L:\\" + std::string(World::AreaFileName(area)) +
                                                             " could not be loaded"});
    }
    WriteLevel(area, nullptr, 0, 0);
    // Missing start tiles do not stop the load; they are reported during set-up, trap components
    // first. The capture lets the code run on, so that both texts are seen.
    ASSERT_TRUE(m.world->ChangeArea(area));
    FatalExitCapture fatal;
    m.world->SetUpArea();
    EXPECT_EQ(fatal.Messages(),
              (std::vector<std::string>{"There are not enough trap component start tiles for this level!\nNeed a new "
                                        "level with more start tiles.",
                                        "There are not enough Red Herring start tiles for this level!\nNeed a new "
                                        "level with more start tiles."}));
}

// The current player (seat 0) placed by its memory; each case a new game.
TEST_F(Areas, PlayersArePlacedByWhereTheyComeFrom)
{
    struct Case {
        const char* name;
        // The player's route area: 14, or an offset from the current area
        // (0: its own, 1: fromArea, 2: signArea, 3: otherArea).
        int32_t routeArea;
        Extras extras;
        int32_t x;
        int32_t y;
        const char* lines;
    };
    // A blocker of 64 pixels covers a whole mark, as its 4 tiles of 16 pixels measure the same.
    const Extras blockEntries = [](LevelBuilder& level) {
        for (const auto& tile : kEntryTiles)
            level.Blocker(tile[0], tile[1], 64);
    };
    const Extras blockStarts = [](LevelBuilder& level) {
        for (const auto& tile : kStartTiles)
            level.Blocker(tile[0], tile[1], 64);
    };
    const std::string oldMethod = "Placing character by old method because it has started in this area\n";
    // With tile (32, 32) blocked the player lands on (32, 48), the next one down the same column.
    // When whole marks are blocked, the place is one tile right and one up from the first mark:
    // (32, 32) gives (48, 16) and (160, 160) gives (176, 144). Beside the sign it is one tile
    // right and one down, so 288 becomes 304.
    const Case cases[] = {
        {"started here", 14, nullptr, 32, 32, "Placing player in start tile 0\n"},
        {"scanned column by column", 14, [](LevelBuilder& l) { l.Blocker(32, 32, 16); }, 32, 48,
         "Placing player in start tile 0\n"},
        {"second start tile", 14, [](LevelBuilder& l) { l.Blocker(32, 32, 64); }, 96, 32,
         "Placing player in start tile 1\n"},
        {"start tiles blocked", 14, blockStarts, 48, 16,
         "Couldn't place character in area.All start tiles are blocked.\n"
         "Placing character at close point (48,16) to first tile at 32, 32\n"},
        {"from its own area", 0, nullptr, 32, 32,
         "Uh, we shouldn't be here?  Our last area is our current area -- reverting to old placement method for "
         "character\nPlacing player in start tile 0\n"},
        {"by sign onto the entry tile", 1, nullptr, 160, 160, ""},
        {"first entry tile blocked", 1, [](LevelBuilder& l) { l.Blocker(160, 160, 64); }, 224, 160, ""},
        {"entry tiles blocked", 1, blockEntries, 176, 144, ""},
        {"beside the sign", 2, nullptr, 304, 304,
         "Our player's come from area doesn't have appropriate start tile, so reverting to placing near sign\n"},
        {"neither entry tile nor sign", 3, nullptr, 32, 32,
         "Our player's come from area doesn't have appropriate start tile, so reverting to placing near sign\n"
         "Could not find the area sign we should be placed next to\nPlacing player in start tile 0\n"},
        {"a full grid", 14, [](LevelBuilder& l) { l.Blocker(0, 0, 400); }, 32, 32,
         "No free tile near 32,32 -- using the point itself\n"
         "Couldn't place character in area.All start tiles are blocked.\n"
         "Placing character at close point (32,32) to first tile at 32, 32\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The old world is destroyed first; assigning alone would build the new one while the old
        // still existed on the same services.
        m.world.reset();
        m.world = std::make_unique<TestWorld>(m.Services(), &m.catalog);
        StartGame();
        WriteLevel(area, c.extras);
        FakeWorldPlayer& player = *m.world->FakePlayer(0);
        // Offsets become real areas here, because the start area is known only after StartGame.
        // From area 7, offset 3 gives area 1.
        player.walk.routeArea = c.routeArea == 14 ? 14 : (area + c.routeArea) % 9;
        ASSERT_TRUE(m.world->ChangeArea(area));
        LogCapture log;
        m.world->SetUpArea();
        const std::string text = log.Text();
        // The old method's line comes first when the player has no route; a player with one goes
        // by its route instead. The log may go on after the expected text.
        const std::string expected = (c.routeArea == 14 ? oldMethod : "") + c.lines;
        EXPECT_TRUE(text.starts_with(expected)) << text;
        EXPECT_EQ(player.GetX(), c.x);
        EXPECT_EQ(player.GetY(), c.y);
        // Set-up moves the route on to this area, so the next area can tell where the player came
        // from.
        EXPECT_EQ(player.walk.routeArea, area);
        EXPECT_EQ(player.walk.motionState, WorldPlayer::kStanding);
    }
}

TEST_F(Areas, RememberedPlacesAndManholeArrivalsAreKept)
{
    StartGame();
    WriteLevel(area);
    FakeWorldPlayer& player = *m.world->FakePlayer(0);
    // The route alone would put the player on the entry tile at (160, 160); the place remembered
    // for this same area takes precedence.
    player.walk.routeArea = fromArea;
    player.SetLastLocation(96, 112, area);
    ASSERT_TRUE(m.world->ChangeArea(area));
    LogCapture log;
    m.world->SetUpArea();
    EXPECT_TRUE(log.Text().starts_with("Placing player at their last location: 96,112\n")) << log.Text();
    EXPECT_EQ(player.GetX(), 96);
    EXPECT_EQ(player.GetY(), 112);

    // A remembered place of another area does not count; a manhole arrival
    // is placed by the manhole.
    ASSERT_TRUE(m.world->UnloadArea());
    player.SetLastLocation(96, 112, fromArea);
    player.walk.cameByManhole = true;
    player.walk.routeArea = fromArea;
    // Stands for the place a manhole arrival has already been given. Both the load and the set-up
    // must leave it alone.
    player.SetPosition(192, 208, 0);
    ASSERT_TRUE(m.world->ChangeArea(area));
    m.world->SetUpArea();
    EXPECT_EQ(player.GetX(), 192);
    EXPECT_EQ(player.GetY(), 208);
    EXPECT_EQ(player.walk.routeArea, area);
}

TEST_F(Areas, UnloadKeepsTheCharactersAndForgetsEverythingElse)
{
    StartGame();
    m.world->Seeding().MovePlayer(1, area);
    WriteLevel(area);
    ASSERT_TRUE(m.world->ChangeArea(area));
    m.world->SetUpArea();
    // Called for its effect: the world has a current dog afterwards, which the unload must forget.
    m.world->Dog();
    ASSERT_NE(m.world->CurrentDog(), nullptr);
    m.world->SetHaveFrameTime(true);

    RufkinObject* levelObject = m.world->AreaSignFor(signArea);
    m.world->SetNoPathObject(levelObject);
    m.world->SetPickKind(World::kPickAreaSign);
    // One action belongs to an object of the level and one to a character. The sign goes with its
    // level, so one action is left after the unload.
    m.world->QueueAction({QueuedAction::typeAnimation, levelObject, 3});
    m.world->QueueAction({QueuedAction::typeAnimation, m.world->FakePlayer(0), 4});
    // After a synch the seeding may name another area for a player here.
    m.world->Seeding().MovePlayer(1, fromArea);
    m.app.calls.clear();
    m.chase->calls.clear();
    // One resource group fails to unload. The result turns false, but the remaining steps still
    // have to run.
    m.app.failingGroups = {AreaTables::kPlayerGroup};

    EXPECT_FALSE(m.world->UnloadArea()) << "the failed group is reported";
    EXPECT_EQ(m.world->GetObjectCount(), 0);
    EXPECT_EQ(m.world->FakePlayer(0)->GetOwner(), nullptr);
    EXPECT_EQ(m.world->FakePlayer(1)->GetOwner(), nullptr);
    EXPECT_EQ(m.world->CurrentDog(), nullptr);
    EXPECT_EQ(m.world->AreaLists().manhole, nullptr);
    EXPECT_EQ(m.world->NoPath().object, nullptr);
    EXPECT_EQ(m.world->AreaSignFor(signArea), nullptr);
    EXPECT_FALSE(m.world->PickPending());
    EXPECT_TRUE(m.world->AreaPieces().trapComponents.empty());
    EXPECT_EQ(m.world->ActionQueue().size(), 1u);
    EXPECT_EQ(m.chase->calls, std::vector<std::string>{"ForgetArea"});
    EXPECT_EQ(m.app.calls.back(), "UnloadResourceGroup 1") << "every step runs";
    EXPECT_EQ(m.sound.managerStops, 1);
    EXPECT_FALSE(m.world->Clock().haveFrameTime) << "the next update counts its first 5 ms";

    // The characters come back with the next area.
    ASSERT_TRUE(m.world->ChangeArea(area));
    EXPECT_TRUE(InContainer(m.world->FakePlayer(0)));
}

TEST(AreaCharacters, MadeOnceFromTheirBaseObjectsAndPutInAgain)
{
    TestMachine m;
    m.setup.SetPlayerKind(2, GameInstance::kindEasyComputer);
    WorldPlayer* player = m.world->CreatePlayer(2);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(m.world->CreatePlayer(2), player);
    EXPECT_EQ(m.world->GetObjectCount(), 1) << "once in the container";
    EXPECT_EQ(player->Slot(), 2);
    EXPECT_EQ(m.world->FakePlayer(2)->brainKind, GameInstance::kindEasyComputer);
    // Seats end at 3 and suspects at 5; a number beyond that gives null and adds nothing to the
    // container.
    EXPECT_EQ(m.world->CreatePlayer(4), nullptr);
    EXPECT_EQ(m.world->CreateSuspect(6), nullptr);

    ASSERT_NE(m.world->CreateSuspect(3), nullptr);
    WorldVillain* villain = m.world->CreateVillain();
    EXPECT_EQ(m.world->CreateVillain(), villain);
    EXPECT_EQ(m.world->GetObjectCount(), 3);
    // One resource group for each character made. The repeated and the refused requests above add
    // none.
    EXPECT_EQ(m.app.calls,
              (std::vector<std::string>{"SetResourceGroup 0", "SetResourceGroup 2", "SetResourceGroup 3"}));

    // A base object of another class makes no character.
    TestMachine other;
    // The file belongs to player 1 but describes a plain animated object, so the request has to
    // end in null, an unchanged container and a log line.
    TypeDescription wrong{AreaTables::PlayerFile(1), "ClassTypeAnimatedObject", 0, {}, {}};
    TypeCatalog catalog;
    catalog.Add(wrong);
    World::RegisterObjectClasses();
    TestWorld world(other.Services(), &catalog);
    LogCapture log;
    EXPECT_EQ(world.CreatePlayer(1), nullptr);
    EXPECT_EQ(world.GetObjectCount(), 0);
    EXPECT_NE(log.Text().find("makes no character"), std::string::npos);
}

TEST(AreaCharacters, OnANetworkClientComputerSeatsHaveNoBrain)
{
    for (const bool host : {true, false}) {
        TestMachine m;
        // The role and own seat are set before the seats, because a player gets its kind of brain
        // when it is made. The host takes seat 0 and the client seat 1, so seat 2 is the computer
        // of neither.
        m.MakeNetworkGame(host, host ? 0 : 1);
        m.SetSeats(kHuman, kHuman, GameInstance::kindSmartComputer);
        EXPECT_EQ(m.world->FakePlayer(2)->brainKind, host ? GameInstance::kindSmartComputer : kHuman);
        EXPECT_EQ(m.world->FakePlayer(2)->HasBrain(), host);
    }
    // A client's own computer player thinks on the client.
    TestMachine own;
    // Here the client's own seat is 2, the computer's, and so the brain stays.
    own.MakeNetworkGame(false, 2);
    own.SetSeats(kHuman, kHuman, GameInstance::kindSmartComputer);
    EXPECT_EQ(own.world->FakePlayer(2)->brainKind, GameInstance::kindSmartComputer);
}

// The turn phases' part played by hand: through a sign into the next area,
// back by the manhole and through the sign again.
TEST_F(Areas, ATripThroughASignAndAManholeAndBack)
{
    StartGame();
    const int32_t home = area;
    const int32_t next = fromArea;
    WriteLevel(home);
    // The two levels have entry tiles from each other, so a trip by sign works in both directions.
    WriteLevel(next, nullptr, 16, 10, home);
    FakeWorldPlayer& player = *m.world->FakePlayer(0);
    // The order is that of a real move. The seeding has to name the new area before the load,
    // since the load puts in the characters the seeding places there. A failed ASSERT leaves the
    // lambda and not the test.
    const auto enter = [&](int32_t to) {
        ASSERT_TRUE(m.world->UnloadArea());
        m.world->Seeding().MovePlayer(0, to);
        ASSERT_TRUE(m.world->ChangeArea(to));
        m.world->SetUpArea();
        EXPECT_TRUE(InContainer(&player));
        EXPECT_EQ(player.walk.routeArea, to);
    };

    ASSERT_TRUE(m.world->ChangeArea(home));
    m.world->SetUpArea();
    EXPECT_EQ(player.GetX(), kStartTiles[0][0]);
    enter(next);
    EXPECT_EQ(player.GetX(), kEntryTiles[0][0]) << "by the sign onto the entry tile from home";
    EXPECT_EQ(player.GetY(), kEntryTiles[0][1]);

    // With the mark set, the position given by hand counts and the entry tiles of home are
    // ignored, although the route would lead to them.
    player.walk.cameByManhole = true;
    player.SetPosition(192, 208, 0);
    enter(home);
    EXPECT_EQ(player.GetX(), 192) << "the manhole's arrival places it";

    // Cleared by hand, as no turn phase runs here to do it. The arrival by manhole did update the
    // route, so the sign trip finds its entry tile again.
    player.walk.cameByManhole = false;
    enter(next);
    EXPECT_EQ(player.GetX(), kEntryTiles[0][0]);
    EXPECT_EQ(m.sound.tracks, (std::vector<int32_t>{AreaTables::CdTrack(home), AreaTables::CdTrack(next),
                                                    AreaTables::CdTrack(home), AreaTables::CdTrack(next)}));
}

// The turn's move through a sign, as every machine of a network game runs it:
// only the seat's own machine keeps the brain's route, yet each puts the
// player on the entry tile from the area it left.
TEST_F(Areas, AMoveThroughASignPlacesByTheAreaLeftWhateverTheRoute)
{
    StartGame();
    const int32_t home = area;
    const int32_t next = fromArea;
    WriteLevel(home);
    WriteLevel(next, nullptr, 16, 10, home);
    ASSERT_TRUE(m.world->ChangeArea(home));
    m.world->SetUpArea();
    FakeWorldPlayer& player = *m.world->FakePlayer(0);
    // By set-up alone these routes would lead to different places: 14 to the start tile at 32 and
    // signArea beside the sign at 304. After a move through a sign they must all give the entry
    // tile at 160.
    for (const int32_t route : {14, home, signArea}) {
        SCOPED_TRACE(route);
        player.walk.routeArea = route;
        // Goes back and forth: next, home, next. No pass enters the area it is already in.
        m.world->SetNextArea(m.world->CurrentArea() == home ? next : home);
        const int32_t to = m.world->Turn().nextArea;
        m.world->Engine()->SetState(TurnEngine::stateAreaChange);
        m.world->RunTurnPhase();
        ASSERT_EQ(m.world->CurrentArea(), to);
        // Each level has its entry tiles from the other.
        EXPECT_EQ(player.GetX(), kEntryTiles[0][0]);
        EXPECT_EQ(player.GetY(), kEntryTiles[0][1]);
    }
}

TEST_F(Areas, TheLoadScreenShowsAroundOneLoad)
{
    StartGame();
    WriteLevel(area);
    m.world->SetLoadScreen(1);
    // Cleared after the screen is set, so the showing recorded below is done by the load itself.
    m.ui.calls.clear();
    m.app.calls.clear();
    ASSERT_TRUE(m.world->ChangeArea(area));
    EXPECT_EQ(m.ui.calls, (std::vector<std::string>{"ShowLoadScreen 1", "HideCurrentDialog", "RedrawBottomBar"}));
    EXPECT_EQ(m.app.calls.at(0), "PresentFrame") << "shown before the level loads";
    EXPECT_EQ(m.app.calls.at(1), "SetResourceGroup 1");

    // The screen was for that load; one set and dropped shows nowhere.
    ASSERT_TRUE(m.world->UnloadArea());
    m.world->SetLoadScreen(2);
    // Drops the screen before any load has used it; the load that follows redraws the bar and
    // shows no screen.
    m.world->ClearLoadScreen();
    m.ui.calls.clear();
    ASSERT_TRUE(m.world->ChangeArea(area));
    EXPECT_EQ(m.ui.calls, std::vector<std::string>{"RedrawBottomBar"});
}

// The game's own characters go through loads, placement and unloads alike.
TEST_F(Areas, RealCharactersAreLoadedPlacedAndKept)
{
    UseRealCharacters();
    StartGame();
    WriteLevel(area);
    WriteLevel(fromArea, nullptr, 16, 10, area);
    // The cast gives null for a fake, so the assertion proves that the game's own class is in
    // play. The pointer is used again after the unload, as the player is kept.
    auto* player = dynamic_cast<Player_AI*>(m.world->CurrentPlayer());
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(m.world->ChangeArea(area));
    m.world->SetUpArea();
    EXPECT_EQ(player->GetX(), kStartTiles[0][0]);
    EXPECT_EQ(player->GetRouteArea(), area);
    ASSERT_TRUE(m.world->UnloadArea());
    m.world->Seeding().MovePlayer(0, fromArea);
    ASSERT_TRUE(m.world->ChangeArea(fromArea));
    m.world->SetUpArea();
    EXPECT_EQ(player->GetX(), kEntryTiles[0][0]);
    EXPECT_EQ(player->GetY(), kEntryTiles[0][1]);
    EXPECT_TRUE(InContainer(player));
}

// A suspect comes with both decks shuffled from the game's generator, deck A
// first, each card j swapped with a draw of the top four bits below 10; made
// once, it draws nothing when it is put in again.
TEST_F(Areas, AMadeSuspectHoldsTwoShuffledDecks)
{
    UseRealCharacters();
    m.random.SetState(1234);
    auto* suspect = dynamic_cast<Suspect_AI*>(m.world->CreateSuspect(3));
    ASSERT_NE(suspect, nullptr);
    // A second generator with the same start state repeats the draws and so foretells the decks.
    // Deck A has to come first, because both decks draw from one sequence.
    SharedRandom probe;
    probe.SetState(1234);
    std::vector<std::vector<int32_t>> decks;
    for (const NSysArray<int32_t>* deck : {&suspect->GetDeckA(), &suspect->GetDeckB()}) {
        std::vector<int32_t> expected{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        for (size_t j = 0; j < expected.size(); ++j)
            std::swap(expected[j], expected[static_cast<size_t>(probe.DrawTen())]);
        decks.emplace_back(deck->begin(), deck->end());
        EXPECT_EQ(decks.back(), expected);
    }
    // Equal states show that making the suspect used the draws of the two shuffles and no others.
    EXPECT_EQ(m.random.State(), probe.State());

    // The second request returns the same suspect, leaves the generator where it was and does not
    // shuffle again.
    EXPECT_EQ(m.world->CreateSuspect(3), suspect);
    EXPECT_EQ(m.random.State(), probe.State());
    EXPECT_EQ(std::vector<int32_t>(suspect->GetDeckA().begin(), suspect->GetDeckA().end()), decks[0]);
}

// The turn phases load the first area through the World's own operations.
TEST_F(Areas, TheTurnPhasesLoadTheStartArea)
{
    StartGame();
    WriteLevel(area);
    // No area is named here: NewGame has already set the next one. The loop stops at the frame
    // that loads it, within three frames.
    for (int32_t frame = 0; frame < 3 && !m.world->IsAreaLoaded(); ++frame)
        m.world->RunTurnPhase();
    ASSERT_TRUE(m.world->IsAreaLoaded());
    EXPECT_EQ(m.world->CurrentArea(), area);
    EXPECT_TRUE(InContainer(m.world->FakePlayer(0)));
    // The player has no area it came from yet, so it stands on the first start tile, at x 32.
    EXPECT_EQ(m.world->FakePlayer(0)->GetX(), kStartTiles[0][0]);
    EXPECT_EQ(m.sound.tracks, std::vector<int32_t>{AreaTables::CdTrack(area)});
}

}  // namespace
