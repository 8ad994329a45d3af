#include "SamplePark/SampleTypes.h"

#include "Rules/AreaTables.h"
#include "SamplePark/SampleArea.h"
#include "World/IsoFrames.h"

namespace {

// Box keys of a frame: the footprint, the pick shape, the floor contact.
constexpr int32_t kFootprintKey = 0;
constexpr int32_t kPickKey = 1;
constexpr int32_t kFloorKey = 3;

// The animation that opens an object (or shows a pick), the manhole's for a
// player with the dog, and the id that means no animation.
constexpr uint16_t kOpenAnimation = 109;
constexpr uint16_t kDogManholeAnimation = 154;
constexpr uint16_t kNoAnimation = 156;

constexpr uint8_t kFramesPerSecond = 10;
// A step takes four frames (a leg out, together, the other out, together);
// running steps faster.
constexpr int32_t kStepFrames = 4;
constexpr uint8_t kWalkRate = 8;
constexpr uint8_t kRunRate = 14;
// The property code of an object that can be picked.
constexpr uint16_t kSelectable = 901;

// Box sizes are at least 1, as the animation files store them.
// A flat outline of that size: it marks no walk tile. Its picture, the
// projected outline, reaches as far left of the object as the side along y
// is long.
FrameDescription Flat(int32_t sizeX, int32_t sizeY)
{
    return {-sizeY, 0, {{kFootprintKey, 0, 0, 0, sizeX, sizeY, 1}}, false};
}

// Stands on one walk tile (a floor contact of one pixel) and is picked by a
// box of that height around it.
FrameDescription Standing(int32_t height)
{
    return {-16, -height, {{kPickKey, -8, -8, 0, 16, 16, height}, {kFloorKey, 0, 0, 0, 1, 1, 1}}, false};
}

// One frame plays once: that is how a one-frame animation file reads.
AnimationDescription Still(uint16_t id, const FrameDescription& frame, int32_t width, int32_t height)
{
    return {id, IsoFrames::playOnce, 0, width, height, {frame}, false};
}

// Two frames, played once: an action the action queue waits for.
AnimationDescription Once(uint16_t id, const FrameDescription& frame, int32_t width, int32_t height)
{
    return {id, IsoFrames::playOnce, kFramesPerSecond, width, height, {frame, frame}, false};
}

AnimationDescription Looping(uint16_t id, const FrameDescription& frame, int32_t width, int32_t height)
{
    return {id, IsoFrames::playLoop, kFramesPerSecond, width, height, {frame, frame}, false};
}

// A level object that stands on its tile and opens: interactive objects,
// signs, trap components and red herrings. A booth's lid sounds as it lifts.
TypeDescription Openable(std::string name, const char* className, bool sounds = false)
{
    const FrameDescription frame = Standing(32);
    AnimationDescription open = Once(kOpenAnimation, frame, 32, 32);
    open.frames[1].sound = sounds;
    return {std::move(name), className, 0, {Still(0, frame, 32, 32), std::move(open)}, {}};
}

// A step cycle of four frames.
AnimationDescription Steps(uint16_t id, const FrameDescription& frame, uint8_t rate)
{
    return {id, IsoFrames::playLoop, rate, 32, 48, std::vector<FrameDescription>(kStepFrames, frame), false};
}

// Its picture, the projected rectangle, is as wide as both sides together.
TypeDescription FlatType(const std::string& name, int32_t sizeX, int32_t sizeY, std::vector<uint16_t> ids)
{
    TypeDescription type{name, "ClassTypeFloor", 0, {}, {}};
    for (uint16_t id : ids)
        type.animations.push_back(Still(id, Flat(sizeX, sizeY), sizeX + sizeY, (sizeX + sizeY) / 2));
    return type;
}

// Idle 1-8, walking 49-56, running 57-64 and the villain's moves 110-133
// loop;
// every other id up to 155 is an action played once.
TypeDescription Character(const char* name, const char* className)
{
    TypeDescription type{name, className, 0, {}, {}};
    const FrameDescription frame = Standing(48);
    for (uint16_t id = 0; id < kNoAnimation; ++id) {
        if (id >= 49 && id <= 56)
            type.animations.push_back(Steps(id, frame, kWalkRate));
        else if ((id >= 57 && id <= 64) || (id >= 110 && id <= 133))
            type.animations.push_back(Steps(id, frame, kRunRate));
        else if (id >= 1 && id <= 8)
            type.animations.push_back(Looping(id, frame, 32, 48));
        else
            type.animations.push_back(Once(id, frame, 32, 48));
    }
    return type;
}

// Lamp posts light the ground around them; tall, but standing on no tile.
TypeDescription Lamp()
{
    const FrameDescription post{-8, -60, {{kFootprintKey, -2, -2, 0, 4, 4, 60}}, false};
    return {
        SampleTypes::kLamp, "ClassTypeAnimatedObject", 0, {Still(0, post, 16, 64)}, {{301, 40}, {302, 5}, {303, 11}}};
}

int32_t Numbered(const std::string& name, std::string (*named)(int32_t))
{
    for (int32_t number = 0; number < kAreas; ++number) {
        if (name == named(number))
            return number;
    }
    return -1;
}

}  // namespace

