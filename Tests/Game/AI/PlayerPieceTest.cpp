#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AI/AIActionQueue.h"
#include "Plat/PlatLittleEndian.h"
#include "Support/FakeBrain.h"
#include "Support/LogCapture.h"
#include "Support/PlayerGame.h"
#include "Sys/NSysMemFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Contents(const NSysMemFile& file)
{
    return Bytes(file.GetData(), file.GetData() + file.GetFileSize());
}

Bytes Saved(Player_AI& player)
{
    NSysMemFile file;
    EXPECT_TRUE(player.Save(file));
    return Contents(file);
}

Bytes Synched(Player_AI& player)
{
    NSysMemFile file;
    EXPECT_TRUE(player.WriteSynch(file));
    return Contents(file);
}

NSysMemFile* FileOf(const Bytes& bytes)
{
    auto* file = new NSysMemFile;
    if (!bytes.empty())
        file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    file->Seek(0, NSysFile::begin);
    return file;
}

bool LoadInto(Player_AI& player, const Bytes& bytes)
{
    NSysMemFile* file = FileOf(bytes);
    const bool loaded = player.Load(*file);
    delete file;
    return loaded;
}

Bytes WithI32(Bytes bytes, size_t offset, int32_t value)
{
    PlatLittleEndian::StoreU32(bytes.data() + offset, static_cast<uint32_t>(value));
    return bytes;
}

Bytes WithU8(Bytes bytes, size_t offset, uint8_t value)
{
    bytes.at(offset) = value;
    return bytes;
}

Bytes Cut(Bytes bytes, size_t size)
{
    bytes.resize(size);
    return bytes;
}

class PlayerPieceTest : public ::testing::Test, public PlayerGame {
protected:
    // A player with something in every field; a computer player of seat 1
    // also has beliefs and queued goals.
    void Fill(Player_AI& player)
    {
        world.SetCurrentArea(2);
        player.AddClue(4);
        player.AddClue(17);
        player.SetSnacks(3);
        player.SetMovePoints(-2, false);
        player.SetTimeLeft(12345);
        player.SetGoalState(13);
        player.AddTrapComponent(6, 80);
        player.AddTrapComponent(7, 3);
        player.AddSnackHotspot(4, 5);
        player.AddClueHotspot(24, 8);
        player.AddClueHotspot(0, 0);
        player.MarkExplored(2);
        player.MarkExplored(8);
        player.SetGoalArea(7);
        player.SetRouteArea(14);
        player.FinishChaosSpin();
        player.SetCameByManhole(true);
        player.SetAskedSuspect(5);
        if (player.HasBrain()) {
            player.RecordSuspectAnswer(2);
            player.GetActionQueue()->Push(12);
            player.GetActionQueue()->Push(3);
            static_cast<FakeBrain&>(*player.GetBrain()).state = 41;
        }
        player.SetAskedSuspect(2);
    }
    // A player in no container, as a validating load uses.
    Player_AI* Scratch(int32_t kind, int32_t seat)
    {
        scratches.push_back(std::make_unique<Player_AI>());
        Player_AI* scratch = scratches.back().get();
        scratch->SetSlot(seat);
        scratch->CreateBrain(kind, machine.Services().makeBrain);
        return scratch;
    }

    std::vector<std::unique_ptr<Player_AI>> scratches;
};

TEST_F(PlayerPieceTest, HumanAndComputerPiecesRoundTripByteIdentical)
{
    Start({GameInstance::kindHuman, GameInstance::kindEasyComputer});
    for (int32_t seat : {0, 1}) {
        Player_AI& player = *Player(seat);
        Fill(player);
        const Bytes bytes = Saved(player);
        Player_AI& target = *Scratch(machine.setup.GetPlayerKind(seat), seat);
        ASSERT_TRUE(LoadInto(target, bytes)) << seat;
        target.SetPosition(player.GetX(), player.GetY(), 0);
        EXPECT_EQ(Saved(target), bytes) << seat;
        EXPECT_EQ(target.GetLastX(), player.GetX());
        EXPECT_EQ(target.GetLastY(), player.GetY());
        EXPECT_EQ(target.GetTrapSlot(0).index, 80);
        EXPECT_EQ(target.Snacks(), 3);
    }
    // The computer's piece leads with its brain's and holds memory and queue.
    const Player_AI& computer = *scratches.back();
    EXPECT_EQ(static_cast<FakeBrain&>(*computer.GetBrain()).state, 41);
    EXPECT_EQ(computer.GetActionQueue()->GetCount(), 2);
    EXPECT_EQ(computer.GetSuspectMemory()->two[5], 1);
}

