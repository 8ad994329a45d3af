#pragma once

class NSysFile;

// A player as saving and the end-of-turn synch see it: its piece of a saved
// game and of the synch stream.
class PlayerPiece {
public:
    // A read checks the whole piece before anything changes: false, with the
    // player unchanged, for a short piece or a value out of range. A player
    // that is in no world reads and writes alike, so a load can check a file
    // first.
    [[nodiscard]] virtual bool Save(NSysFile& file) = 0;
    [[nodiscard]] virtual bool Load(NSysFile& file) = 0;
    [[nodiscard]] virtual bool WriteSynch(NSysFile& file) = 0;
    [[nodiscard]] virtual bool ReadSynch(NSysFile& file) = 0;
    // Reads the synch piece as ReadSynch does and changes nothing: whether
    // ReadSynch would take it.
    [[nodiscard]] virtual bool CheckSynch(NSysFile& file) const = 0;
    // A saved game has no place of its own for the dog's owner, which the
    // game controller keeps: the owner's piece records it. The controller
    // marks each player before a save and reads the marks after a load.
    virtual void MarkDogOwner(bool owner) = 0;
    virtual bool IsMarkedDogOwner() const = 0;

protected:
    ~PlayerPiece() = default;
};
