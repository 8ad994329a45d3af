/*
 * Builds the park of a new game in stages that feed one another. SeedMaster lays out good and bad
 * placeholders that all players share, and SeedSpecificEvents turns them into concrete kinds
 * separately in each taken seat's world. SeedSuspects then fixes the culprit, whom ChooseClues
 * needs, and SeedClues writes the chosen clues into the spots already marked as clues. Components,
 * red herrings and players follow, each spread over shuffled areas. All randomness goes through
 * Draw, so machines also have to agree on the difficulty, the taken seats and the allseed option.
 */
#include <algorithm>
#include <array>
#include <numeric>

#include "AI/SharedRandom.h"
#include "Base/CommandLineOptions.h"
#include "Rules/AreaSeeding.h"
#include "Sys/NSysLog.h"

// Seeding a new game. Every draw below is part of the game's shared
// sequence: their order, and their count, must not change.

namespace {

// Per difficulty: clue, neutral, snack, villain spawn, bad event, innocents of
// kind 2, innocents of kind 1.
constexpr std::array<std::array<int32_t, AreaSeeding::kCounts>, 3> kCountTable = {{
    {71, 18, 37, 9, 0, 4, 1},
    {39, 36, 36, 12, 12, 3, 2},
    {26, 37, 36, 18, 18, 2, 3},
}};
// These two columns add up to 5 in every row (4+1, 3+2, 2+3), which with the culprit makes the six
// suspects. SeedSuspects fills an array of exactly that size, so a changed row must keep the sum.
constexpr size_t kInnocentsOfKind2 = 5;
constexpr size_t kInnocentsOfKind1 = 6;
constexpr int32_t kCulpritKind = 0;
// The piece that "allseed" places everywhere, and its copies per common piece.
constexpr int32_t kAllSeedPiece = 0;
constexpr int32_t kAllSeedCopies = 4;
constexpr int32_t kAllSeedRedHerring = 12;
// The number of different clues in play: two for each of five innocents and three for the culprit.
constexpr int32_t kClueSpots = 13;

using Candidates = std::array<std::vector<int32_t>, kAreas>;

bool AllEmpty(const Candidates& candidates)
{
    return std::all_of(candidates.begin(), candidates.end(), [](const auto& list) { return list.empty(); });
}

// The list must not be empty.
int32_t TakeFront(std::vector<int32_t>& list)
{
    const int32_t front = list.front();
    list.erase(list.begin());
    return front;
}

}  // namespace

// Each element is swapped with one drawn from the whole list, not just from the rest, so a list of
// n costs exactly n draws. Narrowing the range would change every later result.
template <typename List>
void AreaSeeding::Shuffle(List& list)
{
    const auto size = static_cast<uint32_t>(list.size());
    for (uint32_t i = 0; i < size; ++i)
        std::swap(list[i], list[Draw(size)]);
}

std::vector<int32_t> AreaSeeding::Shuffle9()
{
    std::vector<int32_t> order(kAreas);
    std::iota(order.begin(), order.end(), 0);
    Shuffle(order);
    return order;
}

