#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "AI/AreaNeighbours.h"
#include "AI/GameEvent.h"
#include "AI/SeedingView.h"
#include "Base/GameCounts.h"
#include "Rules/SeededSpotList.h"

class CommandLineOptions;
class GameInstance;
class NSysFile;
class PlatByteReader;
class PlatByteWriter;
class SharedRandom;
class PlayerHoldings;

// What lies where in the park: for each player's own world, what every
// interactive object of each area holds; which suspect stands where and who
// is the culprit; where the trap components and red herrings start; where
// every player is. Seeded once per game from the shared generator, so every
// machine that starts from the same state seeds the same park.
//
// Ids: areas 0-8 (14 none), seats 0-3 (4 none), suspects 0-5 (6 none),
// clues 0-17 (18 none), trap components and red herrings 0-26. Queries and
// changes with an id out of range answer "none" and change nothing.
class AreaSeeding : public SeedingView {
public:
    static constexpr int32_t kComponentIds = 27;
    static constexpr int32_t kRedHerringIds = 27;
    static constexpr int32_t kWithheld = 5;
    static constexpr int32_t kCounts = 7;
    // The most one area can hold: with "allseed" every copy may land there.
    static constexpr int32_t kMaxAreaComponents = 81;
    static constexpr int32_t kMaxAreaRedHerrings = 27;
    // The seeded spots of every area.
    static constexpr int32_t kSeededPerArea = 15;

    using World = std::array<SeededSpotList, kAreas>;

    // What seeding and the saved-game piece need of a game's setup: the
    // difficulty and which seats are taken (kind 4: empty).
    struct Seats {
        int32_t difficulty = 0;
        std::array<int32_t, kSeats> kinds{4, 4, 4, 4};

        static Seats From(const GameInstance& setup);
        bool IsTaken(int32_t seat) const;
        int32_t Count() const;
    };

    // How a dynamic seed reaches the game: the seat's player (null: none),
    // the difficulty and, in a network game, the broadcast of the seed.
    struct DynamicTarget {
        PlayerHoldings* player = nullptr;
        int32_t difficulty = 0;
        std::function<void(const GameEvent&)> broadcast;
    };

    // The generator and the options ("allseed") must outlive the seeding.
    AreaSeeding(SharedRandom& random, const CommandLineOptions& options);
    ~AreaSeeding();
    AreaSeeding(const AreaSeeding&) = delete;
    AreaSeeding& operator=(const AreaSeeding&) = delete;

    // Seeds a new game; a difficulty outside 0-2 leaves it empty.
    void Seed(const Seats& seats);
    // Counts -1, every list empty, no world; the culprit stays.
    void Reset();

    // Queries.
    int32_t GetPlayerArea(int32_t seat) const;
    int32_t PlayersInArea(int32_t area) const;
    int32_t AreaOfSuspect(int32_t suspect) const;
    int32_t AreaSuspect(int32_t area) const override;
    // 14, without a draw, when the seat is in no area.
    int32_t RandomNeighbourOfPlayer(int32_t seat, bool manholeAllowed) override;
    bool IsSpotSeeded(int32_t seat, int32_t area, int32_t k) const;
    SeededSpot Spot(int32_t seat, int32_t area, int32_t k) const;
    int32_t SpotKind(int32_t seat, int32_t area, int32_t k) const override { return Spot(seat, area, k).kind; }
    int32_t CountClueSpots(int32_t seat, int32_t area) const;
    bool HasSeeds(int32_t area, int32_t seat) const override;
    int32_t VisibleComponents(int32_t area) const;
    int32_t AreaOfComponent(int32_t id) const override;
    bool AreaHasComponent(int32_t area, int32_t id) const;
    int32_t SeedCount(int32_t kind) const;

    // Read access.
    int32_t Culprit() const noexcept override { return m_culprit; }
    const SeededSpotList& MasterList(int32_t area) const { return m_master.at(static_cast<size_t>(area)); }
    // Null for a seat without a world.
    const World* WorldOf(int32_t seat) const;
    const std::vector<int32_t>& Components(int32_t area) const { return m_components.at(static_cast<size_t>(area)); }
    const std::vector<uint8_t>& ComponentVisible(int32_t area) const
    {
        return m_abComponentVisible.at(static_cast<size_t>(area));
    }
    const std::vector<int32_t>& RedHerrings(int32_t area) const { return m_redHerrings.at(static_cast<size_t>(area)); }
    const std::vector<int32_t>& Withheld() const noexcept { return m_withheld; }
    const AreaNeighbours& Neighbours(int32_t area) const override
    {
        return *m_neighbours.at(static_cast<size_t>(area));
    }

    // Changes.
    SeededSpot TakeSpot(int32_t seat, int32_t area, int32_t k);
    // A seed that another machine placed; false, changing nothing, for an
    // area, seat (or one without a world), spot, kind (0-4) or clue out of range.
    bool SetSpot(int32_t area, int32_t seat, int32_t k, int32_t kind, int32_t clue) override;
    void HideComponent(int32_t area, int32_t j);
    void ShowComponent(int32_t area, int32_t j);
    // Seat 4 is ignored.
    void MovePlayer(int32_t seat, int32_t area);
    // Dynamic seeds after a suspect's answer; the area chosen, or 14 when
    // none was found and nothing was placed.
    int32_t SeedClue(int32_t area, int32_t seat, int32_t distance, bool duplicated, const DynamicTarget& target);
    int32_t SeedSnack(int32_t area, int32_t seat, int32_t distance, const DynamicTarget& target);

