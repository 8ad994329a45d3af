#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "AI/TurnState.h"
#include "Base/GameCounts.h"

class NSysFile;
class PlatByteReader;
class PlatByteWriter;
class TurnBudget;
class TurnContext;

// The rule variant of a game: whose turn it is, the turn state that the turn
// phase machine switches on, what each action costs and how the current
// player's budget pays it, the wheels' modifiers, and the engine's piece of a
// saved game.
//
// Seats are 0-3; seat 4 means "no player". An operation on the current player
// does nothing when its seat holds none.
class TurnEngine : public TurnState {
public:
    // Seed kinds of an opened object.
    enum SeedKind : int32_t {
        seedClue = 0,
        seedNeutralEvent = 1,
        seedSnack = 2,
        seedVillainSpawn = 3,
        seedBadEvent = 4,
        seedEmpty = 5,
    };

    // The engine of a variant 0-4 (Standard, Explore, TimedTurns,
    // MultiStandard, MultiTimed); null for any other.
    static std::unique_ptr<TurnEngine> Create(int32_t variant, TurnContext& context);

    explicit TurnEngine(TurnContext& context) noexcept : m_context(context) {}
    virtual ~TurnEngine() = default;
    TurnEngine(const TurnEngine&) = delete;
    TurnEngine& operator=(const TurnEngine&) = delete;

    int32_t CurrentPlayer() const noexcept { return m_currentPlayer; }
    int32_t State() const noexcept override { return m_state; }
    virtual int32_t NextPlayer() = 0;
    bool IsTurnEndAnnounced() const override { return false; }
    virtual void SetTurnEndAnnounced(bool) {}
    virtual void Pause() {}
    virtual void Resume() {}
    // Picks the first player and enters the first state.
    virtual void Start() = 0;
    virtual void ChargeObjectPick(int32_t seedKind) = 0;
    // The state transition of one frame.
    virtual void Step() = 0;
    virtual void ChargeTrapComponent() = 0;
    virtual void ChargeRedHerring() = 0;
    virtual void ChargeSuspect() = 0;
    // Pays a manhole (true) or an area sign (false); false, paying nothing,
    // when the budget is too small.
    virtual bool PayPassage(bool manhole) = 0;
    // At the end of a turn, hands it to the next player.
    virtual void HandOverIfEnded() = 0;
    virtual void ResetTurnModifiers() = 0;
    virtual void GrantExtraTurn() = 0;
    virtual void GrantFreeTrapComponent() = 0;
    virtual void GrantFreeAreaChange() { m_freeAreaChange = true; }
    virtual void GrantTameEvents() = 0;
    virtual void ImposePenalty() { m_costPenalty = 1; }
    // The seed kind that an opened object really has this turn.
    virtual int32_t FilterSeedKind(int32_t kind) = 0;
    // Reads the engine's piece; false, with the engine untouched and one log
    // line, when it is short or holds a value the game never writes.
    [[nodiscard]] virtual bool Load(NSysFile& file) = 0;
    // Writes the engine's piece; false, with one log line, when the file fails.
    [[nodiscard]] virtual bool Save(NSysFile& file) = 0;
    virtual void AddSmallBonus() = 0;
    virtual void AddLargeBonus() = 0;
    virtual void TakeSmallPenalty() = 0;

    // Costs in points.
    virtual int32_t ManholeCost() const { return m_costPenalty + 2; }
    int32_t AreaSignCost() const override { return m_freeAreaChange ? 0 : m_costPenalty + 3; }
    int32_t SuspectCost() const override { return m_costPenalty + 1; }
    int32_t TrapComponentCost() const override { return m_costPenalty + 1; }
    // Also the smallest cost of any action.
    int32_t ActionCost() const override { return m_costPenalty + 1; }
    int32_t TrapCost() const override { return m_costPenalty + 3; }
    int32_t RedHerringCost() const override { return m_costPenalty + 1; }
    // The same costs in milliseconds.
    virtual int32_t ManholeTime() const { return 0; }
    int32_t AreaSignTime() const override { return 0; }
    int32_t SuspectTime() const override { return 0; }
    int32_t TrapComponentTime() const override { return 0; }
    int32_t ActionTime() const override { return 0; }
    int32_t TrapTime() const override { return 0; }
    int32_t RedHerringTime() const override { return 0; }

