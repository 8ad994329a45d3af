/*
 * Picks the spots where players, the area's suspect, trap components and red herrings stand in the
 * current area, and moves them there. Characters look for a start tile with room for their
 * footprint and fall back to the nearest free tile when it is blocked; pieces are matched to tiles
 * by index with no such search. The searches work in walk grid tiles, while results and moves are
 * in world coordinates, so the grid origin is added in between. The suspect and the pieces also
 * join the area's list of pickables.
 */
#include <algorithm>

#include "AI/Mobile_AI.h"
#include "AI/WorldPlayer.h"
#include "AI/WorldSuspect.h"
#include "Rules/World.h"
#include "Sys/NSysFatalExit.h"
#include "Sys/NSysLog.h"
#include "World/FloorObject.h"

namespace {

// A start tile is 4 x 4 walk tiles; a red herring is centred on its square.
constexpr int32_t kStartTileSide = 4;
constexpr int32_t kRedHerringSquare = 64;
constexpr int32_t kFacingFront = 5;

// Splits the space left over in the square: a size of 40 gives (64 - 40) / 2 = 12. A size of 64 or
// more gives 0, so a large object starts at the square's corner instead of being shifted out by a
// negative offset.
int32_t Centred(int32_t size)
{
    return size < kRedHerringSquare ? (kRedHerringSquare - size) / 2 : 0;
}

}  // namespace

// Tries the 16 walk tiles column by column, top to bottom within each, and takes the first where
// the footprint fits. On false the point is left untouched; callers rely on this to keep the
// position they started with.
bool World::FreeTileOnStartTile(const RufkinObject& object, const RufkinObject& tile, GamePoint& point) const
{
    const int32_t tx = tile.TileX();
    const int32_t ty = tile.TileY();
    for (int32_t x = tx; x < tx + kStartTileSide; ++x) {
        for (int32_t y = ty; y < ty + kStartTileSide; ++y) {
            if (!object.IsFootprintBlocked(x, y)) {
                // The footprint test takes grid tiles without the origin; only the resulting point
                // includes it.
                point = {(x + m_WalkGrid.GetOriginX()) * WalkGrid::kTileSize,
                         (y + m_WalkGrid.GetOriginY()) * WalkGrid::kTileSize};
                return true;
            }
        }
    }
    return false;
}

// Start tiles are tried in list order. False means only that the area has none, and then the point
// keeps the caller's value; when all are blocked, a spot near the first one still counts as
// success.
bool World::PointOnStartTiles(const RufkinObject& object, GamePoint& point) const
{
    for (size_t i = 0; i < m_areaLists.startTiles.size(); ++i) {
        if (FreeTileOnStartTile(object, *m_areaLists.startTiles[i], point)) {
            NSysLog("Placing player in start tile %d\n", static_cast<int32_t>(i));
            return true;
        }
    }
    if (m_areaLists.startTiles.empty())
        return false;
    const RufkinObject& first = *m_areaLists.startTiles.front();
    point = NearestFreeTile(object, first.GetX(), first.GetY());
    NSysLog("Couldn't place character in area.All start tiles are blocked.\n");
    NSysLog("Placing character at close point (%d,%d) to first tile at %d, %d\n", point.x, point.y, first.GetX(),
            first.GetY());
    return true;
}

// Falls back in steps: entry tiles for the area the player came from, then that area's sign, then
// the general start tiles, and last the object's present position. The IsArea test has to come
// first, since fromArea indexes the entry tile lists.
GamePoint World::PointFromArea(WorldPlayer& player, int32_t fromArea) const
{
    const RufkinObject& object = *player.Object();
    GamePoint point{object.GetX(), object.GetY()};
    if (!IsArea(fromArea)) {
        NSysLog("Placing character by old method because it has started in this area\n");
    } else if (fromArea == m_area.current) {
        NSysLog("Uh, we shouldn't be here?  Our last area is our current area -- reverting to old placement method "
                "for character\n");
    } else if (const std::vector<RufkinObject*>& entries = m_areaLists.entryTiles[static_cast<size_t>(fromArea)];
               !entries.empty()) {
        for (const RufkinObject* tile : entries) {
            if (FreeTileOnStartTile(object, *tile, point))
                return point;
        }
        // Every entry tile is blocked, so the search goes outward from the first; the list is
        // known not to be empty here.
        return NearestFreeTile(object, entries.front()->GetX(), entries.front()->GetY());
    } else {
        NSysLog("Our player's come from area doesn't have appropriate start tile, so reverting to placing near "
                "sign\n");
        if (const RufkinObject* sign = AreaSignFor(fromArea))
            return NearestFreeTile(object, sign->GetX(), sign->GetY());
        NSysLog("Could not find the area sign we should be placed next to\n");
    }
    if (!PointOnStartTiles(object, point))
        NSysLog("No start tile in this area -- the character stays at %d,%d\n", point.x, point.y);
    return point;
}

