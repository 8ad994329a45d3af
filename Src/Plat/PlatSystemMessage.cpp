/*
 * Converts a system message to and from its 38-byte form; Encode and Decode must keep the same
 * field order.
 */
#include "Plat/PlatSystemMessage.h"

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"

std::vector<uint8_t> PlatSystemMessage::Encode() const
{
    PlatByteWriter out;
    out.U32(static_cast<uint32_t>(type));
    out.I32(player);
    out.Name(name, kNameField);
    return out.Take();
}

std::optional<PlatSystemMessage> PlatSystemMessage::Decode(std::span<const uint8_t> bytes)
{
    PlatByteReader in(bytes);
    PlatSystemMessage m;
    const uint32_t type = in.U32();
    m.player = in.I32();
    m.name = in.Name(kNameField);
    // Checked once after the reads: a short input, a leftover byte or a type such as 0 or 4 yields
    // nullopt before the cast below.
    if (in.Failed() || in.Remaining() != 0 || type < 1 || type > 3)
        return std::nullopt;
    m.type = static_cast<Type>(type);
    return m;
}
