#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Plat/PlatSystemMessage.h"
#include "Plat/PlatTransport.h"

// A message as a transport handed it over, for tests to compare.
struct TransportMessage {
    int32_t from = 0;
    int32_t to = 0;
    std::vector<uint8_t> bytes;

    static TransportMessage Data(int32_t from, int32_t to, const std::string& text);
    static TransportMessage System(int32_t to, PlatSystemMessage::Type type, int32_t player, const std::string& name);

    bool operator==(const TransportMessage&) const = default;
};

std::ostream& operator<<(std::ostream& out, const TransportMessage& m);

// Everything waiting on the transport, oldest first.
std::vector<TransportMessage> DrainMessages(PlatTransport& transport);
