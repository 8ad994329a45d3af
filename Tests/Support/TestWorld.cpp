#include "Support/TestWorld.h"

#include "Rules/TurnEngine.h"
#include "Base/GameInstance.h"
#include "Support/FakeWorldCharacters.h"
#include "Support/FakeWorldPlayer.h"

void TestWorld::SetInteractiveObject(size_t index, RufkinObject* object)
{
    std::vector<RufkinObject*>& objects = m_areaLists.interactiveObjects;
    if (objects.size() <= index)
        objects.resize(index + 1, nullptr);
    objects[index] = object;
}

FakeWorldPlayer* TestWorld::FakePlayer(int32_t seat) const
{
    return static_cast<FakeWorldPlayer*>(m_cast.players.at(static_cast<size_t>(seat)));
}

FakeWorldSuspect* TestWorld::FakeSuspect(int32_t id) const
{
    return static_cast<FakeWorldSuspect*>(m_cast.suspects.at(static_cast<size_t>(id)));
}

void TestWorld::AddVillain(WorldVillain* villain, RufkinObject* object)
{
    m_cast.villain = villain;
    AddObject(object);
}

void TestWorld::StartEngine()
{
    m_pTurnEngine = TurnEngine::Create(Setup().GetVariant(), *this);
    if (m_pTurnEngine)
        m_pTurnEngine->Start();
}

bool TestWorld::ChangeArea(int32_t area)
{
    if (!recordAreas)
        return World::ChangeArea(area);
    calls.push_back("ChangeArea " + std::to_string(area));
    return changeAreaResult;
}

bool TestWorld::UnloadArea()
{
    if (!recordAreas)
        return World::UnloadArea();
    calls.push_back("UnloadArea");
    return true;
}

void TestWorld::SetUpArea()
{
    if (!recordAreas)
        return World::SetUpArea();
    calls.push_back("SetUpArea");
}

void TestWorld::SetLoadScreen(int32_t seat)
{
    if (!recordAreas)
        return World::SetLoadScreen(seat);
    calls.push_back("SetLoadScreen " + std::to_string(seat));
}

void TestWorld::ClearLoadScreen()
{
    if (!recordAreas)
        return World::ClearLoadScreen();
    calls.push_back("ClearLoadScreen");
}

bool TestWorld::MultiplayerSave()
{
    if (!recordAreas)
        return World::MultiplayerSave();
    calls.push_back("MultiplayerSave");
    const uint8_t bytes[] = {0x5A, static_cast<uint8_t>(CurrentPlayerIndex())};
    m_SynchStream.Write(bytes, sizeof bytes);
    return true;
}

bool TestWorld::SynchStreamParses(const std::vector<uint8_t>& bytes)
{
    if (!recordAreas)
        return World::SynchStreamParses(bytes);
    return synchParsesResult;
}

bool TestWorld::MultiplayerLoad()
{
    if (!recordAreas)
        return World::MultiplayerLoad();
    calls.push_back("MultiplayerLoad");
    const uint8_t* data = m_SynchStream.GetData();
    loadedSynch.assign(data, data + m_SynchStream.GetFileSize());
    return multiplayerLoadResult;
}
