/*
 * Checks how a park of nine areas is filled with clues, other good and bad spots, suspects and
 * trap components, and how that result is saved, loaded, synchronised and altered during play.
 * Each machine draws from its own generator, so equal starting states must give equal worlds.
 * Saved bytes serve as the measure: two seedings agree, or a refused operation changed nothing,
 * when their saves are identical. A parameterised test checks the rules that hold for all
 * difficulties and seat sets, the middle tests cover files, streams and range checks, and a
 * fixture near the end adds seeds around one player.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AI/SharedRandom.h"
#include "Base/CommandLineOptions.h"
#include "Base/GameInstance.h"
#include "Rules/AreaSeeding.h"
#include "Support/FakePlayerHoldings.h"
#include "Support/LogCapture.h"
#include "Sys/NSysMemFile.h"

namespace {

constexpr int32_t kHuman = GameInstance::kindHuman;
constexpr int32_t kNone = GameInstance::kindNone;

using Bytes = std::vector<uint8_t>;

// Only the listed seats become human; the others keep the default kind. Seats need not be
// adjacent, and several tests leave gaps on purpose.
AreaSeeding::Seats SeatsOf(int32_t difficulty, std::initializer_list<int32_t> taken)
{
    AreaSeeding::Seats seats;
    seats.difficulty = difficulty;
    for (int32_t seat : taken)
        seats.kinds[static_cast<size_t>(seat)] = kHuman;
    return seats;
}

// One machine's seeding over its own options and generator.
struct Machine {
    explicit Machine(uint32_t idum = 1, const char* options = "")
    {
        // The parameter hides the member of the same name, so this-> is needed to reach the
        // options that the generator and seeding refer to.
        EXPECT_TRUE(this->options.Parse(options));
        random.SetState(idum);
    }

    // Returns a copy of the bytes, so the result outlives the memory file. A failed save is
    // reported as a test failure.
    Bytes Save(const AreaSeeding::Seats& seats) const
    {
        NSysMemFile file;
        EXPECT_TRUE(seeding.Save(file, seats));
        return {file.GetData(), file.GetData() + file.GetLength()};
    }

    // The order of these members matters: the generator refers to the options and the seeding to
    // both, and members are constructed in declaration order.
    CommandLineOptions options;
    SharedRandom random{options};
    AreaSeeding seeding{random, options};
};

// A memory file holding bytes, read from the start.
struct PieceFile {
    explicit PieceFile(const Bytes& bytes)
    {
        if (!bytes.empty())
            file.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
        // Writing leaves the position at the end, so without this seek a load would find nothing
        // to read.
        file.Seek(0, NSysFile::begin);
    }
    NSysMemFile file;
};

// This is 64-bit FNV-1a. Each byte is mixed in before the multiplication, so the order of the
// bytes counts as well as their values.
uint64_t Digest(const Bytes& bytes)
{
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t b : bytes)
        hash = (hash ^ b) * 1099511628211ull;
    return hash;
}

struct SeedCase {
    int32_t difficulty;
    std::vector<int32_t> seats;
    uint32_t idum;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SeedCase. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const SeedCase& c, std::ostream* os)
{
    *os << "difficulty " << c.difficulty << " seats";
    for (const int32_t seat : c.seats)
        *os << " " << seat;
    *os << " idum " << c.idum;
}

class SeedingInvariants : public ::testing::TestWithParam<SeedCase> {};

TEST_P(SeedingInvariants, HoldForEveryWorld)
{
    const SeedCase& c = GetParam();
    AreaSeeding::Seats seats;
    seats.difficulty = c.difficulty;
    for (int32_t seat : c.seats)
        seats.kinds[static_cast<size_t>(seat)] = kHuman;
    Machine m(c.idum);
    m.seeding.Seed(seats);
    const AreaSeeding& s = m.seeding;

    // Rows are difficulties and columns spot kinds. Each row adds up to 135, which is 15 used
    // spots in each of 9 areas; a changed entry needs a matching change in the same row.
    const int32_t table[3][5] = {{71, 18, 37, 9, 0}, {39, 36, 36, 12, 12}, {26, 37, 36, 18, 18}};
    for (int32_t kind = 0; kind < 5; ++kind)
        EXPECT_EQ(s.SeedCount(kind), table[c.difficulty][kind]);
    // Kind 0 is the clue. Thirteen different clues are in play, so 71, 39 and 26 clue spots give
    // 5, 3 and 2 copies of each. The division drops a remainder of 6 at difficulty 0, which is
    // accounted for below.
    const int32_t copies = table[c.difficulty][0] / 13;

    // Suspects: each once, one culprit, three empty areas, the innocents' kinds by difficulty.
    std::map<int32_t, int32_t> kinds;
    std::set<int32_t> suspects;
    int32_t empty = 0;
    for (int32_t area = 0; area < 9; ++area) {
        const SeededSpotList& master = s.MasterList(area);
        if (master.Suspect() == kNoSuspect) {
            ++empty;
            continue;
        }
        suspects.insert(master.Suspect());
        ++kinds[master.SuspectKind()];
        // Suspect kind 0 marks the culprit, so the area's suspect must agree with the recorded
        // one.
        if (master.SuspectKind() == 0) {
            EXPECT_EQ(master.Suspect(), s.Culprit());
        }
        EXPECT_EQ(master.CountUsed(), 15);
    }
    EXPECT_EQ(empty, 3);
    EXPECT_EQ(suspects.size(), 6u);
    EXPECT_EQ(kinds[0], 1);
    // The culprit and both innocent kinds always add up to six. Difficulty 2, for example, gives
    // 1, 3 and 2.
    EXPECT_EQ(kinds[1], 1 + c.difficulty);
    EXPECT_EQ(kinds[2], 4 - c.difficulty);

    // Withheld: one clue of each innocent suspect.
    ASSERT_EQ(s.Withheld().size(), 5u);
    std::set<int32_t> withheldSuspects;
    for (int32_t clue : s.Withheld()) {
        // Each suspect owns three consecutive clues, so dividing by 3 gives the suspect: clue 7
        // belongs to suspect 2. The culprit's clues must all stay in play.
        EXPECT_NE(clue / 3, s.Culprit());
        withheldSuspects.insert(clue / 3);
    }
    EXPECT_EQ(withheldSuspects.size(), 5u);

    for (int32_t seat = 0; seat < 4; ++seat) {
        const bool taken = seats.IsTaken(seat);
        ASSERT_EQ(s.WorldOf(seat) != nullptr, taken) << seat;
        // A seat nobody took has neither a world nor a starting area.
        if (!taken) {
            EXPECT_EQ(s.GetPlayerArea(seat), kNoArea);
            continue;
        }
        std::map<int32_t, int32_t> perKind;
        std::map<int32_t, std::vector<int32_t>> clueAreas;
        for (int32_t area = 0; area < 9; ++area) {
            const SeededSpotList& list = (*s.WorldOf(seat))[static_cast<size_t>(area)];
            EXPECT_EQ(list.CountUsed(), 15);
            int32_t spawns = 0;
            for (int32_t k = 0; k < 25; ++k) {
                const SeededSpot spot = list.Spot(k);
                // The master list only says empty, bad or good for a spot. Each player's world
                // refines that into a specific kind at the same index, so the two may differ in
                // kind but not in category.
                const int32_t placeholder = s.MasterList(area).Spot(k).kind;
                const int32_t expected = !spot.IsUsed() ? SeededSpot::kindEmpty
                                         : spot.IsBad() ? SeededSpot::kindBad
                                                        : SeededSpot::kindGood;
                EXPECT_EQ(placeholder, expected);
                ++perKind[spot.kind];
                spawns += spot.kind == SeededSpot::kindVillainSpawn ? 1 : 0;
                if (spot.kind == SeededSpot::kindClue)
                    clueAreas[spot.clue].push_back(area);
                // Spots from the initial seeding are not dynamic; only those placed later carry
                // the mark.
                EXPECT_EQ(spot.dynamic, 0);
            }
            if (c.difficulty == 0) {
                EXPECT_EQ(spawns, 1) << "one bad placeholder per area";
            }
        }
        for (int32_t kind = 0; kind < 5; ++kind)
            EXPECT_EQ(perKind[kind], table[c.difficulty][kind]) << kind;
        // Six suspects with three clues each make 18, and the five withheld leave 13.
        EXPECT_EQ(clueAreas.size(), 13u);
        for (const auto& [clue, areas] : clueAreas) {
            EXPECT_EQ(std::count(s.Withheld().begin(), s.Withheld().end(), clue), 0);
            // At difficulty 0 the culprit's three clues get two further copies each. Those 6 extra
            // spots and 13 times 5 make the 71 in the table.
            const bool extra = c.difficulty == 0 && clue / 3 == s.Culprit();
            EXPECT_EQ(static_cast<int32_t>(areas.size()), copies + (extra ? 2 : 0)) << clue;
        }
    }

    // Components: one rare piece per area, each common piece once per player,
    // never twice in an area.
    const auto players = static_cast<int32_t>(c.seats.size());
    // There are 27 piece ids, and those divisible by 3 are the rare ones. Nine rare pieces exist
    // once each, while the other 18 exist once per player, so four players get 9 + 18 * 4 = 81
    // pieces.
    std::map<int32_t, int32_t> pieces;
    for (int32_t area = 0; area < 9; ++area) {
        const std::vector<int32_t>& ids = s.Components(area);
        EXPECT_EQ(std::count_if(ids.begin(), ids.end(), [](int32_t id) { return id % 3 == 0; }), 1);
        // A set drops duplicates, so equal sizes prove that no piece lies twice in the area.
        EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), ids.size());
        EXPECT_EQ(s.VisibleComponents(area), static_cast<int32_t>(ids.size()));
        for (int32_t id : ids)
            ++pieces[id];
        EXPECT_EQ(s.RedHerrings(area).size(), c.difficulty == 0 ? 0u : 3u);
    }
    for (int32_t id = 0; id < 27; ++id)
        EXPECT_EQ(pieces[id], id % 3 == 0 ? 1 : players) << id;

    // Starting areas must differ between players, which shows as a set as large as the number of
    // seats.
    std::set<int32_t> starts;
    for (int32_t seat : c.seats)
        starts.insert(s.GetPlayerArea(seat));
    EXPECT_EQ(starts.size(), c.seats.size());
    EXPECT_EQ(starts.count(kNoArea), 0u);
}

// Yields 27 cases: three difficulties, three seat sets and three generator states. The set {0, 2}
// has a gap, so a seat number cannot be mistaken for a position in the list.
std::vector<SeedCase> SeedCases()
{
    std::vector<SeedCase> cases;
    for (int32_t difficulty = 0; difficulty < 3; ++difficulty) {
        for (const std::vector<int32_t>& seats :
             {std::vector<int32_t>{0}, std::vector<int32_t>{0, 2}, std::vector<int32_t>{0, 1, 2, 3}}) {
            for (uint32_t idum : {1u, 77777u, 0xDEADBEEFu})
                cases.push_back({difficulty, seats, idum});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(AreaSeeding, SeedingInvariants, ::testing::ValuesIn(SeedCases()));

TEST(AreaSeeding, SeedingLogsItsStepsAndAnOtherDifficultySeedsNothing)
{
    Machine m;
    LogCapture log;
    m.seeding.Seed(SeatsOf(1, {0}));
    const std::string text = log.Text();
    size_t at = 0;
    for (const char* line :
         {"\nBeginning Area Seeding.\n", "Seeding Master Area.\n", "Placing Bad seeds.\n", "Placing Good seeds.\n",
          "Allocating individual character worlds.\n", "Seeding specific Bad Events.\n",
          "Seeding specific Good Events.\n", "Seeding Suspects.\n", "Seeding Specific Clues.\n",
          "Seeding Trap Components.\n", "Seeding Red Herrings.\n", "Seeding Players.\n", "\nSeeding Completed.\n"}) {
        // Each search begins where the previous line was found, so the order of the steps is
        // checked along with their presence.
        at = text.find(line, at);
        ASSERT_NE(at, std::string::npos) << line;
    }

    // Difficulties run from 0 to 2. With 3 the seeding stops before its first draw: the generator
    // keeps its state, counts read -1 and no world exists.
    Machine other;
    const uint32_t before = other.random.State();
    other.seeding.Seed(SeatsOf(3, {0}));
    EXPECT_EQ(other.random.State(), before);
    EXPECT_EQ(other.seeding.SeedCount(0), -1);
    EXPECT_EQ(other.seeding.WorldOf(0), nullptr);
}

TEST(AreaSeeding, AllSeedPlacesPieceZeroAndRedHerringTwelve)
{
    Machine m(5, "-allseed");
    m.seeding.Seed(SeatsOf(1, {0, 1}));
    int32_t total = 0;
    for (int32_t area = 0; area < 9; ++area) {
        for (int32_t id : m.seeding.Components(area))
            EXPECT_EQ(id, 0);
        total += static_cast<int32_t>(m.seeding.Components(area).size());
        for (int32_t herring : m.seeding.RedHerrings(area))
            EXPECT_EQ(herring, 12);
    }
    // With this option the total is the four-player number, 81, although only two seats are taken.
    // Here the usual ban on duplicates in an area does not hold, since every piece is 0.
    EXPECT_EQ(total, 9 + 18 * 4);
}

TEST(AreaSeeding, SameStateSameParkAndThePinnedDrawOrder)
{
    const AreaSeeding::Seats seats = SeatsOf(1, {0, 2, 3});
    Machine a(4242);
    Machine b(4242);
    a.seeding.Seed(seats);
    b.seeding.Seed(seats);
    EXPECT_EQ(a.Save(seats), b.Save(seats));
    // Equal worlds alone would not reveal an extra draw at the end; comparing the generators does.
    EXPECT_EQ(a.random.State(), b.random.State());
    // Guards the order and count of the seeding's draws.
    EXPECT_EQ(Digest(a.Save(seats)), 4013447499451747201ull);
    EXPECT_EQ(a.random.State(), 2239480914u);

    // Logging the draws must not alter them, so the world has to match the one seeded without the
    // option.
    Machine logged(4242, "-unum");
    LogCapture log;
    logged.seeding.Seed(seats);
    EXPECT_EQ(logged.Save(seats), a.Save(seats));
    EXPECT_NE(log.Text().find("UNUM: "), std::string::npos);
}

TEST(AreaSeeding, SaveLoadSaveIsByteIdenticalAtEachDifficulty)
{
    for (int32_t difficulty = 0; difficulty < 3; ++difficulty) {
        AreaSeeding::Seats seats = SeatsOf(difficulty, {0, 1, 2});
        Machine a(99 + static_cast<uint32_t>(difficulty));
        a.seeding.Seed(seats);
        // These two changes make the saved state differ from a fresh seeding, so a load that lost
        // either would be noticed.
        a.seeding.TakeSpot(0, 3, 7);
        a.seeding.HideComponent(2, 0);
        // Seat 1 left: its world stays, but neither the file nor its reader has it.
        seats.kinds[1] = kNone;
        const Bytes saved = a.Save(seats);
        // Nine areas each store a four-byte count, and three ids per area make 27 ids of four
        // bytes. That is 144 bytes, and difficulty 0 writes none of them.
        const size_t herrings = difficulty == 0 ? 0 : 9 * 4 + 27 * 4;
        size_t components = 0;
        for (int32_t area = 0; area < 9; ++area)
            components += 4 + 5 * a.seeding.Components(area).size();
        // A 32-byte head comes first, then nine lists of 237 bytes for the master and for each of
        // the two seats left, and five withheld clues of four bytes at the end. At difficulty 1
        // three players had 63 pieces, so the sum is 32 + 6399 + 351 + 144 + 20 = 6946.
        EXPECT_EQ(saved.size(), 32 + 3 * 9 * 237 + components + herrings + 20) << difficulty;

        // This machine has never been seeded, so all it holds after loading came from the file.
        Machine b;
        PieceFile file(saved);
        ASSERT_TRUE(b.seeding.Load(file.file, seats));
        EXPECT_EQ(b.Save(seats), saved) << difficulty;
        EXPECT_EQ(b.seeding.WorldOf(1), nullptr);
        EXPECT_EQ(*b.seeding.WorldOf(2), *a.seeding.WorldOf(2));
        EXPECT_EQ(b.seeding.Culprit(), a.seeding.Culprit());
        EXPECT_EQ(b.seeding.Withheld(), a.seeding.Withheld());
    }
}

// Each size is the room the file has before writing fails. 4 ends inside the head, 32 + 236 one
// byte short of the first spot list, the third inside the player's world and the last inside the
// component lists.
TEST(AreaSeeding, AFailedWriteNamesItsPart)
{
    const AreaSeeding::Seats seats = SeatsOf(1, {0});
    Machine m(6);
    m.seeding.Seed(seats);
    const std::pair<size_t, const char*> cases[] = {
        {4, "Could not SAVE AreaSeeding data.\n"},
        {32 + 236, "Could not SAVE SeededSpot data.\n"},
        {32 + 9 * 237 + 100, "Could not SAVE player AreaSeeding data.\n"},
        {32 + 2 * 9 * 237 + 10, "Could not SAVE AreaSeeding data.\n"},
    };
    for (const auto& [size, line] : cases) {
        std::vector<uint8_t> room(size);
        NSysMemFile file;
        file.Attach(room.data(), static_cast<uint32_t>(room.size()), 0);  // a file that cannot grow
        LogCapture log;
        EXPECT_FALSE(m.seeding.Save(file, seats)) << size;
        EXPECT_EQ(log.Text(), line) << size;
        // The buffer belongs to the vector, so the file lets go of it before both are destroyed.
        file.Detach();
    }
}

// Field offsets in a piece of difficulty 1 with one seat.
struct Damage {
    const char* name;
    // Position of the four-byte field that the value overwrites.
    size_t offset;
    int32_t value;
    std::string line;
};

TEST(AreaSeeding, DamagedPiecesAreRefusedWithTheTargetUnchanged)
{
    const AreaSeeding::Seats seats = SeatsOf(1, {0});
    Machine a(31337);
    a.seeding.Seed(seats);
    const Bytes good = a.Save(seats);
    // The 32-byte head is followed by the master's nine lists, the only seat's nine lists and then
    // the components.
    const size_t master = 32;
    const size_t world = master + 9 * 237;
    const size_t components = world + 9 * 237;

    // Seeded from another state than the source, so even a partly applied load would show up in
    // the target's save.
    Machine target(8);
    target.seeding.Seed(seats);
    const Bytes before = target.Save(seats);
    auto refuses = [&](const Bytes& bytes, const std::string& line, const std::string& name) {
        LogCapture log;
        PieceFile file(bytes);
        EXPECT_FALSE(target.seeding.Load(file.file, seats)) << name;
        EXPECT_NE(log.Text().find(line), std::string::npos) << name << ": " << log.Text();
        EXPECT_EQ(target.Save(seats), before) << name;
    };

    const std::string masterLine = "Could not Load MasterSeeder data.\n";
    const std::string worldLine = "Could not LOAD player AreaSeeding data.\n";
    const std::string spotLine = "Could not LOAD SeededSpot data.\n";
    // Most cuts fall next to a boundary. The size less 21, for instance, ends one byte before the
    // 20 bytes of withheld clues.
    const size_t cuts[] = {
        0, 31, master + 236, world - 1, world + 100, components - 1, components + 3, good.size() - 21, good.size() - 1};
    // Only a cut inside the player's world gives the world's message; earlier and later ones are
    // reported under the master's.
    for (size_t cut : cuts)
        refuses(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut)),
                cut < world || cut >= components ? masterLine : worldLine, "cut at " + std::to_string(cut));

    // Several values lie just past a limit: 82 pieces in an area where 81 is the most a park can
    // hold, id 27 after the last piece 26, and clue 19 after 18, which stands for no clue. A
    // master list must not hold kind 0, since it has placeholders only.
    const Damage damages[] = {
        {"count -2", 0, -2, masterLine},
        {"culprit 7", 28, 7, masterLine},
        {"master kind 0", master, 0, spotLine},
        {"world kind 6", world, 6, spotLine},
        {"world clue 19", world + 4, 19, worldLine},
        {"component count 82", components, 82, masterLine},
        {"component count -1", components, -1, masterLine},
        {"component 27", components + 4, 27, masterLine},
        {"withheld 19", good.size() - 4, 19, masterLine},
    };
    for (const Damage& d : damages) {
        Bytes bad = good;
        // Writes the value low byte first, so -2 becomes FE FF FF FF. The cast to unsigned gives
        // negative values a well-defined shift.
        for (size_t i = 0; i < 4; ++i)
            bad[d.offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(d.value) >> (8 * i));
        refuses(bad, d.line, d.name);
    }
    Bytes visible = good;
    // Four bytes of count and four of id come before the first piece's visible flag, which may
    // only be 0 or 1.
    visible[components + 8] = 2;
    refuses(visible, masterLine, "visible 2");
}

TEST(AreaSeeding, SynchMakesTheReceiverEqual)
{
    const AreaSeeding::Seats seats = SeatsOf(2, {0, 1});
    Machine a(2024);
    Machine b(2024);
    a.seeding.Seed(seats);
    b.seeding.Seed(seats);
    a.seeding.TakeSpot(1, 4, 3);
    a.seeding.HideComponent(0, 0);
    a.seeding.HideComponent(5, 1);
    // The next area, wrapping from 8 to 0, is sure to differ from the current one, so the move has
    // something to transmit.
    const int32_t target = (a.seeding.GetPlayerArea(1) + 1) % 9;
    a.seeding.MovePlayer(1, target);

    NSysMemFile stream;
    ASSERT_TRUE(a.seeding.WriteSynch(stream, 1));
    const Bytes bytes(stream.GetData(), stream.GetData() + stream.GetLength());

    // A malformed stream changes nothing.
    const Bytes before = b.Save(seats);
    for (size_t cut : {size_t{0}, size_t{100}, bytes.size() - 1}) {
        PieceFile cutFile(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)));
        EXPECT_FALSE(b.seeding.ReadSynch(cutFile.file, 1)) << cut;
    }
    Bytes badArea = bytes;
    // The stream ends with the player's area in four bytes, low byte first. Setting the lowest to
    // 9 names the first area that does not exist.
    badArea[bytes.size() - 4] = 9;
    PieceFile badAreaFile(badArea);
    EXPECT_FALSE(b.seeding.ReadSynch(badAreaFile.file, 1));
    EXPECT_EQ(b.Save(seats), before);

    LogCapture log;
    PieceFile file(bytes);
    ASSERT_TRUE(b.seeding.ReadSynch(file.file, 1));
    // Only flags that actually differ are logged, so two hidden pieces give two lines. The spot
    // taken earlier is corrected without one.
    EXPECT_EQ(log.Text(), "SYNCH: m_abComponentVisible[i].ElementAt(j) out of synch for i,j of 0,0 -- now is 0\n"
                          "SYNCH: m_abComponentVisible[i].ElementAt(j) out of synch for i,j of 5,1 -- now is 0\n");
    EXPECT_EQ(b.Save(seats), a.Save(seats));
    EXPECT_EQ(b.seeding.GetPlayerArea(1), target);

    // Seat 4: the flags and area 14 alone, both ways.
    a.seeding.ShowComponent(0, 0);
    NSysMemFile none;
    ASSERT_TRUE(a.seeding.WriteSynch(none, 4));
    // Without a player there is no world to send, so the stream is shorter by exactly nine lists
    // of 237 bytes.
    EXPECT_EQ(none.GetLength(), static_cast<int32_t>(bytes.size() - 9 * 237));
    none.Seek(0, NSysFile::begin);
    ASSERT_TRUE(b.seeding.ReadSynch(none, 4));
    EXPECT_EQ(b.Save(seats), a.Save(seats));
}

// Each refused case breaks one argument while the others are acceptable. Seat 1 is a legal number
// but was not taken, so it has no world to change.
TEST(AreaSeeding, SetSpotRefusesWhatIsOutOfRange)
{
    Machine m(3);
    m.seeding.Seed(SeatsOf(1, {0, 2}));
    struct Case {
        int32_t area, seat, k, kind, clue;
    };
    const Case refused[] = {{-1, 0, 0, 0, 1}, {9, 0, 0, 0, 1},  {0, -1, 0, 0, 1}, {0, 4, 0, 0, 1},
                            {0, 1, 0, 0, 1},  {0, 0, -1, 0, 1}, {0, 0, 25, 0, 1}, {0, 0, 0, -1, 1},
                            {0, 0, 0, 5, 1},  {0, 0, 0, 0, -1}, {0, 0, 0, 0, 19}};
    for (const Case& c : refused) {
        const SeededSpot before = m.seeding.Spot(0, 0, 0);
        EXPECT_FALSE(m.seeding.SetSpot(c.area, c.seat, c.k, c.kind, c.clue))
            << c.area << " " << c.seat << " " << c.k << " " << c.kind << " " << c.clue;
        EXPECT_EQ(m.seeding.Spot(0, 0, 0), before);
    }
    // The highest accepted area, spot and clue. SetSpot takes the area before the seat, whereas
    // Spot takes the seat first, so the same spot is read back with the two swapped.
    EXPECT_TRUE(m.seeding.SetSpot(8, 2, 24, 2, 18));
    EXPECT_EQ(m.seeding.Spot(2, 8, 24).kind, 2);
    EXPECT_EQ(m.seeding.Spot(2, 8, 24).dynamic, 1);
}

TEST(AreaSeeding, QueriesAndChangesOutOfRangeAnswerNone)
{
    Machine m(3);
    m.seeding.Seed(SeatsOf(1, {0}));
    // Queries answer bad input with a fixed "none": area 14, suspect 6, a default spot or a count
    // of -1.
    EXPECT_EQ(m.seeding.GetPlayerArea(4), 14);
    EXPECT_EQ(m.seeding.AreaSuspect(14), 6);
    EXPECT_EQ(m.seeding.AreaOfSuspect(6), 14);
    EXPECT_EQ(m.seeding.Spot(0, 9, 0), SeededSpot{});
    EXPECT_EQ(m.seeding.Spot(0, 0, 25), SeededSpot{});
    EXPECT_EQ(m.seeding.Spot(1, 0, 0), SeededSpot{});
    EXPECT_EQ(m.seeding.SeedCount(5), -1);
    EXPECT_EQ(m.seeding.AreaOfComponent(27), 14);
    EXPECT_EQ(m.seeding.RandomNeighbourOfPlayer(1, true), 14);
    const Bytes before = m.Save(SeatsOf(1, {0}));
    LogCapture log;
    EXPECT_EQ(m.seeding.TakeSpot(0, -1, 0), SeededSpot{});
    m.seeding.HideComponent(9, 0);
    m.seeding.ShowComponent(0, 99);
    m.seeding.MovePlayer(0, 14);
    m.seeding.MovePlayer(4, 0);
    const std::string text = log.Text();
    // Five refused calls leave four lines, so at least one of them is refused without logging.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;
    EXPECT_EQ(m.Save(SeatsOf(1, {0})), before);

    // A component picked up is not found until it is dropped back; the
    // area's rare piece, which is unique, comes first in its list.
    const int32_t id = m.seeding.Components(3)[0];
    ASSERT_EQ(id % 3, 0);
    EXPECT_EQ(m.seeding.AreaOfComponent(id), 3);
    m.seeding.HideComponent(3, 0);
    EXPECT_EQ(m.seeding.AreaOfComponent(id), 14);
    // This query goes by the list and ignores the flag, so it still finds a piece that has been
    // picked up. AreaOfComponent looks at visible pieces only.
    EXPECT_TRUE(m.seeding.AreaHasComponent(3, id));
    EXPECT_EQ(m.seeding.VisibleComponents(3), static_cast<int32_t>(m.seeding.Components(3).size()) - 1);
    m.seeding.ShowComponent(3, 0);
    EXPECT_EQ(m.seeding.AreaOfComponent(id), 3);
}

TEST(AreaNeighbours, RandomNeighbourKeepsOrLeavesTheManhole)
{
    CommandLineOptions options;
    SharedRandom random(options);
    random.SetState(12);
    const AreaNeighbours zero(0);
    EXPECT_TRUE(zero.HasManhole());
    // Others leaves out the area itself, its neighbours 1 and 3, and 8, which is reached through
    // the manhole.
    EXPECT_EQ(zero.Others(), (std::vector<int32_t>{2, 4, 5, 6, 7}));
    std::set<int32_t> without;
    std::set<int32_t> with;
    // With at most three candidates, 200 draws from a fixed state bring up each of them, and the
    // result is the same on every run.
    for (int32_t i = 0; i < 200; ++i) {
        without.insert(zero.RandomNeighbour(false, random));
        with.insert(zero.RandomNeighbour(true, random));
    }
    EXPECT_EQ(without, (std::set<int32_t>{1, 3}));
    EXPECT_EQ(with, (std::set<int32_t>{1, 3, 8}));
    std::set<int32_t> four;
    for (int32_t i = 0; i < 200; ++i)
        four.insert(AreaNeighbours(4).RandomNeighbour(false, random));
    EXPECT_EQ(four, (std::set<int32_t>{1, 3, 5, 7}));
}

// Dynamic seeds for seat 0, standing in area 4.
class DynamicSeeds : public ::testing::Test {
protected:
    DynamicSeeds()
    {
        m.seeding.Seed(SeatsOf(1, {0}));
        // The target only points at the fake player, which must therefore live as long as the
        // target is used. No broadcast is set, as in a local game.
        target.player = &player;
        target.difficulty = 1;
    }

    // Fills every spot of seat 0's area.
    void Fill(int32_t area)
    {
        // Seeding uses 15 of the 25 spots, so this adds ten. Clue 18 means the spot carries no
        // clue.
        for (int32_t k = 0; k < 25; ++k) {
            if (!m.seeding.IsSpotSeeded(0, area, k))
                m.seeding.SetSpot(area, 0, k, 1, 18);
        }
    }

    Machine m{555};
    // The budget and the call list are declared before the player because it is constructed from
    // both.
    FakeTurnBudget budget;
    std::vector<std::string> calls;
    FakePlayerHoldings player{budget, calls};
    AreaSeeding::DynamicTarget target;
};

TEST_F(DynamicSeeds, DistanceChoosesTheArea)
{
    std::set<int32_t> one;
    std::set<int32_t> two;
    for (int32_t i = 0; i < 20; ++i) {
        one.insert(m.seeding.SeedSnack(4, 0, 1, target));
        two.insert(m.seeding.SeedSnack(4, 0, 2, target));
    }
    // The nine areas form a three by three grid with 4 in the middle: one step leads to the sides
    // and two steps to the corners.
    EXPECT_EQ(one, (std::set<int32_t>{1, 3, 5, 7}));
    EXPECT_EQ(two, (std::set<int32_t>{0, 2, 6, 8}));
    EXPECT_EQ(m.seeding.SeedSnack(4, 0, 0, target), 4);
    // No area is seven steps away, and the seed then lands in the player's own area.
    EXPECT_EQ(m.seeding.SeedSnack(4, 0, 7, target), 4);

    Fill(4);
    const uint32_t state = m.random.State();
    EXPECT_EQ(m.seeding.SeedSnack(4, 0, 0, target), 14);
    // Full areas drop out of the choice. With 1, 3 and 5 filled only 7 remains, and once that is
    // full too the answer is 14 for snacks and clues alike.
    for (int32_t area : {1, 3, 5})
        Fill(area);
    EXPECT_EQ(m.seeding.SeedSnack(4, 0, 1, target), 7);
    Fill(7);
    EXPECT_EQ(m.seeding.SeedSnack(4, 0, 1, target), 14);
    EXPECT_EQ(m.seeding.SeedClue(4, 0, 1, false, target), 14);
    EXPECT_NE(m.random.State(), state) << "area 7 was still drawn among one";
}

// All of these are refused before anything is drawn, so the generator keeps its state. That
// matters because machines in a shared game must stay on the same sequence.
TEST_F(DynamicSeeds, BadTargetsPlaceNothing)
{
    const uint32_t state = m.random.State();
    AreaSeeding::DynamicTarget none;
    EXPECT_EQ(m.seeding.SeedClue(4, 0, 1, false, none), 14);
    EXPECT_EQ(m.seeding.SeedClue(4, 1, 1, false, target), 14) << "no world";
    EXPECT_EQ(m.seeding.SeedClue(4, 4, 1, false, target), 14);
    EXPECT_EQ(m.seeding.SeedClue(9, 0, 1, false, target), 14);
    EXPECT_EQ(m.seeding.SeedClue(4, 0, -1, false, target), 14);
    EXPECT_EQ(m.seeding.SeedSnack(-1, 0, 1, target), 14);
    EXPECT_EQ(m.random.State(), state);
    EXPECT_TRUE(calls.empty());
}

TEST_F(DynamicSeeds, AClueNotYetKnownAndNotWithheld)
{
    LogCapture log;
    const int32_t area = m.seeding.SeedClue(4, 0, 0, false, target);
    ASSERT_EQ(area, 4);
    EXPECT_EQ(log.Text(), "AreaSeeding::SeedClue(area 4,distance 0,duplicated 0\n");
    ASSERT_EQ(calls.size(), 1u);
    // The spot is drawn, so its index is read back from the recorded call. The next check rebuilds
    // the whole call to verify the area as well.
    const int32_t spot = std::stoi(calls[0].substr(std::string("AddClueHotspot ").size()));
    EXPECT_EQ(calls[0], "AddClueHotspot " + std::to_string(spot) + " 4");
    const SeededSpot placed = m.seeding.Spot(0, 4, spot);
    EXPECT_EQ(placed.kind, 0);
    EXPECT_EQ(placed.dynamic, 1);
    EXPECT_EQ(std::count(m.seeding.Withheld().begin(), m.seeding.Withheld().end(), placed.clue), 0);
}

TEST_F(DynamicSeeds, KnownCluesArePlacedAgain)
{
    // Thirteen known clues, or difficulty 2 with duplicated set.
    for (int32_t clue = 0; clue < 13; ++clue)
        player.found.insert(clue);
    // Ten rounds use exactly the free spots of area 4, 25 less 15. The part that follows therefore
    // seeds area 5.
    for (int32_t i = 0; i < 10; ++i) {
        calls.clear();
        ASSERT_EQ(m.seeding.SeedClue(4, 0, 0, false, target), 4);
        const int32_t spot = std::stoi(calls.at(0).substr(std::string("AddClueHotspot ").size()));
        EXPECT_LT(m.seeding.Spot(0, 4, spot).clue, 13);
    }
    // With a single known clue the duplicate can only be 16, so the result is certain whatever is
    // drawn.
    player.found = {16};
    target.difficulty = 2;
    calls.clear();
    ASSERT_EQ(m.seeding.SeedClue(5, 0, 0, true, target), 5);
    const int32_t spot = std::stoi(calls.at(0).substr(std::string("AddClueHotspot ").size()));
    EXPECT_EQ(m.seeding.Spot(0, 5, spot).clue, 16);
}

TEST_F(DynamicSeeds, ANetworkGameBroadcastsTheSeed)
{
    std::vector<GameEvent> sent;
    // Setting a broadcast is what makes the seeding send an event; the other tests here leave it
    // unset.
    target.broadcast = [&](const GameEvent& event) { sent.push_back(event); };
    LogCapture log;
    ASSERT_EQ(m.seeding.SeedSnack(2, 0, 0, target), 2);
    ASSERT_EQ(m.seeding.SeedClue(2, 0, 0, false, target), 2);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].type, GameEvent::typeDynamicAreaSeed);
    EXPECT_EQ(m.seeding.Spot(0, 2, sent[0].a), (SeededSpot{2, 18, 1}));
    // The event carries the spot in a, then the kind, clue, area and seat. A snack in area 2 for
    // seat 0 reads 2, 18, 2, 0.
    EXPECT_EQ((std::vector<int32_t>{sent[0].b, sent[0].c, sent[0].d, sent[0].e}), (std::vector<int32_t>{2, 18, 2, 0}));
    // The clue is drawn, so c is left out here and compared with the placed spot on the next line.
    EXPECT_EQ((std::vector<int32_t>{sent[1].b, sent[1].d, sent[1].e}), (std::vector<int32_t>{0, 2, 0}));
    EXPECT_EQ(m.seeding.Spot(0, 2, sent[1].a), (SeededSpot{0, sent[1].c, 1}));
    EXPECT_NE(log.Text().find("Sending broadcast of dynamic area seed for player 0, index " +
                              std::to_string(sent[0].a) + ", snack, area 2\n"),
              std::string::npos);
    EXPECT_NE(log.Text().find("Sending broadcast of dynamic area seed for player 0, index " +
                              std::to_string(sent[1].a) + ", clue " + std::to_string(sent[1].c) + ", area 2\n"),
              std::string::npos);
    // Broadcasting does not replace the local update: the player is told of both hotspots, in the
    // order they were seeded.
    EXPECT_EQ(calls, (std::vector<std::string>{"AddSnackHotspot " + std::to_string(sent[0].a) + " 2",
                                               "AddClueHotspot " + std::to_string(sent[1].a) + " 2"}));
}

}  // namespace
