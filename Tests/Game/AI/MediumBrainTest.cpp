/*
 * Checks that MediumBrain hands each decision to an easy or a smart part, chosen by a fresh draw
 * of ten: below 5 is easy. The tests either search for a generator state that forces one part or
 * repeat the expected draws on a second generator and compare states.
 */
#include <gtest/gtest.h>

#include <string>

#include "AI/MediumBrain.h"
#include "Support/BrainFixture.h"
#include "Support/LogCapture.h"

namespace {

// The first generator state whose next ten draw is below 5 (easy) or not.
uint32_t StateForStyle(bool easy)
{
    // Plain search from 1 upwards with no upper bound: it ends only because both outcomes occur
    // among the states.
    for (uint32_t state = 1;; ++state) {
        SharedRandom random;
        random.SetState(state);
        if ((random.DrawTen() < 5) == easy)
            return state;
    }
}

class MediumBrainTest : public ::testing::Test {
protected:
    MediumBrainTest()
    {
        m_brain.SetBrainPlayer(&m_fixture.player);
        m_brain.SetEngine(m_fixture.engine.get());
    }

    BrainFixture m_fixture;
    MediumBrain m_brain;
};

TEST_F(MediumBrainTest, ThinkStyleByTheTenDraw)
{
    m_fixture.player.snackHotspot = true;
    {
        m_fixture.player.random.SetState(StateForStyle(true));
        LogCapture log;
        m_brain.ThinkPoints();
        // Both parts choose goal 12 here, so only the log tells which one ran.
        EXPECT_NE(log.Text().find("Tavo is doing an easy think.\n***** Tavo clicked Suspect seeded snack."),
                  std::string::npos)
            << log.Text();
    }
    {
        m_fixture.player.random.SetState(StateForStyle(false));
        LogCapture log;
        m_brain.ThinkPoints();
        EXPECT_NE(log.Text().find("Tavo is doing a smart think.\n***** Tavo is clicking suspect spawned snack.(SMART)"),
                  std::string::npos)
            << log.Text();
    }
    EXPECT_EQ(m_fixture.player.goals, (std::vector<int32_t>{12, 12}));
}

TEST_F(MediumBrainTest, EveryForwardedCallDrawsTenFirst)
{
    // Enough snacks for the easy part to consider a chaos spin; with two it would return without
    // drawing a percent.
    m_fixture.player.snacks = 4;
    for (uint32_t state = 1; state < 200; ++state) {
        // Mirrors by hand the draws the brain should make. Equal final states mean the same draws
        // were made.
        SharedRandom hand;
        hand.SetState(state);
        const bool easy = hand.DrawTen() < 5;
        hand.DrawPercent();  // both parts draw a percent here
        m_fixture.player.random.SetState(state);
        m_brain.SpendsSnackOnChaos();
        EXPECT_EQ(m_fixture.player.random.State(), hand.State());

        // The snack policy draws nothing of its own.
        hand.SetState(state);
        hand.DrawTen();
        m_fixture.player.random.SetState(state);
        m_brain.SnackPolicy();
        EXPECT_EQ(m_fixture.player.random.State(), hand.State());

        // The chaos target: the smart part's ten, or the easy part's percent
        // and, above 84, its seat draw.
        hand.SetState(state);
        hand.DrawTen();
        if (easy) {
            if (hand.DrawPercent() > 84)
                hand.Draw(3);
        } else {
            hand.DrawTen();
        }
        m_fixture.player.random.SetState(state);
        m_brain.ChaosTarget();
        EXPECT_EQ(m_fixture.player.random.State(), hand.State());
    }
}

TEST_F(MediumBrainTest, HalfOfTheCallsGoEachWay)
{
    int32_t easy = 0;
    m_fixture.player.snacks = 3;  // easy wants the wheel, smart does not
    for (int32_t i = 0; i < 1000; ++i)
        easy += m_brain.WantsFunWheel() ? 1 : 0;
    // A fair split of 1000 calls gives about 500 and usually strays by some 16, so these limits
    // leave ample room.
    EXPECT_GT(easy, 400);
    EXPECT_LT(easy, 600);
}

}  // namespace
