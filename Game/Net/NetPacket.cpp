/*
 * Converts game events and slot, setup, option and chat messages to packets and back. Byte 0 holds
 * the type, and numbers follow in little-endian order. Events share one table that EncodeEvent and
 * DecodeEvent both walk, so the two directions use the same offsets; the other messages have
 * hand-written pairs whose offsets must change together. Encoders start from zeroed bytes, which
 * also end each name or chat line. Decoders check type and size before reading fields and return
 * none for a misfit.
 */
#include "Net/NetPacket.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "Plat/PlatLittleEndian.h"

namespace LE = PlatLittleEndian;

namespace {

// An argument at its offset; a byte field holds 0 or 1.
struct Field {
    uint8_t offset;
    int32_t GameEvent::* argument;
    bool byte = false;
};

// size counts the type byte; 0 marks a type that has no event packet.
struct Layout {
    size_t size = 0;
    std::vector<Field> fields;
};

constexpr int32_t kTypes = 47;

const std::array<Layout, kTypes>& Layouts()
{
    // Offsets start at 1, after the type byte, and a full argument takes four bytes: three of them
    // end at 1 + 3 * 4 = 13.
    static const std::array<Layout, kTypes> layouts = [] {
        std::array<Layout, kTypes> t{};
        const Field a{1, &GameEvent::a}, b{5, &GameEvent::b}, c{9, &GameEvent::c}, d{13, &GameEvent::d};
        t[6] = {1, {}};
        t[7] = {5, {a}};
        t[9] = t[10] = t[21] = {13, {a, b, c}};
        t[15] = t[17] = {1, {}};
        t[19] = {5, {a}};
        t[24] = t[25] = {17, {a, b, c, d}};
        for (int type : {26, 28, 29, 30, 34, 35, 40})
            t[type] = {5, {a}};
        for (int type : {27, 31, 32, 33, 36, 38, 41})
            t[type] = {9, {a, b}};
        // Here e comes second, which moves b, c and d up by four bytes: 1 + 5 * 4 = 21.
        t[37] = {21, {a, {5, &GameEvent::e}, {9, &GameEvent::b}, {13, &GameEvent::c}, {17, &GameEvent::d}}};
        // The synch bytes aren't a field: EncodeEvent copies them in and SynchOf takes them out.
        t[39] = {1 + NetPacket::kSynchSize, {}};
        // The one-byte a puts b at bytes 2 to 5, so the packet has 6 bytes.
        t[42] = t[43] = {6, {{1, &GameEvent::a, true}, {2, &GameEvent::b}}};
        return t;
    }();
    return layouts;
}

const Layout* LayoutOf(int32_t type)
{
    if (type < 0 || type >= kTypes || Layouts()[static_cast<size_t>(type)].size == 0)
        return nullptr;
    return &Layouts()[static_cast<size_t>(type)];
}

std::vector<uint8_t> Blank(uint8_t type, size_t size)
{
    std::vector<uint8_t> bytes(size, 0);
    bytes[0] = type;
    return bytes;
}

}  // namespace

size_t NetPacket::SizeOf(int32_t type) noexcept
{
    switch (type) {
    case typeSlotInfo:
        return 28;
    case typeGameSetup:
        return 15;
    case typeOption:
        return 3;
    // Only the first of the chat sizes; EncodeChat makes longer packets for longer lines.
    case typeChat:
        return kChatSizes[0];
    default:
        break;
    }
    const Layout* layout = LayoutOf(type);
    return layout ? layout->size : 0;
}

bool NetPacket::EncodesEvent(int32_t type) noexcept
{
    return LayoutOf(type) != nullptr;
}

std::vector<uint8_t> NetPacket::EncodeEvent(const GameEvent& event, std::span<const uint8_t> synch)
{
    const Layout* layout = LayoutOf(event.type);
    if (!layout)
        return {};
    std::vector<uint8_t> bytes = Blank(static_cast<uint8_t>(event.type), layout->size);
    for (const Field& field : layout->fields) {
        const int32_t value = event.*field.argument;
        if (field.byte)
            LE::StoreU8(&bytes[field.offset], value != 0 ? 1 : 0);
        else
            LE::StoreI32(&bytes[field.offset], value);
    }
    // A short synch leaves zeros after it, and a long one is cut at kSynchSize. Other types ignore
    // synch.
    if (event.type == GameEvent::typeEndTurn)
        std::copy_n(synch.begin(), std::min(synch.size(), kSynchSize), bytes.begin() + 1);
    return bytes;
}

std::optional<GameEvent> NetPacket::DecodeEvent(std::span<const uint8_t> bytes)
{
    if (bytes.empty())
        return std::nullopt;
    // A packet longer than its layout is accepted and the rest ignored. Arguments the layout lacks
    // keep the values of a new GameEvent.
    const Layout* layout = LayoutOf(bytes[0]);
    if (!layout || bytes.size() < layout->size)
        return std::nullopt;
    GameEvent event;
    event.type = bytes[0];
    for (const Field& field : layout->fields)
        event.*field.argument = field.byte ? LE::LoadU8(&bytes[field.offset]) : LE::LoadI32(&bytes[field.offset]);
    return event;
}

