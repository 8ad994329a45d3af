/*
 * Sets up, resets and tears down the world of one game, and answers who the current player, the
 * suspects and the dog are. The characters belong to the cast and can stand outside the object
 * container, so clearing takes them out and deletes them apart from the other objects. A new game
 * seeds the areas, starts the turn engine, and then creates the players and suspects, in that
 * order. The chase, the overlay and the loader come from factories in the services, and the
 * session holds pointers to the world's event queue and synch stream.
 */
#include "Rules/World.h"

#include <algorithm>
#include <array>

#include "AI/GameApp.h"
#include "AI/GameSettings.h"
#include "AI/GameSound.h"
#include "AI/GameUi.h"
#include "AI/Player_AI.h"
#include "AI/Rufkin_AI.h"
#include "AI/Suspect_AI.h"
#include "AI/Villian_AI.h"
#include "AI/WorldDog.h"
#include "AI/WorldPlayer.h"
#include "AI/WorldSuspect.h"
#include "AI/WorldVillain.h"
#include "Base/CommandLineOptions.h"
#include "Base/GameInstance.h"
#include "Rules/GameSession.h"
#include "Rules/TurnEngine.h"
#include "Rules/WorldOverlay.h"
#include "Rules/WorldOwnLoader.h"
#include "Sys/NSysLog.h"
#include "World/FloorObject.h"
#include "World/InteractiveObject.h"
#include "World/RedHerring.h"
#include "World/RufkinObject.h"
#include "World/StationaryObject.h"
#include "World/TrapComponent.h"

namespace {

// The resource group of the menus, unloaded once a game is set up.
constexpr int32_t kMenuResourceGroup = 0;

}  // namespace

World::World(const GameServices& services, ObjectTypeSource* source)
    : WorldContainer(source), m_AreaSeeding(services.random, services.options), m_services(services)
{
    // This belongs in the body, when the members exist: the factories receive this world, and the
    // session receives the addresses of two members.
    MakeParts();
    NSysLog("Synching multiplayer games is set to %d\n", Synching() ? 1 : 0);
}

World::~World()
{
    Clear();
    // The session outlives the game: it must not keep pointers into it.
    m_services.session.SetEventQueue(nullptr);
    m_services.session.SetSynchStream(nullptr);
}

// Run at construction and again after a reset. The chase and overlay factories are called without
// a test and so must be set; only the loader has a fallback.
void World::MakeParts()
{
    m_chase.sequence = m_services.makeChase(*this);
    m_pOverlay = m_services.makeOverlay(*this);
    m_loader = m_services.makeLoader ? m_services.makeLoader(*this) : std::make_unique<WorldOwnLoader>(*this);
    m_services.session.SetEventQueue(&m_EventQueue);
    m_services.session.SetSynchStream(&m_SynchStream);
}

// Takes the object out of the container without deleting it, so whoever holds the pointer still
// owns it. An object that is not in the container just loses its footprint mark.
void World::TakeOut(RufkinObject* object)
{
    if (!object)
        return;
    // Out of the world it can no longer lift its mark: a player gone down a
    // manhole would block its tile while the area stays built, and a load,
    // which builds the area without it, would not.
    object->UnmarkFootprint();
    // The stored index is a shortcut, trusted only if that place really holds this object;
    // otherwise the container is searched by identity.
    const int32_t index = object->GetIndex();
    if (index >= 0 && index < GetObjectCount() && GetObject(index) == object) {
        RemoveObject(index);
        return;
    }
    for (int32_t i = 0; i < GetObjectCount(); ++i) {
        if (GetObject(i) == object) {
            RemoveObject(i);
            return;
        }
    }
}

// Every character is taken out of the container by identity before the
// sweep, so that none is deleted twice whatever area it believes it is in.
std::vector<RufkinObject*> World::OwnedCharacters(bool withDog) const
{
    std::vector<RufkinObject*> characters;
    for (WorldPlayer* player : m_cast.players) {
        if (player)
            characters.push_back(player->Object());
    }
    for (WorldSuspect* suspect : m_cast.suspects) {
        if (suspect)
            characters.push_back(suspect->Object());
    }
    if (withDog && m_cast.dog)
        characters.push_back(m_cast.dog->Object());
    if (m_cast.villain)
        characters.push_back(m_cast.villain->Object());
    return characters;
}

