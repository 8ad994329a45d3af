/*
 * Sets up a seeded game and finds or makes a suspect in it for a test. Start writes the mode and
 * the player kinds into the setup before it seeds the world and starts the engine, then seats the
 * players. AreaSuspect and Sent work on the world and the session of that game, so they come after
 * Start.
 */
#include "Support/PlayerGame.h"

#include "Rules/TurnEngine.h"

namespace {

bool IsSuspect(int32_t id)
{
    return id >= 0 && id < 6;
}

}  // namespace

void PlayerGame::Start(std::vector<int32_t> kinds, int32_t variant)
{
    // A short list is filled up with empty seats and a long one cut, so the loops below can index
    // four entries.
    kinds.resize(4, GameInstance::kindNone);
    // A mode that the test chose before Start stays.
    if (machine.setup.GetGameMode() == GameInstance::modeNone)
        machine.setup.SetGameMode(GameInstance::modeSinglePlayer);
    for (int32_t seat = 0; seat < 4; ++seat)
        machine.setup.SetPlayerKind(seat, kinds[static_cast<size_t>(seat)]);
    const int32_t area = world.SeedGame();
    machine.StartEngine(variant);
    world.SetCurrentArea(area);
    for (int32_t seat = 0; seat < 4; ++seat) {
        if (kinds[static_cast<size_t>(seat)] != GameInstance::kindNone)
            players[static_cast<size_t>(seat)] = build.SeatPlayer(seat, 64 + 96 * seat, 160);
    }
}

std::vector<std::string> PlayerGame::Sent() const
{
    std::vector<std::string> sent;
    for (const GameEvent& event : machine.session.sent) {
        sent.push_back(std::to_string(event.type) + " " + std::to_string(event.a) + " " + std::to_string(event.b) +
                       " " + std::to_string(event.c) + " " + std::to_string(event.d));
    }
    return sent;
}

Suspect_AI* PlayerGame::AreaSuspect(int32_t x, int32_t y)
{
    // The condition looks at the area reached by the step before, so an area that has a suspect
    // already moves nobody. Area 8 is judged by the read after the loop.
    for (int32_t area = 0; area < 9 && !IsSuspect(world.Seeding().AreaSuspect(world.CurrentArea())); ++area) {
        world.SetCurrentArea(area);
        world.Seeding().MovePlayer(world.CurrentPlayerIndex(), area);
    }
    const int32_t id = world.Seeding().AreaSuspect(world.CurrentArea());
    if (!IsSuspect(id))
        return nullptr;
    // A suspect made earlier is given back where it stands; x and y count only for a new one.
    if (auto* existing = dynamic_cast<Suspect_AI*>(world.Suspect(id)))
        return existing;
    const int32_t kind = world.Seeding().Culprit() == id ? Suspect_AI::culprit : Suspect_AI::innocentKind1;
    return build.AddSuspect(id, kind, x, y);
}
