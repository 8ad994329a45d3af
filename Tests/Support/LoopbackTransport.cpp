#include "Support/LoopbackTransport.h"

#include <string>

#include "Net/DPlayConnection.h"
#include "Plat/PlatTcpTransport.h"

std::unique_ptr<PlatTransport> MakeLoopbackTransport(uint16_t discoveryPort, uint32_t heartbeatMs, uint32_t silenceMs,
                                                     std::function<void(const std::string&)> log)
{
    PlatTransportConfig config;
    config.application = DPlayConnection::kApplication;
    config.discoveryPort = discoveryPort;
    config.peers = {"127.0.0.1"};
    config.broadcast = false;
    config.bindAddress = "127.0.0.1";
    config.heartbeatMs = heartbeatMs;
    config.silenceMs = silenceMs;
    // Calling an empty std::function throws, so a do-nothing lambda takes its place.
    if (log)
        config.log = std::move(log);
    else
        config.log = [](const std::string&) {};
    return std::make_unique<PlatTcpTransport>(std::move(config));
}