void World::DeleteCharacters()
{
    // The list is made first because the cast is emptied before the deletions. In that way no
    // destructor can find a half-deleted character through the cast.
    const std::vector<RufkinObject*> characters = OwnedCharacters(true);
    for (RufkinObject* object : characters)
        TakeOut(object);
    m_cast = {};
    for (RufkinObject* object : characters)
        delete object;
}

void World::Clear()
{
    // The characters go before DeleteAllObjects, which would otherwise delete those standing in
    // the container and leave the cast pointing at them.
    DeleteCharacters();
    m_area.goToPoints.clear();
    DeleteAllObjects();
    // Nothing may point into the deleted objects.
    m_areaLists = {};
    m_pieces = {};
    m_noPath.object = nullptr;
    m_pick = {};
    m_chase.sequence.reset();
    m_pOverlay.reset();
    // From here on CurrentPlayer answers null. The world has no chase or overlay either until
    // MakeParts runs again.
    m_pTurnEngine.reset();
}

void World::ResetForLoad()
{
    // Clear has to come first: the plain assignments below merely forget the raw pointers in the
    // cast and would leak the characters.
    Clear();
    // The session points to this same stream object, so it is emptied and rewound, not replaced.
    m_SynchStream.SetLength(0);
    m_SynchStream.Seek(0, NSysFile::begin);
    m_synch = {};
    m_turn = {};
    m_flags = {};
    m_CharacterMemory = {};
    m_CellGrid.FreeCells();
    m_WalkGrid.Clear();
    m_EventQueue.Clear();
    m_clock = {};
    m_area = {};
    m_pick = {};
    m_areaLists = {};
    m_pieces = {};
    m_cast = {};
    m_chase = {};
    m_camera = {};
    m_noPath = {};
    // The window's other fields keep their values; it is just marked as out of date.
    m_window.stale = true;
    m_AreaSeeding.Reset();
    m_actions = {};
    m_phaseFlags = {};
    m_pRelayPending = nullptr;
    m_drawList = {};
    // The parts are made after the assignments, since resetting m_chase any later would destroy
    // the new sequence. No turn engine is made here, so it stays null until one is created.
    MakeParts();
}

void World::SetNameAndClasses(const char* name)
{
    SetName(name);
    RegisterObjectClasses();
}

void World::RegisterObjectClasses()
{
    RegisterObjectClass("ClassTypeFloor", &FloorObject::s_classRecord);
    RegisterObjectClass("ClassTypeStationaryObject", &StationaryObject::s_classRecord);
    RegisterObjectClass("ClassTypeInteractiveObject", &InteractiveObject::s_classRecord);
    RegisterObjectClass("ClassTypeAnimatedObject", &RufkinObject::s_classRecord);
    RegisterObjectClass("ClassTypePickup", &TrapComponent::s_classRecord);
    RegisterObjectClass("ClassTypeNonPickup", &RedHerring::s_classRecord);
    RegisterObjectClass("ClassTypeCharacter", &Player_AI::s_classRecord);
    RegisterObjectClass("ClassTypeSuspect", &Suspect_AI::s_classRecord);
    RegisterObjectClass("ClassTypeVillian", &Villian_AI::s_classRecord);
    RegisterObjectClass("ClassTypeRufkin", &Rufkin_AI::s_classRecord);
}

int32_t World::SeedGame()
{
    // The seeding must run before GetPlayerArea is asked. With seats 1 and 3 filled the game
    // starts in the area of seat 1; with no seat filled the result is kNoArea.
    m_AreaSeeding.Seed(AreaSeeding::Seats::From(m_services.setup));
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        if (m_services.setup.GetPlayerKind(seat) != GameInstance::kindNone)
            return m_AreaSeeding.GetPlayerArea(seat);
    }
    return kNoArea;
}

