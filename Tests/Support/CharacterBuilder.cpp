/*
 * Lays a walk grid in the machine's world and enters players and suspects on it, all sharing one
 * catalog type. Both kinds are configured first and then pass through the same entry steps, which
 * attach the type, add the object, place it and start its idle motion.
 */
#include "Support/CharacterBuilder.h"

#include "AI/Player_AI.h"
#include "AI/Suspect_AI.h"
#include "SamplePark/TypeCatalog.h"
#include "Support/TestMachine.h"
#include "World/IsoFrames.h"

namespace {

constexpr const char* kTypeName = "built character";

TypeDescription CharacterType()
{
    TypeDescription type{kTypeName, "ClassTypeCharacter", 0, {}, {}};
    const FrameDescription frame{0, 0, {{3, 0, 0, 0, 16, 16, 1}}, false};
    for (uint16_t id = 1; id <= 64; ++id)
        type.animations.push_back({id, IsoFrames::playLoop, 10, 32, 48, {frame, frame}, false});
    return type;
}

}  // namespace

CharacterBuilder::CharacterBuilder(TestMachine& machine, TypeCatalog& catalog) : m_machine(machine), m_catalog(catalog)
{
    // Several builders may use one catalog, so the type is added only if its name is not there
    // yet.
    if (!m_catalog.Find(kTypeName))
        m_catalog.Add(CharacterType());
    TestWorld& world = *m_machine.world;
    world.GetWalkGrid()->Build(&world, 0, 0, 640, 320);
}

void CharacterBuilder::Enter(Mobile_AI& character, int32_t x, int32_t y)
{
    ObjectTypeHandle* handle = m_catalog.GetBaseObject(kTypeName);
    character.AttachBaseObject(handle);
    handle->Release();
    m_machine.world->AddObject(&character);
    character.SetPosition(x, y, 0);
    // The type has no animation 0, so the idle motion must select a frame before the character
    // takes its place in the world.
    character.PlayMotion(0);
    character.OnAddedToWorld();
}

Player_AI* CharacterBuilder::SeatPlayer(int32_t seat, int32_t x, int32_t y)
{
    auto* player = new Player_AI();
    player->SetSlot(seat);
    player->CreateBrain(m_machine.setup.GetPlayerKind(seat), m_machine.Services().makeBrain);
    m_machine.world->SeatPlayer(seat, player);
    Enter(*player, x, y);
    return player;
}

Suspect_AI* CharacterBuilder::AddSuspect(int32_t id, int32_t kind, int32_t x, int32_t y)
{
    auto* suspect = new Suspect_AI();
    suspect->SetSuspectId(id);
    suspect->SetKind(kind);
    // The shuffle draws from the machine's shared generator, so the order in which suspects are
    // added affects their decks.
    suspect->ShuffleDecks(m_machine.random);
    Enter(*suspect, x, y);
    return suspect;
}
