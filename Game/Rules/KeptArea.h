#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "AI/Mobile_AI.h"
#include "AI/WorldDog.h"
#include "AI/WorldSuspect.h"
#include "Base/GameCounts.h"

class PlatByteReader;
class PlatByteWriter;
struct WorldCast;

// The area's characters and the generator as a hand-over that kept the area
// built left them. A game saved at such an end of turn carries them: its
// load builds the area afresh, which places the suspect anew, stands every
// character and draws again; putting this back afterwards lets the load's
// first frame go on as the hand-over's frame did.
struct KeptArea {
    uint32_t random = 0;
    // The area's suspect (kNoSuspect for none) and its walk.
    int32_t suspect = kNoSuspect;
    WorldSuspect::Errand errand;
    // The seats whose players stand in the area.
    std::array<std::optional<Mobile_AI::Walk>, kSeats> players{};
    std::optional<Mobile_AI::Walk> dog;
    // The dog's following beside its walk; a record of an older version
    // has none.
    std::optional<WorldDog::Follow> dogFollow;
    // The dog's animation beside its walk; a record of an older version has
    // none.
    std::optional<WorldDog::Gait> dogGait;
    // The seat whose player the dog follows, kNoPlayer for nobody.
    int32_t dogTarget = kNoPlayer;
    // The area the current player came from, which the build would set to
    // the area itself (0-8 or 14).
    int32_t routeArea = kNoArea;

    bool operator==(const KeptArea&) const = default;

    // The characters of area as they are now; players stand in it when
    // inArea says so.
    static KeptArea Capture(uint32_t random, const WorldCast& cast, int32_t areaSuspect,
                            const std::array<bool, kSeats>& inArea);
    // Puts the walks back on the characters the build made; those it did
    // not make are left alone.
    void Resume(const WorldCast& cast) const;

    void Write(PlatByteWriter& out) const;
    // False for a field out of range or cut short.
    [[nodiscard]] bool Read(PlatByteReader& in);
    // The dog's following, written only with the dog's walk.
    void WriteDogFollow(PlatByteWriter& out) const;
    [[nodiscard]] bool ReadDogFollow(PlatByteReader& in);
    // The dog's gait, written only with the dog's walk.
    void WriteDogGait(PlatByteWriter& out) const;
    [[nodiscard]] bool ReadDogGait(PlatByteReader& in);
};
