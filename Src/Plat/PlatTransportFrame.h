#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Plat/PlatGuid.h"

// One frame of the star's stream: u32 length of the body, then the body,
// which is a kind byte and the kind's fields, little-endian. Names travel in
// 30-byte fields (29 characters and a NUL).
struct PlatTransportFrame {
    enum class Kind : uint8_t {
        Hello = 1,         // client: version, application, instance, name
        Accept = 2,        // host: own id, host id, count, {id, name} per player
        Refuse = 3,        // host: reason
        Data = 4,          // from, to, payload (the rest of the body)
        PlayerJoined = 5,  // host: player, name
        PlayerLeft = 6,    // host: player
        Heartbeat = 7,     // either side, no fields
        Leave = 8,         // either side, no fields: an orderly goodbye
    };
    enum class Refusal : uint8_t {
        Closed = 1,
        Full = 2,
        Unknown = 3,
        Version = 4,
        Invalid = 5,
    };
    struct Player {
        int32_t id = 0;
        std::string name;
        bool operator==(const Player&) const = default;
    };

    // Raised whenever a message changes its meaning, so that copies that
    // would read one message two ways refuse each other at the greeting.
    // 2: the game's walk order carries where the walk ends.
    static constexpr uint32_t kVersion = 2;
    static constexpr size_t kLengthField = 4;
    static constexpr size_t kMaxBody = 65536;
    static constexpr size_t kNameField = 30;
    static constexpr size_t kDataHeader = 1 + 4 + 4;

    Kind kind = Kind::Heartbeat;
    uint32_t version = kVersion;         // Hello
    PlatGuid application;                // Hello
    PlatGuid instance;                   // Hello
    std::string name;                    // Hello, PlayerJoined
    int32_t ownId = 0;                   // Accept
    int32_t hostId = 0;                  // Accept
    std::vector<Player> players;         // Accept
    Refusal refusal = Refusal::Invalid;  // Refuse
    int32_t from = 0;                    // Data
    int32_t to = 0;                      // Data
    std::vector<uint8_t> payload;        // Data
    int32_t player = 0;                  // PlayerJoined, PlayerLeft

    // The whole frame with its length field. The caller keeps the body within
    // kMaxBody (a payload of at most kMaxBody - kDataHeader bytes).
    std::vector<uint8_t> Encode() const;
    // A body as cut from the stream; nothing on an unknown kind, a field out of
    // its domain, or a size that does not match the kind.
    static std::optional<PlatTransportFrame> Decode(std::span<const uint8_t> body);

    static PlatTransportFrame Make(Kind kind)
    {
        PlatTransportFrame f;
        f.kind = kind;
        return f;
    }
};