void AreaSeeding::Seed(const Seats& seats)
{
    NSysLog("\nBeginning Area Seeding.\n");
    Reset();
    // Reset keeps the culprit, so without this line a bad difficulty would leave the previous
    // game's culprit in place.
    m_culprit = kNoSuspect;
    if (seats.difficulty < 0 || seats.difficulty >= static_cast<int32_t>(kCountTable.size()))
        return;
    m_counts = kCountTable[static_cast<size_t>(seats.difficulty)];

    NSysLog("Seeding Master Area.\n");
    // The bad spots number 9, 24 or 36 by difficulty. The five spot kinds of a row add up to 135,
    // nine areas of 15 spots, so the good kinds use up exactly what remains: 71+18+37 = 126 =
    // 135-9 on difficulty 0.
    SeedMaster(m_counts[SeededSpot::kindVillainSpawn] + m_counts[SeededSpot::kindBadEvent]);

    NSysLog("Allocating individual character worlds.\n");
    // A seat without a world is skipped by the later stages and costs no draws there.
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        if (seats.IsTaken(seat))
            m_worlds[static_cast<size_t>(seat)] = std::make_unique<World>();
    }

    NSysLog("Seeding specific %s Events.\n", "Bad");
    for (std::unique_ptr<World>& world : m_worlds) {
        if (world)
            SeedSpecificEvents(*world, SeededSpot::kindBad, {SeededSpot::kindVillainSpawn, SeededSpot::kindBadEvent});
    }
    NSysLog("Seeding specific %s Events.\n", "Good");
    for (std::unique_ptr<World>& world : m_worlds) {
        if (world)
            SeedSpecificEvents(*world, SeededSpot::kindGood,
                               {SeededSpot::kindClue, SeededSpot::kindNeutralEvent, SeededSpot::kindSnack});
    }

    NSysLog("Seeding Suspects.\n");
    SeedSuspects(seats.difficulty);

    NSysLog("Seeding Specific Clues.\n");
    // Chosen once for all worlds, so every player can find the same clues, though at different
    // spots.
    const std::vector<int32_t> clues = ChooseClues();
    for (std::unique_ptr<World>& world : m_worlds) {
        if (world)
            SeedClues(*world, clues, seats.difficulty);
    }

    NSysLog("Seeding Trap Components.\n");
    SeedComponents(seats.Count());

    if (seats.difficulty != 0) {
        NSysLog("Seeding Red Herrings.\n");
        SeedRedHerrings();
    }

    NSysLog("Seeding Players.\n");
    SeedPlayers(seats);
    NSysLog("\nSeeding Completed.\n");
}

// Shuffles the spots of all areas first, then gives each area one bad placeholder and scatters the
// rest at random. On difficulty 1 that is 9 fixed and 15 scattered. Good placeholders fill each
// area up to 15.
void AreaSeeding::SeedMaster(int32_t bad)
{
    std::array<std::vector<int32_t>, kAreas> orders;
    for (std::vector<int32_t>& order : orders) {
        order.resize(SeededSpotList::kSpots);
        std::iota(order.begin(), order.end(), 0);
        Shuffle(order);
    }
    // The first unused spot of an area's order gets a placeholder.
    auto place = [&](int32_t area, int32_t placeholder) {
        SeededSpotList& list = m_master[static_cast<size_t>(area)];
        for (int32_t k : orders[static_cast<size_t>(area)]) {
            if (!list.Spot(k).IsUsed()) {
                list.Set(k, placeholder, kNoClue, 0);
                return;
            }
        }
    };

    NSysLog("Placing Bad seeds.\n");
    for (int32_t area = 0; area < kAreas && bad > 0; ++area, --bad)
        place(area, SeededSpot::kindBad);
    for (; bad > 0; --bad) {
        int32_t area = 0;
        // Draws again while the area is full. This ends because at most 36 bad spots are placed
        // and there is room for 135.
        do
            area = static_cast<int32_t>(Draw(kAreas));
        while (m_master[static_cast<size_t>(area)].CountUsed() >= kSeededPerArea);
        place(area, SeededSpot::kindBad);
    }

    NSysLog("Placing Good seeds.\n");
    for (int32_t area = 0; area < kAreas; ++area) {
        // This ends only if an area has at least 15 spots, since place does nothing once all are
        // used.
        while (m_master[static_cast<size_t>(area)].CountUsed() < kSeededPerArea)
            place(area, SeededSpot::kindGood);
    }
}

