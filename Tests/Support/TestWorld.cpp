#include "Support/TestWorld.h"

#include "Rules/TurnEngine.h"
#include "Shell/GameInstance.h"
#include "Support/FakeWorldCharacters.h"
#include "Support/FakeWorldPlayer.h"

RufkinObject* TestWorld::AreaSignFor(int32_t area)
{
    for (const AreaSign& sign : m_AreaSigns) {
        if (sign.area == area)
            return sign.sign;
    }
    return nullptr;
}

WorldPlayer* TestWorld::CreatePlayer(int32_t seat)
{
    calls.push_back("CreatePlayer " + std::to_string(seat));
    WorldPlayer*& slot = m_Players.at(static_cast<size_t>(seat));
    if (!slot) {
        // Only the host thinks for computer players.
        const int32_t kind = Setup().GetPlayerKind(seat);
        const bool client = IsNetworkGame() && !IsHost();
        slot = new FakeWorldPlayer(seat, kind < GameInstance::kindHuman && !client);
    }
    AddObject(slot->Object());
    return slot;
}

WorldSuspect* TestWorld::CreateSuspect(int32_t id)
{
    calls.push_back("CreateSuspect " + std::to_string(id));
    if (id < 0 || id >= kSuspects)
        return nullptr;
    WorldSuspect*& slot = m_Suspects[static_cast<size_t>(id)];
    if (!slot)
        slot = new FakeWorldSuspect(id);
    AddObject(slot->Object());
    return slot;
}

WorldDog* TestWorld::CreateDog()
{
    calls.push_back("CreateDog");
    auto* dog = new FakeWorldDog;
    AddObject(dog);
    return dog;
}

FakeWorldPlayer* TestWorld::FakePlayer(int32_t seat) const
{
    return static_cast<FakeWorldPlayer*>(m_Players.at(static_cast<size_t>(seat)));
}

FakeWorldSuspect* TestWorld::FakeSuspect(int32_t id) const
{
    return static_cast<FakeWorldSuspect*>(m_Suspects.at(static_cast<size_t>(id)));
}

void TestWorld::AddVillain(WorldVillain* villain, RufkinObject* object)
{
    m_pVillain = villain;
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
    calls.push_back("ChangeArea " + std::to_string(area));
    return changeAreaResult;
}

void TestWorld::MultiplayerSave()
{
    calls.push_back("MultiplayerSave");
    const uint8_t bytes[] = {0x5A, static_cast<uint8_t>(CurrentPlayerIndex())};
    m_SynchStream.Write(bytes, sizeof bytes);
}

bool TestWorld::MultiplayerLoad()
{
    calls.push_back("MultiplayerLoad");
    const uint8_t* data = m_SynchStream.GetData();
    loadedSynch.assign(data, data + m_SynchStream.GetFileSize());
    return multiplayerLoadResult;
}
