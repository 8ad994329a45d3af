/*
 * Loads the area in play, fills it with pieces and characters, and takes it down again. ChangeArea
 * opens the level pack and hands it to LoadArea, which reads the level, adds the trap components
 * and red herrings the seeding names, then creates the players, the suspect and the villain.
 * SetUpArea turns the loaded objects into grids, per-kind lists and start places. UnloadArea is
 * the way back: surviving characters are taken out, pointers to the area's objects are dropped,
 * and only then is the rest deleted.
 */
#include <algorithm>
#include <climits>

#include "AI/GameApp.h"
#include "AI/GameSound.h"
#include "AI/GameUi.h"
#include "AI/Mobile_AI.h"
#include "AI/WorldPlayer.h"
#include "AI/WorldSuspect.h"
#include "AI/WorldVillain.h"
#include "Base/ErrorStringTable.h"
#include "Base/GameInstance.h"
#include "Rules/AreaTables.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Sys/NSysDataDrive.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysStopwatch.h"
#include "World/RedHerring.h"
#include "World/TrapComponent.h"

namespace {

// Message table entries of area loading.
constexpr int32_t kLevelMessage = 0;
constexpr int32_t kIndexMessage = 7;
// Open entries of a level pack.
constexpr int32_t kPackEntries = 20;
// A first reserve for the sign list, not a limit: the vector grows past it.
constexpr int32_t kAreaSignCapacity = 4;

}  // namespace

const char* World::AreaFileName(int32_t area) noexcept
{
    return AreaTables::LevelFile(area);
}

void World::SetAreaLoadCallbacks(std::function<void()> before, std::function<void()> after)
{
    m_area.beforeLoad = std::move(before);
    m_area.afterLoad = std::move(after);
}

bool World::ChangeArea(int32_t area)
{
    const NSysString path = m_services.app.LevelsFolder() + AreaFileName(area);
    m_area.current = area;
    bool loaded = false;
    {
        // The block closes the pack before a failure is reported; path lives outside it because
        // the message needs it.
        NSysDataDrive pack(kPackEntries);
        if (pack.Open(path, NSysFile::modeRead))
            loaded = LoadArea(&pack);
        pack.Close();
    }
    if (!loaded) {
        ErrorStringTable::Get().FatalExit(kLevelMessage, {static_cast<const char*>(path)});
        return false;
    }
    // Dropped once used, so that a later load nobody prepared does not run them again.
    m_area.beforeLoad = nullptr;
    m_area.afterLoad = nullptr;
    SetProgressCallback(nullptr);
    // The frame after a load starts the frame clock again, also after the
    // first load of a game, which no unload preceded.
    m_clock.lastFrameTime = 0;
    m_clock.haveFrameTime = false;
    m_area.loaded = true;
    return true;
}

// A false return leaves at once: afterLoad does not run and nothing already added is undone here.
bool World::LoadArea(NSysDataDrive* pack)
{
    NSysLog("\nBeginning area load.\n\n");
    const uint32_t start = m_services.stopwatch.Elapsed();
    if (m_area.beforeLoad)
        m_area.beforeLoad();
    m_services.app.SetResourceGroup(AreaTables::kLevelGroup);
    if (!LoadLevel(pack))
        return false;

    NSysLog("Loading dynamic data.\n\n");
    if (!LoadTrapComponents())
        return false;
    if (m_services.setup.GetDifficulty() != GameInstance::difficultyEasy && !LoadRedHerrings())
        return false;

    const int32_t area = m_area.current;
    // At the end of a turn the player coming in is the next one, while CurrentPlayerIndex still
    // names the one whose turn ends.
    int32_t entering = CurrentPlayerIndex();
    if (m_pTurnEngine && m_pTurnEngine->State() == TurnEngine::stateTurnEnd)
        entering = m_pTurnEngine->NextPlayer();
    CreatePlayer(entering);
    if (m_AreaSeeding.PlayersInArea(area) > 1) {
        // The entering seat already has its character and is passed over, else it would be created
        // twice.
        for (int32_t seat = 0; seat < kSeats; ++seat) {
            if (seat != entering && m_services.setup.GetPlayerKind(seat) != GameInstance::kindNone &&
                m_AreaSeeding.GetPlayerArea(seat) == area)
                CreatePlayer(seat);
        }
    }
    if (IsArea(area))
        CreateSuspect(m_AreaSeeding.AreaSuspect(area));
    CreateVillain();

    const auto elapsed = static_cast<int32_t>(m_services.stopwatch.Elapsed() - start);
    // An elapsed count of 75250 is logged as 1:15:250.
    NSysLog("Level load time: %d:%d:%d.\n\n", elapsed / 60000, (elapsed % 60000) / 1000, (elapsed % 60000) % 1000);
    if (m_area.afterLoad)
        m_area.afterLoad();
    m_services.ui.RedrawBottomBar();
    return true;
}

