/*
 * Checks the bytes in which a turn engine saves itself and how it reads them back. Played brings
 * an engine into a state worth saving, and Saved and LoadFrom run it against a file in memory.
 * Variants 0, 1 and 2 write pieces of 15, 12 and 24 bytes, while the network variants 3 and 4
 * write and read nothing. A rejected piece must leave both the engine and the display as they
 * were.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Rules/ExploreTurnEngine.h"
#include "Rules/StandardTurnEngine.h"
#include "Rules/TimedTurnsEngine.h"
#include "Rules/TurnEngine.h"
#include "Support/FakeTurnContext.h"
#include "Support/LogCapture.h"
#include "Sys/NSysMemFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The bytes are copied out before the file goes out of scope and takes its buffer with it.
Bytes Saved(TurnEngine& engine)
{
    NSysMemFile file;
    EXPECT_TRUE(engine.Save(file));
    return Bytes(file.GetData(), file.GetData() + file.GetFileSize());
}

// The file reads straight from the attached buffer, so the by-value copy has to live until Load
// returns; the caller's piece is not touched.
bool LoadFrom(TurnEngine& engine, Bytes bytes)
{
    NSysMemFile file;
    file.Attach(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
    return engine.Load(file);
}

// Each engine set to differ from a new one in every member it saves.
std::unique_ptr<TurnEngine> Played(int32_t variant, FakeTurnContext& machine)
{
    std::unique_ptr<TurnEngine> engine = TurnEngine::Create(variant, machine);
    engine->SetPlayer(variant == 1 ? 0 : 2);
    // Explore gets 3 because it would store a requested 5 as 6.
    engine->SetState(variant == 1 ? 3 : 5);
    engine->ImposePenalty();
    engine->GrantExtraTurn();
    engine->GrantTameEvents();
    if (variant == 2) {
        engine->GrantFreeTrapComponent();
        // The cast holds because Create gives a TimedTurnsEngine for variant 2.
        static_cast<TimedTurnsEngine&>(*engine).StopClock();
    }
    return engine;
}

TEST(TurnEnginePieceTest, PiecesAreByteExact)
{
    FakeTurnContext machine;
    // Current player, state and cost penalty take four bytes each, low byte first; the extra turn,
    // free component and tame events take one each. Explore ends after the three numbers.
    const Bytes standard = {2, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1};
    const Bytes explore = {0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0};
    // Extra turn, free component, tame events, clock running, skip next
    // tick, padding, then the time penalty 10000.
    const Bytes timed = {2, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0, 0, 0x10, 0x27, 0, 0};
    EXPECT_EQ(Saved(*Played(0, machine)), standard);
    EXPECT_EQ(Saved(*Played(1, machine)), explore);
    // 10000 is 0x2710, hence the bytes 0x10 and 0x27. The cost penalty at offset 8 stays 0, since
    // this engine's penalty is in time.
    EXPECT_EQ(Saved(*Played(2, machine)), timed);
    EXPECT_EQ(Saved(*Played(3, machine)), Bytes{});
    EXPECT_EQ(Saved(*Played(4, machine)), Bytes{});
}

TEST(TurnEnginePieceTest, EveryPieceRoundTrips)
{
    for (int32_t variant = 0; variant <= 2; ++variant) {
        FakeTurnContext machine;
        machine.AddPlayer(0);
        machine.AddPlayer(2);
        const Bytes piece = Saved(*Played(variant, machine));

        FakeTurnContext loader;
        loader.AddPlayer(0);
        // Only the loading side has 5 snacks, so the count shown must come from the loader's own
        // player.
        loader.AddPlayer(2).snacks = 5;
        const std::unique_ptr<TurnEngine> engine = TurnEngine::Create(variant, loader);
        ASSERT_TRUE(LoadFrom(*engine, piece)) << variant;
        EXPECT_EQ(Saved(*engine), piece) << variant;
        EXPECT_EQ(engine->CurrentPlayer(), variant == 1 ? 0 : 2);
        EXPECT_EQ(loader.display.calls[0], variant == 1 ? "SelectPortrait 0" : "SelectPortrait 2") << variant;
        EXPECT_EQ(loader.display.calls[1], "SetSnackCount " + std::to_string(variant == 1 ? 0 : 5)) << variant;
    }
}

TEST(TurnEnginePieceTest, NetworkEnginesReadNothing)
{
    for (const int32_t variant : {3, 4}) {
        FakeTurnContext machine;
        machine.AddPlayer(1);
        const std::unique_ptr<TurnEngine> engine = TurnEngine::Create(variant, machine);
        NSysMemFile file;
        // Read as a current player these bytes would give 1, a taken seat, so an engine that took
        // them would show it in its player and in the file position.
        uint8_t next[4] = {1, 0, 0, 0};
        file.Attach(next, sizeof next, 0);
        EXPECT_TRUE(engine->Load(file));
        EXPECT_EQ(file.GetPosition(), 0);
        EXPECT_EQ(engine->CurrentPlayer(), 4);
        EXPECT_EQ(engine->State(), 10);
        EXPECT_TRUE(machine.display.calls.empty());
    }
}

TEST(TurnEnginePieceTest, BadPiecesChangeNothing)
{
    FakeTurnContext source;
    struct Case {
        const char* name;
        int32_t variant;
        size_t offset;  // the byte changed, or the length kept
        int32_t value;  // -1: cut the piece at offset
        const char* reason;
    };
    // The first three cases drop just the last byte. A changed byte alters only its part of a
    // number: 0xFF at offset 3 turns player 2 into 0xFF000002, which is negative, and 5 at offset
    // 20 turns 10000 into 0x2705, or 9989.
    const Case cases[] = {
        {"short Standard", 0, 14, -1, "the piece is short"},
        {"short Explore", 1, 11, -1, "the piece is short"},
        {"short Timed", 2, 23, -1, "the piece is short"},
        {"empty", 0, 0, -1, "the piece is short"},
        {"current player 7", 0, 0, 7, "current player out of range"},
        {"current player -1", 2, 3, 0xFF, "current player out of range"},
        {"state 11", 1, 4, 11, "turn state out of range"},
        {"cost penalty 2", 0, 8, 2, "cost penalty out of range"},
        {"time penalty 5", 2, 20, 5, "time penalty out of range"},
    };
    for (const Case& c : cases) {
        Bytes piece = Saved(*Played(c.variant, source));
        if (c.value < 0)
            piece.resize(c.offset);
        else
            piece[c.offset] = static_cast<uint8_t>(c.value);

        // Played has already shown a portrait on the source's display, so the load needs a machine
        // of its own for the display check below.
        FakeTurnContext machine;
        machine.AddPlayer(0);
        const std::unique_ptr<TurnEngine> engine = TurnEngine::Create(c.variant, machine);
        const Bytes fresh = Saved(*engine);
        // Capture starts after the saves above, so the text holds only what the load reports.
        LogCapture log;
        EXPECT_FALSE(LoadFrom(*engine, piece)) << c.name;
        EXPECT_EQ(log.Text(), std::string("Turn engine piece rejected: ") + c.reason + "\n") << c.name;
        EXPECT_EQ(Saved(*engine), fresh) << c.name;
        EXPECT_TRUE(machine.display.calls.empty()) << c.name;
    }
}

TEST(TurnEnginePieceTest, AFailedWriteIsReported)
{
    FakeTurnContext machine;
    StandardTurnEngine engine(machine);
    NSysMemFile file;
    uint8_t room[4] = {};
    file.Attach(room, sizeof room, 0);  // a fixed file that cannot grow
    LogCapture log;
    // The piece needs 15 bytes and the file has room for 4.
    EXPECT_FALSE(engine.Save(file));
    EXPECT_EQ(log.Text(), "Couldn't SAVE TurnEngine data!\n");
}

}  // namespace