    // The saved-game piece. The worlds written and read are those of the
    // taken seats of the caller's setup (an empty world for a seat without
    // one); red herrings only when the difficulty is not 0.
    [[nodiscard]] bool Save(NSysFile& file, const Seats& seats) const;
    // Checks the whole piece before anything changes; false, with its log
    // line and nothing changed, when it is short or out of range.
    [[nodiscard]] bool Load(NSysFile& file, const Seats& seats);
    // The synch stream's piece for seat (4: flags and area only).
    [[nodiscard]] bool WriteSynch(NSysFile& file, int32_t seat) const;
    // All or nothing: false, nothing changed, for a short or bad piece.
    [[nodiscard]] bool ReadSynch(NSysFile& file, int32_t seat);
    // Reads the synch piece as ReadSynch does and changes nothing.
    [[nodiscard]] bool CheckSynch(NSysFile& file, int32_t seat) const;

private:
    // Everything that the saved game holds, as one value.
    struct State {
        std::array<int32_t, kCounts> counts{-1, -1, -1, -1, -1, -1, -1};
        int32_t culprit = kNoSuspect;
        World master{};
        std::array<std::unique_ptr<World>, kSeats> worlds;
        std::array<std::vector<int32_t>, kAreas> components;
        std::array<std::vector<uint8_t>, kAreas> visible;
        std::array<std::vector<int32_t>, kAreas> redHerrings;
        std::vector<int32_t> withheld;
    };

    static bool IsSeat(int32_t seat) noexcept { return seat >= 0 && seat < kSeats; }
    static bool IsSpotIndex(int32_t k) noexcept { return k >= 0 && k < SeededSpotList::kSpots; }
    World* MutableWorld(int32_t seat);
    // The synch piece read and checked, nothing applied.
    struct SynchPiece {
        World lists{};
        std::array<std::vector<uint8_t>, kAreas> flags;
        int32_t area = kNoArea;
    };
    [[nodiscard]] bool ParseSynch(NSysFile& file, int32_t seat, SynchPiece& piece) const;
    SeededSpotList* WorldList(int32_t seat, int32_t area);
    const SeededSpotList* WorldList(int32_t seat, int32_t area) const;
    bool IsComponent(int32_t area, int32_t j, const char* what) const;

    uint32_t Draw(uint32_t bound);
    // 0..8 shuffled: element i swapped with element draw(9), i = 0..8.
    std::vector<int32_t> Shuffle9();
    template <typename List>
    void Shuffle(List& list);

    // The seeding steps.
    void SeedMaster(int32_t bad);
    void SeedSpecificEvents(World& world, int32_t placeholder, std::initializer_list<int32_t> kinds);
    void SeedSuspects(int32_t difficulty);
    std::vector<int32_t> ChooseClues();
    void SeedClues(World& world, const std::vector<int32_t>& clues, int32_t difficulty);
    void SeedComponents(int32_t players);
    void SeedRedHerrings();
    void SeedPlayers(const Seats& seats);
    void AddComponent(int32_t area, int32_t id);

    // The area of a dynamic seed, 14 when none.
    int32_t DynamicArea(int32_t seat, int32_t area, int32_t distance);
    // The same for a target with a player and a world, with the chosen
    // area's empty spots; 14 when it has none.
    int32_t DynamicArea(int32_t seat, int32_t area, int32_t distance, const DynamicTarget& target,
                        std::vector<int32_t>& empty);
    std::vector<int32_t> EmptySpots(int32_t seat, int32_t area) const;
    int32_t PlaceKnownClue(const std::vector<int32_t>& known, int32_t area, int32_t seat,
                           const std::vector<int32_t>& empty, const DynamicTarget& target);
    int32_t PlaceClue(int32_t clue, int32_t spot, int32_t area, int32_t seat, const DynamicTarget& target);

    void WriteWorld(PlatByteWriter& out, const World* world) const;
    [[nodiscard]] static bool ReadWorld(PlatByteReader& in, World& world, int32_t firstKind, int32_t lastKind);
    [[nodiscard]] bool ParsePiece(NSysFile& file, const Seats& seats, State& state) const;

    SharedRandom& m_random;
    const CommandLineOptions& m_options;
    std::array<int32_t, kCounts> m_counts{-1, -1, -1, -1, -1, -1, -1};
    int32_t m_culprit = kNoSuspect;
    World m_master{};
    std::array<std::unique_ptr<World>, kSeats> m_worlds;
    std::array<std::unique_ptr<AreaNeighbours>, kAreas> m_neighbours;
    std::array<std::vector<int32_t>, kAreas> m_components;
    std::array<std::vector<uint8_t>, kAreas> m_abComponentVisible;
    std::array<std::vector<int32_t>, kAreas> m_redHerrings;
    std::vector<int32_t> m_withheld;
};
