/*
 * Builds, prints and collects transport messages for comparison in tests. Data and System make
 * expected messages, DrainMessages fetches the real ones, and the stream operator makes a failed
 * comparison readable.
 */
#include "Support/TransportMessage.h"

TransportMessage TransportMessage::Data(int32_t from, int32_t to, const std::string& text)
{
    return {from, to, std::vector<uint8_t>(text.begin(), text.end())};
}

TransportMessage TransportMessage::System(int32_t to, PlatSystemMessage::Type type, int32_t player,
                                          const std::string& name)
{
    return {PlatTransport::kSystemPlayer, to, PlatSystemMessage{type, player, name}.Encode()};
}

std::ostream& operator<<(std::ostream& out, const TransportMessage& m)
{
    out << "{from " << m.from << ", to " << m.to << ", ";
    // Bytes from the system player that do not decode fall through to the plain form below.
    const auto system = m.from == PlatTransport::kSystemPlayer ? PlatSystemMessage::Decode(m.bytes) : std::nullopt;
    if (system)
        return out << "system " << static_cast<int>(system->type) << " player " << system->player << " \""
                   << system->name << "\"}";
    // The size is the full one, while the text stops after 40 bytes.
    return out << m.bytes.size() << " bytes \"" << std::string(m.bytes.begin(), m.bytes.end()).substr(0, 40) << "\"}";
}

std::vector<TransportMessage> DrainMessages(PlatTransport& transport)
{
    std::vector<TransportMessage> messages;
    std::vector<uint8_t> buffer(PlatTransport::kMaxMessage);
    TransportMessage m;
    size_t size = 0;
    // Bounded by what waits now; Receive never blocks.
    for (uint32_t n = transport.MessageCount(); n > 0; --n) {
        // A failed receive ends the loop, and the messages read before it are still returned.
        if (transport.Receive(m.from, m.to, buffer, size) != PlatTransportResult::Ok)
            break;
        // The buffer is reused at full size, so only the first size bytes belong to this message.
        m.bytes.assign(buffer.begin(), buffer.begin() + static_cast<ptrdiff_t>(size));
        messages.push_back(m);
    }
    return messages;
}
