#pragma once

#include <cstdint>
#include <memory>

#include "AI/Brain.h"

class Player_AI;

// The game's brain maker: the brain of a computer player kind made for its
// player. It fits the World's service bundle (GameServices::makeBrain).
class BrainFactory {
public:
    // 0 smart, 1 medium, 2 easy; null for any other kind.
    static std::unique_ptr<Brain> Make(int32_t kind, Player_AI& player);
};
