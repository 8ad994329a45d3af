#include <memory>

#include "Fuzz/FuzzPackets.h"
#include "Net/NetSession.h"
#include "Support/HeadlessNetworkGame.h"

// A network game of two machines in process, under way: packets from the
// client to the host and from the host to the client, each followed by a few
// frames of both games. A game that has ended is started again.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::unique_ptr<HeadlessNetworkGame> game;
    if (!game || !game->Playing(0) || !game->Playing(1)) {
        game.reset();
        game = std::make_unique<HeadlessNetworkGame>(2);
        GameSetup gameSetup =
            GameSetup::AllSeats(GameInstance::variantMultiStandard, GameInstance::kindEasyComputer, 1, 11);
        if (!game->Start(gameSetup))
            return 0;
        game->PlayTurns(2, 200000);
    }
    NetSession& host = *game->Machine(0).network;
    NetSession& client = *game->Machine(1).network;
    for (const FuzzPacket& packet : FuzzPackets(data, size)) {
        if (packet.direction & 1)
            game->TransportOf(1).Send(client.GetOwnId(), host.GetOwnId(), packet.bytes);
        else
            game->TransportOf(0).Send(host.GetOwnId(), client.GetOwnId(), packet.bytes);
        for (int frame = 0; frame < 5 && game->Frame(); ++frame) {
        }
    }
    return 0;
}