// A file without the mark of a place near the origin (an earlier one) reads a
// position below 50 on both axes as no place to return to; a player that
// stands there is saved with the mark and comes back to it, or a load would
// put it on a start tile.
TEST_F(PlayerPieceTest, AStoredPositionNearTheOriginIsAPlaceOnlyWhenMarked)
{
    Start({GameInstance::kindHuman});
    Player_AI& player = *Player(0);
    // The spare bytes follow the clue table, the fields, two empty lists,
    // the trap slots, the last asked suspect and the explored areas.
    constexpr size_t kPlaceAt = 96 + 14 + 4 + 4 + 48 + 4 + 2 + 1;
    for (auto [x, y, unmarkedX] : {std::tuple{10, 20, -1}, std::tuple{60, 20, 60}, std::tuple{49, 49, -1}}) {
        player.MoveTo(x, y, 0);
        Player_AI& marked = *Scratch(GameInstance::kindHuman, 0);
        ASSERT_TRUE(LoadInto(marked, Saved(player)));
        EXPECT_EQ(marked.GetLastX(), x) << x << "," << y;
        EXPECT_EQ(marked.GetLastY(), y) << x << "," << y;
        Player_AI& unmarked = *Scratch(GameInstance::kindHuman, 0);
        ASSERT_TRUE(LoadInto(unmarked, WithU8(Saved(player), kPlaceAt, 0)));
        EXPECT_EQ(unmarked.GetLastX(), unmarkedX) << x << "," << y;
    }
}

// The way a player faces decides where the dog and the villain come to stand
// beside it, so a load keeps it; a piece that stores none (its spare bytes 0)
// leaves a new player's facing, as does a value that is no facing.
TEST_F(PlayerPieceTest, APlayersFacingComesBackWithItsPiece)
{
    Start({GameInstance::kindHuman});
    Player_AI& player = *Player(0);
    for (int32_t facing = 1; facing <= 8; ++facing) {
        player.SetFacing(facing, false);
        Player_AI& target = *Scratch(GameInstance::kindHuman, 0);
        ASSERT_TRUE(LoadInto(target, Saved(player)));
        EXPECT_EQ(target.GetFacing(), facing);
    }
    // Clue table, fields, two empty lists, trap slots, last asked suspect,
    // explored areas, then the spare bytes.
    constexpr size_t kFacingAt = 96 + 14 + 4 + 4 + 48 + 4 + 2 + 2;
    player.SetFacing(2, false);
    for (uint8_t stored : {0, 9, 255}) {
        Player_AI& target = *Scratch(GameInstance::kindHuman, 0);
        ASSERT_TRUE(LoadInto(target, WithU8(Saved(player), kFacingAt, stored)));
        EXPECT_EQ(target.GetFacing(), 5) << int{stored};
    }
}

// A rare piece that a computer player dropped (a chaos spin takes it) is one
// that its brain goes back for, in a later turn too; a piece that stores
// something other than a rare piece has none.
TEST_F(PlayerPieceTest, ADroppedRarePieceIsStillLookedFor)
{
    Start({GameInstance::kindEasyComputer});
    Player_AI& player = *Player(0);
    ASSERT_TRUE(player.AddTrapComponent(6, 80));
    player.DropTrapComponent(0, false);
    const Player_AI::DroppedPiece dropped = player.GetDroppedRarePiece();
    ASSERT_EQ(dropped.id, 6);
    ASSERT_LT(dropped.area, 9) << "it lies in an area";
    Player_AI& target = *Scratch(GameInstance::kindEasyComputer, 0);
    ASSERT_TRUE(LoadInto(target, Saved(player)));
    EXPECT_EQ(target.GetDroppedRarePiece().id, 6);
    EXPECT_EQ(target.GetDroppedRarePiece().area, dropped.area);
    EXPECT_EQ(target.DroppedRarePieceArea(), player.DroppedRarePieceArea());

    // The last two spare bytes, before the goal and route areas, the chaos and
    // manhole bytes and the position.
    const Bytes piece = Saved(player);
    const size_t droppedAt = piece.size() - (4 + 4 + 1 + 1 + 8) - 2;
    ASSERT_EQ(piece[droppedAt], 6 + 1);
    // Stored as id + 1: a common piece, an id past the last component, a rare
    // piece in no area.
    for (auto [id, area] : {std::pair{8, 2}, std::pair{28, 2}, std::pair{7, 9}}) {
        Player_AI& bad = *Scratch(GameInstance::kindEasyComputer, 0);
        const Bytes bytes =
            WithU8(WithU8(piece, droppedAt, static_cast<uint8_t>(id)), droppedAt + 1, static_cast<uint8_t>(area));
        ASSERT_TRUE(LoadInto(bad, bytes));
        EXPECT_EQ(bad.GetDroppedRarePiece().id, -1) << id;
    }
}

