#include "SamplePark/SampleArea.h"

#include <array>
#include <initializer_list>
#include <string>
#include <utility>

#include "AI/AreaNeighbours.h"
#include "Rules/World.h"
#include "SamplePark/SampleTypes.h"
#include "Sys/NSysLog.h"
#include "World/IsoObject.h"
#include "World/ObjectTypeHandle.h"
#include "World/ObjectTypeSource.h"
#include "World/WorldContainer.h"

namespace {

struct Tile {
    int32_t x;
    int32_t y;
};

// Property codes of level objects.
constexpr uint16_t kChasePoint = 200;
constexpr int32_t kChasePointB = 0;
constexpr int32_t kChasePointA = 1;
constexpr int32_t kChaseStart = 2;
constexpr uint16_t kChaseExit = 202;
constexpr uint16_t kHidden = 203;
constexpr uint16_t kChaseSlot = 204;
constexpr uint16_t kGoToPoint = 403;
constexpr uint16_t kSuspectStartTile = 404;
constexpr uint16_t kGenericStartTile = 405;
constexpr uint16_t kEntryStartTile = 450;
constexpr uint16_t kTrapStartTile = 500;
constexpr uint16_t kAreaSign = 700;
constexpr uint16_t kManhole = 800;
constexpr uint16_t kRedHerringStartTile = 900;

// Signs stand on the west edge and the fair's east side, each with its entry
// start tile inward of it.
constexpr std::array<Tile, 4> kSigns = {{{1, 8}, {1, 30}, {38, 8}, {38, 30}}};
constexpr std::array<Tile, 4> kEntryTiles = {{{3, 6}, {3, 28}, {33, 6}, {33, 28}}};
constexpr std::array<Tile, SampleArea::kStartTiles> kStartTilePlaces = {{{11, 13}, {21, 13}}};
constexpr Tile kSuspectStart = {17, 32};
constexpr std::array<Tile, SampleArea::kGoToPoints> kGoToPlaces = {{{8, 20}, {33, 20}, {18, 8}, {23, 26}}};
constexpr Tile kManholeTile = {26, 32};
// The chase stage: its 4 x 4 light-up tiles of 32 pixels start at its start.
// The runners' circuit around it spans tiles 3 to 61 across and 7 to 27
// down, clear of the booths' tiles at its corners.
constexpr Tile kChaseStartTile = {32, 13};
constexpr Tile kChasePointATile = {8, 34};
constexpr Tile kChasePointBTile = {31, 34};
// Lamps stand off the paths: by the first booth and, in even areas, in the
// fair's south-east corner.
constexpr std::array<Tile, 2> kLamps = {{{7, 4}, {35, 36}}};

// Makes objects of the park's types in one world.
class Placer {
public:
    Placer(WorldContainer& world, ObjectTypeSource& source) : m_world(world), m_source(source) {}

    // An object of the type at the tile's pixel point with those properties of
    // its own; null, logged, when it cannot be made.
    IsoObject* Place(const std::string& type, Tile tile, std::initializer_list<std::pair<uint16_t, int32_t>> properties)
    {
        ObjectTypeHandle* handle = m_source.GetBaseObject(type.c_str());
        IsoObject* object = m_world.CreateObject(handle);
        handle->Release();
        if (!object || m_world.AddObject(object) < 0) {
            NSysLog("ERROR: Sample park: an object of %s cannot be placed.\n", type.c_str());
            delete object;
            m_failed = true;
            return nullptr;
        }
        object->SetPosition(tile.x * SampleArea::kTileSize, tile.y * SampleArea::kTileSize, 0);
        for (const auto& [key, value] : properties)
            object->GetProperties().SetInteger(key, value);
        return object;
    }

    bool Failed() const noexcept { return m_failed; }

private:
    WorldContainer& m_world;
    ObjectTypeSource& m_source;
    bool m_failed = false;
};

}  // namespace

bool SampleArea::HasManhole(int32_t area)
{
    return AreaNeighbours(area).HasManhole();
}

std::vector<int32_t> SampleArea::SignDestinations(int32_t area)
{
    const AreaNeighbours neighbours(area);
    std::vector<int32_t> destinations = neighbours.Neighbours();
    if (neighbours.HasManhole())
        destinations.pop_back();
    return destinations;
}

bool SampleArea::Build(int32_t area, WorldContainer& world, ObjectTypeSource& source)
{
    world.SetName(World::AreaName(area));
    Placer placer(world, source);
    placer.Place(SampleTypes::Floor(area), {0, 0}, {});
    for (size_t lamp = 0; lamp < (area % 2 ? 1 : kLamps.size()); ++lamp)
        placer.Place(SampleTypes::kLamp, kLamps[lamp], {});

    for (int32_t row = 0; row < 5; ++row) {
        for (int32_t column = 0; column < 5; ++column)
            placer.Place(SampleTypes::kBooth, {10 + 5 * column, 5 + 6 * row}, {});
    }

    const std::vector<int32_t> destinations = SignDestinations(area);
    for (size_t i = 0; i < destinations.size(); ++i) {
        const int32_t destination = destinations[i];
        placer.Place(SampleTypes::Sign(destination), kSigns[i], {{uint16_t(kAreaSign + destination), 0}});
        placer.Place(SampleTypes::kStartTile, kEntryTiles[i], {{uint16_t(kEntryStartTile + destination), 0}});
        placer.Place(SampleTypes::kMarker, kSigns[i], {{kChaseExit, destination}});
    }
    if (HasManhole(area))
        placer.Place(SampleTypes::kManhole, kManholeTile, {{kManhole, 0}});

    for (const Tile& tile : kStartTilePlaces)
        placer.Place(SampleTypes::kStartTile, tile, {{kGenericStartTile, 0}});
    placer.Place(SampleTypes::kStartTile, kSuspectStart, {{kSuspectStartTile, 0}});
    for (const Tile& tile : kGoToPlaces)
        placer.Place(SampleTypes::kMarker, tile, {{kGoToPoint, 0}});

    // Each trap start tile holds its component at its own corner.
    for (int32_t i = 0; i < kTrapStartTiles; ++i)
        placer.Place(SampleTypes::kMarker, {8 + 2 * i, 1}, {{kTrapStartTile, 0}});
    for (int32_t i = 0; i < kRedHerringStartTiles; ++i)
        placer.Place(SampleTypes::kStartTile, {8 + 5 * i, 36}, {{kRedHerringStartTile, 0}});

    placer.Place(SampleTypes::kMarker, kChaseStartTile, {{kChasePoint, kChaseStart}});
    placer.Place(SampleTypes::kMarker, kChasePointATile, {{kChasePoint, kChasePointA}});
    placer.Place(SampleTypes::kMarker, kChasePointBTile, {{kChasePoint, kChasePointB}});
    // The light-up tiles hide until a chase shows them.
    for (int32_t code = 0; code < kChaseTiles; ++code) {
        const Tile tile{kChaseStartTile.x + 2 * (code % 4), kChaseStartTile.y + 2 * (code / 4)};
        placer.Place(SampleTypes::kChaseTile, tile, {{kChaseSlot, code + 1}, {kHidden, 0}});
    }
    return !placer.Failed();
}
