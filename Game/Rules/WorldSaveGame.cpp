#include <memory>

#include "AI/GameApp.h"
#include "AI/GameSettings.h"
#include "AI/GameUi.h"
#include "AI/Mobile_AI.h"
#include "AI/TurnDisplay.h"
#include "AI/WorldPlayer.h"
#include "AI/WorldSuspect.h"
#include "Base/CommandLineOptions.h"
#include "Base/GameInstance.h"
#include "Rules/AreaTables.h"
#include "Rules/PieceCheckContext.h"
#include "Rules/SavedGameExtension.h"
#include "Rules/SavedGameFile.h"
#include "Rules/SavedPiece.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Sys/NSysGetTime.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysMemFile.h"
#include "World/RufkinObject.h"

namespace {

constexpr const char* kSaveSetup = "Couldn't SAVE GameInstance data!\n";
constexpr const char* kSaveSeed = "Couldn't SAVE idum!\n";
constexpr const char* kSaveSeeding = "Couldn't SAVE AreaSeeding data!\n";
constexpr const char* kSavePlayer = "Couldn't SAVE Player_AI data!\n";
constexpr const char* kSaveSuspect = "Couldn't SAVE Suspect_AI data!\n";
constexpr const char* kSaveEngine = "Couldn't SAVE TurnEngine data!\n";
constexpr const char* kLoadSetup = "Couldn't LOAD GameInstance data!\n";
constexpr const char* kLoadSeed = "Couldn't LOAD idum!\n";
constexpr const char* kLoadSeeding = "Couldn't LOAD AreaSeeding data!\n";
constexpr const char* kLoadPlayer = "Couldn't LOAD Player_AI data!\n";
constexpr const char* kLoadSuspect = "Couldn't LOAD Suspect_AI data!\n";
constexpr const char* kLoadEngine = "Couldn't LOAD TurnEngine data!\n";

bool IsSeated(const GameInstance& setup, int32_t seat)
{
    return setup.GetPlayerKind(seat) != GameInstance::kindNone;
}

// A saved game holds a local game of a variant whose engine keeps its turn:
// a network game would wait for a session that is not there, and the
// network variants' engines save nothing.
bool IsLoadableSetup(const GameInstance& setup)
{
    const int32_t mode = setup.GetGameMode();
    const int32_t variant = setup.GetVariant();
    return (mode == GameInstance::modeSinglePlayer || mode == GameInstance::modeHotSeat) &&
           variant >= GameInstance::variantStandard && variant <= GameInstance::variantTimedTurns;
}

// A character made only to read its piece, owned here and in no world.
template <typename Character>
struct Scratch {
    std::unique_ptr<RufkinObject> object;
    Character* character = nullptr;
};

}  // namespace

void World::AdoptSeed(uint32_t idum)
{
    m_services.random.SetState(idum);
    m_services.options.SetSeed(static_cast<int32_t>(idum));
    m_services.settings.RefreshSeedReadout();
}

bool World::SaveGame(int32_t slot, const char* description)
{
    if (slot == SavedGameFile::kQuickSlot && (IsNetworkGame() || m_chase.running)) {
        NSysLog("QuickSave refused: network game or chase running\n");
        return false;
    }
    return SavedGameFile::Write(m_services.app.SaveGamesFolder(), slot,
                                [&](NSysFile& file) { return WriteSavedGame(file, description); });
}

