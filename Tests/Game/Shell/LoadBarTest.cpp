#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Shell/LoadBar.h"

namespace {

// An application without a display: the bar draws nothing, but it keeps its
// count of the width and serves messages.
class FakeLoadBarHost : public LoadBarHost {
public:
    NGfxSurface* GetPrimaryPage() override { return nullptr; }
    NGfxSurface* GetBackPage() override { return nullptr; }
    NGfxInterface* GetVideoInterface() override { return nullptr; }
    void ShowCursor(bool on) override { cursor.push_back(on); }
    void PumpWindowMessages() override { ++pumps; }

    std::vector<bool> cursor;
    int32_t pumps = 0;
};

TEST(LoadBarTest, TheBarStaysShortOfItsWidthUntilTheLastStep)
{
    const struct {
        int32_t done;
        int32_t total;
        int32_t width;
        int32_t filled;
    } cases[] = {
        {0, 10, 640, 0},
        {5, 10, 640, 320},
        {9, 10, 640, 576},
        {10, 10, 640, 576},  // done at the total: one step short
        {25, 10, 640, 576},  // done beyond the total
        {-3, 10, 640, 0},
        {0, 0, 640, 0},  // no steps at all: nothing, no division
        {3, -1, 640, 0},
        {1, 1, 640, 0},
        {2, 3, 7, 4},  // truncated
        {INT32_MAX - 1, INT32_MAX, 640, 639},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.done << " of " << c.total << ", width " << c.width);
        EXPECT_EQ(LoadBar::FilledWidth(c.done, c.total, c.width), c.filled);
    }
}

TEST(LoadBarTest, MessagesAreServedEveryEighthStepAndTheCursorIsOffMeanwhile)
{
    FakeLoadBarHost host;
    LoadBar bar(host);
    bar.Begin();
    EXPECT_FALSE(bar.BackgroundDrawn());
    for (int32_t done = 0; done < 20; ++done) {
        bar.Progress(done, 20);
        EXPECT_TRUE(bar.BackgroundDrawn());
    }
    // Steps 0, 8 and 16.
    EXPECT_EQ(host.pumps, 3);
    bar.End();
    EXPECT_EQ(host.cursor, (std::vector<bool>{false, true}));
}

}  // namespace
