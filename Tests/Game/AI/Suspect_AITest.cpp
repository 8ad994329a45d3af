#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Plat/PlatByteWriter.h"
#include "Rules/TurnEngine.h"
#include "Support/LogCapture.h"
#include "Support/PlayerGame.h"
#include "Support/ScriptedRand.h"
#include "Sys/NSysMemFile.h"

namespace {

using Bytes = std::vector<uint8_t>;

std::vector<int32_t> Cards(const NSysArray<int32_t>& deck)
{
    return {deck.begin(), deck.end()};
}

Bytes Contents(const NSysMemFile& file)
{
    return Bytes(file.GetData(), file.GetData() + file.GetFileSize());
}

Bytes Saved(const Suspect_AI& suspect)
{
    NSysMemFile file;
    EXPECT_TRUE(suspect.Save(file));
    return Contents(file);
}

bool Load(Suspect_AI& suspect, const Bytes& bytes, bool synch = false)
{
    NSysMemFile file;
    if (!bytes.empty())
        file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    file.Seek(0, NSysFile::begin);
    return synch ? suspect.ReadSynch(file) : suspect.Load(file);
}

Bytes Piece(int32_t kind, const std::vector<int32_t>& a, const std::vector<int32_t>& b)
{
    PlatByteWriter out;
    out.I32(kind);
    for (const std::vector<int32_t>* deck : {&a, &b}) {
        out.I32(static_cast<int32_t>(deck->size()));
        for (int32_t card : *deck)
            out.I32(card);
    }
    return out.Take();
}

class Suspect_AITest : public ::testing::Test, public PlayerGame {};

TEST_F(Suspect_AITest, TheSameStateShufflesTheSameDecks)
{
    Start({GameInstance::kindHuman});
    machine.random.SetState(1234);
    Suspect_AI& first = *build.AddSuspect(0, Suspect_AI::culprit, 400, 64);
    // Each card j swaps with the card of a draw of the top four bits below 10.
    SharedRandom probe;
    probe.SetState(1234);
    for (const NSysArray<int32_t>* deck : {&first.GetDeckA(), &first.GetDeckB()}) {
        std::vector<int32_t> expected{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        for (size_t j = 0; j < expected.size(); ++j)
            std::swap(expected[j], expected[static_cast<size_t>(probe.DrawTen())]);
        EXPECT_EQ(Cards(*deck), expected);
    }
    EXPECT_EQ(machine.random.State(), probe.State());
    machine.random.SetState(1234);
    Suspect_AI& second = *build.AddSuspect(1, Suspect_AI::culprit, 400, 128);
    EXPECT_EQ(Cards(second.GetDeckA()), Cards(first.GetDeckA()));
    EXPECT_EQ(Cards(second.GetDeckB()), Cards(first.GetDeckB()));
}

TEST_F(Suspect_AITest, UnderUnumEachShuffleDrawIsLogged)
{
    EXPECT_TRUE(machine.options.Parse("-unum"));
    Start({GameInstance::kindHuman});
    LogCapture log;
    build.AddSuspect(0, Suspect_AI::culprit, 400, 64);
    const std::string text = log.Text();
    size_t lines = 0;
    for (size_t at = text.find("unSmall: "); at != std::string::npos; at = text.find("unSmall: ", at + 1))
        ++lines;
    EXPECT_EQ(lines, 20u);
}

TEST_F(Suspect_AITest, TheEleventhQuestionReshufflesOnce)
{
    Start({GameInstance::kindHuman});
    Suspect_AI& suspect = *AreaSuspect();
    for (int i = 0; i < 10; ++i)
        suspect.AnswerForClue();
    EXPECT_TRUE(suspect.GetDeckA().IsEmpty());
    EXPECT_TRUE(suspect.GetDeckB().IsEmpty());
    suspect.AnswerForClue();
    EXPECT_EQ(suspect.GetDeckA().GetSize(), 9);
    EXPECT_EQ(suspect.GetDeckB().GetSize(), 9);
    std::vector<int32_t> cards = Cards(suspect.GetDeckA());
    std::sort(cards.begin(), cards.end());
    EXPECT_EQ(std::unique(cards.begin(), cards.end()), cards.end());
}

TEST_F(Suspect_AITest, AnswersFollowKindAndCards)
{
    struct Case {
        int32_t kind;
        int32_t a;
        int32_t b;
        const char* line;
        int32_t distance;
        bool duplicated;
    };
    const Case cases[] = {
        {0, 9, 2, "Two Areas Away\n", 2, true}, {0, 10, 1, "One Area Away\n", 1, false},
        {1, 8, 5, "Same Area\n", 0, true},      {1, 7, 6, "One Area Away\n", 1, false},
        {1, 1, 9, "One Area Away\n", 1, false}, {1, 8, 10, "Two Area Away\n", 2, true},
        {2, 10, 7, "Same Area\n", 0, true},     {2, 9, 8, "One Area Away\n", 1, false},
    };
    for (const Case& c : cases) {
        for (bool brain : {true, false}) {
            PlayerGame game;
            game.machine.setup.SetDifficulty(GameInstance::difficultyHard);
            game.Start({brain ? GameInstance::kindEasyComputer : GameInstance::kindHuman});
            Player_AI& player = *game.Player(0);
            player.AddClue(0);
            Suspect_AI& suspect = *game.AreaSuspect();
            ASSERT_TRUE(Load(suspect, Piece(c.kind, {c.a}, {c.b})));
            player.SetAskedSuspect(suspect.GetSuspectId());
            LogCapture log;
            const int32_t area = suspect.AnswerForClue();
            SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.a) + " " + std::to_string(c.b));
            EXPECT_NE(log.Text().find(c.line), std::string::npos);
            ASSERT_NE(area, 14);
            // The seeding placed the clue there; a duplicated answer at difficulty 2 places a known one.
            const HotspotPair placed = player.GetClueHotspots()[player.GetClueHotspots().GetSize() - 1];
            EXPECT_EQ(placed.area, area);
            EXPECT_EQ(game.world.Seeding().Spot(0, area, placed.index).clue == 0, c.duplicated);
            const SuspectMemory* memory = player.GetSuspectMemory();
            if (!brain) {
                EXPECT_EQ(memory, nullptr);
                continue;
            }
            const size_t s = static_cast<size_t>(suspect.GetSuspectId());
            EXPECT_EQ(memory->same[s] + memory->one[s] * 10 + memory->two[s] * 100, c.distance == 0   ? 1
                                                                                    : c.distance == 1 ? 10
                                                                                                      : 100);
        }
    }
}

