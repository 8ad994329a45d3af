#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "Plat/PlatGuid.h"
#include "Plat/PlatTransport.h"

// A datagram of session discovery: u32 magic, u32 version, u8 kind,
// application GUID; a reply adds instance GUID, u16 TCP port, u32 players,
// u32 limit, u32 flags and a 320-byte session name field. A probe is padded
// with zero bytes to the size of a reply: a host answers only such a probe,
// so that it never sends more than it was sent and a probe forged with
// someone else's address is no use for flooding them. The unpadded probe of
// older copies is still read.
struct PlatDiscoveryPacket {
    enum class Kind : uint8_t { Probe = 1, Reply = 2 };

    static constexpr uint32_t kMagic = 0x50444E52;  // "RNDP"
    static constexpr uint32_t kVersion = 1;
    static constexpr size_t kNameField = PlatTransport::kMaxSessionName + 1;
    static constexpr size_t kProbeSize = 4 + 4 + 1 + 16;
    static constexpr size_t kReplySize = kProbeSize + 16 + 2 + 4 + 4 + 4 + kNameField;
    static constexpr size_t kPaddedProbeSize = kReplySize;

    Kind kind = Kind::Probe;
    PlatGuid application;
    PlatSessionInfo session;  // Reply
    uint16_t port = 0;        // Reply: where the host listens for joins
    bool padded = true;       // Probe: as long as a reply, so worth answering

    std::vector<uint8_t> Encode() const;
    // Nothing unless the datagram is exactly a probe or a reply of this version.
    static std::optional<PlatDiscoveryPacket> Decode(std::span<const uint8_t> datagram);
};
