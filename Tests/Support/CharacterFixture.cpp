/*
 * Builds a small walk grid, puts characters on it through a shared catalog, and turns the grid
 * into plain values or text that tests can compare. The grid is laid in the constructor, before a
 * character can enter.
 */
#include "Support/CharacterFixture.h"

#include "World/IsoFrames.h"
#include "World/WalkGrid.h"

CharacterFixture::CharacterFixture()
{
    world.walkGrid.Build(&world, 0, 0, 320, 160);
}

TypeDescription CharacterFixture::CharacterType()
{
    TypeDescription type{"character", "ClassTypeCharacter", 0, {}, {}};
    const FrameDescription frame{0, 0, {{3, 0, 0, 0, 0, 0, 1}}, false};
    for (uint16_t id = 1; id <= 64; ++id) {
        // Ids 9 to 48 are left out, which gives 8 + 16 = 24 animations.
        if (id <= 8 || id >= 49)
            type.animations.push_back({id, IsoFrames::playLoop, 10, 32, 48, {frame, frame}, false});
    }
    return type;
}

void CharacterFixture::Enter(Mobile_AI* character, int32_t x, int32_t y, const TypeDescription& type)
{
    // Types are found by name alone: a different description under a name already in the catalog
    // is ignored, so a test's own type needs its own name.
    if (!catalog.Find(type.name))
        catalog.Add(type);
    ObjectTypeHandle* handle = catalog.GetBaseObject(type.name.c_str());
    character->AttachBaseObject(handle);
    handle->Release();
    world.AddObject(character);
    character->SetPosition(x, y, 0);
    // Attaching selects animation 0, which characters lack: stand idle first,
    // as the character classes do, so the frame's floor box blocks.
    character->PlayMotion(0);
    character->OnAddedToWorld();
}

Mobile_AI* CharacterFixture::AddAtTile(int32_t tileX, int32_t tileY)
{
    return Add(new Mobile_AI(), tileX * WalkGrid::kTileSize, tileY * WalkGrid::kTileSize);
}

std::vector<int32_t> CharacterFixture::Cells() const
{
    std::vector<int32_t> cells;
    const WalkGrid& grid = world.walkGrid;
    // Row by row, so tile (x, y) lands at index y * width + x; in a grid 21 wide, tile (2, 1) is
    // at 23.
    for (int32_t y = 0; y < grid.GetHeight(); ++y) {
        for (int32_t x = 0; x < grid.GetWidth(); ++x)
            cells.push_back(grid.GetCell(x, y));
    }
    return cells;
}

std::vector<std::string> CharacterFixture::Picture() const
{
    std::vector<std::string> rows;
    const WalkGrid& grid = world.walkGrid;
    for (int32_t y = 0; y < grid.GetHeight(); ++y) {
        std::string row;
        for (int32_t x = 0; x < grid.GetWidth(); ++x)
            row += grid.IsBlocked(x, y) ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}
