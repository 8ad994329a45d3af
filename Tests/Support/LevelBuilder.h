#pragma once

#include <cstdint>
#include <string>

#include "World/WorldContainer.h"

class RufkinObject;
class TypeCatalog;

// Builds an area's level with the system's own level and pack writers: a
// ground of side x side world pixels at (0, 0), then start tiles and the
// other marks of the level data, each a 4 x 4-tile floor object with its
// property code. Write saves it as a level pack file.
class LevelBuilder {
public:
    // Property codes of the marks.
    static constexpr int32_t kGoToPoint = 403;
    static constexpr int32_t kSuspectStart = 404;
    static constexpr int32_t kStartTile = 405;
    static constexpr int32_t kEntryTileFirst = 450;
    static constexpr int32_t kTrapStartFirst = 500;
    static constexpr int32_t kRedHerringStart = 900;
    static constexpr int32_t kAreaSignFirst = 700;
    static constexpr int32_t kManhole = 800;

    LevelBuilder(TypeCatalog& catalog, int32_t side = 320);
    LevelBuilder(const LevelBuilder&) = delete;
    LevelBuilder& operator=(const LevelBuilder&) = delete;

    // A floor mark with the code at (x, y).
    RufkinObject* Mark(int32_t code, int32_t x, int32_t y);
    RufkinObject* EntryTile(int32_t fromArea, int32_t x, int32_t y) { return Mark(kEntryTileFirst + fromArea, x, y); }
    // A trap start tile naming tile (column, row) of its square.
    RufkinObject* TrapStart(int32_t column, int32_t row, int32_t x, int32_t y);
    RufkinObject* Sign(int32_t toArea, int32_t x, int32_t y);
    RufkinObject* Manhole(int32_t x, int32_t y);
    RufkinObject* Interactive(int32_t x, int32_t y);
    // A scenery object blocking the tiles from (x, y) over size pixels.
    RufkinObject* Blocker(int32_t x, int32_t y, int32_t size);

    // The level pack at a Windows-form path.
    void Write(const std::string& path);

private:
    RufkinObject* Add(const char* type, int32_t code, int32_t x, int32_t y);

    TypeCatalog& m_catalog;
    WorldContainer m_level;
};
