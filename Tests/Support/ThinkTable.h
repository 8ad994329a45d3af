#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Support/BrainFixture.h"
#include "Support/LogCapture.h"

// One row of a brain's think table: the state set up, then what one think
// leaves: the goal pushed (0 for none), a line of its log ("" for a think
// that logs nothing), whether the goal sample played, and the engine state.
// No pick stays pending after a think.
template <class BrainT>
struct ThinkRow {
    const char* name;
    std::function<void(BrainFixture&, BrainT&)> setUp;
    int32_t goal;
    const char* line;
    bool sample;
    int32_t state;
};

// Each row on a fresh fixture of the variant (0 thinks by points, 2 by time).
template <class BrainT>
void RunThinkTable(int32_t variant, const std::vector<ThinkRow<BrainT>>& rows)
{
    for (const ThinkRow<BrainT>& row : rows) {
        SCOPED_TRACE(row.name);
        BrainFixture fixture(variant);
        BrainT brain;
        brain.SetBrainPlayer(&fixture.player);
        brain.SetEngine(fixture.engine.get());
        row.setUp(fixture, brain);
        LogCapture log;
        variant == 0 ? brain.ThinkPoints() : brain.ThinkTime();
        EXPECT_EQ(fixture.player.goals, row.goal ? std::vector<int32_t>{row.goal} : std::vector<int32_t>{});
        if (row.line[0] == '\0')
            EXPECT_EQ(log.Text(), "");
        else
            EXPECT_NE(log.Text().find(row.line), std::string::npos) << log.Text();
        EXPECT_EQ(fixture.player.samples, row.sample ? 1 : 0);
        EXPECT_EQ(fixture.player.pendingPick, nullptr);
        EXPECT_EQ(fixture.State(), row.state);
    }
}
