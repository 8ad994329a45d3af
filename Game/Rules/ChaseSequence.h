#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "AI/WorldChase.h"
#include "Base/GameCounts.h"
#include "World/GamePoint.h"

class PlayerTurn;
class RufkinObject;
class World;

// The villain chase of a human player: the player and the villain are put on
// the chase stage, five of the area's sixteen floor tiles light up one after
// another, and the player must click the same five in the same order within
// 20 seconds to get away; a wrong click or the time running out gets the
// player caught. A computer player's chase is decided at once through
// ResolveCaught and ResolveGetaway.
//
// Everything one chase uses, the show's progress included, lives here and is
// reset by Start, so a chase cut short leaves nothing to the next one.
class ChaseSequence : public WorldChase {
public:
    enum State : int32_t {
        stateIntro = 0,
        stateShow = 1,
        stateRemember = 2,
        stateRememberMore = 3,
        stateAnswer = 4,
        stateCaught = 5,
        stateGotAway = 6,
        stateIdle = 7,
    };
    static constexpr int32_t kTiles = 5;
    static constexpr int32_t kSlots = 16;
    static constexpr int32_t kExits = 4;
    // A tile's side in world pixels; the square of tiles is 4 x 4.
    static constexpr int32_t kCell = 32;
    static constexpr int32_t kSide = 4;

    struct Tile {
        // The tile's corner in world pixels.
        GamePoint at;
        // Column + 4 * row: the slot that lights it.
        int32_t code = 0;
    };
    struct Exit {
        int32_t x = 0;
        int32_t y = 0;
        int32_t area = kNoArea;
    };

    explicit ChaseSequence(World& world);

    void Start(int32_t x, int32_t y) override;
    void Update() override;
    void OnClick(int32_t x, int32_t y) override;
    GamePoint CentrePoint() const override { return m_centre; }
    void ResolveCaught() override;
    void ResolveGetaway() override;

    // Slot 1-16; any other index is refused with one log line.
    void SetSlotObject(RufkinObject* object, int32_t index) override;
    void SetChasePointA(int32_t x, int32_t y) override { m_pointA = {x, y}; }
    void SetChasePointB(int32_t x, int32_t y) override { m_pointB = {x, y}; }
    // An exit already leading to the area is reused, else the first free
    // one; an area outside 0-8 is refused with one log line.
    void AddExit(int32_t area, int32_t x, int32_t y) override;
    bool ExitTo(int32_t area, GamePoint& point) const override;
    void ClearExits();
    void ForgetArea() override;

    int32_t GetState() const noexcept { return m_state; }
    bool IsShowing() const noexcept { return m_showing; }
    const std::array<Tile, kTiles>& Tiles() const noexcept { return m_tiles; }
    RufkinObject* SlotObject(int32_t code) const { return m_slots.at(static_cast<size_t>(code)); }
    const std::array<Exit, kExits>& Exits() const noexcept { return m_exits; }
    GamePoint PointA() const noexcept { return m_pointA; }
    GamePoint PointB() const noexcept { return m_pointB; }
    int32_t TilesStepped() const noexcept { return m_tilesStepped; }

private:
    static constexpr uint32_t kIntroMs = 3000;
    static constexpr uint32_t kShowStepMs = 1400;
    static constexpr uint32_t kRememberMs = 1000;
    static constexpr uint32_t kAnswerMs = 20000;
    static constexpr uint32_t kOutcomeMs = 8000;

    uint32_t Now() const;
    uint32_t Since(uint32_t start) const { return Now() - start; }
    // Five distinct tiles among the slots that hold an object; false when
    // fewer than five do.
    bool DrawTiles();
    // The chase text at that stage: shown when it is not, closed once more
    // than ms have passed (or it reports done); true when closed.
    bool RunText(int32_t stage, uint32_t ms, bool closeWhenDone);
    void UpdateIntro();
    void UpdateShow();
    // Saves the tile's object's place, moves it onto the tile and starts it.
    void BeginShowTile(int32_t index);
    void UpdateAnswer();
    void UpdateCaught();
    void UpdateGotAway();
    // The outcomes' common end: shading on, stepped objects back, clock on.
    void FinishOutcome(PlayerTurn* player);
    void ReturnStepped();
    RufkinObject* TileObject(int32_t index) const;
    // Whether this machine plays the current player's seat.
    bool OwnsCurrentSeat() const;

    std::array<Tile, kTiles> m_tiles{};
    std::array<RufkinObject*, kSlots> m_slots{};
    GamePoint m_centre;
    GamePoint m_pointA;
    GamePoint m_pointB;
    std::array<Exit, kExits> m_exits{};
    bool m_showing = false;
    World& m_world;
    int32_t m_state = stateIdle;
    uint32_t m_stageStart = 0;
    uint32_t m_answerStart = 0;
    int8_t m_tilesStepped = 0;
    std::array<GamePoint, kTiles> m_saved{};
    // The show's and the answer's progress.
    int32_t m_showIndex = 0;
    int32_t m_showFrames = 0;
    uint32_t m_lastStep = 0;
    bool m_showStarted = false;
    int32_t m_answerIndex = 0;
    // The getaway's text is closed; what is left waits for the help topic.
    bool m_getawayTextClosed = false;
};
