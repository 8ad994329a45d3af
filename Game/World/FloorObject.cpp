/*
 * Turns a floor object's integer property codes into registrations with the world, then lets the
 * base class apply its own. On each update, a tile that follows the chase takes its visibility
 * from the world's chase state before it animates.
 */
#include "World/FloorObject.h"

#include "World/GameWorld.h"

namespace {

// Start tiles of list 9 are the generic ones.
constexpr int32_t kGenericStartTiles = 9;
constexpr int32_t kTrapColumns = 4;

}  // namespace

void FloorObject::ApplyProperties()
{
    ForEachProperty([this](const NSysKeyListEntry& entry) { ApplyCode(entry); });
    RufkinObject::ApplyProperties();
}

void FloorObject::ApplyCode(const NSysKeyListEntry& entry)
{
    GameWorld* world = GetWorld();
    if (entry.type != NSysKeyListEntry::typeInteger || !world)
        return;
    const int32_t key = entry.key;
    if (key == 403) {
        // The point is taken from the object's position now, so that must be set before the
        // properties are applied.
        world->AddGoToPoint(GetX(), GetY(), 0);
    } else if (key == 404) {
        world->SetSuspectStartTile(this);
    } else if (key == 405) {
        world->AddStartTile(this, kGenericStartTiles);
    } else if (key >= 450 && key <= 459) {
        world->AddStartTile(this, key - 450);
    } else if (key >= 500 && key <= 515) {
        // Sixteen codes fill four rows of four: 507 gives 7, so row 1 and column 3. Both are set
        // before the world is handed the tile.
        m_row = (key - 500) / kTrapColumns;
        m_column = (key - 500) % kTrapColumns;
        world->AddTrapStartTile(this);
    } else if (key == 900) {
        world->AddRedHerringStartTile(this);
    }
}

void FloorObject::Update()
{
    if (m_followsChase) {
        GameWorld* world = GetWorld();
        // Without a world there is no chase to follow, so the tile is hidden.
        SetVisible(world && world->IsChaseRunning());
    }
    Animate();
}
