/*
 * Fills a catalog with minimal types under the file names that the area tables give, so that
 * characters and dynamic objects can be made without real data. The object classes are registered
 * first, then one single-frame type is added per file. Only the class name and the footprint size
 * differ between them.
 */
#include "Support/CharacterTypes.h"

#include "Rules/AreaTables.h"
#include "Rules/World.h"
#include "SamplePark/TypeCatalog.h"
#include "Support/FakeWorldCharacters.h"
#include "Support/FakeWorldPlayer.h"

namespace {

// Animation 0, one frame without a picture whose footprint box has the size
// given.
TypeDescription Type(const std::string& name, const char* className, int32_t size)
{
    const FrameDescription frame{0, 0, {{0, 0, 0, 0, size, size, 0}}, false};
    TypeDescription type{name, className, 0, {}, {}};
    type.animations.push_back({0, IsoFrames::playLoop, 10, 0, 0, {frame}, false});
    return type;
}

}  // namespace

void CharacterTypes::Register()
{
    World::RegisterObjectClasses();
    WorldContainer::RegisterObjectClass("FakeWorldPlayer", &FakeWorldPlayer::s_classRecord);
    WorldContainer::RegisterObjectClass("FakeWorldSuspect", &FakeWorldSuspect::s_classRecord);
    WorldContainer::RegisterObjectClass("FakeWorldDog", &FakeWorldDog::s_classRecord);
    WorldContainer::RegisterObjectClass("FakeWorldVillain", &FakeWorldVillain::s_classRecord);
}

void CharacterTypes::Add(TypeCatalog& catalog, int32_t redHerringSize, bool realCharacters)
{
    // The types name their classes as text, so the classes are registered before a type that
    // refers to them is added.
    Register();
    // A footprint box of size 0 stands on one tile.
    constexpr int32_t kTile = 0;
    // realCharacters switches only the class of players and suspects; the dog and the villain stay
    // fake either way.
    for (int32_t seat = 0; seat < kSeats; ++seat)
        catalog.Add(
            Type(AreaTables::PlayerFile(seat), realCharacters ? "ClassTypeCharacter" : "FakeWorldPlayer", kTile));
    for (int32_t id = 0; id < kSuspects; ++id)
        catalog.Add(Type(AreaTables::SuspectFile(id), realCharacters ? "ClassTypeSuspect" : "FakeWorldSuspect", kTile));
    catalog.Add(Type(AreaTables::DogFile(), "FakeWorldDog", kTile));
    catalog.Add(Type(AreaTables::VillainFile(), "FakeWorldVillain", kTile));
    // Every dynamic id gets two types, a pickup of one tile and a non-pickup whose box has the
    // caller's size.
    for (int32_t id = 0; id < AreaTables::kDynamicIds; ++id) {
        catalog.Add(Type(AreaTables::TrapComponentFile(id), "ClassTypePickup", kTile));
        catalog.Add(Type(AreaTables::RedHerringFile(id), "ClassTypeNonPickup", redHerringSize));
    }
}
