#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "AI/Mobile_AI.h"
#include "AI/WorldDog.h"
#include "AI/WorldSuspect.h"
#include "Base/GameCounts.h"
#include "World/RufkinObject.h"

class PlatByteReader;
class PlatByteWriter;
class WorldContainer;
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
    // The animations of the area's scenery, in the order the area lists it:
    // a sign a player left by stays open, and an action waits on an
    // animation already under way only until its last frame.
    std::vector<RufkinObject::AnimationPhase> scenery;
    // The animations of the players standing in the area, by seat: a fidget
    // under way ends, and the next is timed from its end, as in the game
    // that went on. A record of an older version has none.
    std::array<std::optional<RufkinObject::AnimationPhase>, kSeats> playerAnimations{};
    // The area's characters in the order they act within a frame, which is
    // the order they came into the area (a build brings them in its own):
    // seats 0-3, then the codes below. Where one acts first, another may
    // find the action queue busy. A record of an older version has none.
    static constexpr uint8_t kDogCode = 4;
    static constexpr uint8_t kSuspectCode = 5;
    static constexpr uint8_t kVillainCode = 6;
    std::vector<uint8_t> order;

    bool operator==(const KeptArea&) const = default;

    // The characters of area and its scenery objects as they are now;
    // players stand in it when inArea says so.
    static KeptArea Capture(uint32_t random, const WorldCast& cast, int32_t areaSuspect,
                            const std::array<bool, kSeats>& inArea, const std::vector<RufkinObject*>& objects);
    // Puts the walks back on the characters the build made; those it did
    // not make are left alone. The scenery's animations go back only on
    // scenery of as many objects.
    void Resume(const WorldCast& cast, const std::vector<RufkinObject*>& objects) const;

    void Write(PlatByteWriter& out) const;
    // False for a field out of range or cut short.
    [[nodiscard]] bool Read(PlatByteReader& in);
    // The dog's following, written only with the dog's walk.
    void WriteDogFollow(PlatByteWriter& out) const;
    [[nodiscard]] bool ReadDogFollow(PlatByteReader& in);
    // The dog's gait, written only with the dog's walk.
    void WriteDogGait(PlatByteWriter& out) const;
    [[nodiscard]] bool ReadDogGait(PlatByteReader& in);
    // The scenery's animations.
    void WriteScenery(PlatByteWriter& out) const;
    [[nodiscard]] bool ReadScenery(PlatByteReader& in);
    // Notes the order in which the cast's characters stand in the world, the
    // area's suspect among them.
    void NoteOrder(const WorldCast& cast, int32_t areaSuspect, const WorldContainer& world);
    // Puts the characters of the world back in that order.
    void ResumeOrder(const WorldCast& cast, int32_t areaSuspect, WorldContainer& world) const;
    void WriteOrder(PlatByteWriter& out) const;
    [[nodiscard]] bool ReadOrder(PlatByteReader& in);
    // The animations of the players whose walks the record holds.
    void WritePlayerAnimations(PlatByteWriter& out) const;
    [[nodiscard]] bool ReadPlayerAnimations(PlatByteReader& in);
};
