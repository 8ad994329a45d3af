#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Support/InProcessNetwork.h"
#include "Support/NetMachine.h"

// Network sessions of several machines over one in-process network: a host
// and clients made on demand, polled together until quiet.
class InProcessNetGame : public ::testing::Test {
protected:
    // A machine of this network, not yet in a session.
    NetMachine& AddMachine();
    // Every machine polls, eight rounds: enough for a join, the seat
    // information it brings and the claims that answer it.
    void PollAll();
    // The host hosting at hostSlot, then each name joining in turn.
    void Open(int32_t hostSlot, const std::vector<std::string>& clients, int32_t maxPlayers = 6);
    // Events, notices, chat and logs of every machine dropped.
    void Forget();
    int32_t TotalErrors() const;
    static std::vector<int32_t> Types(const std::vector<QueuedEvent>& events);
    static bool Contains(const std::string& text, const std::string& part)
    {
        return text.find(part) != std::string::npos;
    }
    InProcessTransport& TransportOf(NetMachine& m) { return static_cast<InProcessTransport&>(*m.transport); }

    InProcessNetwork net;
    std::vector<std::unique_ptr<NetMachine>> machines;
};
