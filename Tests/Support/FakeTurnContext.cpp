/*
 * Stands for one machine's view of a game, single player and standard variant until changed.
 * AddPlayer fills a seat in both the setup record and the player array, and PlayerAt reads that
 * array.
 */
#include "Support/FakeTurnContext.h"

FakeTurnContext::FakeTurnContext()
{
    setup.SetGameMode(GameInstance::modeSinglePlayer);
    setup.SetVariant(GameInstance::variantStandard);
}

FakeTurnBudget& FakeTurnContext::AddPlayer(int32_t seat, int32_t kind)
{
    setup.SetPlayerKind(seat, kind);
    // A seat outside 0-3 throws here. Filling a seat again destroys its old budget and ends
    // references to it.
    std::unique_ptr<FakeTurnBudget>& player = m_players.at(static_cast<size_t>(seat));
    player = std::make_unique<FakeTurnBudget>();
    player->brain = kind >= GameInstance::kindSmartComputer && kind <= GameInstance::kindEasyComputer;
    return *player;
}

void FakeTurnContext::MakeNetworkGame(bool isHost, int32_t seat)
{
    setup.SetGameMode(GameInstance::modeNetwork);
    host = isHost;
    ownSeat = seat;
}

TurnBudget* FakeTurnContext::PlayerAt(int32_t seat)
{
    // Unlike Player, this answers null for a seat out of range, as it does for an empty one.
    if (seat < 0 || seat >= static_cast<int32_t>(m_players.size()))
        return nullptr;
    return m_players[static_cast<size_t>(seat)].get();
}

void FakeTurnContext::ClearPick()
{
    pickPending = false;
    calls.emplace_back("ClearPick");
}

void FakeTurnContext::PostPlayerTime(int32_t ms)
{
    calls.push_back("PostPlayerTime " + std::to_string(ms));
}

void FakeTurnContext::PostWheelResult(SharedRandom::Wheel wheel, int32_t segment)
{
    calls.push_back(std::string("PostWheelResult ") + (wheel == SharedRandom::Wheel::fun ? "fun " : "chaos ") +
                    std::to_string(segment));
}
