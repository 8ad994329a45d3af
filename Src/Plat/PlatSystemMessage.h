#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// A message from the transport itself (sender PlatTransport::kSystemPlayer):
// a player joined or left, or the session was lost. Encoded in the receive
// buffer as u32 type, i32 player, 30-byte name field.
struct PlatSystemMessage {
    enum class Type : uint32_t {
        PlayerCreated = 1,
        PlayerDestroyed = 2,
        SessionLost = 3,
    };
    static constexpr size_t kNameField = 30;
    static constexpr size_t kSize = 4 + 4 + kNameField;

    Type type = Type::SessionLost;
    int32_t player = -1;
    std::string name;

    std::vector<uint8_t> Encode() const;
    static std::optional<PlatSystemMessage> Decode(std::span<const uint8_t> bytes);

    bool operator==(const PlatSystemMessage&) const = default;
};
