#pragma once

#include <cstdint>
#include <optional>
#include <set>

#include <gtest/gtest.h>

#include "World/GamePoint.h"

class ProgramDriver;
class RufkinObject;
class World;

// A human's turn in the program as a person plays it: by clicks on the
// playfield and on the dialogs' controls, nothing else.
namespace HumanTurn {

struct Target {
    const RufkinObject* object;
    GamePoint point;
};

// The unopened interactive object nearest to the current player among those
// the World reports in view, but the ones to skip, with the screen point at
// which the World's own pick finds it; none when no such object shows.
std::optional<Target> NearestUnopened(World& world, const std::set<const RufkinObject*>& skip = {});

// Answers the current dialog by the table of answers; false when the
// dialog has no row or none of its answers shows.
bool Answer(ProgramDriver& program);

// Clicks objects and answers dialogs until the turn passes to another seat,
// within passes.
::testing::AssertionResult Play(ProgramDriver& program, int32_t passes);

}  // namespace HumanTurn
