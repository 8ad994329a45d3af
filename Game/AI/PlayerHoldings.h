#pragma once

#include <cstdint>
#include <vector>

// What a player carries, as the arrivals, the wheels and the seeding see
// it: snacks, clues, the hotspots seeded for it and the trap slots.
class PlayerHoldings {
public:
    // False when the player could take no more.
    virtual bool AddSnacks(int32_t delta) = 0;
    // Stores the count and shows it on the bottom bar.
    virtual void SetSnacks(int32_t count) = 0;
    // The clue table.
    virtual void AddClue(int32_t clue) = 0;
    // The clues found, in clue-table order.
    virtual std::vector<int32_t> FoundClues() const = 0;
    // Spots where a dynamic seed was placed for the player.
    virtual void AddClueHotspot(int32_t spot, int32_t area) = 0;
    virtual void AddSnackHotspot(int32_t spot, int32_t area) = 0;
    // The trap slots: false when the component could not be taken. index is
    // the component's place in the area, where a drop puts it back.
    virtual bool AddTrapComponent(int32_t id, int32_t index) = 0;
    // A rare piece with both of its common pieces.
    virtual bool HasCompleteTrap() const = 0;
    virtual bool HasRarePiece() const = 0;
    // The component id in a trap slot, -1 when empty.
    virtual int32_t ComponentInSlot(int32_t slot) const = 0;
    virtual bool HasComponent(int32_t id) const = 0;
    virtual void DropTrapComponent(int32_t slot, bool remote) = 0;
    // Drops every filled trap slot, 0 to 3.
    virtual void DropAllTrapComponents(bool remote) = 0;

protected:
    ~PlayerHoldings() = default;
};
