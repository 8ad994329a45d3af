/*
 * Loads an area's level into a world that is also its own game controller, so that the objects,
 * while being set up, report to the counters and lists kept here. Check runs the steps in order:
 * load, SetUp, then Compare, which turns each mismatch into a line of text. Nothing here sets the
 * counters back to zero, so a second Check on the same object would add to the first one's counts;
 * use a new object for each area.
 */
#include "SamplePark/SampleAreaCheck.h"

#include <algorithm>

#include "AI/ChaseCircuit.h"
#include "AI/GridTiles.h"
#include "SamplePark/SampleArea.h"
#include "World/RufkinObject.h"

namespace {

// What the seeding and the area set-up need of every area with four players.
constexpr int32_t kMinTrapStartTiles = 10;
constexpr int32_t kMinRedHerringStartTiles = 3;
// The start, point A and point B, which all add to m_chasePoints.
constexpr int32_t kChasePoints = 3;
// Lists below the number of areas hold the entry tiles from that area; this one, just past them,
// holds the generic tiles.
constexpr int32_t kGenericList = 9;

// Adds a line such as "manholes: 0" when the condition fails and carries on, so one run shows all
// mismatches.
void Expect(std::vector<std::string>& problems, bool sound, const std::string& what, int32_t found)
{
    if (!sound)
        problems.push_back(what + ": " + std::to_string(found));
}

}  // namespace

bool SampleAreaCheck::HasAreaSign(const RufkinObject* object) const
{
    return std::any_of(m_areaSigns.begin(), m_areaSigns.end(),
                       [object](const auto& sign) { return sign.second == object; });
}

void SampleAreaCheck::AddAreaSign(int32_t area, RufkinObject* object)
{
    m_areaSigns.emplace_back(area, object);
}

// List 3 counts as an entry tile from area 3 and list 9 as a generic one. Other numbers, negative
// ones included, are dropped, which keeps the array index in range.
void SampleAreaCheck::AddStartTile(RufkinObject*, int32_t list)
{
    if (list == kGenericList)
        ++m_startTiles;
    else if (list >= 0 && list < kAreas)
        ++m_entryTiles[size_t(list)];
}

// A second start would replace the first one's position but still raise the count, so Compare
// reports it.
void SampleAreaCheck::SetChaseStart(int32_t x, int32_t y)
{
    ++m_chasePoints;
    m_hasChaseStart = true;
    m_chaseStart = {x, y};
}

std::vector<std::string> SampleAreaCheck::Check(int32_t area, NSysDataDrive& pack)
{
    if (!LoadLevel(&pack))
        return {"the level does not load"};
    SetUp();
    return Compare(area);
}

// Works in two passes, because the walk grid needs the extent of the whole level before it is
// built, and the objects can ask for the grid while they are set up. An object at x 160 whose box
// starts at 8 and is 16 wide reaches to 184; the furthest such edge becomes the grid's right side.
void SampleAreaCheck::SetUp()
{
    int32_t right = 0;
    int32_t bottom = 0;
    for (int32_t i = 0; i < GetObjectCount(); ++i) {
        const IsoObject* object = GetObject(i);
        right = std::max(right, object->GetX() + object->GetBox().x + object->GetBox().sizeX);
        bottom = std::max(bottom, object->GetY() + object->GetBox().y + object->GetBox().sizeY);
    }
    m_walkGrid.Build(this, 0, 0, right, bottom);
    for (int32_t i = 0; i < GetObjectCount(); ++i) {
        // Objects of other classes still widen the extent above but have no property codes applied
        // here.
        if (auto* object = dynamic_cast<RufkinObject*>(GetObject(i))) {
            object->ApplyProperties();
            object->OnAddedToWorld();
        }
    }
}

// Counts tested with == must match exactly, while the others are lower limits: 12 trap tiles pass,
// and so would 10.
std::vector<std::string> SampleAreaCheck::Compare(int32_t area) const
{
    std::vector<std::string> problems;
    Expect(problems, m_interactiveObjects == SampleArea::kInteractiveObjects, "interactive objects",
           m_interactiveObjects);
    Expect(problems, m_startTiles > 0, "generic start tiles", m_startTiles);
    Expect(problems, m_suspectStartTiles == 1, "suspect start tiles", m_suspectStartTiles);
    Expect(problems, m_goToPoints > 0, "go-to points", m_goToPoints);
    Expect(problems, m_trapStartTiles >= kMinTrapStartTiles, "trap component start tiles", m_trapStartTiles);
    Expect(problems, m_redHerringStartTiles >= kMinRedHerringStartTiles, "red herring start tiles",
           m_redHerringStartTiles);
    Expect(problems, m_manholes == (SampleArea::HasManhole(area) ? 1 : 0), "manholes", m_manholes);
    Expect(problems, m_chasePoints == kChasePoints, "chase points", m_chasePoints);
    Expect(problems, m_chaseSlots == SampleArea::kChaseTiles, "chase light-up tiles", m_chaseSlots);
    for (std::string& problem : CheckChaseCircuit())
        problems.push_back(std::move(problem));

    // Signs and exits arrive in object order, so sorted copies are compared. Duplicates count: two
    // signs to area 3 do not match a single destination 3. The number in the message is how many
    // were found, not which ones.
    std::vector<int32_t> signs;
    for (const auto& sign : m_areaSigns)
        signs.push_back(sign.first);
    std::vector<int32_t> destinations = SampleArea::SignDestinations(area);
    std::vector<int32_t> exits = m_chaseExits;
    std::sort(signs.begin(), signs.end());
    std::sort(destinations.begin(), destinations.end());
    std::sort(exits.begin(), exits.end());
    Expect(problems, signs == destinations, "area signs", int32_t(signs.size()));
    Expect(problems, exits == destinations, "chase exits", int32_t(exits.size()));
    for (int32_t destination : destinations)
        Expect(problems, m_entryTiles[size_t(destination)] > 0, "entry tiles from " + std::to_string(destination),
               m_entryTiles[size_t(destination)]);
    return problems;
}

// A walk to a tile off the grid ends where it starts and the runner asks for
// it again every frame; one to a tile that always blocks never arrives. The
// tiles that block only outside the chase are free while it runs.
std::vector<std::string> SampleAreaCheck::CheckChaseCircuit() const
{
    // There is no circuit to place without a start. With points A and B present, the chase point
    // count is then 2 and Compare reports that.
    if (!m_hasChaseStart)
        return {};
    const GridTiles tiles(&m_walkGrid);
    for (const GamePoint& point : ChaseCircuit::Points(m_chaseStart.x, m_chaseStart.y)) {
        const int32_t x = tiles.TileX(point.x);
        const int32_t y = tiles.TileY(point.y);
        const std::string tile = std::to_string(x) + "," + std::to_string(y);
        // The bounds test must come before GetCell, which is asked only about tiles on the grid.
        // The first bad point ends the search, so at most one line comes back.
        if (!m_walkGrid.Contains(x, y))
            return {"the chase circuit leaves the walk grid at tile " + tile};
        if (m_walkGrid.GetCell(x, y) & WalkGrid::kBlockAlways)
            return {"the chase circuit meets a blocked tile at " + tile};
    }
    return {};
}
