#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Plat/PlatTransport.h"

// A TCP transport of this game's sessions on 127.0.0.1 alone: no broadcast,
// the loopback probed at discoveryPort (0: a host takes any free port), a
// heartbeat and silence of the test's choosing. Its log lines go to log,
// from whichever thread writes them; without one they are dropped.
std::unique_ptr<PlatTransport> MakeLoopbackTransport(uint16_t discoveryPort, uint32_t heartbeatMs, uint32_t silenceMs,
                                                     std::function<void(const std::string&)> log = {});