TEST_F(Suspect_AITest, SnackAnswersAndAKindOfNoneStillDraw)
{
    struct Case {
        int32_t kind;
        int32_t b;
        const char* line;
    };
    const Case cases[] = {{0, 2, "Two Area Away\n"},  {0, 1, "One Area Away\n"}, {1, 5, "Same Area\n"},
                          {1, 10, "Two Area Away\n"}, {2, 7, "Same Area\n"},     {2, 8, "One Area Away\n"}};
    Start({GameInstance::kindHuman});
    Suspect_AI& suspect = *AreaSuspect();
    for (const Case& c : cases) {
        ASSERT_TRUE(Load(suspect, Piece(c.kind, {1, 2}, {c.b})));
        LogCapture log;
        EXPECT_NE(suspect.AnswerForSnack(), 14) << c.kind << " " << c.b;
        EXPECT_EQ(log.Text().find(c.line), 0u) << c.kind << " " << c.b << ": " << log.Text();
        EXPECT_EQ(suspect.GetDeckA().GetSize(), 2);
    }
    ASSERT_TRUE(Load(suspect, Piece(3, {4, 5}, {6})));
    EXPECT_EQ(suspect.AnswerForClue(), 14);
    EXPECT_EQ(Cards(suspect.GetDeckA()), std::vector<int32_t>{5});
    EXPECT_TRUE(suspect.GetDeckB().IsEmpty());
}

