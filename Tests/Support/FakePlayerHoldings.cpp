/*
 * Applies changes to a player's snacks, clues and trap components, and logs each request in the
 * shared log whether or not it is accepted. Queries read the members and are not logged.
 */
#include "Support/FakePlayerHoldings.h"

#include <algorithm>

namespace {

std::string Call(const char* name, int32_t a)
{
    return std::string(name) + " " + std::to_string(a);
}

std::string Call(const char* name, int32_t a, int32_t b)
{
    return Call(name, a) + " " + std::to_string(b);
}

}  // namespace

bool FakePlayerHoldings::AddSnacks(int32_t delta)
{
    Record(Call("AddSnacks", delta));
    // With 8 snacks and a limit of 10, adding 2 succeeds and adding 3 leaves 8.
    if (m_budget.snacks + delta > maxSnacks)
        return false;
    m_budget.snacks += delta;
    return true;
}

void FakePlayerHoldings::SetSnacks(int32_t count)
{
    // Sets the count without checking maxSnacks.
    m_budget.snacks = count;
    Record(Call("SetSnacks", count));
}

void FakePlayerHoldings::AddClue(int32_t clue)
{
    // A clue found again is logged again but held once.
    found.insert(clue);
    Record(Call("AddClue", clue));
}

void FakePlayerHoldings::AddClueHotspot(int32_t spot, int32_t area)
{
    Record(Call("AddClueHotspot", spot, area));
}

void FakePlayerHoldings::AddSnackHotspot(int32_t spot, int32_t area)
{
    Record(Call("AddSnackHotspot", spot, area));
}

bool FakePlayerHoldings::AddTrapComponent(int32_t id, int32_t)
{
    Record(Call("AddTrapComponent", id));
    if (components.size() >= 3)
        return false;
    components.push_back(id);
    return true;
}

bool FakePlayerHoldings::HasRarePiece() const
{
    // Only the first component counts: 6 then 4 is rare, 4 then 6 is not.
    return !components.empty() && components.front() % 3 == 0;
}

int32_t FakePlayerHoldings::ComponentInSlot(int32_t slot) const
{
    // Gives -1 for a slot below zero or past the last component.
    return slot >= 0 && static_cast<size_t>(slot) < components.size() ? components[static_cast<size_t>(slot)] : -1;
}

bool FakePlayerHoldings::HasComponent(int32_t id) const
{
    return std::find(components.begin(), components.end(), id) != components.end();
}

void FakePlayerHoldings::DropTrapComponent(int32_t slot, bool remote)
{
    // Only the log changes; components stays as it was.
    Record(Call("DropTrapComponent", slot, remote ? 1 : 0));
}

void FakePlayerHoldings::DropAllTrapComponents(bool remote)
{
    Record(Call("DropAllTrapComponents", remote ? 1 : 0));
}