bool World::LoadTrapComponents()
{
    return LoadDynamicObjects(true);
}

bool World::LoadRedHerrings()
{
    return LoadDynamicObjects(false);
}

// The seeding's ids and the list filled here run in step, so one index in a pick serves for both.
// No valid area counts as success with nothing to load; a failure part way keeps the pieces added
// so far.
bool World::LoadDynamicObjects(bool components)
{
    const int32_t area = m_area.current;
    if (!IsArea(area))
        return true;
    const std::vector<int32_t>& ids = components ? m_AreaSeeding.Components(area) : m_AreaSeeding.RedHerrings(area);
    std::vector<RufkinObject*>& list = components ? m_pieces.trapComponents : m_pieces.redHerrings;
    for (const int32_t id : ids) {
        const std::string file = components ? AreaTables::TrapComponentFile(id) : AreaTables::RedHerringFile(id);
        if (file.empty()) {
            ErrorStringTable::Get().FatalExit(kIndexMessage, {id});
            return false;
        }
        RufkinObject* object = NewObject(file.c_str(), AreaTables::kLevelGroup);
        auto* component = components ? dynamic_cast<TrapComponent*>(object) : nullptr;
        // Just one of the two casts is tried, so both pointers are null when the object is missing
        // or of the wrong class. It is not in the world yet at that point, so it is deleted here.
        auto* herring = components ? nullptr : dynamic_cast<RedHerring*>(object);
        if (!component && !herring) {
            NSysLog("ERROR: World: %s makes no %s\n", file.c_str(), components ? "trap component" : "red herring");
            delete object;
            return false;
        }
        if (component)
            component->SetId(id);
        else
            herring->SetId(id);
        AddObject(object);
        list.push_back(object);
        object->ComputeFootprint();
    }
    return true;
}

void World::BuildGrids()
{
    // The extremes start inside out so that the first object replaces them all. An object at x 100
    // with box.x -10 and sizeX 30 spans 90 to 120.
    int32_t left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    int32_t screenLeft = INT_MAX, screenTop = INT_MAX, screenRight = INT_MIN, screenBottom = INT_MIN;
    for (int32_t i = 0; i < GetObjectCount(); ++i) {
        const IsoObject* object = GetObject(i);
        const IsoBox& box = object->GetBox();
        left = std::min(left, object->GetX() + box.x);
        top = std::min(top, object->GetY() + box.y);
        right = std::max(right, object->GetX() + box.x + box.sizeX);
        bottom = std::max(bottom, object->GetY() + box.y + box.sizeY);
        const PlatRect& rect = object->GetScreenRect();
        screenLeft = std::min(screenLeft, rect.left);
        screenTop = std::min(screenTop, rect.top);
        screenRight = std::max(screenRight, rect.right);
        screenBottom = std::max(screenBottom, rect.bottom);
    }
    // Without objects the inside-out extremes would reach Build as INT_MAX and INT_MIN; an empty
    // area gets zero bounds instead.
    if (GetObjectCount() == 0)
        left = top = right = bottom = screenLeft = screenTop = screenRight = screenBottom = 0;
    m_WalkGrid.Build(this, left, top, right, bottom);
    m_CellGrid.Build(screenLeft, screenTop, screenRight, screenBottom);
}

