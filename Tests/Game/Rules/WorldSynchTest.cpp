/*
 * Checks the stream with which the machine whose turn it is brings another machine into the same
 * state. MultiplayerSave writes it into World's synch stream, and MultiplayerLoad takes it from
 * there on the other side; the tests carry the bytes across by hand with Own and Receive. Own is
 * also the measure of equality: two machines agree if their own writers give the same bytes. A
 * stream is taken whole or not at all, and it is emptied after either.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Plat/PlatLittleEndian.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/FakeWorldCharacters.h"
#include "Support/FakeWorldPlayer.h"
#include "Support/LogCapture.h"
#include "Support/TestMachine.h"

namespace {

constexpr int32_t kHuman = GameInstance::kindHuman;
constexpr int32_t kNone = GameInstance::kindNone;
using Bytes = std::vector<uint8_t>;

// Two machines of one network game (seats 0, 1 and 3), seeded alike: the
// turn owner and a receiver.
class Synch : public testing::Test {
protected:
    Synch()
    {
        // Both machines go through the same steps with the same random state, so they start out
        // with equal seeding and suspects; they differ in role and local seat, 0 for the owner and
        // 1 for the receiver.
        for (TestMachine* m : {&owner, &receiver}) {
            m->world->recordAreas = false;
            m->MakeNetworkGame(m == &owner, m == &owner ? 0 : 1);
            m->setup.SetDifficulty(GameInstance::difficultyAverage);
            m->SetSeats(kHuman, kHuman, kNone, kHuman);
            m->random.SetState(777);
            m->world->SeedGame();
            for (int32_t id = 0; id < 6; ++id)
                m->world->CreateSuspect(id);
            m->StartEngine(GameInstance::variantMultiStandard);
        }
    }

    // What the machine's own writers give now (the stream is left empty).
    static Bytes Own(TestMachine& m)
    {
        // MultiplayerSave appends to whatever the stream holds, so the stream must be empty before
        // this call and is emptied again after the copy.
        EXPECT_TRUE(m.world->MultiplayerSave());
        NSysMemFile& stream = m.world->SynchStream();
        Bytes bytes(stream.GetData(), stream.GetData() + stream.GetFileSize());
        stream.SetLength(0);
        stream.Seek(0, NSysFile::begin);
        return bytes;
    }

    static bool Receive(TestMachine& m, const Bytes& bytes)
    {
        NSysMemFile& stream = m.world->SynchStream();
        stream.SetLength(0);
        stream.Seek(0, NSysFile::begin);
        stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        return m.world->MultiplayerLoad();
    }

    TestMachine owner;
    TestMachine receiver;
};

TEST_F(Synch, TheReceiverEndsInTheOwnersState)
{
    FakeWorldPlayer& player = *owner.world->FakePlayer(0);
    player.budget.snacks = 5;
    player.SetPosition(64, 80, 0);
    owner.world->FakePlayer(3)->turn.chaosSpinPending = 1;
    owner.world->FakeSuspect(2)->SetPosition(32, 48, 0);
    owner.random.SetState(4242);
    owner.world->SetPendingArea(6);
    // Set so that the load has something to clear: a pending pick and a move lock must both be
    // gone afterwards.
    receiver.world->SetPickKind(0);
    receiver.world->SetMoveLock(true);

    LogCapture ownerLog;
    const Bytes stream = Own(owner);
    EXPECT_EQ(ownerLog.Text(), "Saved MultiplayerSave with idum of 4242\nSaving out MultiplayerSave for player 0\n");
    LogCapture log;
    ASSERT_TRUE(Receive(receiver, stream));
    EXPECT_EQ(log.Text(), "MultiplayerLoad set idum to 4242\nMultiplayerLoad for player 0\n"
                          "SYNCH: Chaos wheel spin for player 3 was out of synch -- now is 1\n");
    EXPECT_EQ(receiver.world->FakePlayer(0)->budget.snacks, 5);
    EXPECT_EQ(receiver.world->FakePlayer(3)->turn.chaosSpinPending, 0) << "a received 1 only logs";
    EXPECT_EQ(receiver.options.GetSeed(), 4242);
    EXPECT_EQ(receiver.world->SynchStream().GetFileSize(), 0u);
    EXPECT_FALSE(receiver.world->PickPending());
    EXPECT_FALSE(receiver.world->IsMoveLocked());

    // A received 1 does not set the flag, so it is set by hand here; with it the two machines'
    // streams are equal.
    receiver.world->FakePlayer(3)->turn.chaosSpinPending = 1;
    EXPECT_EQ(Own(receiver), stream);
}

TEST_F(Synch, AReceivedZeroClearsAPendingSpin)
{
    receiver.world->FakePlayer(3)->turn.chaosSpinPending = 1;
    LogCapture log;
    ASSERT_TRUE(Receive(receiver, Own(owner)));
    EXPECT_NE(log.Text().find("SYNCH: Chaos wheel spin for player 3 was out of synch -- now is 0\n"),
              std::string::npos);
    EXPECT_EQ(receiver.world->FakePlayer(3)->turn.chaosSpinPending, 0);
}

TEST_F(Synch, WithoutACurrentPlayerTheIndexIsFourAndNoPlayerPieceFollows)
{
    owner.world->Engine()->SetPlayer(2);
    receiver.world->Engine()->SetPlayer(2);
    LogCapture ownerLog;
    const Bytes stream = Own(owner);
    EXPECT_NE(ownerLog.Text().find("Saving out MultiplayerSave with no current player??\n"), std::string::npos);
    // The player index sits at offset 4 and the next piece starts at 8, where the player's piece
    // would stand if there were one.
    EXPECT_EQ(PlatLittleEndian::LoadU32(&stream[4]), 4u);
    EXPECT_NE(PlatLittleEndian::LoadU32(&stream[8]), 0x594c5046u) << "no player piece";
    ASSERT_TRUE(Receive(receiver, stream));
    EXPECT_EQ(Own(receiver), stream);
}

TEST_F(Synch, ABadStreamIsIgnoredWholeWithOneLine)
{
    const Bytes good = Own(owner);
    const auto patched = [&](size_t offset, uint32_t value) {
        Bytes bytes = good;
        PlatLittleEndian::StoreU32(&bytes[offset], value);
        return bytes;
    };
    struct Case {
        const char* name;
        Bytes bytes;
        // The number expected in the logged line: the index as read from the stream, even a bad
        // one such as 7, and 4 when the stream ends before it.
        int32_t seat;
    };
    const Case cases[] = {
        {"index 7", patched(4, 7), 7},
        {"a seat without a player", patched(4, 2), 2},
        {"pending area 12", patched(good.size() - 4, 12), 0},
        {"truncated in the tail", Bytes(good.begin(), good.end() - 1), 0},
        {"truncated in the player piece", Bytes(good.begin(), good.begin() + 20), 0},
        {"a huge player piece", patched(12, 0xfffffff0u), 0},
        {"a header only", Bytes(good.begin(), good.begin() + 8), 0},
        {"nothing", Bytes(), 4},
    };
    // The receiver differs from the owner in everything the stream carries.
    receiver.random.SetState(31);
    receiver.world->FakePlayer(0)->budget.snacks = 9;
    receiver.world->FakeSuspect(1)->SetPosition(16, 16, 0);
    receiver.world->SetPendingArea(3);
    // One refused stream is bad in its last four bytes and another is short by one byte, so equal
    // bytes later show that nothing stays applied from a stream that fails at its very end.
    const Bytes before = Own(receiver);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        EXPECT_FALSE(Receive(receiver, c.bytes));
        const std::string text = log.Text();
        const std::string line = "NET ERROR: bad synch stream for player " + std::to_string(c.seat) + ", ignored\n";
        EXPECT_TRUE(text.ends_with(line)) << text;
        EXPECT_EQ(text.find("NET ERROR"), text.rfind("NET ERROR"));
        EXPECT_EQ(receiver.world->SynchStream().GetFileSize(), 0u);
        EXPECT_EQ(Own(receiver), before);
    }
}

TEST_F(Synch, AStreamTooLongForThePacketIsLogged)
{
    const Bytes stream = Own(owner);
    NSysMemFile& file = owner.world->SynchStream();
    const Bytes filler(10240, 0);
    // The filler leaves exactly enough room: filler and stream add up to 10240 bytes, which fits,
    // and one filler byte more makes the 10241 that is logged. The save returns true in both
    // cases.
    const auto fitting = static_cast<uint32_t>(10240 - stream.size());
    file.Write(filler.data(), fitting);
    LogCapture fits;
    ASSERT_TRUE(owner.world->MultiplayerSave());
    EXPECT_EQ(fits.Text().find("ERROR"), std::string::npos);
    file.SetLength(0);
    file.Seek(0, NSysFile::begin);
    file.Write(filler.data(), fitting + 1);
    LogCapture over;
    ASSERT_TRUE(owner.world->MultiplayerSave());
    EXPECT_NE(over.Text().find("ERROR: synch stream of 10241 bytes does not fit the end_turn packet's 10240\n"),
              std::string::npos);
}

}  // namespace
