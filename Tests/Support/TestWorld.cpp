/*
 * Slips a recording loader into the services before the World base receives them, and lets tests
 * write cast, area objects and engine directly.
 */
#include "Support/TestWorld.h"

#include "Base/GameInstance.h"
#include "Rules/TurnEngine.h"
#include "Support/FakeWorldCharacters.h"
#include "Support/FakeWorldPlayer.h"
#include "Support/RecordingLoader.h"

namespace {

GameServices Recorded(const GameServices& services, LoaderRecording& recording)
{
    // A copy, so the caller's services keep their own makeLoader.
    GameServices recorded = services;
    recorded.makeLoader = [&recording](World& world) {
        return std::unique_ptr<WorldLoader>(std::make_unique<RecordingLoader>(world, recording));
    };
    return recorded;
}

}  // namespace

TestWorld::TestWorld(const GameServices& services, ObjectTypeSource* source)
    : World(Recorded(services, static_cast<LoaderRecording&>(*this)), source)
{
}

void TestWorld::SetInteractiveObject(size_t index, RufkinObject* object)
{
    std::vector<RufkinObject*>& objects = AreaListsToSet().interactiveObjects;
    // Index 3 on an empty list makes four slots, the first three null.
    if (objects.size() <= index)
        objects.resize(index + 1, nullptr);
    objects[index] = object;
}

FakeWorldPlayer* TestWorld::FakePlayer(int32_t seat) const
{
    // An unknown seat throws from at; the cast is unchecked, so the seat must hold a fake.
    return static_cast<FakeWorldPlayer*>(Cast().players.at(static_cast<size_t>(seat)));
}

FakeWorldSuspect* TestWorld::FakeSuspect(int32_t id) const
{
    return static_cast<FakeWorldSuspect*>(Cast().suspects.at(static_cast<size_t>(id)));
}

void TestWorld::AddVillain(WorldVillain* villain, RufkinObject* object)
{
    CastToSet().villain = villain;
    AddObject(object);
}

void TestWorld::StartEngine()
{
    SetEngine(TurnEngine::Create(Setup().GetVariant(), *this));
    // Create may give no engine, which leaves nothing to start.
    if (Engine())
        Engine()->Start();
}