void World::SetUpArea()
{
    // Hidden at its place before the area's bounds and marks are taken: a
    // performance the last area cut short leaves nothing behind.
    if (m_cast.villain)
        m_cast.villain->Hide();
    BuildGrids();
    if (m_chase.sequence)
        m_chase.sequence->ForgetArea();

    // Emptied before the loop, because the objects report themselves into these lists while they
    // are set up, and leftovers would stand beside the new entries. m_pieces is not touched: the
    // loading fills it.
    m_areaLists = {};
    m_areaLists.interactiveObjects.reserve(kMaxInteractiveObjects);
    m_areaLists.areaSigns.reserve(kAreaSignCapacity);
    m_area.goToPoints.clear();
    for (int32_t i = 0; i < GetObjectCount(); ++i) {
        auto* object = static_cast<RufkinObject*>(GetObject(i));
        object->ApplyProperties();
        object->OnAddedToWorld();
        object->StartAnimation(0);
    }

    // Placement follows the loop because it needs what the objects reported. The players go before
    // the suspect, an order that the suspect's reset in UnloadArea counts on.
    PlacePlayers();
    PlaceTrapComponents();
    if (m_services.setup.GetDifficulty() != GameInstance::difficultyEasy)
        PlaceRedHerrings();
    PlaceAreaSuspect();

    m_services.sound.PlayCdTrack(AreaTables::CdTrack(m_area.current));
}

// Drops pointers and deletes nothing. It has to run before DeleteAllObjects, or the lists and the
// pending pick would be left pointing at deleted objects.
void World::ForgetAreaObjects()
{
    if (m_chase.sequence)
        m_chase.sequence->ForgetArea();
    m_noPath = {};
    ClearPendingPick();
    m_areaLists = {};
    m_pieces = {};
    m_cast.dog = nullptr;
}

bool World::UnloadArea()
{
    // The characters survive: each is taken out by identity, whatever area
    // its records name, before anything is deleted.
    const std::vector<RufkinObject*> survivors = OwnedCharacters(false);
    for (RufkinObject* object : survivors) {
        if (auto* mobile = dynamic_cast<Mobile_AI*>(object))
            mobile->ClearPath();
        TakeOut(object);
    }
    // Queued steps on objects about to go are dropped.
    std::erase_if(m_actions.queue, [&](const QueuedAction& action) {
        // Steps without an object, such as voice lines, stay queued, and so do steps on the
        // surviving characters.
        return action.object && std::find(survivors.begin(), survivors.end(), action.object) == survivors.end();
    });

    bool unloaded = true;
    m_services.sound.StopAll();
    m_services.sound.StopAllChannels();
    // The call stands left of the && so that it still runs after an earlier failure; one failed
    // group makes the result false without stopping the unload.
    unloaded = m_services.app.UnloadResourceGroup(AreaTables::kPlayerGroup) && unloaded;
    if (IsArea(m_area.current) && Suspect(m_AreaSeeding.AreaSuspect(m_area.current))) {
        // The suspect leaves without a place, as before it was first placed:
        // else its footprint would come back with the area, at the last place
        // it walked to, and the players placed before it would avoid a tile
        // that nobody holds.
        Suspect(m_AreaSeeding.AreaSuspect(m_area.current))->Object()->SetPosition(0, 0, 0);
        m_services.sound.StopAllChannels();
        unloaded = m_services.app.UnloadResourceGroup(AreaTables::kSuspectGroup) && unloaded;
    }

    ForgetAreaObjects();
    DeleteAllObjects();
    m_services.sound.StopAllChannels();
    unloaded = m_services.app.UnloadResourceGroup(AreaTables::kLevelGroup) && unloaded;

    m_CellGrid.Clear();
    m_WalkGrid.Clear();
    m_clock.lastFrameTime = 0;
    m_clock.haveFrameTime = false;
    // m_area.current keeps its number after an unload; this flag is what tells that the area is
    // gone.
    m_area.loaded = false;
    return unloaded;
}

void World::SetLoadScreen(int32_t seat)
{
    SetLoadScreenSeat(seat);
    SetAreaLoadCallbacks([this] { ShowAreaLoadScreen(); }, [this] { HideAreaLoadScreen(); });
}

// Cancels a prepared loading screen. A dialog already on show is not hidden here.
void World::ClearLoadScreen()
{
    m_area.beforeLoad = nullptr;
    m_area.afterLoad = nullptr;
    m_area.loadScreenSeat = kNoPlayer;
}

void World::ShowAreaLoadScreen()
{
    m_services.ui.ShowLoadScreen(m_area.loadScreenSeat);
    // Presented at once, because LoadArea goes straight on with the load when this returns.
    m_services.app.PresentFrame();
}

void World::HideAreaLoadScreen()
{
    m_area.loadScreenSeat = kNoPlayer;
    m_services.ui.HideCurrentDialog();
}