// The type byte isn't looked at, so the caller must know that this is an end-turn packet. The
// result is a view into bytes, not a copy.
std::span<const uint8_t> NetPacket::SynchOf(std::span<const uint8_t> bytes) noexcept
{
    return bytes.size() >= 1 + kSynchSize ? bytes.subspan(1, kSynchSize) : std::span<const uint8_t>();
}

std::vector<uint8_t> NetPacket::EncodeSlotInfo(const SlotInfo& info)
{
    std::vector<uint8_t> bytes = Blank(typeSlotInfo, SizeOf(typeSlotInfo));
    LE::StoreI32(&bytes[1], info.slot);
    LE::StoreI32(&bytes[5], info.kind);
    LE::StoreI32(&bytes[9], info.playerId);
    // Stopping at kNameField - 1 characters leaves a zero at the end, without which DecodeSlotInfo
    // rejects the packet.
    std::copy_n(info.name.data(), std::min(info.name.size(), kNameField - 1), bytes.begin() + 13);
    return bytes;
}

std::optional<NetPacket::SlotInfo> NetPacket::DecodeSlotInfo(std::span<const uint8_t> bytes)
{
    if (bytes.size() < SizeOf(typeSlotInfo) || bytes[0] != typeSlotInfo)
        return std::nullopt;
    SlotInfo info;
    info.slot = LE::LoadI32(&bytes[1]);
    info.kind = LE::LoadI32(&bytes[5]);
    info.playerId = LE::LoadI32(&bytes[9]);
    const auto name = bytes.subspan(13, kNameField);
    const auto end = std::find(name.begin(), name.end(), uint8_t{0});
    if (info.slot < 0 || info.slot > 3 || end == name.end())
        return std::nullopt;
    info.name.assign(name.begin(), end);
    return info;
}

std::vector<uint8_t> NetPacket::EncodeGameSetup(const GameSetup& setup)
{
    std::vector<uint8_t> bytes = Blank(typeGameSetup, SizeOf(typeGameSetup));
    LE::StoreI32(&bytes[1], setup.variant);
    LE::StoreI32(&bytes[5], setup.seed);
    LE::StoreI32(&bytes[9], setup.difficulty);
    LE::StoreU16(&bytes[13], setup.computerBits);
    return bytes;
}

std::optional<NetPacket::GameSetup> NetPacket::DecodeGameSetup(std::span<const uint8_t> bytes)
{
    if (bytes.size() < SizeOf(typeGameSetup) || bytes[0] != typeGameSetup)
        return std::nullopt;
    GameSetup setup;
    setup.variant = LE::LoadI32(&bytes[1]);
    setup.seed = LE::LoadI32(&bytes[5]);
    setup.difficulty = LE::LoadI32(&bytes[9]);
    setup.computerBits = LE::LoadU16(&bytes[13]);
    if (setup.variant < 0 || setup.variant > 4 || setup.difficulty < 0 || setup.difficulty > 2)
        return std::nullopt;
    return setup;
}

std::vector<uint8_t> NetPacket::EncodeOption(bool walking)
{
    std::vector<uint8_t> bytes = Blank(typeOption, SizeOf(typeOption));
    // Byte 1 stays 0, and DecodeOption doesn't look at it.
    bytes[2] = walking ? 1 : 0;
    return bytes;
}

std::optional<bool> NetPacket::DecodeOption(std::span<const uint8_t> bytes)
{
    if (bytes.size() < SizeOf(typeOption) || bytes[0] != typeOption || bytes[2] > 1)
        return std::nullopt;
    return bytes[2] == 1;
}

std::vector<uint8_t> NetPacket::EncodeChat(const std::string& line)
{
    const size_t length = line.size();
    // Type byte and closing zero take two bytes of each size: 29 characters fit in 31, 30 need 51,
    // 74 just fill 76 and 75 need 101. A line beyond 99 characters is cut.
    const size_t size = length < 30 ? 31 : length < 50 ? 51 : length > 74 ? 101 : 76;
    std::vector<uint8_t> bytes = Blank(typeChat, size);
    std::copy_n(line.data(), std::min(length, size - 2), bytes.begin() + 1);
    return bytes;
}

std::optional<std::string> NetPacket::DecodeChat(std::span<const uint8_t> bytes)
{
    // The size must match exactly here, while the other decoders accept a longer packet.
    if (bytes.empty() || bytes[0] != typeChat ||
        std::find(std::begin(kChatSizes), std::end(kChatSizes), bytes.size()) == std::end(kChatSizes))
        return std::nullopt;
    const auto text = bytes.subspan(1);
    const auto end = std::find(text.begin(), text.end(), uint8_t{0});
    if (end == text.end())
        return std::nullopt;
    return std::string(text.begin(), end);
}
