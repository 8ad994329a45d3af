#pragma once

#include <cstdint>

class Mobile_AI;
class Player_AI;
class Suspect_AI;
class TestMachine;
class TypeCatalog;

// Puts real players and suspects into a TestMachine's world, on a character
// type of the catalog (idle, fidget and walking animations 1-64 of two
// frames each, every frame blocking its tile), standing on a walk grid of
// 0..640 x 0..320 world pixels that the builder lays. The catalog must
// outlive the world's characters.
class CharacterBuilder {
public:
    CharacterBuilder(TestMachine& machine, TypeCatalog& catalog);

    // The player of seat at (x, y), with the brain of the setup's kind for
    // that seat (the machine's FakeBrain), entered as the world's player.
    Player_AI* SeatPlayer(int32_t seat, int32_t x, int32_t y);
    // Suspect id of kind at (x, y), its decks shuffled by the machine's
    // generator; it enters itself as the world's suspect.
    Suspect_AI* AddSuspect(int32_t id, int32_t kind, int32_t x, int32_t y);

private:
    void Enter(Mobile_AI& character, int32_t x, int32_t y);

    TestMachine& m_machine;
    TypeCatalog& m_catalog;
};
