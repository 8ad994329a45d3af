#include <cstdio>
#include <cstdlib>
#include <string>

#include "Support/GameMachine.h"
#include "Support/HeadlessGame.h"
#include "Support/SaveReplay.h"

// Saves one whole game at every end of turn but the last, loads each into a
// new machine and plays on: prints each end of turn after which the loaded
// game goes otherwise than the whole game, then a count. `make save-sweep`
// runs it over many games at once; the ctest of saved games draws a few
// points of a few games only. With "person", a person plays the first seat
// by clicks in the program's interface, its dialogs too, in the loaded games
// as well; the brain plays the others.
//
//   SaveSweep standard|timed easy|medium|smart <difficulty 0-2> <seed> [person]

namespace {

int Usage()
{
    std::fputs("usage: SaveSweep standard|timed easy|medium|smart <difficulty 0-2> <seed> [person]\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5 && !(argc == 6 && std::string(argv[5]) == "person"))
        return Usage();
    const bool person = argc == 6;
    const std::string variantName = argv[1];
    const std::string kindName = argv[2];
    int32_t variant = 0;
    if (variantName == "standard")
        variant = GameInstance::variantStandard;
    else if (variantName == "timed")
        variant = GameInstance::variantTimedTurns;
    else
        return Usage();
    int32_t kind = 0;
    if (kindName == "easy")
        kind = GameInstance::kindEasyComputer;
    else if (kindName == "medium")
        kind = GameInstance::kindMediumComputer;
    else if (kindName == "smart")
        kind = GameInstance::kindSmartComputer;
    else
        return Usage();
    char* end = nullptr;
    const long difficulty = std::strtol(argv[3], &end, 10);
    if (*end || difficulty < 0 || difficulty > 2)
        return Usage();
    const unsigned long seed = std::strtoul(argv[4], &end, 10);
    if (*end || !*argv[4])
        return Usage();

    const std::string game = variantName + " " + kindName + " " + argv[3] + " " + argv[4] + (person ? " person" : "");
    GameSetup setup = GameSetup::AllSeats(variant, kind, static_cast<int32_t>(difficulty), static_cast<uint32_t>(seed));
    SaveReplay::WholeGame played;
    {
        HeadlessGame whole(HeadlessGame::Types::packs,
                           person ? HeadlessGame::Interface::real : HeadlessGame::Interface::headless);
        if (person) {
            setup.kinds[0] = GameInstance::kindHuman;
            whole.SeatPerson(0);
        }
        whole.Start(setup);
        played = SaveReplay::PlayWhole(whole, static_cast<uint32_t>(seed));
    }
    int32_t differ = 0;
    for (size_t turn = 1; turn < played.turns.size(); ++turn) {
        const int32_t after = SaveReplay::FirstDifference(played, turn, static_cast<uint32_t>(seed));
        if (after == 0)
            continue;
        ++differ;
        if (after < 0)
            std::printf("%s: the game saved after turn %zu does not load\n", game.c_str(), turn);
        else
            std::printf("%s: saved after turn %zu, differs %d turn(s) on\n", game.c_str(), turn, after);
    }
    std::printf("%s: %d of %zu save points differ\n", game.c_str(), differ,
                played.turns.empty() ? size_t{0} : played.turns.size() - 1);
    return 0;
}
