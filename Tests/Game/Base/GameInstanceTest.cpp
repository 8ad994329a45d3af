/*
 * Checks the game settings record: its byte stream, its setters and its shared instance.
 * GoldenStream spells out the expected bytes and GoldenRecord sets the same values through the
 * setters, so saving and loading are each compared with something the other did not make. Saved
 * and LoadFrom move a record to and from memory files. Snapshot turns a record into one string,
 * and the tests of failing loads compare it before and after to show that nothing was left half
 * changed.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Base/GameInstance.h"
#include "Plat/PlatLittleEndian.h"
#include "Support/TempFolder.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysMemFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

void AppendI32(Bytes& bytes, int32_t value)
{
    uint8_t field[4];
    PlatLittleEndian::StoreI32(field, value);
    bytes.insert(bytes.end(), field, field + 4);
}

// The length goes first, in one byte, so a name may have at most 255 bytes; 256 would be stored as
// 0 and the name's own bytes would then be read as the next field.
void AppendName(Bytes& bytes, const std::string& name)
{
    bytes.push_back(static_cast<uint8_t>(name.size()));
    bytes.insert(bytes.end(), name.begin(), name.end());
}

// The longest name the length byte can describe.
const std::string kLongName(255, 'w');

// Hot seat, "MultiTimed", hard; seat 0 a human "Kim", seat 1 a smart computer
// with a 255-byte name, seat 2 empty, seat 3 a medium computer without a name.
Bytes GoldenStream()
{
    // Seven numbers of four bytes come first: mode, variant, difficulty and the kinds of seats 0
    // to 3. The names therefore start at byte 28, and the whole stream has 28 + 4 + 256 + 1 + 1 =
    // 290 bytes. Kind 4 is the empty seat.
    Bytes bytes;
    for (const int32_t field : {3, 4, 2, 3, 0, 4, 1})
        AppendI32(bytes, field);
    AppendName(bytes, "Kim");
    AppendName(bytes, kLongName);
    AppendName(bytes, "");
    AppendName(bytes, "");
    return bytes;
}

GameInstance GoldenRecord()
{
    // Seat 2 is not set at all, so the defaults of a new record have to give kind 4 and an empty
    // name.
    GameInstance record;
    record.SetGameMode(GameInstance::modeHotSeat);
    record.SetVariant(GameInstance::variantMultiTimed);
    record.SetDifficulty(GameInstance::difficultyHard);
    record.SetPlayerKind(0, GameInstance::kindHuman);
    record.SetPlayerName(0, "Kim");
    record.SetPlayerKind(1, GameInstance::kindSmartComputer);
    record.SetPlayerName(1, kLongName.c_str());
    record.SetPlayerKind(3, GameInstance::kindMediumComputer);
    return record;
}

Bytes Saved(const GameInstance& record)
{
    NSysMemFile file;
    // EXPECT and not ASSERT, because ASSERT returns without a value and does not compile in a
    // function that has to return one.
    EXPECT_TRUE(record.Save(file));
    return Bytes(file.GetData(), file.GetData() + file.GetFileSize());
}

// Everything a load may change, the state and start-or-load flag included.
std::string Snapshot(const GameInstance& record)
{
    const Bytes stream = Saved(record);
    // The stream contains zero bytes; building the string from a range keeps them, where a C
    // string would end at the first.
    return std::to_string(record.GetState()) + "/" + std::to_string(record.GetStartOrLoad()) + "/" +
           std::string(stream.begin(), stream.end());
}

bool LoadFrom(GameInstance& record, Bytes bytes)
{
    NSysMemFile file;
    file.Attach(bytes.data(), static_cast<uint32_t>(bytes.size()), 0);
    const bool loaded = record.Load(file);
    // The vector owns the buffer, so the file has to give it up before it goes out of scope.
    file.Detach();
    return loaded;
}

TEST(GameInstance, SavesTheGoldenStreamAndLoadsItBack)
{
    const GameInstance original = GoldenRecord();
    EXPECT_EQ(Saved(original), GoldenStream());

    GameInstance loaded;
    // The state is not in the stream and must come through the load unchanged, while the stale
    // name must give way to the stored empty one.
    loaded.SetState(GameInstance::stateGame);
    loaded.SetPlayerName(2, "stale");
    ASSERT_TRUE(LoadFrom(loaded, GoldenStream()));
    EXPECT_TRUE(loaded.GetStartOrLoad());
    EXPECT_EQ(loaded.GetState(), GameInstance::stateGame);
    EXPECT_EQ(loaded.GetGameMode(), GameInstance::modeHotSeat);
    EXPECT_EQ(loaded.GetVariant(), GameInstance::variantMultiTimed);
    EXPECT_EQ(loaded.GetDifficulty(), GameInstance::difficultyHard);
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        EXPECT_EQ(loaded.GetPlayerKind(seat), original.GetPlayerKind(seat)) << seat;
        EXPECT_EQ(loaded.GetPlayerName(seat), original.GetPlayerName(seat)) << seat;
    }
    EXPECT_EQ(loaded.GetPlayerKind(2), GameInstance::kindNone);
    EXPECT_TRUE(loaded.GetPlayerName(2).IsEmpty());
}

TEST(GameInstance, NulInsideAStoredNameEndsIt)
{
    Bytes bytes;
    for (const int32_t field : {1, 0, 1, 3, 4, 4, 4})
        AppendI32(bytes, field);
    // The explicit length 5 keeps the zero byte and the "xy" behind it. The load has to consume
    // all five bytes although it keeps only "Jo", or it would look for the next name's length in
    // the middle of this one.
    AppendName(bytes, std::string("Jo\0xy", 5));
    AppendName(bytes, "");
    AppendName(bytes, "");
    AppendName(bytes, "");
    GameInstance record;
    ASSERT_TRUE(LoadFrom(record, bytes));
    EXPECT_EQ(record.GetPlayerName(0), "Jo");
}

TEST(GameInstance, EveryTruncationFailsAndChangesNothing)
{
    const Bytes golden = GoldenStream();
    GameInstance record;
    // Seat 2 differs from the golden stream, where it is empty, so a load that stored fields
    // before it had read everything would show in the snapshot.
    record.SetPlayerKind(2, GameInstance::kindHuman);
    record.SetPlayerName(2, "Before");
    const std::string before = Snapshot(record);
    // Sizes 0 to 289 are tried. At 28 the numbers are complete but no name follows; at 33 the
    // second name promises 255 bytes and has none.
    for (size_t size = 0; size < golden.size(); ++size) {
        ASSERT_FALSE(LoadFrom(record, Bytes(golden.begin(), golden.begin() + ptrdiff_t(size)))) << size;
        ASSERT_EQ(Snapshot(record), before) << size;
    }
}

TEST(GameInstance, FieldsOutOfRangeFailAndChangeNothing)
{
    struct Case {
        size_t offset;
        int32_t value;
    };
    // The kinds start at byte 12 with four bytes a seat, so 20 is seat 2 and 24 is seat 3. Each
    // case changes one number of a good stream, which leaves that number as the only reason to
    // fail.
    const Case cases[] = {
        {0, -1},  {0, 4},                             // game mode 0-3
        {4, -1},  {4, 6},                             // variant 0-5
        {8, -1},  {8, 3},                             // difficulty 0-2
        {12, -1}, {12, 5}, {24, 5}, {20, INT32_MIN},  // kinds 0-4
    };
    GameInstance record;
    const std::string before = Snapshot(record);
    for (const Case& c : cases) {
        Bytes bytes = GoldenStream();
        PlatLittleEndian::StoreI32(bytes.data() + c.offset, c.value);
        EXPECT_FALSE(LoadFrom(record, bytes)) << c.offset << " " << c.value;
        EXPECT_EQ(Snapshot(record), before) << c.offset << " " << c.value;
    }
}

TEST(GameInstance, CountsSeats)
{
    GameInstance record;
    EXPECT_EQ(record.CountPlayers(), 0);
    EXPECT_EQ(record.CountHumanPlayers(), 0);
    // Seat 2 stays empty between taken ones, so the count must not stop at the first gap.
    record.SetPlayerKind(0, GameInstance::kindHuman);
    record.SetPlayerKind(1, GameInstance::kindEasyComputer);
    record.SetPlayerKind(3, GameInstance::kindHuman);
    EXPECT_EQ(record.CountPlayers(), 3);
    EXPECT_EQ(record.CountHumanPlayers(), 2);
}

TEST(GameInstance, SettersReturnThePreviousValueAndResetKeepsTheState)
{
    GameInstance record;
    EXPECT_EQ(record.SetState(GameInstance::stateMenus), GameInstance::stateNotRunning);
    EXPECT_EQ(record.SetDifficulty(GameInstance::difficultyEasy), GameInstance::difficultyAverage);
    EXPECT_EQ(record.SetPlayerKind(1, GameInstance::kindHuman), GameInstance::kindNone);
    EXPECT_EQ(record.SetPlayerKind(1, GameInstance::kindEasyComputer), GameInstance::kindHuman);
    record.SetPlayerName(1, "Ada");
    record.SetStartOrLoad(true);
    record.SetGameMode(GameInstance::modeNetwork);
    record.Reset();
    EXPECT_EQ(record.GetState(), GameInstance::stateMenus);
    // A reset record should equal a new one except for the state. The first character of the
    // snapshot is the state's digit, and 0 is the number of stateMenus; the replacement works only
    // while both states print as one digit.
    EXPECT_EQ(Snapshot(record), Snapshot(GameInstance()).replace(0, 1, "0"));
}

TEST(GameInstance, LongNamesAreCutAndOtherSeatsAreNoPlayer)
{
    GameInstance record;
    record.SetPlayerName(0, std::string(300, 'n').c_str());
    EXPECT_EQ(record.GetPlayerName(0).GetLength(), 255);
    record.SetPlayerName(1, nullptr);
    EXPECT_TRUE(record.GetPlayerName(1).IsEmpty());

    const std::string before = Snapshot(record);
    // Seats -1 and 4 lie just outside the valid 0 to 3. Reading them gives an empty seat, and
    // setting them must not touch a real one.
    for (const int32_t seat : {-1, 4, 1000}) {
        EXPECT_EQ(record.GetPlayerKind(seat), GameInstance::kindNone);
        EXPECT_TRUE(record.GetPlayerName(seat).IsEmpty());
        record.SetPlayerKind(seat, GameInstance::kindHuman);
        record.SetPlayerName(seat, "x");
    }
    EXPECT_EQ(Snapshot(record), before);
}

TEST(GameInstance, SaveToAStreamThatCannotWriteFails)
{
    TempFolder folder;
    // The file has to exist for the read-only open to work, so that it is the writing that fails.
    folder.WriteFile("Save.dat", "");
    NSysFile file(folder.HostPath("Save.dat").c_str(), NSysFile::modeRead);
    EXPECT_FALSE(GoldenRecord().Save(file));
}

TEST(GameInstance, SingletonIsMadeOnFirstUseAndDestroyed)
{
    GameInstance& first = GameInstance::Get();
    EXPECT_EQ(&GameInstance::Get(), &first);
    EXPECT_EQ(first.GetState(), GameInstance::stateNotRunning);
    first.SetState(GameInstance::stateQuit);
    // The reference first is dead after this call. The next Get makes a new instance, which shows
    // in the state being stateNotRunning again and not stateQuit. The last Destroy keeps that
    // instance from reaching later tests.
    GameInstance::Destroy();
    EXPECT_EQ(GameInstance::Get().GetState(), GameInstance::stateNotRunning);
    GameInstance::Destroy();
}

}  // namespace