TEST_F(PlayerPieceTest, TheSynchPiecePlacesThePlayerAndCarriesNoBrain)
{
    Start({GameInstance::kindEasyComputer, GameInstance::kindEasyComputer});
    Player_AI& source = *Player(0);
    Fill(source);
    source.SetLostTurn(true);
    source.SetLastLocation(200, 96, 3);
    source.MoveTo(256, 128, 0);
    const Bytes bytes = Synched(source);
    // Clue table, fields, two lists of 1 and 2 entries, trap slots and the rest, last location, position.
    EXPECT_EQ(bytes.size(), 96u + 15u + 12u + 20u + 70u + 8u + 12u);

    Player_AI& target = *Player(1);
    target.SetMotionState(Base_AI::motionWalk, false);
    const int32_t brainState = static_cast<FakeBrain&>(*target.GetBrain()).state;
    NSysMemFile* file = FileOf(bytes);
    ASSERT_TRUE(target.ReadSynch(*file));
    delete file;
    EXPECT_EQ(target.GetX(), 256);
    EXPECT_EQ(target.GetY(), 128);
    EXPECT_EQ(target.GetMotionState(), Base_AI::motionIdle);
    EXPECT_TRUE(target.HasLostTurn());
    EXPECT_EQ(target.GetLastX(), 200);
    EXPECT_EQ(static_cast<FakeBrain&>(*target.GetBrain()).state, brainState);
    EXPECT_TRUE(target.GetActionQueue()->IsEmpty());
    EXPECT_EQ(Synched(target), bytes);
    // Its footprint moved along: the old tile is free, the new one taken.
    EXPECT_FALSE(world.GetWalkGrid()->IsBlocked(160 / 16, 160 / 16));
    EXPECT_TRUE(world.GetWalkGrid()->IsBlocked(256 / 16, 128 / 16));
}

