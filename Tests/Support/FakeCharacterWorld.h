#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "AI/CharacterWorld.h"
#include "Support/FakeGameSettings.h"
#include "Support/FakeGameUi.h"
#include "Support/FakeGameWorld.h"
#include "Sys/NSysStopwatch.h"
#include "World/GamePoint.h"

// A fake game world that characters can walk in: what CharacterWorld asks is
// set by the test in plain fields, and the calls that matter are counted.
class FakeCharacterWorld : public FakeGameWorld, public CharacterWorld {
public:
    using FakeGameWorld::FakeGameWorld;

    int32_t GetFrameMs() const override { return frameMs; }
    int32_t GetPickKind() const override { return pickKind; }
    int32_t GetCurrentArea() const override { return currentArea; }
    int32_t GetCurrentPlayerIndex() const override { return currentSeat; }
    Mobile_AI* GetPlayer(int32_t seat) override;
    int32_t GetPlayerArea(int32_t seat) const override;
    RufkinObject* GetAreaSuspect(int32_t area) override;
    int32_t GetRedHerringCount() const override { return static_cast<int32_t>(redHerrings.size()); }
    // Logs as the game controller does for an index outside the list.
    RufkinObject* GetRedHerring(int32_t index) override;
    int32_t GetTrapComponentCount() const override { return static_cast<int32_t>(trapComponents.size()); }
    RufkinObject* GetTrapComponent(int32_t index) override;
    bool IsWalkingOn() const override { return walking; }
    DogLink* Dog() override;
    DogLink* CurrentDog() override { return dogMade ? dog : nullptr; }
    void HandleWalkDoneEvent() override { ++walkDoneCount; }
    void SetVillain(WorldVillain* object) override { villain = object; }
    // Also what Dog and CurrentDog answer from then on.
    void SetDog(WorldDog* object) override;
    void SetDogOwner(int32_t seat) override { dogOwner = seat; }
    RufkinObject* Manhole() override { return manhole; }
    // Records "x,y" in nearestRequests and answers nearestFree.
    GamePoint NearestFreeTile(const RufkinObject& object, int32_t x, int32_t y) const override;
    bool CurrentPlayerIsHuman() const override { return currentIsHuman; }
    GamePoint ChaseCentre() const override { return chaseCentre; }
    GameMemory& Memory() override { return memory; }
    NSysStopwatch& Stopwatch() override { return stopwatch; }
    GameUi& Ui() override { return ui; }
    GameSettings& Settings() override { return settings; }

    int32_t frameMs = 5;
    int32_t pickKind = 0;
    int32_t currentArea = kNoArea;
    int32_t currentSeat = kNoPlayer;
    std::array<Mobile_AI*, 4> players{};
    std::array<int32_t, 4> playerAreas{kNoArea, kNoArea, kNoArea, kNoArea};
    std::map<int32_t, RufkinObject*> areaSuspects;
    // Entries may be null: the list has a gap.
    std::vector<RufkinObject*> redHerrings;
    std::vector<RufkinObject*> trapComponents;
    bool walking = true;
    // What Dog makes on first use; until then CurrentDog answers null.
    DogLink* dog = nullptr;
    bool dogMade = false;
    int32_t dogRequests = 0;
    int32_t walkDoneCount = 0;
    WorldVillain* villain = nullptr;
    WorldDog* worldDog = nullptr;
    int32_t dogOwner = 3;
    RufkinObject* manhole = nullptr;
    GamePoint nearestFree;
    mutable std::vector<std::string> nearestRequests;
    bool currentIsHuman = true;
    GamePoint chaseCentre;
    GameMemory memory;
    NSysStopwatch stopwatch;
    FakeGameUi ui;
    FakeGameSettings settings;
};
