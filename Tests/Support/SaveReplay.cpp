#include "Support/SaveReplay.h"

#include "Support/HeadlessGame.h"
#include "Sys/NSysRand.h"

namespace SaveReplay {

namespace {

constexpr int32_t kSlot = 3;
// A player spends this long in the menus before the load: the dog plans its
// first path only once the program's clock has run that far.
constexpr uint64_t kMenuMs = 10000;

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
    for (int64_t frame = 0; frame < kMostTurns * HeadlessGame::kTurnFrames && game.Record().TurnEnds() < turns;
         ++frame) {
        const int32_t ends = game.Record().TurnEnds();
        if (!game.Frame())
            break;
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
