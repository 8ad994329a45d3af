/*
 * Builds a small playable area in memory for tests that pick objects with the mouse. The
 * constructor describes the types, starts the engine, searches for a seeding that suits the tests,
 * then lays the objects in one row along x and enters them in the world's lists. Tests then call
 * Aim or AimAt, which scroll the view rather than move the point, so a later call makes an earlier
 * window point stale.
 */
#include "Support/PickArea.h"

#include "Rules/AreaSeeding.h"

namespace {

constexpr int32_t kSpacing = 96;
constexpr int32_t kFirstX = 96;
constexpr int32_t kRow = 0;
constexpr int32_t kPickedSpots = 3;

}  // namespace

TypeDescription PickArea::Type(const std::string& name, const char* className,
                               std::vector<std::pair<uint16_t, int32_t>> properties, bool pickBoxes) const
{
    FrameDescription frame;
    frame.dx = -2 * kBox;
    frame.dy = -2 * kBox;
    frame.boxes.push_back({0, 0, 0, 0, kBox, kBox, kBox});
    if (pickBoxes) {
        // Two pick boxes at opposite corners, whose outlines leave the
        // middle of the object's own box free.
        frame.boxes.push_back({1, 3 * kBox / 4, 0, 0, kBox / 4, kBox / 4, kBox});
        // By Aim's projection, where screen x is x - y, this box covers -32 to -16 and the one
        // before it 16 to 32, so -16 to 16 stays free.
        frame.boxes.push_back({1, 0, 3 * kBox / 4, 0, kBox / 4, kBox / 4, kBox});
    }
    AnimationDescription animation;
    animation.width = 4 * kBox;
    animation.height = 4 * kBox;
    animation.frames.push_back(frame);
    return {name, className, 0, {animation}, std::move(properties)};
}

// The type is attached before the object joins the world, and position and properties are set
// before OnAddedToWorld runs. Release pairs with the lookup in the catalog.
template <typename T>
T* PickArea::Put(T* object, const std::string& type, int32_t x, int32_t y)
{
    ObjectTypeHandle* handle = catalog.GetBaseObject(type.c_str());
    object->AttachBaseObject(handle);
    handle->Release();
    world().AddObject(object);
    object->SetPosition(x, y, 0);
    object->ApplyProperties();
    object->OnAddedToWorld();
    return object;
}

