/*
 * Sets up a hosted session and its clients, each machine with its own transport on the shared
 * network. Machines are destroyed before the network, being declared after it, as their transports
 * need.
 */
#include "Support/InProcessNetGame.h"

NetMachine& InProcessNetGame::AddMachine()
{
    // Machines are held by pointer, so returned references stay valid as the vector grows.
    machines.push_back(std::make_unique<NetMachine>(
        [this] { return std::unique_ptr<PlatTransport>(net.Add(DPlayConnection::kApplication)); }));
    return *machines.back();
}

void InProcessNetGame::PollAll()
{
    for (int round = 0; round < 8; ++round)
        for (auto& m : machines)
            m->session.Poll();
}

void InProcessNetGame::Open(int32_t hostSlot, const std::vector<std::string>& clients, int32_t maxPlayers)
{
    if (machines.empty())
        AddMachine();
    // Machine 0 is always the host; one added before Open is used as it is.
    ASSERT_TRUE(machines[0]->Host(hostSlot, "Hostess", maxPlayers));
    for (const std::string& name : clients) {
        ASSERT_TRUE(AddMachine().Join(name)) << name;
        // Each join settles before the next begins.
        PollAll();
    }
}

void InProcessNetGame::Forget()
{
    for (auto& m : machines) {
        m->TakeEvents();
        m->TakeNotices();
        m->TakeChat();
        m->log.Clear();
    }
}

int32_t InProcessNetGame::TotalErrors() const
{
    int32_t errors = 0;
    for (const auto& m : machines)
        errors += m->log.Errors();
    return errors;
}

std::vector<int32_t> InProcessNetGame::Types(const std::vector<QueuedEvent>& events)
{
    std::vector<int32_t> types;
    for (const QueuedEvent& q : events)
        types.push_back(q.event.type);
    return types;
}