// Deals the kinds in the order given from one pool of placeholder spots, so a later kind gets what
// the earlier ones left. Each round shuffles the areas anew and takes one random spot from each
// that has any, which spreads a kind evenly. On difficulty 0 the 9 villain spawns take the single
// bad spot of every area in one round.
void AreaSeeding::SeedSpecificEvents(World& world, int32_t placeholder, std::initializer_list<int32_t> kinds)
{
    Candidates candidates;
    for (int32_t area = 0; area < kAreas; ++area) {
        for (int32_t k = 0; k < SeededSpotList::kSpots; ++k) {
            if (m_master[static_cast<size_t>(area)].Spot(k).kind == placeholder)
                candidates[static_cast<size_t>(area)].push_back(k);
        }
    }
    for (int32_t kind : kinds) {
        int32_t n = m_counts[static_cast<size_t>(kind)];
        while (n > 0 && !AllEmpty(candidates)) {
            for (int32_t area : Shuffle9()) {
                std::vector<int32_t>& list = candidates[static_cast<size_t>(area)];
                // Leaving the round here spends no more draws, but the nine for its shuffle are
                // already gone.
                if (n == 0)
                    break;
                if (list.empty())
                    continue;
                const auto pick = list.begin() + Draw(static_cast<uint32_t>(list.size()));
                world[static_cast<size_t>(area)].Set(*pick, kind, kNoClue, 0);
                list.erase(pick);
                --n;
            }
        }
    }
}

// Shuffles suspects, kinds and areas independently and pairs them by position. On difficulty 0 the
// kinds start as 2, 2, 2, 2, 1, 0. Only the first six of the nine shuffled areas are used, so
// three have no suspect.
void AreaSeeding::SeedSuspects(int32_t difficulty)
{
    std::array<int32_t, kSuspects> suspects{};
    std::iota(suspects.begin(), suspects.end(), 0);
    Shuffle(suspects);

    const std::array<int32_t, kCounts>& counts = kCountTable[static_cast<size_t>(difficulty)];
    std::array<int32_t, kSuspects> kinds{};
    size_t next = 0;
    for (int32_t i = 0; i < counts[kInnocentsOfKind2]; ++i)
        kinds[next++] = 2;
    for (int32_t i = 0; i < counts[kInnocentsOfKind1]; ++i)
        kinds[next++] = 1;
    kinds[next] = kCulpritKind;
    Shuffle(kinds);

    const std::vector<int32_t> areas = Shuffle9();
    for (size_t i = 0; i < kSuspects; ++i) {
        m_master[static_cast<size_t>(areas[i])].SetSuspect(suspects[i], kinds[i]);
        if (kinds[i] == kCulpritKind)
            m_culprit = suspects[i];
    }
}

// Suspect s owns clues 3s to 3s+2, so suspect 2 has 6, 7 and 8. An innocent's third clue after the
// shuffle is withheld, while the culprit's is placed too. SeedSuspects must have run, or no
// suspect would match.
std::vector<int32_t> AreaSeeding::ChooseClues()
{
    std::vector<int32_t> toPlace;
    for (int32_t suspect = 0; suspect < kSuspects; ++suspect) {
        std::array<int32_t, 3> own = {3 * suspect, 3 * suspect + 1, 3 * suspect + 2};
        Shuffle(own);
        toPlace.push_back(own[0]);
        toPlace.push_back(own[1]);
        if (suspect == m_culprit)
            toPlace.push_back(own[2]);
        else if (std::find(m_withheld.begin(), m_withheld.end(), own[2]) == m_withheld.end())
            m_withheld.push_back(own[2]);
    }
    return toPlace;
}

