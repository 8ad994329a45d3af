#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "AI/SeededSpot.h"
#include "Base/GameCounts.h"

class PlatByteReader;
class PlatByteWriter;

// One area of one player's world: a seeded spot per interactive object, and,
// in the master world only, the area's suspect and the players standing there.
class SeededSpotList {
public:
    static constexpr int32_t kSpots = 25;
    static constexpr int32_t kNoSuspectKind = 3;
    // Bytes on disk: the spots, suspect, suspect kind, player-here bytes.
    static constexpr uint32_t kRecordSize = kSpots * SeededSpot::kRecordSize + 12;

    // Spot k; callers keep k within 0..kSpots - 1.
    const SeededSpot& Spot(int32_t k) const { return m_spots.at(static_cast<size_t>(k)); }
    // Stores kind, clue unless it is 18, and dynamic; returns the old spot.
    SeededSpot Set(int32_t k, int32_t kind, int32_t clue, uint8_t dynamic);
    // Returns the old spot and empties it.
    SeededSpot Take(int32_t k);

    int32_t CountUsed() const;
    int32_t CountGood() const;
    int32_t CountBad() const;
    int32_t CountClues() const;

    int32_t Suspect() const noexcept { return m_suspect; }
    int32_t SuspectKind() const noexcept { return m_suspectKind; }
    // Returns the old suspect.
    int32_t SetSuspect(int32_t suspect, int32_t kind);
    bool IsPlayerHere(int32_t seat) const { return m_playerHere.at(static_cast<size_t>(seat)) != 0; }
    void SetPlayerHere(int32_t seat, bool here) { m_playerHere.at(static_cast<size_t>(seat)) = here ? 1 : 0; }

    void Write(PlatByteWriter& out) const;
    // Reads a whole record into this list; false, this list unchanged, when
    // it is short or a field is out of range (spot kinds within
    // firstKind..lastKind).
    [[nodiscard]] bool Read(PlatByteReader& in, int32_t firstKind, int32_t lastKind);

    friend bool operator==(const SeededSpotList&, const SeededSpotList&) = default;

private:
    template <typename Test>
    int32_t CountWhere(Test test) const;

    std::array<SeededSpot, kSpots> m_spots{};
    int32_t m_suspect = kNoSuspect;
    int32_t m_suspectKind = kNoSuspectKind;
    std::array<uint8_t, kSeats> m_playerHere{};
};
