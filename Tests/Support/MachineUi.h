#pragma once

class GameUi;
class World;

// An in-game interface that a GameMachine plays its games in, in place of its
// headless one: the game's calls go to Ui(); Begin builds the interface
// around each new world, Frame is the dialogs' part of each frame after the
// world's update, End tears it down before the world goes.
class MachineUi {
public:
    virtual ~MachineUi() = default;

    virtual GameUi& Ui() = 0;
    virtual void Begin(World& world) = 0;
    virtual void Frame() = 0;
    virtual void End() = 0;
};