void World::NewGame()
{
    GameInstance& setup = m_services.setup;
    if (IsNetworkGame())
        m_services.settings.SwitchOffHelpHints();
    // Every machine of the game starts the dog's draws alike.
    m_CharacterMemory.dogRandom = m_services.random.State();
    // The seeding is handed the same generator, so the copy for the dog has to be taken before
    // this call.
    const int32_t startArea = SeedGame();

    // For an unknown variant the setup goes on without an engine, which is why the later uses test
    // the pointer.
    m_pTurnEngine = TurnEngine::Create(setup.GetVariant(), *this);
    if (!m_pTurnEngine)
        NSysLog("ERROR: World: no turn engine for variant %d; the game has no current player.\n", setup.GetVariant());
    NSysLog("\nStarting Turn Engine.\n");
    if (m_pTurnEngine)
        m_pTurnEngine->Start();

    m_turn.nextArea = startArea;
    setup.SetState(GameInstance::stateGame);

    // The menus' group is the players' group too: it is freed before the
    // players load into it, or their types and pictures would be read twice.
    m_services.app.UnloadResourceGroup(kMenuResourceGroup);
    NSysLog("\nCreating Players.\n");
    // Only the first filled seat can have the start area marked, since that area is its own. If
    // seat 0 holds a player without a brain and seat 1 one with a brain, neither is marked.
    bool first = true;
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        if (setup.GetPlayerKind(seat) == GameInstance::kindNone)
            continue;
        WorldPlayer* player = CreatePlayer(seat);
        if (player && first && player->HasBrain()) {
            player->MarkExplored(startArea);
            const char* name = AreaName(startArea);
            NSysLog("*** Setting explored area to %s\n", name ? name : "(none)");
        }
        first = false;
        if (player)
            TakeOut(player->Object());
    }
    // The engine chose the first seat before its player existed: the bar
    // shows that player's snacks only now.
    if (m_pTurnEngine)
        m_pTurnEngine->ShowCurrentBudget();

    NSysLog("Creating Suspects.\n");
    // The suspects are taken out as soon as they are made, like the players, so setup leaves none
    // of them in the container.
    for (int32_t id = 0; id < kSuspects; ++id) {
        if (WorldSuspect* suspect = CreateSuspect(id))
            TakeOut(suspect->Object());
    }

    m_services.sound.StopAllChannels();
}

int32_t World::CurrentPlayerIndex() const
{
    return m_pTurnEngine ? m_pTurnEngine->CurrentPlayer() : kNoPlayer;
}

WorldPlayer* World::CurrentPlayer() const
{
    // Null covers three cases: no engine, seat 4, and a seat whose player has not been created.
    // The wheel code depends on this to do nothing.
    const int32_t seat = CurrentPlayerIndex();
    return seat >= 0 && seat < kSeats ? m_cast.players[static_cast<size_t>(seat)] : nullptr;
}

WorldSuspect* World::Suspect(int32_t id) const
{
    return id >= 0 && id < kSuspects ? m_cast.suspects[static_cast<size_t>(id)] : nullptr;
}

// The dog is created on the first call, and each call also brings its follow target up to date.
// The result is null if no dog could be made.
WorldDog* World::Dog()
{
    if (!m_cast.dog)
        m_cast.dog = CreateDog();
    // While a chase runs the dog follows nobody.
    if (!m_cast.dog || m_chase.running) {
        if (m_cast.dog)
            m_cast.dog->SetFollowTarget(nullptr);
        return m_cast.dog;
    }
    WorldPlayer* player = CurrentPlayer();
    RufkinObject* object = player ? player->Object() : nullptr;
    // The dog follows the player only if the player stands in this world and the current seat is
    // the dog's owner; otherwise its target stays as it was.
    if (object && object->GetOwner() == this && CurrentPlayerIndex() == m_turn.dogOwner)
        m_cast.dog->SetFollowTarget(object);
    return m_cast.dog;
}

// The result is a segment, not an outcome code, and must be translated with the same wheel:
// segment 7 is code 0 on the fun wheel but 6 on the chaos wheel.
int32_t World::SpinFunWheel()
{
    return Random().SpinWheel(SharedRandom::Wheel::fun, CurrentPlayerIndex(), *this, m_turn.sent.funWheelResult);
}

int32_t World::SpinChaosWheel()
{
    return Random().SpinWheel(SharedRandom::Wheel::chaos, CurrentPlayerIndex(), *this, m_turn.sent.chaosWheelResult);
}

bool World::Synching() const
{
    // The option is asked at each call and not stored in the world.
    return m_services.options.GetSynchMulti();
}
