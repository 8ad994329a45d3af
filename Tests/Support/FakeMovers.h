#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "AI/DogLink.h"
#include "AI/Mobile_AI.h"
#include "AI/PlayerWalkSteps.h"

// Moving characters of each kind for tests, recording the calls made to them
// one line each ("AskSuspectStep 0").

class FakePlayerMover : public Mobile_AI, public PlayerWalkSteps {
public:
    bool IsPlayer() const override { return true; }
    void AskSuspectStep(int32_t step) override { calls.push_back("AskSuspectStep " + std::to_string(step)); }
    void ClearArrivalFlag() override { calls.push_back("ClearArrivalFlag"); }
    void DoneAtPoint() override { calls.push_back("DoneAtPoint"); }

    std::vector<std::string> calls;
};

class FakeSuspectMover : public Mobile_AI {
public:
    bool IsSuspect() const override { return true; }
};

// The dog hero, walking and told of others' walks.
class FakeDog : public Mobile_AI, public DogLink {
public:
    bool IsDogHero() const override { return true; }
    void OnWalkPlanned(int32_t tileX, int32_t tileY, Mobile_AI* mover) override;
    bool IsGoingToPoint() const override { return goingToPoint; }
    void ClearGoingToPoint() override;

    bool goingToPoint = false;
    std::vector<std::string> calls;
    Mobile_AI* lastMover = nullptr;
};
