/*
 * Holds where everything in the park lies, and answers and changes it by seat, area and spot.
 * Suspects and player positions live in the shared m_master, while what a player finds at a spot
 * lives in that seat's own world, which may be absent. Spot queries and changes go through
 * WorldList, whose null stands for a bad id or a seat without a world, so callers test one
 * pointer. Trap components are kept as two parallel lists per area, ids and visible flags,
 * addressed by position.
 */
#include "Rules/AreaSeeding.h"

#include <algorithm>

#include "AI/SharedRandom.h"
#include "Base/GameInstance.h"
#include "Sys/NSysLog.h"

AreaSeeding::Seats AreaSeeding::Seats::From(const GameInstance& setup)
{
    Seats seats;
    seats.difficulty = setup.GetDifficulty();
    for (int32_t seat = 0; seat < kSeats; ++seat)
        seats.kinds[static_cast<size_t>(seat)] = setup.GetPlayerKind(seat);
    return seats;
}

bool AreaSeeding::Seats::IsTaken(int32_t seat) const
{
    return IsSeat(seat) && kinds[static_cast<size_t>(seat)] != GameInstance::kindNone;
}

int32_t AreaSeeding::Seats::Count() const
{
    int32_t count = 0;
    for (int32_t seat = 0; seat < kSeats; ++seat)
        count += IsTaken(seat) ? 1 : 0;
    return count;
}

AreaSeeding::AreaSeeding(SharedRandom& random, const CommandLineOptions& options) : m_random(random), m_options(options)
{
    // Besides clearing, this creates the AreaNeighbours objects that Neighbours() dereferences
    // without a null test.
    Reset();
}

AreaSeeding::~AreaSeeding() = default;

// Leaves m_culprit alone, so a caller that starts a new game has to clear it itself, as Seed does.
void AreaSeeding::Reset()
{
    m_counts.fill(-1);
    m_master = World{};
    for (std::unique_ptr<World>& world : m_worlds)
        world.reset();
    for (int32_t area = 0; area < kAreas; ++area) {
        m_neighbours[static_cast<size_t>(area)] = std::make_unique<AreaNeighbours>(area);
        m_components[static_cast<size_t>(area)].clear();
        m_abComponentVisible[static_cast<size_t>(area)].clear();
        m_redHerrings[static_cast<size_t>(area)].clear();
    }
    m_withheld.clear();
}

AreaSeeding::World* AreaSeeding::MutableWorld(int32_t seat)
{
    return IsSeat(seat) ? m_worlds[static_cast<size_t>(seat)].get() : nullptr;
}

const AreaSeeding::World* AreaSeeding::WorldOf(int32_t seat) const
{
    return IsSeat(seat) ? m_worlds[static_cast<size_t>(seat)].get() : nullptr;
}

SeededSpotList* AreaSeeding::WorldList(int32_t seat, int32_t area)
{
    World* world = MutableWorld(seat);
    return world && IsArea(area) ? &(*world)[static_cast<size_t>(area)] : nullptr;
}

const SeededSpotList* AreaSeeding::WorldList(int32_t seat, int32_t area) const
{
    const World* world = WorldOf(seat);
    return world && IsArea(area) ? &(*world)[static_cast<size_t>(area)] : nullptr;
}

// The scan stops at the lowest area flagged for the seat, so it relies on a seat being flagged in
// one area at most; MovePlayer and SeedPlayers keep it so.
int32_t AreaSeeding::GetPlayerArea(int32_t seat) const
{
    if (!IsSeat(seat))
        return kNoArea;
    for (int32_t area = 0; area < kAreas; ++area) {
        if (m_master[static_cast<size_t>(area)].IsPlayerHere(seat))
            return area;
    }
    return kNoArea;
}

int32_t AreaSeeding::PlayersInArea(int32_t area) const
{
    if (!IsArea(area))
        return 0;
    int32_t count = 0;
    for (int32_t seat = 0; seat < kSeats; ++seat)
        count += m_master[static_cast<size_t>(area)].IsPlayerHere(seat) ? 1 : 0;
    return count;
}

int32_t AreaSeeding::AreaOfSuspect(int32_t suspect) const
{
    if (suspect < 0 || suspect >= kSuspects)
        return kNoArea;
    for (int32_t area = 0; area < kAreas; ++area) {
        if (m_master[static_cast<size_t>(area)].Suspect() == suspect)
            return area;
    }
    return kNoArea;
}

int32_t AreaSeeding::AreaSuspect(int32_t area) const
{
    return IsArea(area) ? m_master[static_cast<size_t>(area)].Suspect() : kNoSuspect;
}

int32_t AreaSeeding::RandomNeighbourOfPlayer(int32_t seat, bool manholeAllowed)
{
    const int32_t area = GetPlayerArea(seat);
    // The shared generator is handed on, so a call made on one machine alone can put its sequence
    // out of step with the others.
    return IsArea(area) ? Neighbours(area).RandomNeighbour(manholeAllowed, m_random) : kNoArea;
}

bool AreaSeeding::IsSpotSeeded(int32_t seat, int32_t area, int32_t k) const
{
    return Spot(seat, area, k).IsUsed();
}

