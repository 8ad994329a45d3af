/*
 * Holds the set-up of one game and moves it to and from a stream. Save and Load must agree on one
 * layout: seven 32-bit integers (mode, variant, difficulty, four kinds), then for each seat a
 * length byte and that many name bytes. The application state and the start-or-load flag are not
 * stored; Load sets the flag itself once everything has been read and checked. Setters check the
 * seat but not the value, whereas Load checks the range of each number.
 */
#include "Base/GameInstance.h"

#include <cstring>

#include "Base/Singleton.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysNoThrow.h"

namespace {

// Mode, variant, difficulty and the four kinds, before the names.
constexpr uint32_t kFixedSize = 28;

bool InRange(int32_t value, int32_t last) noexcept
{
    return value >= 0 && value <= last;
}

// Reads exactly count bytes, false when the stream ends or throws first.
bool ReadExactly(NSysFile& stream, void* buffer, uint32_t count)
{
    // A count of zero succeeds without touching the stream, which is how an empty name is read.
    return NSysNoThrow([&] { return count == 0 || stream.Read(buffer, count) == count; });
}

}  // namespace

GameInstance& GameInstance::Get()
{
    return Singleton<GameInstance>::Get();
}

void GameInstance::Destroy()
{
    Singleton<GameInstance>::Destroy();
}

GameInstance::GameInstance()
{
    Reset();
}

int32_t GameInstance::SetState(int32_t state) noexcept
{
    const int32_t previous = m_state;
    m_state = state;
    return previous;
}

int32_t GameInstance::SetDifficulty(int32_t difficulty) noexcept
{
    const int32_t previous = m_difficulty;
    m_difficulty = difficulty;
    return previous;
}

int32_t GameInstance::GetPlayerKind(int32_t seat) const noexcept
{
    return IsSeat(seat) ? m_kinds[seat] : kindNone;
}

int32_t GameInstance::SetPlayerKind(int32_t seat, int32_t kind) noexcept
{
    if (!IsSeat(seat))
        return kindNone;
    const int32_t previous = m_kinds[seat];
    m_kinds[seat] = kind;
    return previous;
}

void GameInstance::SetPlayerName(int32_t seat, const char* name)
{
    if (!IsSeat(seat))
        return;
    if (name == nullptr)
        name = "";
    // strnlen stops at the limit, so a longer name is cut at 255 bytes and its length fits the
    // single byte that Save writes.
    m_names[seat].AssignChars(static_cast<int32_t>(strnlen(name, kMaxNameLength)), name);
}

NSysString GameInstance::GetPlayerName(int32_t seat) const
{
    return IsSeat(seat) ? m_names[seat] : NSysString();
}

int32_t GameInstance::CountPlayers() const noexcept
{
    int32_t count = 0;
    for (const int32_t kind : m_kinds)
        count += kind != kindNone ? 1 : 0;
    return count;
}

int32_t GameInstance::CountHumanPlayers() const noexcept
{
    int32_t count = 0;
    for (const int32_t kind : m_kinds)
        count += kind == kindHuman ? 1 : 0;
    return count;
}

void GameInstance::Reset()
{
    // m_state is left out on purpose of the contract: clearing the set-up must not change what the
    // frame loop is running.
    m_startOrLoad = 0;
    m_gameMode = modeNone;
    m_variant = variantNone;
    m_difficulty = difficultyAverage;
    m_kinds.fill(kindNone);
    for (NSysString& name : m_names)
        name.Empty();
}

bool GameInstance::Save(NSysFile& stream) const
{
    PlatByteWriter writer;
    writer.I32(m_gameMode);
    writer.I32(m_variant);
    writer.I32(m_difficulty);
    for (const int32_t kind : m_kinds)
        writer.I32(kind);
    for (const NSysString& name : m_names) {
        // The cast loses nothing because names enter only through SetPlayerName and Load, and both
        // cap them at 255 bytes.
        writer.U8(static_cast<uint8_t>(name.GetLength()));
        writer.Bytes(static_cast<const char*>(name), static_cast<size_t>(name.GetLength()));
    }
    const auto size = static_cast<uint32_t>(writer.Size());
    // The whole record goes out in one Write; with four empty names it is 28 + 4 = 32 bytes.
    return NSysNoThrow([&] { return stream.Write(writer.Bytes().data(), size) == size; });
}

bool GameInstance::Load(NSysFile& stream)
{
    uint8_t fixed[kFixedSize];
    if (!ReadExactly(stream, fixed, kFixedSize))
        return false;
    PlatByteReader reader(fixed, kFixedSize);
    const int32_t gameMode = reader.I32();
    const int32_t variant = reader.I32();
    const int32_t difficulty = reader.I32();
    std::array<int32_t, kSeats> kinds;
    for (int32_t& kind : kinds)
        kind = reader.I32();
    // Each enumeration runs from 0 without gaps, so its last value serves as the upper bound. An
    // enumerator added after that value would be refused here until the bound is raised.
    if (!InRange(gameMode, modeHotSeat) || !InRange(variant, variantNone) || !InRange(difficulty, difficultyHard))
        return false;
    for (const int32_t kind : kinds)
        if (!InRange(kind, kindNone))
            return false;

    std::array<NSysString, kSeats> names;
    for (NSysString& name : names) {
        uint8_t length = 0;
        // length is one byte, so it is at most 255 and cannot exceed this buffer.
        char bytes[kMaxNameLength];
        if (!ReadExactly(stream, &length, 1) || !ReadExactly(stream, bytes, length))
            return false;
        // The stored bytes carry no terminator; a NUL among them ends the name.
        name.AssignChars(static_cast<int32_t>(strnlen(bytes, length)), bytes);
    }

    // The members are first touched here, so a stream that ends inside the third name leaves the
    // old record whole, although the bytes already read stay consumed.
    m_gameMode = gameMode;
    m_variant = variant;
    m_difficulty = difficulty;
    m_kinds = kinds;
    for (int32_t seat = 0; seat < kSeats; ++seat)
        m_names[seat] = std::move(names[seat]);
    m_startOrLoad = 1;
    return true;
}
