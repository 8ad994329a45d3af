#pragma once

#include <cstdint>

class TypeCatalog;

// The base objects that the game controller makes its characters and the
// dynamic objects from, in a type catalog: the four players, six suspects,
// the dog and the villain as the fake character classes (registered here),
// the 27 trap components and red herrings as the world's own classes. Every
// type has animation 0 whose frame stands on one tile; a red herring's box
// is redHerringSize square. With realCharacters the players and suspects are
// the game's own classes.
class CharacterTypes {
public:
    static void Add(TypeCatalog& catalog, int32_t redHerringSize = 32, bool realCharacters = false);
    // Registers the fake character classes under their class names.
    static void Register();
};