bool World::WriteSavedGame(NSysFile& file, const char* description)
{
    const GameInstance& setup = m_services.setup;
    if (!SavedPiece::Run(kSaveSetup,
                         [&] { return SavedGameFile::WriteDescription(file, description) && setup.Save(file); }))
        return false;
    // Saved at the end of a turn whose hand-over built the next player's area,
    // the game resumes from the generator as it was before that build: the
    // load's first frame builds the area again and draws as the hand-over did.
    const uint32_t idum = m_turn.handOverSeed.value_or(m_services.random.State());
    if (!SavedPiece::Run(kSaveSeed, [&] { return SavedPiece::WriteU32(file, idum); }))
        return false;
    if (!SavedPiece::Run(kSaveSeeding, [&] { return m_AreaSeeding.Save(file, AreaSeeding::Seats::From(setup)); }))
        return false;
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        WorldPlayer* player = m_cast.players[static_cast<size_t>(seat)];
        if (player)
            player->MarkDogOwner(seat == m_turn.dogOwner);
        // The load's first frame runs the arrival that this hand-over ran.
        const bool arriving = player && m_turn.handOverByManhole && seat == CurrentPlayerIndex();
        if (arriving)
            player->SetCameByManhole(true);
        const bool saved =
            !IsSeated(setup, seat) || SavedPiece::Run(kSavePlayer, [&] { return player && player->Save(file); });
        if (arriving)
            player->SetCameByManhole(false);
        if (!saved)
            return false;
    }
    for (WorldSuspect* suspect : m_cast.suspects) {
        if (!SavedPiece::Run(kSaveSuspect, [&] { return suspect && suspect->Save(file); }))
            return false;
    }
    // The engine logs its own failed write; only a missing engine is told here.
    if (!m_pTurnEngine) {
        NSysLog("%s", kSaveEngine);
        return false;
    }
    if (!m_pTurnEngine->Save(file))
        return false;
    // A loaded game whose area is not built yet is still the game it loaded.
    SavedGameExtension extension = m_turn.loadedExtension.value_or(SavedGameExtension{});
    if (!m_turn.loadedExtension) {
        extension.frameMs = m_clock.frameMs;
        extension.lastPhantomArea = m_CharacterMemory.lastPhantomArea;
        extension.kept = m_turn.keptArea;
        for (int32_t seat = 0; seat < kSeats; ++seat) {
            WorldPlayer* player = m_cast.players[static_cast<size_t>(seat)];
            if (player && IsSeated(setup, seat)) {
                const Mobile_AI& mobile = *player->Mobile();
                extension.places[static_cast<size_t>(seat)] = {mobile.GetLastX(), mobile.GetLastY(),
                                                               mobile.GetLastArea()};
            }
        }
    }
    // A file without the dog's draws has started them from its seed by now.
    if (!extension.dog)
        extension.dog = SavedGameExtension::Dog{m_CharacterMemory.dogFollowDistance, m_CharacterMemory.dogRandom};
    // The players' own routes; those of a loaded game whose file had none
    // are still empty, as the file left them.
    if (!extension.routes) {
        std::array<AreaRoute, kSeats>& routes = extension.routes.emplace();
        for (int32_t seat = 0; seat < kSeats; ++seat) {
            if (WorldPlayer* player = m_cast.players[static_cast<size_t>(seat)])
                routes[static_cast<size_t>(seat)] = player->Mobile()->GetAreaRoute();
        }
    }
    if (!extension.idle) {
        std::array<IdleTimers, kSeats>& idle = extension.idle.emplace();
        for (int32_t seat = 0; seat < kSeats; ++seat) {
            if (WorldPlayer* player = m_cast.players[static_cast<size_t>(seat)])
                idle[static_cast<size_t>(seat)] = player->CurrentIdleTimers();
        }
    }
    return SavedPiece::Run(kSavePlayer, [&] { return extension.Write(file); });
}

bool World::LoadGame(int32_t slot)
{
    if (slot == SavedGameFile::kQuickSlot && (IsNetworkGame() || m_chase.running)) {
        NSysLog("QuickLoad refused: network game or chase running\n");
        return false;
    }
    NSysMemFile contents;
    if (!SavedGameFile::Read(m_services.app.SaveGamesFolder(), slot, contents))
        return false;
    if (!CheckSavedGame(contents))
        return false;
    if (slot == SavedGameFile::kQuickSlot)
        ResetForLoad();
    contents.Seek(0, NSysFile::begin);
    return ReadSavedGame(contents);
}

