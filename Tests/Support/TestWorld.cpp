#include "Support/TestWorld.h"

#include "Rules/TurnEngine.h"
#include "Shell/GameInstance.h"
#include "Support/FakeWorldCharacters.h"
#include "Support/FakeWorldPlayer.h"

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