void World::PlacePlayers()
{
    const int32_t area = m_area.current;
    const int32_t current = CurrentPlayerIndex();
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        WorldPlayer* player = m_cast.players[static_cast<size_t>(seat)];
        if (!player || m_AreaSeeding.GetPlayerArea(seat) != area)
            continue;
        // The manhole's arrival places and shows it; until its turn brings
        // that, it is still below, as its descent left it.
        if (player->CameByManhole()) {
            player->Object()->SetVisible(false);
            if (seat == current)
                player->SetRouteArea(area);
            continue;
        }
        const Mobile_AI& mobile = *player->Mobile();
        GamePoint point;
        // A remembered location counts only if it was recorded in this area and neither coordinate
        // is -1; otherwise the route decides.
        if (mobile.GetLastX() != -1 && mobile.GetLastY() != -1 && mobile.GetLastArea() == area) {
            point = {mobile.GetLastX(), mobile.GetLastY()};
            NSysLog("Placing player at their last location: %d,%d\n", point.x, point.y);
        } else {
            point = PointFromArea(*player, player->GetRouteArea());
        }
        player->Object()->MoveTo(point.x, point.y, 0);
        // Must follow PointFromArea, which needs the route area still naming where the player came
        // from. Players whose turn it isn't keep theirs.
        if (seat == current)
            player->SetRouteArea(area);
    }
    // Covers the whole cast, including players in other areas and those still below a manhole,
    // which the loop above skipped.
    for (WorldPlayer* player : m_cast.players) {
        if (player) {
            player->Mobile()->SetMotionState(WorldPlayer::kStanding, true);
            player->Mobile()->PlayFacing(kFacingFront);
        }
    }
}

void World::PlaceAreaSuspect()
{
    // Outside a valid area the id becomes kSuspects, one past the last suspect.
    const int32_t id = IsArea(m_area.current) ? m_AreaSeeding.AreaSuspect(m_area.current) : kSuspects;
    NSysLog("Area suspect is %d\n", id);
    WorldSuspect* suspect = Suspect(id);
    if (!suspect)
        return;
    RufkinObject& object = *suspect->Object();
    // Without a suspect start tile this point stands, so the suspect keeps its present x and y.
    GamePoint point{object.GetX(), object.GetY()};
    if (!m_areaLists.suspectStartTile) {
        NSysLog("No suspect start tile in this area\n");
    } else if (!FreeTileOnStartTile(object, *m_areaLists.suspectStartTile, point)) {
        const RufkinObject& tile = *m_areaLists.suspectStartTile;
        point = NearestFreeTile(object, tile.GetX(), tile.GetY());
        NSysLog("Couldn't place suspect in area.The start tile is blocked.\n");
        NSysLog("Placing suspect at close point (%d,%d) to tile at %d, %d\n", point.x, point.y, tile.GetX(),
                tile.GetY());
    }
    NSysLog("Placing suspect at %d,%d\n", point.x, point.y);
    object.MoveTo(point.x, point.y, 0);
    suspect->SetMotionState(WorldPlayer::kStanding, true);
    // The suspect may already be listed, and a second entry would make it appear twice.
    if (std::find(m_areaLists.pickables.begin(), m_areaLists.pickables.end(), &object) == m_areaLists.pickables.end())
        m_areaLists.pickables.push_back(&object);
    suspect->ChooseGoToPoint();
}

void World::PlaceTrapComponents()
{
    PlaceDynamicObjects(true);
}

void World::PlaceRedHerrings()
{
    PlaceDynamicObjects(false);
}

void World::PlaceDynamicObjects(bool components)
{
    const std::vector<RufkinObject*>& objects = components ? m_pieces.trapComponents : m_pieces.redHerrings;
    const std::vector<RufkinObject*>& tiles =
        components ? m_areaLists.trapStartTiles : m_areaLists.redHerringStartTiles;
    // Checked before anything moves, because the loop below indexes tiles by object number.
    // Surplus tiles are simply left unused.
    if (tiles.size() < objects.size()) {
        NSysFatalExit(components ? "There are not enough trap component start tiles for this level!\nNeed a new "
                                   "level with more start tiles."
                                 : "There are not enough Red Herring start tiles for this level!\nNeed a new level "
                                   "with more start tiles.");
        return;
    }
    const int32_t ox = m_WalkGrid.GetOriginX();
    const int32_t oy = m_WalkGrid.GetOriginY();
    // Stays null for red herrings and outside a valid area, in which case no object is hidden.
    const std::vector<uint8_t>* visible =
        IsArea(m_area.current) && components ? &m_AreaSeeding.ComponentVisible(m_area.current) : nullptr;
    for (size_t i = 0; i < objects.size(); ++i) {
        RufkinObject& object = *objects[i];
        const RufkinObject& tile = *tiles[i];
        int32_t x = (tile.TileX() + ox) * WalkGrid::kTileSize;
        int32_t y = (tile.TileY() + oy) * WalkGrid::kTileSize;
        if (components) {
            // A trap start tile names one of the 4 x 4 tiles of its square.
            const auto* floor = dynamic_cast<const FloorObject*>(&tile);
            // Column 2 and row 1 shift the piece two walk tiles across and one down from the
            // square's corner. A tile that isn't a FloorObject adds no shift.
            x += (floor ? floor->GetColumn() : 0) * WalkGrid::kTileSize;
            y += (floor ? floor->GetRow() : 0) * WalkGrid::kTileSize;
        } else {
            x += Centred(object.GetBox().sizeX);
            y += Centred(object.GetBox().sizeY);
        }
        object.MoveTo(x, y, 0);
        // Objects beyond the end of the visibility list are left as they are. A hidden component
        // is still moved to its tile and listed as pickable, but gives up its footprint.
        if (visible && i < visible->size() && !(*visible)[i]) {
            object.SetVisible(false);
            object.UnmarkFootprint();
        }
        m_areaLists.pickables.push_back(&object);
    }
}