TEST_F(PlayerPieceTest, DamagedPiecesAreRefusedAndChangeNothing)
{
    Start({GameInstance::kindHuman, GameInstance::kindEasyComputer});
    Player_AI& human = *Player(0);
    Fill(human);
    const Bytes piece = Saved(human);
    ASSERT_EQ(piece.size(), 96u + 14u + 12u + 20u + 70u + 8u);
    struct Case {
        Bytes bytes;
        const char* line;
    };
    const std::vector<Case> cases = {
        {WithI32(piece, 0, 5), "Couldn't LOAD Player_AI clue table!\n"},
        {WithU8(piece, 16 + 12, 2), "Couldn't LOAD Player_AI clue table!\n"},
        {WithI32(piece, 97 + 4, 22), "Couldn't LOAD Player_AI data!\n"},
        {WithI32(piece, 97 + 8, 7), "Couldn't LOAD Player_AI data!\n"},
        {WithU8(piece, 109, 7), "Couldn't LOAD Player_AI data!\n"},
        {WithI32(piece, 110, -1), "Couldn't LOAD m_ss_hotspot_list array element!\n"},
        {WithI32(piece, 110, 1025), "Couldn't LOAD m_ss_hotspot_list array element!\n"},
        {WithI32(piece, 114, 25), "Couldn't LOAD m_ss_hotspot_list array element!\n"},
        {WithI32(piece, 122 + 8, 9), "Couldn't LOAD m_clue_hotspot_list array element!\n"},
        {WithI32(piece, 142, 7), "Couldn't LOAD Player_AI data!\n"},
        {WithI32(piece, 142 + 12 + 8, 81), "Couldn't LOAD Player_AI data!\n"},
        {WithI32(piece, 142 + 24, 27), "Couldn't LOAD Player_AI data!\n"},
        {WithI32(piece, 190, 7), "Couldn't LOAD Player_AI data!\n"},
        {WithI32(piece, 202, 9), "Couldn't LOAD Player_AI data!\n"},
        {WithU8(piece, 210, 2), "Couldn't LOAD Player_AI data!\n"},
        {Cut(piece, 0), "Couldn't LOAD Player_AI clue table!\n"},
        {Cut(piece, 100), "Couldn't LOAD Player_AI data!\n"},
        {Cut(piece, 112), "Couldn't LOAD m_ss_hotspot_list array element!\n"},
        {Cut(piece, 140), "Couldn't LOAD m_clue_hotspot_list array element!\n"},
        {Cut(piece, piece.size() - 1), "Couldn't LOAD Player_AI data!\n"},
        // A position beyond what a level can hold, on either axis.
        {WithI32(piece, piece.size() - 8, 0x7ffffff0), "Couldn't LOAD Player_AI data!\n"},
        {WithI32(piece, piece.size() - 4, -32769), "Couldn't LOAD Player_AI data!\n"},
    };
    Player_AI& target = *Scratch(GameInstance::kindHuman, 0);
    target.AddClue(9);
    const Bytes before = Saved(target);
    for (size_t i = 0; i < cases.size(); ++i) {
        LogCapture log;
        EXPECT_FALSE(LoadInto(target, cases[i].bytes)) << i;
        EXPECT_NE(log.Text().find(cases[i].line), std::string::npos) << i << ": " << log.Text();
        EXPECT_EQ(Saved(target), before) << i;
    }

    // A computer's piece: the brain's own refusal, the memory, the queue,
    // and a later fault that puts the loaded brain back.
    Player_AI& computer = *Player(1);
    Fill(computer);
    const Bytes mind = Saved(computer);
    const std::vector<Case> computerCases = {
        {WithI32(mind, 0, -1), "Couldn't LOAD Brain!\n"},
        {WithI32(mind, 4 + 96, 4), "Couldn't LOAD SuspectType array!\n"},
        {WithI32(mind, 4 + 96 + 42, 11), "Couldn't LOAD AIActionQueue"},
        {WithI32(mind, 4 + 96 + 42 + 8, 19), "Couldn't LOAD AIActionQueue"},
        {WithI32(mind, 4 + 96 + 42 + 16 + 1 + 4, 22), "Couldn't LOAD Player_AI data!\n"},
    };
    Player_AI& mindTarget = *Scratch(GameInstance::kindEasyComputer, 1);
    const Bytes mindBefore = Saved(mindTarget);
    for (size_t i = 0; i < computerCases.size(); ++i) {
        LogCapture log;
        EXPECT_FALSE(LoadInto(mindTarget, computerCases[i].bytes)) << i;
        EXPECT_NE(log.Text().find(computerCases[i].line), std::string::npos) << i << ": " << log.Text();
        EXPECT_EQ(Saved(mindTarget), mindBefore) << i;
    }

    // The synch piece is checked whole too, the last location and the
    // position within a level's range; the check alone answers the same.
    const Bytes synch = Synched(human);
    for (const Bytes& bad : {Cut(synch, synch.size() - 1), WithU8(synch, 96 + 5, 2), WithI32(synch, 96 + 6, -1),
                             WithI32(synch, synch.size() - 12, 0x7ffffff0), WithI32(synch, synch.size() - 20, 40000),
                             WithI32(synch, synch.size() - 4, -40000)}) {
        NSysMemFile* check = FileOf(bad);
        EXPECT_FALSE(target.CheckSynch(*check));
        delete check;
        NSysMemFile* file = FileOf(bad);
        EXPECT_FALSE(target.ReadSynch(*file));
        delete file;
        EXPECT_EQ(Saved(target), before);
    }
    NSysMemFile* good = FileOf(synch);
    EXPECT_TRUE(target.CheckSynch(*good));
    delete good;
    EXPECT_EQ(Saved(target), before) << "a check applies nothing";
}

TEST_F(PlayerPieceTest, AFailingFileIsReportedWithItsLine)
{
    Start({GameInstance::kindHuman, GameInstance::kindEasyComputer});
    Fill(*Player(1));
    const Bytes piece = Saved(*Player(1));
    // A file too small to take the piece, at every length that ends a part.
    struct Case {
        size_t room;
        const char* line;
    };
    const Case cases[] = {
        {0, "Couldn't SAVE Brain!\n"},
        {4 + 96, "Couldn't SAVE SuspectType array!\n"},
        {4 + 96 + 42 + 16 + 14, "Couldn't SAVE m_ss_hotspot_list array element!\n"},
        {4 + 96 + 42 + 16 + 14 + 12, "Couldn't SAVE m_clue_hotspot_list array element!\n"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> buffer(c.room + 1);
        NSysMemFile file;
        file.Attach(buffer.data(), static_cast<uint32_t>(c.room), 0);
        LogCapture log;
        EXPECT_FALSE(Player(1)->Save(file)) << c.room;
        EXPECT_NE(log.Text().find(c.line), std::string::npos) << c.room << ": " << log.Text();
        file.Detach();
    }
    EXPECT_EQ(piece.size(), 4u + 96u + 42u + 16u + 14u + 12u + 20u + 78u);
}

}  // namespace
