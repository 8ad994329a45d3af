#include "Support/SaveReplay.h"

#include <algorithm>
#include <utility>

#include "AI/Villian_AI.h"
#include "AI/WorldVillain.h"
#include "Rules/World.h"
#include "Support/HeadlessGame.h"
#include "Sys/NSysMemFile.h"
#include "Sys/NSysRand.h"

namespace SaveReplay {

namespace {

constexpr int32_t kSlot = 3;
// A player spends this long in the menus before the load: the dog plans its
// first path only once the program's clock has run that far.
constexpr uint64_t kMenuMs = 10000;

Villian_AI* Villain(World& world)
{
    WorldVillain* villain = world.Villain();
    return villain ? dynamic_cast<Villian_AI*>(villain->Object()) : nullptr;
}

// The kept area of the game saved at end of turn `turn` (1-based), empty
// when its hand-over built the next area afresh.
std::optional<KeptArea> Kept(const std::vector<GameRecord::Turn>& turns, size_t turn)
{
    std::optional<SavedGameExtension> record = RecordAt(turns, turn);
    return record ? std::move(record->kept) : std::nullopt;
}

// Plays to the game's end or until `turns` turns have ended; with a scene,
// only to kTurnsAfter ends of turn after the first at which it stands.
WholeGame Play(HeadlessGame& game, uint32_t seed, int32_t turns, Scene scene)
{
    WholeGame whole;
    bool phantom = false;
    for (int64_t frame = 0; frame < kMostTurns * HeadlessGame::kTurnFrames && game.Record().TurnEnds() < turns;
         ++frame) {
        const int32_t ends = game.Record().TurnEnds();
        if (!game.Frame())
            break;
        const bool showing = PhantomShowing(game.Machine().GetWorld());
        const size_t turn = static_cast<size_t>(ends) + 1;
        if (showing && !phantom)
            whole.phantoms.push_back(turn);
        if (phantom && !showing && Villain(game.Machine().GetWorld())->GetCurrentAction() != Villian_AI::actionVanish)
            whole.phantomsCut.push_back(turn);
        phantom = showing;
        if (game.Record().TurnEnds() == ends)
            continue;
        const auto ended = static_cast<size_t>(game.Record().TurnEnds());
        ReseedPresentation(seed, ended);
        // A scene is told once the next turn has ended too.
        if (scene && whole.scene == 0 && ended >= 2 && scene(game.Record().Turns(), ended - 1))
            whole.scene = ended - 1;
        if (whole.scene != 0 && ended >= whole.scene + kTurnsAfter)
            break;
    }
    whole.turns = game.Record().Turns();
    whole.winner = game.Machine().ui.winner;
    whole.person = game.PersonsSeat();
    whole.face = game.Real() ? HeadlessGame::Interface::real : HeadlessGame::Interface::headless;
    return whole;
}

// The record after the fixed layout of a saved game's bytes, and where it
// begins; empty when it carries none.
std::optional<SavedGameExtension> RecordIn(const std::string& saved, size_t& at)
{
    at = saved.rfind("RXT1");
    if (at == std::string::npos)
        return std::nullopt;
    NSysMemFile file;
    file.Write(saved.data() + at, static_cast<uint32_t>(saved.size() - at));
    file.Seek(0, NSysFile::begin);
    std::optional<SavedGameExtension> record;
    if (!SavedGameExtension::Read(file, record))
        return std::nullopt;
    return record;
}

// The saved game without the players' idle timers and animations.
std::string RulesState(const std::string& hex)
{
    const std::string saved = Bytes(hex);
    size_t at = 0;
    std::optional<SavedGameExtension> record = RecordIn(saved, at);
    if (!record)
        return saved;
    record->idle.reset();
    if (record->kept)
        record->kept->playerAnimations = {};
    NSysMemFile out;
    if (!record->Write(out))
        return saved;
    return saved.substr(0, at) + std::string(reinterpret_cast<const char*>(out.GetData()), out.GetFileSize());
}

}  // namespace

bool PhantomShowing(World& world)
{
    const Villian_AI* phantom = Villain(world);
    if (!phantom || !phantom->IsVisible())
        return false;
    const int32_t action = phantom->GetCurrentAction();
    return action == Villian_AI::actionAppear || action == Villian_AI::actionStand ||
           (action == Villian_AI::actionNone && !phantom->GetActionList().IsEmpty());
}

void ReseedPresentation(uint32_t seed, size_t turnEnds)
{
    NSysSeedRand(seed ^ (0x9e3779b9u * static_cast<uint32_t>(turnEnds + 1)));
}

std::string Bytes(const std::string& hex)
{
    // Scenes decode a saved game at every end of turn: no parse per byte.
    const auto nibble = [](char digit) { return digit <= '9' ? digit - '0' : (digit | 0x20) - 'a' + 10; };
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(nibble(hex[i]) << 4 | nibble(hex[i + 1]));
    return bytes;
}

WholeGame PlayWhole(HeadlessGame& game, uint32_t seed, int32_t turns)
{
    return Play(game, seed, turns, nullptr);
}

WholeGame PlayToScene(HeadlessGame& game, uint32_t seed, Scene scene)
{
    return Play(game, seed, kMostTurns, scene);
}

std::vector<size_t> DrawnPoints(const WholeGame& whole, uint32_t seed, size_t count)
{
    std::vector<size_t> candidates;
    for (size_t turn = 1; turn < whole.turns.size(); ++turn)
        candidates.push_back(turn);
    std::vector<size_t> points;
    uint32_t draw = seed;
    while (points.size() < count && !candidates.empty()) {
        draw = draw * 1664525u + 1013904223u;
        const size_t at = (draw >> 8) % candidates.size();
        points.push_back(candidates[at]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(at));
    }
    return points;
}

std::optional<SavedGameExtension> RecordAt(const std::vector<GameRecord::Turn>& turns, size_t turn)
{
    size_t at = 0;
    return RecordIn(Bytes(turns[turn - 1].state), at);
}

bool KeptAreaLeft(const std::vector<GameRecord::Turn>& turns, size_t turn)
{
    const std::optional<KeptArea> kept = Kept(turns, turn);
    return kept && !kept->players[static_cast<size_t>(turns[turn - 1].seat)];
}

bool KeptDogWalking(const std::vector<GameRecord::Turn>& turns, size_t turn)
{
    const std::optional<KeptArea> kept = Kept(turns, turn);
    return kept && kept->dog && kept->dog->motion != Mobile_AI::motionNone;
}

bool KeptDogFollowingAnother(const std::vector<GameRecord::Turn>& turns, size_t turn)
{
    const std::optional<KeptArea> kept = Kept(turns, turn);
    return kept && kept->dog && kept->dogTarget != kNoPlayer && turn < turns.size() &&
           kept->dogTarget != turns[turn].seat;
}

bool FreshAreaAfterADogDraw(const std::vector<GameRecord::Turn>& turns, size_t turn)
{
    if (turn < 2)
        return false;
    const std::optional<SavedGameExtension> before = RecordAt(turns, turn - 1);
    const std::optional<SavedGameExtension> record = RecordAt(turns, turn);
    return record && !record->kept && record->dog && before && before->dog &&
           record->dog->random != before->dog->random;
}

size_t FirstScene(const std::vector<GameRecord::Turn>& turns, Scene scene)
{
    for (size_t turn = 1; turn < turns.size(); ++turn) {
        if (scene(turns, turn))
            return turn;
    }
    return 0;
}

bool LoadAt(HeadlessGame& loaded, const std::string& bytes, size_t turn, uint32_t seed, int32_t personSeat)
{
    if (personSeat != 4)
        loaded.SeatPerson(personSeat);
    loaded.Park().Folder().MakeFolder("SaveGames");
    loaded.Park().Folder().WriteFile("SaveGames/Game" + std::to_string(kSlot) + ".ssg", bytes);
    loaded.Wait(kMenuMs);
    // The load and the frame that builds the area draw from the presentation's
    // generator too: from a state of their own, not from what earlier games
    // of the process left.
    ReseedPresentation(seed, turn);
    if (!loaded.Load(kSlot) || !loaded.Frame())
        return false;
    ReseedPresentation(seed, turn);
    return true;
}

int32_t FirstDifference(const WholeGame& whole, size_t turn, uint32_t seed, int32_t turnsAfter)
{
    HeadlessGame loaded(HeadlessGame::Types::packs, whole.face);
    if (!LoadAt(loaded, Bytes(whole.turns[turn - 1].state), turn, seed, whole.person))
        return -1;
    for (size_t after = 1; after <= static_cast<size_t>(turnsAfter) && turn - 1 + after < whole.turns.size(); ++after) {
        // A person's turn of points has no clock: one who wanders about an
        // area it has emptied may take longer than the turn bound, and the
        // loaded game is given what the whole game took.
        const int64_t took = whole.turns[turn - 1 + after].frame - whole.turns[turn - 2 + after].frame;
        if (!loaded.PlayTurns(1, std::max(HeadlessGame::kTurnFrames, took + 1)))
            return static_cast<int32_t>(after);
        ReseedPresentation(seed, turn + after);
        if (RulesState(loaded.Record().Turns().back().state) != RulesState(whole.turns[turn - 1 + after].state))
            return static_cast<int32_t>(after);
    }
    return 0;
}

}  // namespace SaveReplay