SeededSpot AreaSeeding::Spot(int32_t seat, int32_t area, int32_t k) const
{
    const SeededSpotList* list = WorldList(seat, area);
    return list && IsSpotIndex(k) ? list->Spot(k) : SeededSpot{};
}

int32_t AreaSeeding::CountClueSpots(int32_t seat, int32_t area) const
{
    const SeededSpotList* list = WorldList(seat, area);
    return list ? list->CountClues() : 0;
}

bool AreaSeeding::HasSeeds(int32_t area, int32_t seat) const
{
    const SeededSpotList* list = WorldList(seat, area);
    return list && list->CountGood() + list->CountBad() > 0;
}

int32_t AreaSeeding::VisibleComponents(int32_t area) const
{
    if (!IsArea(area))
        return 0;
    const std::vector<uint8_t>& visible = m_abComponentVisible[static_cast<size_t>(area)];
    return static_cast<int32_t>(std::count(visible.begin(), visible.end(), uint8_t{1}));
}

// Copies of one id can lie in several areas, so this gives the lowest-numbered area with a visible
// copy. A hidden copy is passed over and the search goes on, whereas AreaHasComponent counts
// hidden ones too.
int32_t AreaSeeding::AreaOfComponent(int32_t id) const
{
    for (int32_t area = 0; area < kAreas; ++area) {
        const std::vector<int32_t>& ids = m_components[static_cast<size_t>(area)];
        for (size_t j = 0; j < ids.size(); ++j) {
            if (ids[j] == id && m_abComponentVisible[static_cast<size_t>(area)][j] != 0)
                return area;
        }
    }
    return kNoArea;
}

bool AreaSeeding::AreaHasComponent(int32_t area, int32_t id) const
{
    if (!IsArea(area))
        return false;
    const std::vector<int32_t>& ids = m_components[static_cast<size_t>(area)];
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// Only the first five of the seven counts belong to spot kinds; the last two count innocents, so
// kinds 5 and 6 give -1 like any other bad kind. After Reset the valid kinds give -1 as well.
int32_t AreaSeeding::SeedCount(int32_t kind) const
{
    return kind >= SeededSpot::kindClue && kind <= SeededSpot::kindBadEvent ? m_counts[static_cast<size_t>(kind)] : -1;
}

SeededSpot AreaSeeding::TakeSpot(int32_t seat, int32_t area, int32_t k)
{
    SeededSpotList* list = WorldList(seat, area);
    if (!list || !IsSpotIndex(k)) {
        // A seat that merely has no world gets a default spot without a log line; only an id out
        // of range is logged.
        if (!IsSeat(seat) || !IsArea(area) || !IsSpotIndex(k))
            NSysLog("AreaSeeding: no spot %d of area %d for player %d to take.\n", k, area, seat);
        return SeededSpot{};
    }
    return list->Take(k);
}

bool AreaSeeding::SetSpot(int32_t area, int32_t seat, int32_t k, int32_t kind, int32_t clue)
{
    SeededSpotList* list = WorldList(seat, area);
    // kNoClue itself passes the range test, because a seed that is no clue, such as a snack,
    // carries it.
    if (!list || !IsSpotIndex(k) || kind < SeededSpot::kindClue || kind > SeededSpot::kindBadEvent || clue < 0 ||
        clue > kNoClue)
        return false;
    // Seeds that this machine places during a game pass the same final 1, where the seeding of a
    // new game passes 0.
    list->Set(k, kind, clue, 1);
    return true;
}

// Here j is a position in the area's list, not a component id. The visible flags are kept at the
// same length, so this one check covers the index into both lists.
bool AreaSeeding::IsComponent(int32_t area, int32_t j, const char* what) const
{
    if (IsArea(area) && j >= 0 && static_cast<size_t>(j) < m_components[static_cast<size_t>(area)].size())
        return true;
    NSysLog("AreaSeeding: no component %d in area %d to %s.\n", j, area, what);
    return false;
}

void AreaSeeding::HideComponent(int32_t area, int32_t j)
{
    if (IsComponent(area, j, "hide"))
        m_abComponentVisible[static_cast<size_t>(area)][static_cast<size_t>(j)] = 0;
}

void AreaSeeding::ShowComponent(int32_t area, int32_t j)
{
    if (IsComponent(area, j, "show"))
        m_abComponentVisible[static_cast<size_t>(area)][static_cast<size_t>(j)] = 1;
}

void AreaSeeding::MovePlayer(int32_t seat, int32_t area)
{
    if (seat == kNoPlayer)
        return;
    // Checked before any flag is cleared, so a bad area leaves the player where they were.
    if (!IsSeat(seat) || !IsArea(area)) {
        NSysLog("AreaSeeding: cannot move player %d to area %d.\n", seat, area);
        return;
    }
    // Clearing the seat everywhere first keeps it in one area at most; otherwise GetPlayerArea
    // could go on reporting the old one.
    for (SeededSpotList& list : m_master)
        list.SetPlayerHere(seat, false);
    m_master[static_cast<size_t>(area)].SetPlayerHere(seat, true);
}

// Callers use the result straight as an index, so they pass the size of a list and rule out an
// empty one first.
uint32_t AreaSeeding::Draw(uint32_t bound)
{
    return m_random.Draw(bound);
}
