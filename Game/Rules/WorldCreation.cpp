/*
 * Makes the player, suspect, villain and dog objects from their files and puts them in the area
 * container. Each goes through NewObject, which builds the object, and AsCharacter, which checks
 * its class, before it is set up. Players, suspects and the villain are made once and linked in
 * m_cast; a later call finds the link and only makes sure that the object is in the container. A
 * failed creation leaves the link null, so the next call tries again.
 */
#include <algorithm>

#include "AI/GameApp.h"
#include "AI/WorldPlayer.h"
#include "AI/WorldSuspect.h"
#include "AI/WorldVillain.h"
#include "Base/GameInstance.h"
#include "Rules/AreaTables.h"
#include "Rules/World.h"
#include "Sys/NSysLog.h"
#include "World/ObjectTypeHandle.h"
#include "World/ObjectTypeSource.h"
#include "World/RufkinObject.h"

namespace {

// The object as the character interface, or null (the object deleted, with
// a log line) when its class is not that character.
template <typename Character>
Character* AsCharacter(RufkinObject* object, const char* file)
{
    if (!object)
        return nullptr;
    // A cross-cast: an interface such as WorldDog does not derive from RufkinObject but hands it
    // out through Object(), so a static_cast would not do.
    if (auto* character = dynamic_cast<Character*>(object))
        return character;
    NSysLog("ERROR: World: %s makes no character of its kind\n", file);
    delete object;
    return nullptr;
}

}  // namespace

RufkinObject* World::NewObject(const char* file, int32_t group)
{
    // The group stays set on the app after this call; nothing here puts the former one back.
    m_services.app.SetResourceGroup(group);
    ObjectTypeSource* source = GetTypeSource();
    ObjectTypeHandle* handle = source ? source->GetBaseObject(file) : nullptr;
    if (!handle) {
        NSysLog("ERROR: World: no base object %s\n", file);
        return nullptr;
    }
    IsoObject* made = CreateObject(handle);
    // Released whether or not an object was made, so no path below has to do it.
    handle->Release();
    auto* object = dynamic_cast<RufkinObject*>(made);
    if (made && !object)
        delete made;
    return object;
}

void World::PutIn(RufkinObject* object)
{
    // Characters outlast an area and may be in the container already; the search keeps one from
    // being added twice.
    for (int32_t i = 0; i < GetObjectCount(); ++i) {
        if (GetObject(i) == object)
            return;
    }
    AddObject(object);
}

WorldPlayer* World::CreatePlayer(int32_t seat)
{
    if (seat < 0 || seat >= kSeats)
        return nullptr;
    WorldPlayer*& slot = m_cast.players[static_cast<size_t>(seat)];
    if (!slot) {
        const char* file = AreaTables::PlayerFile(seat);
        auto* player = AsCharacter<WorldPlayer>(NewObject(file, AreaTables::kPlayerGroup), file);
        if (!player)
            return nullptr;
        player->SetSlot(seat);
        // A client thinks only for a computer player of its own seat; the
        // host's are remote players here.
        int32_t kind = m_services.setup.GetPlayerKind(seat);
        // Only this local value changes, the setup keeps the seat's real kind. On a client that
        // owns seat 1, a computer in seat 0 gets its brain made as a human.
        if (IsNetworkGame() && !IsHost() && kind < GameInstance::kindHuman && seat != OwnSeat())
            kind = GameInstance::kindHuman;
        player->CreateBrain(kind, m_services.makeBrain);
        player->Object()->ComputeFootprint();
        // Linked only once fully set up.
        slot = player;
    }
    PutIn(slot->Object());
    return slot;
}

WorldSuspect* World::CreateSuspect(int32_t id)
{
    if (id < 0 || id >= kSuspects)
        return nullptr;
    WorldSuspect*& slot = m_cast.suspects[static_cast<size_t>(id)];
    if (!slot) {
        const char* file = AreaTables::SuspectFile(id);
        auto* suspect = AsCharacter<WorldSuspect>(NewObject(file, AreaTables::kSuspectGroup), file);
        if (!suspect)
            return nullptr;
        suspect->SetSuspectId(id);
        // Shuffled at creation only, so a suspect met again keeps its decks as they are.
        suspect->ShuffleDecks(m_services.random);
        suspect->Object()->ComputeFootprint();
        slot = suspect;
    }
    // The seeding decides who is the culprit: without its kind a suspect
    // answers no question. A loaded game's piece sets it again.
    const int32_t area = m_AreaSeeding.AreaOfSuspect(id);
    // Done on every call, also for a suspect made earlier; one that is seeded in no area has no
    // master list to read and keeps its kind.
    if (area != kNoArea)
        slot->SetKind(m_AreaSeeding.MasterList(area).SuspectKind());
    RufkinObject* object = slot->Object();
    // The suspect may be listed from an earlier call, and must not be pickable twice.
    if (std::find(m_areaLists.pickables.begin(), m_areaLists.pickables.end(), object) == m_areaLists.pickables.end())
        m_areaLists.pickables.push_back(object);
    PutIn(object);
    return slot;
}

WorldVillain* World::CreateVillain()
{
    if (!m_cast.villain) {
        const char* file = AreaTables::VillainFile();
        m_cast.villain = AsCharacter<WorldVillain>(NewObject(file, AreaTables::kVillainGroup), file);
        if (!m_cast.villain)
            return nullptr;
        m_cast.villain->Object()->ComputeFootprint();
    }
    PutIn(m_cast.villain->Object());
    return m_cast.villain;
}

WorldDog* World::CreateDog()
{
    if (m_cast.dog) {
        PutIn(m_cast.dog->Object());
        return m_cast.dog;
    }
    const char* file = AreaTables::DogFile();
    auto* dog = AsCharacter<WorldDog>(NewObject(file, AreaTables::kLevelGroup), file);
    if (!dog)
        return nullptr;
    // A new dog cannot be in the container yet, so it needs no PutIn. Its link in m_cast is not
    // set here.
    AddObject(dog->Object());
    dog->Object()->ComputeFootprint();
    return dog;
}

RufkinObject* World::AreaSignFor(int32_t area) const
{
    // The first sign for the area wins; null means that no sign here leads there.
    for (const AreaSign& sign : m_areaLists.areaSigns) {
        if (sign.area == area)
            return sign.sign;
    }
    return nullptr;
}
