#include <memory>

#include "Fuzz/FuzzPackets.h"
#include "Support/InProcessNetwork.h"
#include "Support/NetMachine.h"

// The session of a lobby of three machines: packets from a client to the host
// (and on to the others, as the host relays) and from the host to a client.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InProcessNetwork net;
    std::vector<std::unique_ptr<NetMachine>> machines;
    for (int i = 0; i < 3; ++i)
        machines.push_back(std::make_unique<NetMachine>(
            [&net] { return std::unique_ptr<PlatTransport>(net.Add(DPlayConnection::kApplication)); }));
    NetMachine& host = *machines[0];
    NetMachine& ann = *machines[1];
    const auto pollAll = [&] {
        for (int round = 0; round < 4; ++round)
            for (auto& m : machines)
                m->session.Poll();
    };
    if (!host.Host(0, "Hostess") || !ann.Join("Ann") || !machines[2]->Join("Bob"))
        return 0;
    pollAll();
    for (const FuzzPacket& packet : FuzzPackets(data, size)) {
        if (packet.direction & 1)
            ann.transport->Send(ann.session.GetOwnId(), (packet.direction & 2) ? 0 : host.session.GetOwnId(),
                                packet.bytes);
        else
            host.transport->Send(host.session.GetOwnId(), (packet.direction & 2) ? 0 : ann.session.GetOwnId(),
                                 packet.bytes);
        pollAll();
    }
    for (auto& m : machines) {
        m->TakeEvents();
        m->TakeNotices();
        m->TakeChat();
    }
    return 0;
}