std::string SampleTypes::Floor(int32_t area)
{
    return "Park\\Floor" + std::to_string(area) + ".bobj";
}

std::string SampleTypes::Sign(int32_t destination)
{
    return "Park\\Sign" + std::to_string(destination) + ".bobj";
}

int32_t SampleTypes::FloorArea(const std::string& name)
{
    return Numbered(name, Floor);
}

int32_t SampleTypes::SignDestination(const std::string& name)
{
    return Numbered(name, Sign);
}

std::vector<TypeDescription> SampleTypes::All()
{
    std::vector<TypeDescription> types;
    for (int32_t area = 0; area < kAreas; ++area)
        types.push_back(FlatType(Floor(area), SampleArea::kWidthTiles * SampleArea::kTileSize,
                                 SampleArea::kHeightTiles * SampleArea::kTileSize, {0}));
    types.push_back(FlatType(kStartTile, 64, 64, {0}));
    types.push_back(FlatType(kMarker, 16, 16, {0}));
    types.push_back(FlatType(kChaseTile, 32, 32, {0, 1, 2, 3, 4}));
    types.push_back(Openable(kBooth, "ClassTypeInteractiveObject", true));
    for (int32_t destination = 0; destination < kAreas; ++destination)
        types.push_back(Openable(Sign(destination), "ClassTypeStationaryObject"));
    types.push_back(Lamp());
    // A cover in the ground: picked, never in the way.
    const FrameDescription cover{-32, 0, {{kPickKey, 0, 0, 0, 32, 32, 4}, {kFootprintKey, 0, 0, 0, 32, 32, 1}}, false};
    types.push_back(
        {kManhole,
         "ClassTypeStationaryObject",
         0,
         {Still(0, cover, 64, 32), Once(kOpenAnimation, cover, 64, 32), Once(kDogManholeAnimation, cover, 64, 32)},
         {}});
    types.back().animations[1].frames[1].sound = true;
    for (int32_t id = 0; id < AreaTables::kDynamicIds; ++id) {
        types.push_back(Openable(AreaTables::TrapComponentFile(id), "ClassTypePickup"));
        types.push_back(Openable(AreaTables::RedHerringFile(id), "ClassTypeNonPickup"));
    }
    for (int32_t seat = 0; seat < kSeats; ++seat)
        types.push_back(Character(AreaTables::PlayerFile(seat), "ClassTypeCharacter"));
    // Suspects are picked to be questioned.
    for (int32_t id = 0; id < kSuspects; ++id) {
        types.push_back(Character(AreaTables::SuspectFile(id), "ClassTypeSuspect"));
        types.back().properties.push_back({kSelectable, 0});
    }
    types.push_back(Character(AreaTables::DogFile(), "ClassTypeRufkin"));
    types.push_back(Character(AreaTables::VillainFile(), "ClassTypeVillian"));
    return types;
}

void SampleTypes::AddTo(TypeCatalog& catalog)
{
    for (const TypeDescription& type : All()) {
        if (!catalog.Find(type.name))
            catalog.Add(type);
    }
}
