/*
 * Answers lookups by seat, area and index from the containers a test fills, and keeps track of
 * whether the dog has been made.
 */
#include "Support/FakeCharacterWorld.h"

#include "AI/WorldDog.h"
#include "Sys/NSysLog.h"

Mobile_AI* FakeCharacterWorld::GetPlayer(int32_t seat)
{
    return seat >= 0 && seat < 4 ? players[size_t(seat)] : nullptr;
}

int32_t FakeCharacterWorld::GetPlayerArea(int32_t seat) const
{
    return seat >= 0 && seat < 4 ? playerAreas[size_t(seat)] : kNoArea;
}

RufkinObject* FakeCharacterWorld::GetAreaSuspect(int32_t area)
{
    const auto found = areaSuspects.find(area);
    // kNoArea gets null even if the map has an entry for it.
    return area != kNoArea && found != areaSuspects.end() ? found->second : nullptr;
}

RufkinObject* FakeCharacterWorld::GetRedHerring(int32_t index)
{
    if (index < 0 || index >= GetRedHerringCount()) {
        NSysLog("World asked for invalid red herring: %d when we have %d\n", index, GetRedHerringCount());
        return nullptr;
    }
    return redHerrings[size_t(index)];
}

RufkinObject* FakeCharacterWorld::GetTrapComponent(int32_t index)
{
    return index >= 0 && index < GetTrapComponentCount() ? trapComponents[size_t(index)] : nullptr;
}

DogLink* FakeCharacterWorld::Dog()
{
    ++dogRequests;
    // Set even while dog is null, so a dog assigned later shows up in CurrentDog at once.
    dogMade = true;
    return dog;
}

void FakeCharacterWorld::SetDog(WorldDog* object)
{
    worldDog = object;
    // The conversion to DogLink needs the full WorldDog type, hence the include above.
    dog = object;
    dogMade = true;
}

GamePoint FakeCharacterWorld::NearestFreeTile(const RufkinObject& /*object*/, int32_t x, int32_t y) const
{
    nearestRequests.push_back(std::to_string(x) + "," + std::to_string(y));
    return nearestFree;
}
