/*
 * Offers the same bytes to five decoders in turn and encodes again whatever one accepts, dropping
 * the result.
 */
#include <span>

#include "Net/NetPacket.h"

// One packet of a network game, through every decoder; what decodes encodes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    // The event's encoder also takes a synch value, which comes from the packet's own bytes and
    // not from the decoded event.
    if (const auto event = NetPacket::DecodeEvent(bytes))
        (void)NetPacket::EncodeEvent(*event, NetPacket::SynchOf(bytes));
    if (const auto info = NetPacket::DecodeSlotInfo(bytes))
        (void)NetPacket::EncodeSlotInfo(*info);
    if (const auto setup = NetPacket::DecodeGameSetup(bytes))
        (void)NetPacket::EncodeGameSetup(*setup);
    if (const auto option = NetPacket::DecodeOption(bytes))
        (void)NetPacket::EncodeOption(*option);
    if (const auto chat = NetPacket::DecodeChat(bytes))
        (void)NetPacket::EncodeChat(*chat);
    return 0;
}
