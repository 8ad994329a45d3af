#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Plat/PlatGuid.h"

// Settings of the TCP transport and its discovery. Tests set them directly;
// the program reads the environment through ReadEnvironment.
struct PlatTransportConfig {
    static constexpr uint16_t kDefaultDiscoveryPort = 29810;

    PlatGuid application;
    uint16_t discoveryPort = kDefaultDiscoveryPort;  // 0 lets a host take any free port
    std::vector<std::string> peers;                  // hosts probed besides the broadcasts
    bool broadcast = true;                           // probe each IPv4 interface's broadcast address
    std::string bindAddress = "0.0.0.0";             // the IPv4 address every socket binds to
    uint32_t heartbeatMs = 1000;
    uint32_t silenceMs = 10000;  // a peer this long silent is lost
    uint32_t greetingMs = 3000;  // a new connection must have greeted by then
    // Both called from the transport's own thread as well as the caller's.
    std::function<uint32_t()> clock = SteadyMilliseconds;
    // The pause between a join's attempts; called from the joining thread.
    std::function<void(std::chrono::milliseconds)> sleep = Sleep;
    // One line at a time, without a line end; never called under the transport's lock.
    std::function<void(const std::string&)> log = LogToStderr;

    // RUFKIN_NET_PORT (the discovery port) and RUFKIN_NET_PEERS (comma-separated
    // hosts) through lookup, the process environment in production. A bad
    // value gives one log line and leaves the default.
    void ReadEnvironment(const std::function<const char*(const char*)>& lookup);

    static uint32_t SteadyMilliseconds();
    static void Sleep(std::chrono::milliseconds pause);
    static void LogToStderr(const std::string& line);
};