bool World::CheckSavedGame(NSysFile& file)
{
    GameInstance setup;
    if (!SavedPiece::Run(kLoadSetup, [&] {
            return SavedGameFile::SkipDescription(file) && setup.Load(file) && IsLoadableSetup(setup);
        }))
        return false;
    uint32_t idum = 0;
    if (!SavedPiece::Run(kLoadSeed, [&] { return SavedPiece::ReadU32(file, idum); }))
        return false;
    AreaSeeding seeding(m_services.random, m_services.options);
    if (!SavedPiece::Run(kLoadSeeding, [&] { return seeding.Load(file, AreaSeeding::Seats::From(setup)); }))
        return false;
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        if (!IsSeated(setup, seat))
            continue;
        if (!SavedPiece::Run(kLoadPlayer, [&] {
                Scratch<WorldPlayer> scratch;
                scratch.object.reset(NewObject(AreaTables::PlayerFile(seat), AreaTables::kPlayerGroup));
                scratch.character = dynamic_cast<WorldPlayer*>(scratch.object.get());
                if (!scratch.character)
                    return false;
                scratch.character->SetSlot(seat);
                scratch.character->CreateBrain(setup.GetPlayerKind(seat), m_services.makeBrain);
                return scratch.character->Load(file);
            }))
            return false;
    }
    for (int32_t id = 0; id < kSuspects; ++id) {
        if (!SavedPiece::Run(kLoadSuspect, [&] {
                Scratch<WorldSuspect> scratch;
                scratch.object.reset(NewObject(AreaTables::SuspectFile(id), AreaTables::kSuspectGroup));
                scratch.character = dynamic_cast<WorldSuspect*>(scratch.object.get());
                if (!scratch.character)
                    return false;
                scratch.character->SetSuspectId(id);
                return scratch.character->Load(file);
            }))
            return false;
    }
    return SavedPiece::Run(kLoadEngine,
                           [&] {
                               PieceCheckContext context(setup, m_services.options, m_services.random);
                               const std::unique_ptr<TurnEngine> engine =
                                   TurnEngine::Create(setup.GetVariant(), context);
                               if (!engine || !engine->Load(file))
                                   return false;
                               // The game goes on with the engine's player, in its seeded area.
                               const int32_t seat = engine->CurrentPlayer();
                               const int32_t area = seeding.GetPlayerArea(seat);
                               return seat >= 0 && seat < kSeats && IsSeated(setup, seat) && area >= 0 && area < kAreas;
                           }) &&
           SavedPiece::Run(kLoadPlayer, [&] {
               std::optional<SavedGameExtension> extension;
               return SavedGameExtension::Read(file, extension);
           });
}

void World::KeepAreaForSave()
{
    std::array<bool, kSeats> inArea{};
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        const auto at = static_cast<size_t>(seat);
        inArea[at] = IsSeated(m_services.setup, seat) && m_cast.players[at] &&
                     m_AreaSeeding.GetPlayerArea(seat) == m_area.current;
    }
    const int32_t suspect = IsArea(m_area.current) ? m_AreaSeeding.AreaSuspect(m_area.current) : kNoSuspect;
    m_turn.keptArea = KeptArea::Capture(m_services.random.State(), m_cast, suspect, inArea, m_areaLists.Scenery());
    m_turn.keptArea->NoteOrder(m_cast, suspect, *this);
    if (const WorldPlayer* player = CurrentPlayer())
        m_turn.keptArea->routeArea = player->GetRouteArea();
}

void World::ResumeSavedTurnState(TurnEngine& engine)
{
    const int32_t state = m_turn.resumeState;
    m_turn.resumeState = TurnEngine::stateNotStarted;
    // The area change that rebuilds a loaded game's area would pass over the
    // opening phases of a turn saved before they ran (the chaos spin owed,
    // the villain check, the fun wheel offer, the turn clock): they run now.
    if (state == TurnEngine::stateTurnStart || state == TurnEngine::stateFunWheelOffer)
        engine.SetState(state);
    if (!m_turn.loadedExtension)
        return;
    // The build placed each player where it stands; where it returns to
    // later is its own, as before the save. This frame's characters move
    // as far as those of the frame that ended the turn.
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        const SavedGameExtension::Place& place = m_turn.loadedExtension->places[static_cast<size_t>(seat)];
        if (WorldPlayer* player = m_cast.players[static_cast<size_t>(seat)])
            player->Mobile()->SetLastLocation(place.x, place.y, place.area);
    }
    // The idle lines come when they would have, counted from this frame as
    // the uninterrupted game counted them from the hand-over's.
    ResumeIdleTimers();
    // A hand-over that kept the area left its characters under way, the
    // generator past the build's draws and the frame clock running: the next
    // frame moves them by the time since this one, not by a first frame's.
    if (const std::optional<KeptArea>& kept = m_turn.loadedExtension->kept) {
        m_services.random.SetState(kept->random);
        // The hand-over made the dog, whomever it follows; the build makes
        // it only for its owner's turn, and a dog made later would stand
        // where the build put it.
        if (kept->dog)
            Dog();
        kept->Resume(m_cast, m_areaLists.Scenery());
        kept->ResumeOrder(m_cast, IsArea(m_area.current) ? m_AreaSeeding.AreaSuspect(m_area.current) : kNoSuspect,
                          *this);
        if (WorldPlayer* player = CurrentPlayer())
            player->SetRouteArea(kept->routeArea);
        m_clock.lastFrameTime = static_cast<uint32_t>(NSysGetTime());
        m_clock.haveFrameTime = true;
    }
    if (const auto& routes = m_turn.loadedExtension->routes) {
        for (int32_t seat = 0; seat < kSeats; ++seat) {
            if (WorldPlayer* player = m_cast.players[static_cast<size_t>(seat)])
                player->Mobile()->GetAreaRoute() = (*routes)[static_cast<size_t>(seat)];
        }
    }
    m_clock.frameMs = m_turn.loadedExtension->frameMs;
    m_CharacterMemory.lastPhantomArea = m_turn.loadedExtension->lastPhantomArea;
    if (const std::optional<SavedGameExtension::Dog>& dog = m_turn.loadedExtension->dog) {
        m_CharacterMemory.dogFollowDistance = dog->followDistance;
        m_CharacterMemory.dogRandom = dog->random;
    }
    m_turn.loadedExtension.reset();
}

