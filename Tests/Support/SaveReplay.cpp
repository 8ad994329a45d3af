#include "Support/SaveReplay.h"

#include "AI/Villian_AI.h"
#include "AI/WorldVillain.h"
#include "Rules/World.h"
#include "Support/HeadlessGame.h"
#include "Sys/NSysRand.h"

namespace SaveReplay {

namespace {

constexpr int32_t kSlot = 3;
// A player spends this long in the menus before the load: the dog plans its
// first path only once the program's clock has run that far.
constexpr uint64_t kMenuMs = 10000;

Villian_AI* Villain(HeadlessGame& game)
{
    WorldVillain* villain = game.Machine().GetWorld().Villain();
    return villain ? dynamic_cast<Villian_AI*>(villain->Object()) : nullptr;
}

// The villain shows with a performance of the phantom still to play before
// its vanish, which would go home by itself.
bool PhantomShowing(HeadlessGame& game)
{
    const Villian_AI* phantom = Villain(game);
    if (!phantom || !phantom->IsVisible())
        return false;
    const int32_t action = phantom->GetCurrentAction();
    return action == Villian_AI::actionAppear || action == Villian_AI::actionStand ||
           (action == Villian_AI::actionNone && !phantom->GetActionList().IsEmpty());
}

}  // namespace

void ReseedPresentation(uint32_t seed, size_t turnEnds)
{
    NSysSeedRand(seed ^ (0x9e3779b9u * static_cast<uint32_t>(turnEnds + 1)));
}

std::string Bytes(const std::string& hex)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

WholeGame PlayWhole(HeadlessGame& game, uint32_t seed, int32_t turns)
{
    WholeGame whole;
    bool phantom = false;
    for (int64_t frame = 0; frame < kMostTurns * HeadlessGame::kTurnFrames && game.Record().TurnEnds() < turns;
         ++frame) {
        const int32_t ends = game.Record().TurnEnds();
        if (!game.Frame())
            break;
        const bool showing = PhantomShowing(game);
        const size_t turn = static_cast<size_t>(ends) + 1;
        if (showing && !phantom)
            whole.phantoms.push_back(turn);
        if (phantom && !showing && Villain(game)->GetCurrentAction() != Villian_AI::actionVanish)
            whole.phantomsCut.push_back(turn);
        phantom = showing;
        if (game.Record().TurnEnds() != ends)
            ReseedPresentation(seed, static_cast<size_t>(game.Record().TurnEnds()));
    }
    whole.turns = game.Record().Turns();
    whole.winner = game.Machine().ui.winner;
    return whole;
}

bool LoadAt(HeadlessGame& loaded, const std::string& bytes, size_t turn, uint32_t seed)
{
    loaded.Park().Folder().MakeFolder("SaveGames");
    loaded.Park().Folder().WriteFile("SaveGames/Game" + std::to_string(kSlot) + ".ssg", bytes);
    loaded.Wait(kMenuMs);
    if (!loaded.Load(kSlot) || !loaded.Frame())
        return false;
    ReseedPresentation(seed, turn);
    return true;
}

int32_t FirstDifference(const WholeGame& whole, size_t turn, uint32_t seed)
{
    HeadlessGame loaded;
    if (!LoadAt(loaded, Bytes(whole.turns[turn - 1].state), turn, seed))
        return -1;
    for (size_t after = 1; after <= kTurnsAfter && turn - 1 + after < whole.turns.size(); ++after) {
        if (!loaded.PlayTurns(1, HeadlessGame::kTurnFrames))
            return static_cast<int32_t>(after);
        ReseedPresentation(seed, turn + after);
        if (loaded.Record().Turns().back().state != whole.turns[turn - 1 + after].state)
            return static_cast<int32_t>(after);
    }
    return 0;
}

}  // namespace SaveReplay
