#pragma once

#include <string>
#include <vector>

#include "Plat/PlatRect.h"
#include "Support/MemSurfaces.h"
#include "Support/TempFolder.h"
#include "Support/TestMachine.h"

class IsoObject;

// Area 0 of the sample park from its level and resource packs, drawn the
// way the playfield draws it: the world's two passes through the object
// layer onto a memory page of 640 x 480 at 565. The first player stands
// below the area's first booth; the other players, the dog, a suspect and the
// villain stand in the gaps between the booths around it, each in an
// animation of its own. Sprites draw through the blitter module at
// modulePath.
class ParkArea {
public:
    static constexpr int32_t kWidth = 640;
    static constexpr int32_t kHeight = 480;

    explicit ParkArea(const std::string& modulePath);
    ~ParkArea();
    ParkArea(const ParkArea&) = delete;
    ParkArea& operator=(const ParkArea&) = delete;

    // Both passes over the view centred on the player, onto a cleared page.
    void Draw();
    // The page's pixel at a point of the world's screen, after Draw.
    uint32_t At(int32_t x, int32_t y);

private:
    TempFolder m_folder;
    MemSurfaces m_surfaces;

public:
    TestMachine m;
    MemSurfaces::Surface page;
    IsoObject* booth = nullptr;
    IsoObject* player = nullptr;
    struct Character {
        std::string type;
        IsoObject* object = nullptr;
    };
    // The first player first.
    std::vector<Character> characters;
    PlatRect view;
};