    virtual bool CanAffordTrap() = 0;
    virtual void PayTrap() = 0;
    // The clock of the timed engines, with the frame's milliseconds.
    void Tick(int32_t) override {}
    // The cursor image for the kind of pick under the mouse.
    virtual int32_t CursorForPick(int32_t kind) = 0;
    // Pay without a budget check.
    virtual void PaySuspect() = 0;
    virtual void PayManhole() = 0;

    // The current player misses its next turn, and this one ends.
    void LoseNextTurn() override;
    // Makes seat current and shows it on the bottom bar; returns the old seat.
    int32_t SetPlayer(int32_t seat);
    // Shows the current seat's snacks, and its points in a game paid with
    // steps, on the bottom bar; nothing while the seat has no player yet.
    void ShowCurrentBudget();

protected:
    static constexpr uint32_t kBasePieceSize = 12;
    static constexpr uint32_t kLargestPieceSize = 24;

    TurnContext& Context() const noexcept { return m_context; }
    // The current seat's player, or null.
    TurnBudget* CurrentBudget() const;
    // Whether this machine decides for the current player.
    bool DecidesForCurrent() const;
    void SetStateDirectly(int32_t state) noexcept { m_state = state; }
    // Shows the hint for an opened object's seed kind and ends the turn on a
    // bad event; true when the kind costs an action.
    bool OpenSeedKind(int32_t seedKind);
    // Tame events turn villain spawns and bad events into neutral events.
    static int32_t TameSeedKind(bool tameEvents, int32_t seedKind) noexcept;
    // The cursor of a pick that has no price.
    static int32_t CursorWithoutPrice(int32_t kind) noexcept;
    // Move points plus delta, kept within a signed byte.
    static void ChangePoints(TurnBudget& player, int32_t delta, bool show);

    // Shared by the engines that take turns in seat order.
    int32_t NextPlayerAsStandard(bool extraTurn) const;
    int32_t FirstSeatOfKind(bool (*fits)(int32_t kind)) const;
    int32_t SetStateAsStandard(int32_t state);
    void StepAsStandard();
    void HandOverAsStandard();

    void ClearFreeAreaChange() noexcept { m_freeAreaChange = false; }
    void ClearCostPenalty() noexcept { m_costPenalty = 0; }
    bool FreeAreaChange() const noexcept { return m_freeAreaChange; }

    // An engine's piece of a saved game: the base fields, then the engine's
    // own. readOwn reads and checks them and, only when all are good, applies
    // them; the base is applied after. Null functions: the base alone.
    using ReadOwn = std::function<bool(PlatByteReader& in)>;
    using WriteOwn = std::function<void(PlatByteWriter& out)>;
    [[nodiscard]] bool LoadPiece(NSysFile& file, uint32_t size, const ReadOwn& readOwn);
    [[nodiscard]] bool SavePiece(NSysFile& file, const WriteOwn& writeOwn) const;
    // Logs the reason a piece was refused; returns false.
    static bool Reject(const char* reason);

private:
    struct BasePiece {
        int32_t player = kNoPlayer;
        int32_t state = stateNotStarted;
        uint8_t costPenalty = 0;
    };

    [[nodiscard]] static bool ReadBase(PlatByteReader& in, BasePiece& piece);

    TurnContext& m_context;
    int32_t m_currentPlayer = kNoPlayer;
    int32_t m_state = stateNotStarted;
    uint8_t m_costPenalty = 0;
    bool m_freeAreaChange = false;
};
