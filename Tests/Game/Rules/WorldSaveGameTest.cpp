/*
 * Checks that World writes a game to a slot file and reads it back unchanged, and that a refused
 * load or a failed save leaves the running game and the old file as they were. A file is a 16-byte
 * description, the fixed pieces in order (GameInstance, idum, seeding, players, six suspects, turn
 * engine) and then a versioned record. StartGame sets up a machine and SaveNow returns the bytes
 * it saves; comparing such bytes before and after stands in for comparing the game's state. The
 * damage tests find their offsets by counting back from the end of the file.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI/Player_AI.h"
#include "Plat/PlatLittleEndian.h"
#include "Rules/SavedGameExtension.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/CharacterTypes.h"
#include "Support/FakeWorldCharacters.h"
#include "Support/FakeWorldPlayer.h"
#include "Support/LogCapture.h"
#include "Support/TempFolder.h"
#include "Support/TestMachine.h"
#include "Sys/NSysMemFile.h"

namespace {

using Names = std::vector<std::string>;
constexpr int32_t kHuman = GameInstance::kindHuman;
constexpr int32_t kComputer = GameInstance::kindSmartComputer;
constexpr int32_t kNone = GameInstance::kindNone;
// The record after the fixed layout, saved where no hand-over kept the area
// (its flag only), then the dog's follow distance and draws, then each seat's
// route (its count only, none) and idle timers.
constexpr size_t kDogSize = 8;
constexpr size_t kNoRoutes = kSeats;
constexpr size_t kIdleTimers = kSeats * 14;
// Tests subtract this from a file's size to find where the fixed layout ends and the record
// begins, so a field added to the record must be counted here too.
constexpr size_t kCarrierSize =
    SavedGameExtension::kHeaderSize + SavedGameExtension::kFieldsSize + 1 + kDogSize + kNoRoutes + kIdleTimers;

// Machines of local games whose saves folder is "S:\Saves\".
class SavedGames : public testing::Test {
protected:
    // The machines use a Windows path on drive S; the mapping leads it to Saves/ in the temporary
    // folder, where Slot reads.
    SavedGames() { m_folder.MapAsDrive('S'); }

    static void StartGame(TestMachine& m, int32_t variant, int32_t seats, int32_t mode = GameInstance::modeHotSeat,
                          uint32_t seed = 1234)
    {
        m.app.saveGamesFolder = "S:\\Saves\\";
        m.setup.SetGameMode(mode);
        m.setup.SetVariant(variant);
        for (int32_t seat = 0; seat < 4; ++seat) {
            // Even seats are human and odd ones computer players: three seats give human,
            // computer, human, and the fourth stays empty.
            m.setup.SetPlayerKind(seat, seat < seats ? (seat % 2 ? kComputer : kHuman) : kNone);
            m.setup.SetPlayerName(seat, seat < seats ? "Name" : "");
        }
        m.random.SetState(seed);
        m.world->NewGame();
        // Something of each character's own to carry over.
        for (int32_t seat = 0; seat < seats; ++seat) {
            FakeWorldPlayer& player = *m.world->FakePlayer(seat);
            // The values depend on the seat, so a load that mixed up two players would show: seat
            // 0 has 2 snacks and seat 3 has 5.
            player.budget.snacks = 2 + seat;
            player.walk.routeArea = seat;
            player.SetLastLocation(16 * seat, 32, seat);
        }
        m.world->FakeSuspect(4)->SetPosition(48, 64, 0);
    }

    std::string Slot(const char* name) const { return m_folder.ReadFile(std::string("Saves/") + name); }

    // The bytes that the machine's game saves now.
    std::string SaveNow(TestMachine& m, int32_t slot = 7)
    {
        // Saving overwrites the slot's file. Slot 7 is the default and the tests load from other
        // slots, so checking a machine's state does not disturb the file under test.
        EXPECT_TRUE(m.world->SaveGame(slot, "Check"));
        // The temporary string behind c_str() lives until the whole return expression is done, so
        // Slot still finds it valid.
        return Slot(slot == -1 ? "QuickSave.ssg" : ("Game" + std::to_string(slot) + ".ssg").c_str());
    }

    TempFolder m_folder;
};

TEST_F(SavedGames, RoundTripOfEveryLocalVariantAndSeatCount)
{
    const uint32_t engineSizes[] = {15, 12, 24};
    for (int32_t variant = 0; variant <= 2; ++variant) {
        for (int32_t seats = 1; seats <= 4; ++seats) {
            SCOPED_TRACE(testing::Message() << "variant " << variant << ", seats " << seats);
            TestMachine saved;
            StartGame(saved, variant, seats);
            ASSERT_TRUE(saved.world->SaveGame(3, "A long description of the game"));
            const std::string bytes = Slot("Game3.ssg");
            // The description field holds 16 bytes, and the longer text is cut there without a
            // closing zero.
            EXPECT_EQ(bytes.substr(0, 16), "A long descripti");
            NSysMemFile engine;
            ASSERT_TRUE(saved.world->Engine()->Save(engine));
            EXPECT_EQ(engine.GetFileSize(), engineSizes[variant]);
            // The engine's piece closes the fixed layout, so it starts at the file's size less the
            // record and less its own length.
            const size_t engineAt = bytes.size() - kCarrierSize - engine.GetFileSize();
            EXPECT_EQ(bytes.substr(engineAt, engine.GetFileSize()),
                      std::string(reinterpret_cast<const char*>(engine.GetData()), engine.GetFileSize()));

            TestMachine loaded;
            loaded.app.saveGamesFolder = "S:\\Saves\\";
            ASSERT_TRUE(loaded.world->LoadGame(3));
            for (int32_t seat = 0; seat < 4; ++seat) {
                ASSERT_EQ(loaded.world->FakePlayer(seat) != nullptr, seat < seats) << seat;
                if (seat < seats) {
                    EXPECT_EQ(loaded.world->FakePlayer(seat)->budget.snacks, 2 + seat);
                    EXPECT_EQ(loaded.world->FakePlayer(seat)->budget.brain, seat % 2 == 1);
                    // Computer players must be given the loaded world's own engine, since a
                    // pointer cannot come from the file; human ones have null.
                    EXPECT_EQ(loaded.world->FakePlayer(seat)->brainEngine, seat % 2 ? loaded.world->Engine() : nullptr);
                }
            }
            EXPECT_EQ(loaded.world->GetObjectCount(), 0) << "the characters wait for their area";
            EXPECT_EQ(loaded.world->Engine()->State(), TurnEngine::stateAreaChange);
            // The load does not place the characters itself: it leaves the engine at an area
            // change whose destination is the current player's area.
            EXPECT_EQ(loaded.world->Turn().nextArea,
                      loaded.world->Seeding().GetPlayerArea(loaded.world->CurrentPlayerIndex()));
            EXPECT_EQ(loaded.setup.GetState(), GameInstance::stateGame);
            EXPECT_EQ(loaded.ui.bar.calls.back(), variant == 1 ? "HideMovePoints 1" : "HideMovePoints 0");
            EXPECT_EQ(loaded.random.State(), saved.random.State());
            EXPECT_EQ(loaded.options.GetSeed(), static_cast<int32_t>(saved.random.State()));
            EXPECT_EQ(loaded.settings.seedRefreshes, 2);

            // Same description as before, because its first 16 bytes are part of the comparison.
            ASSERT_TRUE(loaded.world->SaveGame(5, "A long description of the game"));
            EXPECT_EQ(Slot("Game5.ssg"), bytes) << "re-saving gives the same file";
        }
    }
}

TEST_F(SavedGames, AQuickLoadInTheMiddleOfAGameResetsItAndKeepsTheSession)
{
    TestMachine m;
    StartGame(m, GameInstance::variantStandard, 3);
    const std::string saved = SaveNow(m, -1);
    // A change after the save, which the load has to undo: 9 goes back to 2.
    m.world->FakePlayer(0)->budget.snacks = 9;

    ASSERT_TRUE(m.world->LoadGame(-1));
    EXPECT_EQ(m.world->FakePlayer(0)->budget.snacks, 2);
    EXPECT_EQ(m.session.queue, &m.world->EventQueue());
    EXPECT_EQ(SaveNow(m, -1), saved);
}

// Each case damages a good save; the running game is not touched.
TEST_F(SavedGames, ADamagedFileIsRefusedWithItsLineAndChangesNothing)
{
    TestMachine source;
    StartGame(source, GameInstance::variantStandard, 2);
    const std::string good = SaveNow(source, 0);

    // The pieces' ends, from the pieces that the source writes.
    std::vector<std::pair<size_t, const char*>> ends;
    {
        NSysMemFile file;
        size_t at = 16;
        // Called after each piece is written: notes where that piece ends in the real file, 16
        // bytes further on than in this one, which has no description, and the line logged when it
        // cannot be read.
        const auto piece = [&](const char* line) {
            at = 16 + file.GetFileSize();
            ends.push_back({at, line});
        };
        ASSERT_TRUE(source.setup.Save(file));
        piece("Couldn't LOAD GameInstance data!\n");
        // Four bytes of any content do, as only the length of this file is used.
        file.Write("idum", 4);
        piece("Couldn't LOAD idum!\n");
        ASSERT_TRUE(source.world->Seeding().Save(file, AreaSeeding::Seats::From(source.setup)));
        piece("Couldn't LOAD AreaSeeding data!\n");
        for (int32_t seat = 0; seat < 2; ++seat) {
            ASSERT_TRUE(source.world->FakePlayer(seat)->Save(file));
            piece("Couldn't LOAD Player_AI data!\n");
        }
        for (int32_t id = 0; id < 6; ++id) {
            ASSERT_TRUE(source.world->FakeSuspect(id)->Save(file));
            piece("Couldn't LOAD Suspect_AI data!\n");
        }
        ASSERT_TRUE(source.world->Engine()->Save(file));
        piece("Couldn't LOAD TurnEngine data!\n");
        // Ties the rebuilt layout to the real file: if a piece were missing here or had another
        // size, the cuts below would fall in the wrong places.
        ASSERT_EQ(at + kCarrierSize, good.size());
        ends.push_back({good.size(), "Couldn't LOAD Player_AI data!\n"});
    }

    struct Damage {
        std::string name;
        std::string bytes;
        std::string line;
    };
    std::vector<Damage> cases;
    size_t start = 16;
    // The 12 pieces of the fixed layout give two cases each, cut at the start and one byte before
    // the end; the record gives the second alone, so 25 cases come from here.
    for (const auto& [end, line] : ends) {
        // Without the record after the fixed layout the file is whole.
        if (end != good.size())
            cases.push_back({"cut at the start of " + std::string(line), good.substr(0, start), line});
        cases.push_back({"cut inside " + std::string(line), good.substr(0, end - 1), line});
        start = end;
    }
    cases.push_back({"cut in the description", good.substr(0, 10), "Couldn't LOAD GameInstance data!\n"});
    // The engine's player: a seat without a player, and none.
    for (const uint32_t seat : {2u, 4u}) {
        std::string bytes = good;
        // The standard engine's piece is the 15 bytes before the record and begins with its
        // player's index. Seat 2 is empty in this two-seat game, and 4 stands for no player.
        PlatLittleEndian::StoreU32(reinterpret_cast<uint8_t*>(bytes.data() + good.size() - kCarrierSize - 15), seat);
        cases.push_back({"engine player " + std::to_string(seat), bytes, "Couldn't LOAD TurnEngine data!\n"});
    }
    // A network game, and a network variant (whose engine saves nothing).
    for (const auto& [variant, mode] : {std::pair{GameInstance::variantStandard, GameInstance::modeNetwork},
                                        std::pair{GameInstance::variantMultiStandard, GameInstance::modeHotSeat}}) {
        TestMachine other;
        StartGame(other, variant, 2, mode);
        cases.push_back({"mode " + std::to_string(mode) + " variant " + std::to_string(variant), SaveNow(other, 1),
                         "Couldn't LOAD GameInstance data!\n"});
    }

    TestMachine running;
    // Another variant, seat count and seed than the source's, so that a piece taken over from a
    // refused file would change the bytes saved.
    StartGame(running, GameInstance::variantTimedTurns, 3, GameInstance::modeHotSeat, 99);
    const std::string before = SaveNow(running);
    const std::vector<std::string> barCalls = running.ui.bar.calls;
    for (const Damage& damage : cases) {
        SCOPED_TRACE(damage.name);
        m_folder.WriteFile("Saves/Game2.ssg", damage.bytes);
        LogCapture log;
        EXPECT_FALSE(running.world->LoadGame(2));
        const std::string text = log.Text();
        EXPECT_TRUE(text.ends_with(damage.line)) << text;
        EXPECT_EQ(text.find("Couldn't LOAD"), text.rfind("Couldn't LOAD")) << "one line";
        EXPECT_EQ(SaveNow(running), before);
        EXPECT_EQ(running.ui.bar.calls, barCalls) << "the bottom bar is not touched";
    }
    m_folder.WriteFile("Saves/Game2.ssg", good + "trailing bytes");
    EXPECT_TRUE(running.world->LoadGame(2)) << "trailing bytes are ignored";
}

// The record after the fixed layout: each bad field refuses the load with
// the players' line; a record of version 1 (without the kept area) or 2
// (without the dog's draws), one of another version, bytes that are no
// record and a file of the fixed layout alone load.
TEST_F(SavedGames, TheRecordAfterTheFixedLayoutIsCheckedWhole)
{
    TestMachine source;
    StartGame(source, GameInstance::variantStandard, 2);
    const std::string good = SaveNow(source, 0);
    const size_t record = good.size() - kCarrierSize;
    // Overwrites four bytes of the good file at an offset from the record's start, leaving its
    // length alone.
    const auto with = [&](size_t offset, uint32_t value) {
        std::string bytes = good;
        PlatLittleEndian::StoreU32(reinterpret_cast<uint8_t*>(bytes.data() + record + offset), value);
        return bytes;
    };
    // Keeps the record's first four bytes, then writes a new version and size and as many zero
    // bytes as the size says, dropping the rest of the good record.
    const auto withHeader = [&](uint16_t version, uint16_t size) {
        std::string bytes = good.substr(0, record + 4);
        uint8_t header[4];
        PlatLittleEndian::StoreU16(header, version);
        PlatLittleEndian::StoreU16(header + 2, size);
        bytes.append(reinterpret_cast<const char*>(header), 4);
        return bytes + std::string(size, '\0');
    };
    const auto withByte = [&](size_t field, uint8_t value) {
        std::string bytes = good;
        bytes[record + SavedGameExtension::kHeaderSize + field] = static_cast<char>(value);
        return bytes;
    };
    // The good record with its header's version and size changed.
    const auto withSize = [&](uint16_t size, uint16_t version = SavedGameExtension::kVersion) {
        std::string bytes = good;
        auto* header = reinterpret_cast<uint8_t*>(bytes.data() + record + 4);
        PlatLittleEndian::StoreU16(header, version);
        PlatLittleEndian::StoreU16(header + 2, size);
        return bytes;
    };
    // Offsets: the header is 8 bytes, then frame, phantom area, and x, y, area
    // per seat, then whether the hand-over kept the area.
    const struct {
        // The offsets work out as frame at 8, phantom area at 12, and seat 0's x, y and area at
        // 16, 20 and 24. Version 1 must state exactly kFieldsSize and version 2 one byte more for
        // the flag; the current version also counts the dog and what follows it. A known version
        // with another size is refused, while an unknown version, or bytes that are no record, are
        // passed over and the game loads without them.
        const char* name;
        std::string bytes;
        bool loads;
    } cases[] = {
        {"frame below 0", with(8, static_cast<uint32_t>(-1)), false},
        {"frame too long", with(8, SavedGameExtension::kMostFrameMs + 1), false},
        {"phantom area 9", with(12, 9), false},
        {"place in area 15", with(24, 15), false},
        {"place beyond a level", with(16, 0x8000), false},
        {"fields of another size", withHeader(SavedGameExtension::kVersion, 8), false},
        {"a kept-area flag of 2", withByte(SavedGameExtension::kFieldsSize, 2), false},
        {"a kept area cut short", withByte(SavedGameExtension::kFieldsSize, 1), false},
        {"a byte after the fields", withSize(SavedGameExtension::kFieldsSize + 2) + "x", false},
        {"version 1", withSize(SavedGameExtension::kFieldsSize, 1).substr(0, good.size() - 1), true},
        {"version 1 with the kept-area flag", withSize(SavedGameExtension::kFieldsSize + 1, 1), false},
        {"a follow distance of 10", with(SavedGameExtension::kHeaderSize + SavedGameExtension::kFieldsSize + 1, 10),
         false},
        {"version 2", withSize(SavedGameExtension::kFieldsSize + 1, 2).substr(0, good.size() - kDogSize), true},
        {"version 2 with the dog", withSize(SavedGameExtension::kFieldsSize + 1 + kDogSize, 2), false},
        {"another version", withHeader(SavedGameExtension::kVersion + 1, 20), true},
        {"the fixed layout alone", good.substr(0, record), true},
        {"bytes that are no record", good.substr(0, record) + "trailing bytes", true},
        {"every area and no place", with(24, kNoArea), true},
    };
    TestMachine running;
    StartGame(running, GameInstance::variantTimedTurns, 3, GameInstance::modeHotSeat, 99);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew in each round, because a case that loads replaces the running game for the
        // cases after it.
        const std::string before = SaveNow(running);
        m_folder.WriteFile("Saves/Game2.ssg", c.bytes);
        LogCapture log;
        EXPECT_EQ(running.world->LoadGame(2), c.loads);
        EXPECT_EQ(log.Text(), c.loads ? "" : "Couldn't LOAD Player_AI data!\n");
        if (!c.loads) {
            EXPECT_EQ(SaveNow(running), before);
        }
    }
}

TEST_F(SavedGames, AFailedWriteKeepsTheOldSlot)
{
    TestMachine m;
    StartGame(m, GameInstance::variantStandard, 2);
    const std::string old = SaveNow(m, 4);
    m.world->FakePlayer(0)->budget.snacks = 7;
    // Seat 1's player comes after GameInstance, idum, seeding and seat 0 in the file, so the write
    // fails halfway through.
    m.world->FakePlayer(1)->failWrites = true;
    LogCapture log;
    EXPECT_FALSE(m.world->SaveGame(4, "Check"));
    EXPECT_EQ(log.Text(), "Couldn't SAVE Player_AI data!\n");
    EXPECT_EQ(Slot("Game4.ssg"), old);
    // No half-written file may be left beside the slot either.
    EXPECT_EQ(m_folder.List("Saves"), Names{"Game4.ssg"});
}

TEST_F(SavedGames, QuickSaveAndLoadAreRefusedInNetworkGamesAndDuringAChase)
{
    for (const bool network : {true, false}) {
        TestMachine m;
        StartGame(m, GameInstance::variantStandard, 2);
        // The good quick save is made while it is still allowed; then the ban is set and the
        // snacks changed, so a save that went through would alter the file and a load would bring
        // back 2.
        ASSERT_TRUE(m.world->SaveGame(-1, "QuickSave"));
        const std::string saved = Slot("QuickSave.ssg");
        if (network)
            m.setup.SetGameMode(GameInstance::modeNetwork);
        else
            m.world->SetChaseRunning(true);
        m.world->FakePlayer(0)->budget.snacks = 8;
        LogCapture log;
        EXPECT_FALSE(m.world->SaveGame(-1, "QuickSave"));
        EXPECT_FALSE(m.world->LoadGame(-1));
        EXPECT_EQ(log.Text(), "QuickSave refused: network game or chase running\n"
                              "QuickLoad refused: network game or chase running\n");
        EXPECT_EQ(Slot("QuickSave.ssg"), saved);
        EXPECT_EQ(m.world->FakePlayer(0)->budget.snacks, 8);
        EXPECT_TRUE(m.world->SaveGame(0, "Numbered")) << "numbered slots stay open";
    }
}

// The game's own player and suspect classes read their pieces in no world
// while the file is checked, and write them back the same.
TEST_F(SavedGames, RealCharactersRoundTrip)
{
    // Declared before the machine, so it is destroyed after the world that was given its address.
    TypeCatalog catalog;
    CharacterTypes::Add(catalog, 32, true);
    TestMachine saved;
    // Replaces the machine's world by one that makes its characters from the catalogue, so it has
    // to happen before NewGame.
    saved.world = std::make_unique<TestWorld>(saved.Services(), &catalog);
    saved.app.saveGamesFolder = "S:\\Saves\\";
    saved.setup.SetGameMode(GameInstance::modeHotSeat);
    saved.setup.SetVariant(GameInstance::variantTimedTurns);
    saved.setup.SetPlayerKind(0, kHuman);
    saved.setup.SetPlayerKind(2, kComputer);
    saved.random.SetState(77);
    saved.world->NewGame();
    // Without this check fakes could round-trip just as well, and the test would prove nothing
    // about the real classes.
    ASSERT_NE(dynamic_cast<Player_AI*>(saved.world->CurrentPlayer()), nullptr);
    const std::string bytes = SaveNow(saved, 6);

    TypeCatalog loadedCatalog;
    CharacterTypes::Add(loadedCatalog, 32, true);
    TestMachine loaded;
    loaded.world = std::make_unique<TestWorld>(loaded.Services(), &loadedCatalog);
    loaded.app.saveGamesFolder = "S:\\Saves\\";
    ASSERT_TRUE(loaded.world->LoadGame(6));
    EXPECT_NE(dynamic_cast<Player_AI*>(loaded.world->CurrentPlayer()), nullptr);
    EXPECT_EQ(SaveNow(loaded, 6), bytes) << "byte-identical";

    // The last 30 bytes belong to the record, so the cut leaves the fixed layout, real characters
    // included, whole.
    m_folder.WriteFile("Saves/Game2.ssg", bytes.substr(0, bytes.size() - 30));
    const std::string before = SaveNow(loaded);
    EXPECT_FALSE(loaded.world->LoadGame(2));
    EXPECT_EQ(SaveNow(loaded), before);
}

}  // namespace