void AreaSeeding::SeedClues(World& world, const std::vector<int32_t>& clues, int32_t difficulty)
{
    Candidates candidates;
    for (int32_t area = 0; area < kAreas; ++area) {
        for (int32_t k = 0; k < SeededSpotList::kSpots; ++k) {
            if (world[static_cast<size_t>(area)].Spot(k).kind == SeededSpot::kindClue)
                candidates[static_cast<size_t>(area)].push_back(k);
        }
    }
    // Whole division gives 5, 3 or 2 copies of each clue. Only difficulty 0 leaves a remainder: 13
    // times 5 is 65, and two extra copies of the culprit's three clues bring it to the 71 clue
    // spots.
    const int32_t copies = m_counts[SeededSpot::kindClue] / kClueSpots;
    std::vector<int32_t> order = Shuffle9();
    for (int32_t clue : clues) {
        int32_t count = copies + (difficulty == 0 && clue / 3 == m_culprit ? 2 : 0);
        for (; count > 0 && !AllEmpty(candidates); --count) {
            // The next area in turn that still has a candidate.
            int32_t area = 0;
            // Rotating the order keeps the copies of one clue in different areas as far as the
            // free spots allow. The loop ends because order holds all nine areas and one of them
            // is known to have a candidate.
            do {
                area = TakeFront(order);
                order.push_back(area);
            } while (candidates[static_cast<size_t>(area)].empty());
            const int32_t k = TakeFront(candidates[static_cast<size_t>(area)]);
            world[static_cast<size_t>(area)].Set(k, SeededSpot::kindClue, clue, 0);
        }
        // Runs after the last clue too, and those nine draws count in the sequence like the
        // others.
        order = Shuffle9();
    }
}

// The id and its flag are added together, because AreaOfComponent and HideComponent use one index
// for both lists.
void AreaSeeding::AddComponent(int32_t area, int32_t id)
{
    m_components[static_cast<size_t>(area)].push_back(id);
    m_abComponentVisible[static_cast<size_t>(area)].push_back(1);
}

void AreaSeeding::SeedComponents(int32_t players)
{
    const bool allSeed = m_options.GetAllSeed();
    std::vector<int32_t> areas = Shuffle9();
    // The ids divisible by 3 are the rare pieces: nine of them, one for each area and one copy
    // whatever the number of players.
    for (int32_t rare = 0; rare < kComponentIds; rare += 3)
        AddComponent(areas[static_cast<size_t>(rare / 3)], allSeed ? kAllSeedPiece : rare);

    std::vector<int32_t> pieces;
    // The other 18 ids get one copy per player, so four players make 72 common pieces. With
    // allseed there are 72 as well, all of the same piece.
    for (int32_t id = 0; id < kComponentIds; ++id) {
        if (id % 3 != 0)
            pieces.insert(pieces.end(), static_cast<size_t>(allSeed ? kAllSeedCopies : players),
                          allSeed ? kAllSeedPiece : id);
    }
    areas = Shuffle9();
    for (int32_t piece : pieces) {
        if (areas.empty())
            areas = Shuffle9();
        // Passes over areas that already hold this piece. With at most four copies of a piece and
        // nine areas a free one always turns up, but under allseed every area holds the piece from
        // the start, so the test would never end and is left out.
        while (!allSeed && AreaHasComponent(areas.front(), piece)) {
            if (areas.size() == 1)
                areas = Shuffle9();
            else
                areas.erase(areas.begin());
        }
        AddComponent(TakeFront(areas), piece);
    }
}

void AreaSeeding::SeedRedHerrings()
{
    std::vector<int32_t> areas = Shuffle9();
    std::array<int32_t, kRedHerringIds> herrings{};
    if (m_options.GetAllSeed())
        herrings.fill(kAllSeedRedHerring);
    else
        std::iota(herrings.begin(), herrings.end(), 0);
    Shuffle(herrings);
    for (int32_t herring : herrings) {
        // The 27 herrings use up three full rounds of nine areas, so each area gets exactly three.
        if (areas.empty())
            areas = Shuffle9();
        m_redHerrings[static_cast<size_t>(TakeFront(areas))].push_back(herring);
    }
}

// Taken seats use up the shuffled areas in turn, so no two players start together. With seats 0
// and 2 taken they get the first and second area.
void AreaSeeding::SeedPlayers(const Seats& seats)
{
    const std::vector<int32_t> areas = Shuffle9();
    size_t next = 0;
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        if (seats.IsTaken(seat))
            m_master[static_cast<size_t>(areas[next++])].SetPlayerHere(seat, true);
    }
}