TEST_F(Suspect_AITest, OnlyTheHostChoosesAGoToPoint)
{
    for (bool client : {false, true}) {
        PlayerGame game;
        if (client) {
            game.machine.MakeNetworkGame(false, 0);
        }
        game.Start({GameInstance::kindHuman}, client ? GameInstance::variantMultiStandard : 0);
        game.world.SetGoToPoints({{480, 64, 0}, {480, 256, 0}, {560, 160, 0}});
        Suspect_AI& suspect = *game.AreaSuspect(320, 160);
        game.machine.random.SetState(99);
        SharedRandom probe;
        probe.SetState(99);
        probe.Draw(1);
        const auto i = static_cast<int32_t>(probe.Draw(3));
        LogCapture log;
        suspect.ChooseGoToPoint();
        EXPECT_NE(log.Text().find("Suspect has 3 choices for a go-to point\n"), std::string::npos);
        if (client) {
            EXPECT_EQ(game.machine.random.State(), 99u);
            EXPECT_FALSE(suspect.IsGoing());
            continue;
        }
        EXPECT_EQ(game.machine.random.State(), probe.State());
        EXPECT_TRUE(suspect.IsGoing());
        EXPECT_EQ(suspect.GetGoToPoint(), i);
    }
    // Without points the bound-1 draw still happens, and the suspect stands.
    Start({GameInstance::kindHuman});
    Suspect_AI& suspect = *AreaSuspect();
    machine.random.SetState(5);
    suspect.ChooseGoToPoint();
    SharedRandom probe;
    probe.SetState(5);
    probe.Draw(1);
    EXPECT_EQ(machine.random.State(), probe.State());
    EXPECT_FALSE(suspect.IsGoing());
    // A remote start outside the points does nothing.
    suspect.StartGoToPoint(0);
    EXPECT_FALSE(suspect.IsGoing());
}

TEST_F(Suspect_AITest, AWalkingSuspectWaitsForTheCurrentPlayer)
{
    // Offsets at squared distances 30600 (inside 175 pixels) and exactly 30625.
    struct Offset {
        int32_t dx;
        int32_t dy;
    };
    const Offset offsets[] = {{174, 18}, {168, 49}};
    struct Case {
        int32_t far;
        bool suspectMove;
        int32_t pickKind;
        bool waiting;
        int32_t motion;
    };
    const Case cases[] = {
        {0, false, 21, true, Base_AI::motionIdle},
        {0, true, 21, false, Base_AI::motionWalk},
        {1, false, 21, false, Base_AI::motionWalk},
        {1, false, 1, true, Base_AI::motionIdle},
    };
    for (const Case& c : cases) {
        PlayerGame game;
        if (c.suspectMove) {
            EXPECT_TRUE(game.machine.options.Parse("-suspectmove"));
        }
        game.Start({GameInstance::kindHuman});
        game.world.SetGoToPoints({{560, 288, 0}});
        Suspect_AI& suspect = *game.AreaSuspect(160, 96);
        suspect.StartGoToPoint(0);
        game.world.SetPickKind(c.pickKind);
        suspect.SetPosition(200, 100, 0);
        const Offset& offset = offsets[c.far];
        game.Player(0)->SetPosition(200 + offset.dx, 100 + offset.dy, 0);
        suspect.Update();
        SCOPED_TRACE(std::to_string(c.far) + " " + std::to_string(c.suspectMove) + " " + std::to_string(c.pickKind));
        EXPECT_EQ(suspect.IsWaiting(), c.waiting);
        EXPECT_EQ(suspect.GetMotionState(), c.motion);
        EXPECT_TRUE(suspect.IsGoing());
    }
}

TEST_F(Suspect_AITest, AWaitingSuspectWalksOnAndAPausedNetworkGameHoldsIt)
{
    machine.MakeNetworkGame(true, 0);
    Start({GameInstance::kindHuman}, GameInstance::variantMultiStandard);
    world.SetGoToPoints({{560, 288, 0}});
    Suspect_AI& suspect = *AreaSuspect(160, 96);
    Player(0)->SetPosition(600, 16, 0);
    suspect.StartGoToPoint(0);
    world.SetPickKind(1);
    suspect.Update();
    ASSERT_TRUE(suspect.IsWaiting());

    world.SetPickKind(21);
    world.Engine()->SetState(TurnEngine::statePaused);
    suspect.Update();
    EXPECT_TRUE(suspect.IsWaiting());

    world.Engine()->SetState(TurnEngine::stateWaiting);
    machine.session.sent.clear();
    suspect.Update();
    EXPECT_FALSE(suspect.IsWaiting());
    EXPECT_EQ(suspect.GetMotionState(), Base_AI::motionWalk);
    ASSERT_EQ(machine.session.sent.size(), 1u);
    EXPECT_EQ(machine.session.sent[0].type, GameEvent::typeSusGotoPoint);
    EXPECT_EQ(machine.session.sent[0].a, 560);
    EXPECT_EQ(machine.session.sent[0].b, 288);
}