PickArea::PickArea(bool withManhole)
{
    // Types find their classes when they are added, so registration comes first.
    RegisterWorldObjectClasses();
    catalog.Add(Type("Box", "ClassTypeInteractiveObject", {}));
    catalog.Add(Type("PickBoxes", "ClassTypeInteractiveObject", {}, true));
    catalog.Add(Type("Piece", "ClassTypePickup", {}));
    catalog.Add(Type("Herring", "ClassTypeNonPickup", {}));
    catalog.Add(Type("Tile", "ClassTypeFloor", {}));
    catalog.Add(Type("SignTo1", "ClassTypeStationaryObject", {{701, 1}}));
    catalog.Add(Type("SignTo3", "ClassTypeStationaryObject", {{703, 1}}));
    catalog.Add(Type("Manhole", "ClassTypeStationaryObject", {{800, 1}}));
    catalog.Add(Type("Swing", "ClassTypeAnimatedObject", {{901, 1}}));
    catalog.Add(Type("Figure", "", {}));

    m.setup.SetGameMode(GameInstance::modeSinglePlayer);
    m.setup.SetDifficulty(GameInstance::difficultyAverage);
    m.SetSeats(GameInstance::kindHuman, GameInstance::kindEasyComputer);
    m.StartEngine(GameInstance::variantStandard);

    // The first game whose suspect 0 stands in an area where seat 0's first
    // spots are seeded.
    auto fits = [this](int32_t area) {
        for (int32_t k = 0; k < kPickedSpots; ++k) {
            if (!seeding().IsSpotSeeded(0, area, k))
                return false;
        }
        return true;
    };
    // Counting states up from 1 makes each run settle on the same game. The loop ends with the
    // world still holding the seeding that fitted, which the steps below read.
    for (uint32_t idum = 1; m_area == kNoArea; ++idum) {
        m.random.SetState(idum);
        seeding().Seed(AreaSeeding::Seats::From(m.setup));
        const int32_t candidate = seeding().AreaOfSuspect(0);
        if (fits(candidate))
            m_area = candidate;
    }
    seeding().MovePlayer(0, m_area);
    world().SetCurrentArea(m_area);
    world().GetWalkGrid()->Build(&world(), 0, 0, 1600, 480);
    world().SetPlayfieldWindow({0, 0, 640, 424});
    world().SetVisibleRect({0, 0, 640, 424});
    player().SetPosition(16, 16, 0);

    int32_t x = kFirstX;
    auto next = [&x] {
        const int32_t at = x;
        x += kSpacing;
        return at;
    };
    // Indices 0 and 1 get the plain box and index 2 the pick boxes, at x 96, 192 and 288.
    for (int32_t i = 0; i < kPickedSpots; ++i)
        interactive.push_back(Put(new InteractiveObject, i + 1 < kPickedSpots ? "Box" : "PickBoxes", next(), kRow));
    suspect = static_cast<FakeWorldSuspect*>(world().CreateSuspect(0));
    // The world creates the suspect itself, so it is set up by hand instead of through Put.
    ObjectTypeHandle* figure = catalog.GetBaseObject("Figure");
    suspect->AttachBaseObject(figure);
    figure->Release();
    suspect->SetPosition(next(), kRow, 0);
    suspect->SetSelectable(true);
    world().AddPickable(suspect);
    for (int32_t j = 0; j < 2; ++j) {
        auto* component = Put(new TrapComponent, "Piece", next(), kRow);
        // The ids come from the area's own seeding, so the pieces match what the game expects
        // here; at() throws if fewer than two were seeded.
        component->SetId(seeding().Components(m_area).at(static_cast<size_t>(j)));
        components.push_back(component);
        world().AddTrapComponent(component);
        world().AddPickable(component);
        RufkinObject* tile = Put(new RufkinObject, "Tile", component->GetX(), component->GetY() + kSpacing);
        startTiles.push_back(tile);
        world().AddTrapStartTile(tile);
    }
    for (int32_t j = 0; j < 2; ++j) {
        auto* herring = Put(new RedHerring, "Herring", next(), kRow);
        herring->SetId(j);
        herrings.push_back(herring);
        world().AddRedHerring(herring);
        world().AddPickable(herring);
    }
    signs.push_back(Put(new StationaryObject, "SignTo1", next(), kRow));
    signs.push_back(Put(new StationaryObject, "SignTo3", next(), kRow));
    // The place is taken even without a manhole, so the animated object stands at x 1152 in both
    // variants.
    const int32_t manholeX = next();
    if (withManhole)
        manhole = Put(new StationaryObject, "Manhole", manholeX, kRow);
    animated = Put(new RufkinObject, "Swing", next(), kRow);
    // Drops the calls recorded during set-up, so a test sees only those it causes.
    world().calls.clear();
    m.ui.bar.calls.clear();
}

// For (112, 16, 16) the screen point is (96, 48) and the view starts at (-224, -164), which puts
// the point at (320, 212), the middle of the 640 x 424 window.
GamePoint PickArea::Aim(int32_t x, int32_t y, int32_t z)
{
    const int32_t sx = x - y;
    const int32_t sy = (x + y) / 2 - z;
    world().SetVisibleRect({sx - 320, sy - 212, sx + 320, sy + 212});
    return {320, 212};
}

GamePoint PickArea::AimAt(const RufkinObject& object)
{
    return Aim(object.GetX() + kBox / 2, object.GetY() + kBox / 2, object.GetZ() + kBox / 2);
}
