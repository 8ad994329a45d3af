#include <cstddef>
#include <cstdint>
#include <span>

#include "Plat/PlatDiscoveryPacket.h"

// A datagram on the discovery port, from anyone on the network.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (const auto packet = PlatDiscoveryPacket::Decode(std::span(data, size)))
        (void)packet->Encode();
    return 0;
}