TEST_F(Suspect_AITest, WithSuspectMoveAFinishedWalkPicksTheNextPoint)
{
    EXPECT_TRUE(machine.options.Parse("-suspectmove"));
    Start({GameInstance::kindHuman});
    world.SetGoToPoints({{560, 288, 0}, {480, 32, 0}});
    Suspect_AI& suspect = *AreaSuspect(160, 96);
    const uint32_t before = machine.random.State();
    suspect.DoneMoving();
    EXPECT_NE(machine.random.State(), before);
    EXPECT_TRUE(suspect.IsGoing());
}

TEST_F(Suspect_AITest, VoiceLinesAndTheMutter)
{
    Start({GameInstance::kindHuman});
    Suspect_AI& suspect = *build.AddSuspect(2, Suspect_AI::innocentKind1, 400, 64);
    ScriptedRand rand({2, 0, 7, 2, 5});
    EXPECT_EQ(suspect.PickVoiceSample(0), 314 + 2);
    EXPECT_EQ(suspect.PickVoiceSample(1), 314 + 3);
    EXPECT_EQ(suspect.PickVoiceSample(4), 314 + 12 + 7);
    EXPECT_EQ(suspect.PickVoiceSample(5), 314 + 20 + 2);
    EXPECT_EQ(suspect.PickVoiceSample(3), 314 + 9 + 2);
    EXPECT_EQ(suspect.PickVoiceSample(6), 314);
    EXPECT_EQ(rand.Draws(), 5);
    EXPECT_EQ(suspect.PickVoiceSample(4), 314 + 12);
}

TEST_F(Suspect_AITest, WithoutACurrentPlayerNothingIsTooClose)
{
    Start({GameInstance::kindHuman});
    Suspect_AI& suspect = *build.AddSuspect(2, Suspect_AI::innocentKind1, 400, 64);
    world.Engine()->SetPlayer(4);
    LogCapture log;
    EXPECT_FALSE(suspect.ActivePlayerTooCloseForMoving());
    EXPECT_NE(log.Text().find("Uh, Suspect_AI::ActivePlayerTooCloseForMoving has no current player\n"),
              std::string::npos);
}

TEST_F(Suspect_AITest, PiecesRoundTripAndDamagedOnesChangeNothing)
{
    Start({GameInstance::kindHuman});
    Suspect_AI& suspect = *build.AddSuspect(2, Suspect_AI::innocentKind2, 400, 64);
    suspect.AnswerForClue();
    const Bytes piece = Saved(suspect);
    EXPECT_EQ(piece.size(), 4u + 4u + 9u * 4u + 4u + 9u * 4u);
    Suspect_AI& other = *build.AddSuspect(3, Suspect_AI::culprit, 400, 128);
    ASSERT_TRUE(Load(other, piece));
    EXPECT_EQ(Saved(other), piece);
    EXPECT_EQ(other.GetKind(), Suspect_AI::innocentKind2);

    const Bytes before = Saved(other);
    for (const Bytes& bad : {Piece(4, {1}, {2}), Piece(-1, {1}, {2}), Piece(1, {0}, {2}), Piece(1, {1}, {11}),
                             Piece(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}, {}), Bytes(piece.begin(), piece.end() - 1)}) {
        LogCapture log;
        EXPECT_FALSE(Load(other, bad));
        EXPECT_NE(log.Text().find("Couldn't LOAD Suspect_AI data!\n"), std::string::npos);
        EXPECT_EQ(Saved(other), before);
    }

    // The synch piece is the decks alone.
    NSysMemFile file;
    ASSERT_TRUE(suspect.WriteSynch(file));
    const Bytes synch = Contents(file);
    EXPECT_EQ(Bytes(piece.begin() + 4, piece.end()), synch);
    Suspect_AI& third = *build.AddSuspect(4, Suspect_AI::culprit, 400, 192);
    ASSERT_TRUE(Load(third, synch, true));
    EXPECT_EQ(third.GetKind(), Suspect_AI::culprit);
    EXPECT_EQ(Cards(third.GetDeckB()), Cards(suspect.GetDeckB()));
}

}  // namespace