void World::ResumeIdleTimers()
{
    const auto& idle = m_turn.loadedExtension ? m_turn.loadedExtension->idle : std::nullopt;
    if (!idle)
        return;
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        if (WorldPlayer* player = m_cast.players[static_cast<size_t>(seat)])
            player->ResumeIdleTimers((*idle)[static_cast<size_t>(seat)]);
    }
}

bool World::ReadSavedGame(NSysFile& file)
{
    GameInstance& setup = m_services.setup;
    if (!SavedPiece::Run(kLoadSetup, [&] { return SavedGameFile::SkipDescription(file) && setup.Load(file); }))
        return false;
    uint32_t idum = 0;
    if (!SavedPiece::Run(kLoadSeed, [&] { return SavedPiece::ReadU32(file, idum); }))
        return false;
    AdoptSeed(idum);
    // A file without the dog's draws starts them from its own seed.
    m_CharacterMemory.dogRandom = idum;
    if (!SavedPiece::Run(kLoadSeeding, [&] { return m_AreaSeeding.Load(file, AreaSeeding::Seats::From(setup)); }))
        return false;
    m_services.settings.RefreshSeedReadout();
    for (int32_t seat = 0; seat < kSeats; ++seat) {
        if (!IsSeated(setup, seat))
            continue;
        WorldPlayer* player = CreatePlayer(seat);
        const bool loaded = SavedPiece::Run(kLoadPlayer, [&] { return player && player->Load(file); });
        if (player)
            TakeOut(player->Object());
        if (!loaded)
            return false;
        // A game saved without the mark keeps the dog's first owner.
        if (player->IsMarkedDogOwner())
            m_turn.dogOwner = seat;
    }
    for (int32_t id = 0; id < kSuspects; ++id) {
        WorldSuspect* suspect = CreateSuspect(id);
        const bool loaded = SavedPiece::Run(kLoadSuspect, [&] { return suspect && suspect->Load(file); });
        if (suspect)
            TakeOut(suspect->Object());
        if (!loaded)
            return false;
    }
    // Made here, the suspects shuffled their decks from the generator: the
    // file's decks have replaced those, and its generator takes back the draws.
    m_services.random.SetState(idum);
    m_pTurnEngine = TurnEngine::Create(setup.GetVariant(), *this);
    if (!SavedPiece::Run(kLoadEngine, [&] { return m_pTurnEngine && m_pTurnEngine->Load(file); }))
        return false;
    if (!SavedPiece::Run(kLoadPlayer, [&] { return SavedGameExtension::Read(file, m_turn.loadedExtension); }))
        return false;
    // The area's build stands each player with the idle animation or fidget
    // its timer names, as the save's hand-over did; the build's frame times
    // them again.
    ResumeIdleTimers();
    for (WorldPlayer* player : m_cast.players) {
        if (player && player->HasBrain())
            player->SetBrainEngine(m_pTurnEngine.get());
    }

    m_turn.nextArea = m_AreaSeeding.GetPlayerArea(CurrentPlayerIndex());
    setup.SetState(GameInstance::stateGame);
    m_turn.resumeState = m_pTurnEngine->State();
    m_pTurnEngine->SetState(TurnEngine::stateAreaChange);
    m_services.ui.Bar().HideMovePoints(setup.GetVariant() == GameInstance::variantExplore);
    m_window.stale = true;
    return true;
}
