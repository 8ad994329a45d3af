/*
 * Runs PlatTransportConfig over a table of port and peer settings, each with a fresh config, a
 * capturing log and a map in place of the process environment, and checks the port, peers and log
 * line count.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Plat/PlatTransportConfig.h"

namespace {

struct Case {
    const char* port;
    const char* peers;
    uint16_t wantPort;
    std::vector<std::string> wantPeers;
    size_t wantLines;
};

TEST(PlatTransportConfig, ReadsPortAndPeersAndKeepsDefaultsForBadValues)
{
    // One bad entry drops the whole list: "good,bad host" leaves no peers and logs a single line.
    const std::vector<Case> cases = {
        {nullptr, nullptr, 29810, {}, 0},
        {"4000", "127.0.0.1", 4000, {"127.0.0.1"}, 0},
        {"65535", " host-a.lan , 10.0.0.2,,", 65535, {"host-a.lan", "10.0.0.2"}, 0},
        {"", "", 29810, {}, 1},
        {"0", nullptr, 29810, {}, 1},
        {"65536", nullptr, 29810, {}, 1},
        {"12ab", nullptr, 29810, {}, 1},
        {"-1", nullptr, 29810, {}, 1},
        {" 4000", nullptr, 29810, {}, 1},
        {nullptr, "good,bad host", 29810, {}, 1},
        {nullptr, "x;rm -rf", 29810, {}, 1},
        {"x", "a b", 29810, {}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.port ? c.port : "(unset)") + " / " + (c.peers ? c.peers : "(unset)"));
        std::vector<std::string> lines;
        PlatTransportConfig config;
        config.log = [&](const std::string& line) { lines.push_back(line); };
        std::map<std::string, const char*> environment = {{"RUFKIN_NET_PORT", c.port}, {"RUFKIN_NET_PEERS", c.peers}};
        // The map can't be const: operator[] inserts a null pointer for a name it lacks, which
        // then counts as unset.
        config.ReadEnvironment([&](const char* name) { return environment[name]; });
        EXPECT_EQ(config.discoveryPort, c.wantPort);
        EXPECT_EQ(config.peers, c.wantPeers);
        EXPECT_EQ(lines.size(), c.wantLines);
    }
}

}  // namespace
