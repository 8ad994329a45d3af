#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "AI/GameEvent.h"

// The wire form of a network game's messages: byte 0 is the type, then the
// type's fields at fixed, unaligned little-endian offsets; each type has its
// one size (chat has four). Decoders take outside bytes: they check the size
// and every field they can, and a longer packet's tail is ignored.
class NetPacket {
public:
    enum Type : uint8_t {
        typeClaim = 9,
        typeHello = 10,
        typeSlotInfo = 13,
        typeGameSetup = 14,
        typeOption = 20,
        typeClaimApproved = 21,
        typeChat = 46,
    };

    static constexpr size_t kSynchSize = 10240;
    static constexpr size_t kNameField = 15;  // 14 characters and a NUL
    static constexpr size_t kChatSizes[] = {31, 51, 76, 101};

    // The size of a type's packet (chat: its smallest); 0 for a type that is
    // never sent.
    static size_t SizeOf(int32_t type) noexcept;
    // Whether an event of the type travels as its own packet.
    static bool EncodesEvent(int32_t type) noexcept;

    // An event's packet; empty when the type does not encode. end_turn
    // carries synch (at most kSynchSize bytes are taken, the rest is zero).
    static std::vector<uint8_t> EncodeEvent(const GameEvent& event, std::span<const uint8_t> synch = {});
    // An event packet back into a fresh event (unused arguments -1); nothing
    // for a type that does not encode or a packet too short for it.
    static std::optional<GameEvent> DecodeEvent(std::span<const uint8_t> bytes);
    // The synch bytes of an end_turn packet that DecodeEvent accepted.
    static std::span<const uint8_t> SynchOf(std::span<const uint8_t> bytes) noexcept;

    struct SlotInfo {
        int32_t slot = 0;
        int32_t kind = 0;
        int32_t playerId = -1;
        std::string name;  // at most 14 characters travel
    };
    static std::vector<uint8_t> EncodeSlotInfo(const SlotInfo& info);
    // Nothing unless the slot is 0-3 and the name field holds its NUL.
    static std::optional<SlotInfo> DecodeSlotInfo(std::span<const uint8_t> bytes);

    struct GameSetup {
        int32_t variant = 0;
        int32_t seed = 0;
        int32_t difficulty = 0;
        uint16_t computerBits = 0;  // per seat i: easy 0x1 << i, medium 0x10 << i, smart 0x100 << i
    };
    static std::vector<uint8_t> EncodeGameSetup(const GameSetup& setup);
    // Nothing unless the variant is 0-4 and the difficulty 0-2.
    static std::optional<GameSetup> DecodeGameSetup(std::span<const uint8_t> bytes);

    static std::vector<uint8_t> EncodeOption(bool walking);
    // Nothing unless the option byte is 0 or 1.
    static std::optional<bool> DecodeOption(std::span<const uint8_t> bytes);

    // The smallest of the four sizes that holds the line, cut to fit.
    static std::vector<uint8_t> EncodeChat(const std::string& line);
    // Nothing unless the packet has one of the four sizes and its text ends
    // with a NUL inside it.
    static std::optional<std::string> DecodeChat(std::span<const uint8_t> bytes);
};
