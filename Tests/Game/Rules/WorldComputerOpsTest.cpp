/*
 * Checks the questions and orders that computer players put to the world: where components are,
 * which are needed, what can be opened nearby, and how a pick or walk without a path ends. The
 * tests change the seeding, the objects and the players' holdings directly and then ask the world
 * again, so the answers must follow the present state. The later tests check the same world
 * through the CharacterWorld interface and the seeding of snacks and clues during a game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AI/CharacterWorld.h"
#include "Rules/TurnEngine.h"
#include "Support/LogCapture.h"
#include "Support/PickArea.h"

namespace {

using Calls = std::vector<std::string>;

using ComputerOps = PickArea;

TEST_F(ComputerOps, WhereIsAComponent)
{
    // The rare piece, of which there is one.
    const int32_t id = components[0]->GetId();
    EXPECT_EQ(world().WhereIsComponent(id), area());
    seeding().HideComponent(area(), 0);
    // Hidden from its area and held by nobody, the piece is nowhere; once seat 1 holds it in the
    // lines below, the search finds it again through the holdings.
    EXPECT_EQ(world().WhereIsComponent(id), kNoArea);
    player(1).holdings.components = {id};
    EXPECT_EQ(world().WhereIsComponent(id), 11);
}

TEST_F(ComputerOps, AComponentReturnsToItsStartTileHereOnly)
{
    seeding().HideComponent(area(), 1);
    components[1]->SetVisible(false);
    // The component is hidden in the seeding, made invisible and moved away, so that the return
    // has to undo all three.
    components[1]->SetPosition(0, 0, 0);
    world().ReturnComponentToArea(area(), 1);
    EXPECT_EQ(seeding().ComponentVisible(area())[1], 1);
    EXPECT_TRUE(components[1]->IsVisible());
    EXPECT_EQ(components[1]->GetX(), startTiles[1]->GetX());
    EXPECT_EQ(components[1]->GetY(), startTiles[1]->GetY());
    EXPECT_EQ(components[1]->GetCurrentAnimationId(), 0);

    // The remainder keeps the index valid when the current area is the last one, where the next is
    // area 0.
    const int32_t elsewhere = (area() + 1) % kAreas;
    seeding().HideComponent(elsewhere, 0);
    components[0]->SetVisible(false);
    world().ReturnComponentToArea(elsewhere, 0);
    EXPECT_EQ(seeding().ComponentVisible(elsewhere)[0], 1);
    EXPECT_FALSE(components[0]->IsVisible()) << "another area's component is no object here";
}

TEST_F(ComputerOps, NeededComponentsFollowTheHeldRarePiece)
{
    // Component ids come in groups of three, led by the rare piece: for id 7, 7 / 3 * 3 gives 6.
    // Adding 3 names the next group's rare piece, 9 here, and the remainder by 27 turns 24 + 3
    // back into 0.
    const int32_t common = components[1]->GetId();
    // Without a rare piece any common piece will do.
    EXPECT_EQ(world().NeededComponentInArea(0), components[1]);
    EXPECT_TRUE(world().AreaHoldsNeededComponent(0, area()));
    // With the rare piece of this one, it is needed until held.
    player().holdings.components = {common / 3 * 3};
    EXPECT_EQ(world().NeededComponentInArea(0), components[1]);
    // The player now holds the rare piece and this common one, so neither this object nor another
    // copy of it counts as needed.
    player().holdings.components.push_back(common);
    EXPECT_EQ(world().NeededComponentInArea(0), nullptr);
    // Nor does an area hold a needed piece in a copy of the one held.
    EXPECT_FALSE(world().AreaHoldsNeededComponent(0, area()));
    // Another rare piece's commons are not needed here.
    player().holdings.components = {(common / 3 * 3 + 3) % 27};
    EXPECT_EQ(world().NeededComponentInArea(0), nullptr);
    EXPECT_FALSE(world().AreaHoldsNeededComponent(0, 9));

    EXPECT_EQ(world().RarePieceInArea(), components[0]);
    EXPECT_TRUE(world().AreaHoldsRarePiece(area()));
    components[0]->SetVisible(false);
    // Both the visible object and the seeding's flag are cleared, so the question about the object
    // and the one about the area must each come out empty.
    seeding().HideComponent(area(), 0);
    EXPECT_EQ(world().RarePieceInArea(), nullptr);
    EXPECT_FALSE(world().AreaHoldsRarePiece(area()));
    // An area index below zero is answered with no rather than used as an index.
    EXPECT_FALSE(world().AreaHoldsRarePiece(-1));
}

TEST_F(ComputerOps, OpenableObjectsAndNearness)
{
    // Starts at a value that is no index, so the 0 checked below must have been written by the
    // call.
    int32_t index = -2;
    EXPECT_EQ(world().FirstOpenableObject(index), interactive[0]);
    EXPECT_EQ(index, 0);
    // Taking the seeded contents is enough to make object 0 no longer openable; the object itself
    // stays where it is.
    seeding().TakeSpot(0, area(), 0);
    EXPECT_EQ(world().FirstOpenableObject(index), interactive[1]);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(world().NearbyUnopenedObject(), interactive[1]);

    // Near is an approximate distance below 250.
    player().SetPosition(interactive[2]->GetX() - 250, interactive[2]->GetY(), 0);
    // The player stands level with the object, so the distance is exactly 250, and the limit
    // itself no longer counts as near.
    EXPECT_FALSE(world().IsNearCurrentPlayer(*interactive[2]));
    player().SetPosition(interactive[2]->GetX() - 249, interactive[2]->GetY(), 0);
    EXPECT_TRUE(world().IsNearCurrentPlayer(*interactive[2]));
    // Object 2 is near as well, as just checked, yet object 1 is the answer from this place.
    EXPECT_EQ(world().NearbyUnopenedObject(), interactive[1]);
    player().SetPosition(interactive[2]->GetX() + 10, interactive[2]->GetY() + 200, 0);
    EXPECT_EQ(world().NearbyUnopenedObject(), interactive[2]);
}

TEST_F(ComputerOps, APickWithoutAPathIsGivenUp)
{
    // The pick is walked by the current player, so the turn has to pass to seat 1 first.
    world().Engine()->SetPlayer(1);
    world().AIPickObject(interactive[1], 1);
    EXPECT_EQ(world().Pick().kind, World::kPickInteractive);
    EXPECT_EQ(world().Pick().index, 1);
    EXPECT_EQ(player(1).calls, (Calls{"WalkTo 192,0", "SetMotionState 2 1"}));

    player(1).calls.clear();
    player(1).walk.pathFound = false;
    world().AIPickObject(interactive[1], 1);
    // A computer has no second click to make, so a pick it cannot reach is dropped and its plans
    // and goal are reset for a new choice.
    EXPECT_EQ(world().Pick().kind, World::kNoPick);
    EXPECT_EQ(player(1).calls, (Calls{"ResetBrain", "SetGoalState 0"}));
    EXPECT_EQ(player(1).GetMotionState(), Base_AI::motionIdle);

    // Beside the object the pick was handled at once and started a chase:
    // the chase's goal stays, or the chase would never end.
    for (const int32_t chaseGoal : {19, 21}) {
        // The two goals are those of a phantom result: 19 after being caught and 21 after getting
        // away. The plans are still reset, but the goal must survive.
        player(1).turn.goalState = chaseGoal;
        player(1).calls.clear();
        world().AIPickObject(interactive[1], 1);
        EXPECT_EQ(player(1).calls, (Calls{"ResetBrain"})) << chaseGoal;
        EXPECT_EQ(player(1).turn.goalState, chaseGoal);
    }

    player(1).turn.goalState = 0;
    player(1).calls.clear();
    // The path is still missing from above. A plain walk has no pick to drop, so only the goal is
    // reset and ResetBrain is not called.
    world().AIWalkToObject(herrings[0]);
    EXPECT_EQ(player(1).calls, Calls{"SetGoalState 0"});

    // A chase, as one that the arrival at once started, keeps the player's
    // goal (its chase goal) and plans.
    player(1).calls.clear();
    world().SetChaseRunning(true);
    world().AIPickObject(interactive[1], 1);
    // While the chase runs, the same failed pick touches neither the plans nor the goal.
    EXPECT_EQ(player(1).calls, Calls{});
}

TEST_F(ComputerOps, TheWorldIsTheCharactersWorld)
{
    auto* characters = dynamic_cast<CharacterWorld*>(player().GetWorld());
    // The upcast makes both sides pointers to the same base, so they compare equal only if the
    // player's world is this very object.
    ASSERT_EQ(characters, static_cast<CharacterWorld*>(&world()));
    EXPECT_EQ(characters->GetPlayer(0), &player());
    EXPECT_EQ(characters->GetPlayer(2), nullptr);
    EXPECT_EQ(characters->GetPlayerArea(0), area());
    EXPECT_EQ(characters->GetAreaSuspect(area()), suspect);
    EXPECT_EQ(characters->GetAreaSuspect(kNoArea), nullptr);
    EXPECT_EQ(characters->GetTrapComponentCount(), 2);
    EXPECT_EQ(characters->GetTrapComponent(1), components[1]);
    EXPECT_EQ(characters->GetTrapComponent(2), nullptr);
    EXPECT_EQ(characters->GetRedHerring(0), herrings[0]);
    // A red herring index past the end gives null and an error line, so the log is captured from
    // here.
    LogCapture log;
    EXPECT_EQ(characters->GetRedHerring(2), nullptr);
    EXPECT_EQ(log.Text(), "ERROR: no red herring 2 in the area\n");
    EXPECT_TRUE(characters->IsWalkingOn());
    // The option is read at the time of the question, so a change in the settings takes effect at
    // once.
    m.settings.walkingOption = 0;
    EXPECT_FALSE(characters->IsWalkingOn());
    // CurrentDog only reports a dog that exists, while Dog() makes one when needed; the null check
    // therefore has to come before the first Dog() call.
    EXPECT_EQ(characters->CurrentDog(), nullptr);
    EXPECT_EQ(characters->Dog(), world().Dog());
    EXPECT_EQ(characters->CurrentDog(), world().Dog());
    characters->SetDogOwner(1);
    EXPECT_EQ(world().DogOwner(), 1);
    EXPECT_EQ(characters->Manhole(), manhole);
    EXPECT_TRUE(characters->CurrentPlayerIsHuman());
    world().Engine()->SetPlayer(1);
    EXPECT_FALSE(characters->CurrentPlayerIsHuman());
    m.chase->centre = {7, 9};
    EXPECT_EQ(characters->ChaseCentre().x, 7);
    EXPECT_EQ(characters->ChaseCentre().y, 9);
    // The addresses are compared, so a copy of the settings would fail here.
    EXPECT_EQ(&characters->Settings(), &m.settings);
    EXPECT_EQ(&characters->Ui(), &m.ui);
}

TEST_F(ComputerOps, DynamicSeedsReachTheCurrentGame)
{
    // The area is returned when the seed was placed, and kNoArea when it was not, as for the empty
    // seat at the end.
    EXPECT_EQ(world().SeedSnack(4, 0, 0), 4);
    EXPECT_EQ(player().calls.size(), 1u);
    // A game on one machine has nobody to tell; the same kind of seeding in a network game sends
    // one event.
    EXPECT_TRUE(m.session.sent.empty());
    m.MakeNetworkGame(true, 0);
    EXPECT_EQ(world().SeedClue(4, 0, 0, false), 4);
    ASSERT_EQ(m.session.sent.size(), 1u);
    EXPECT_EQ(m.session.sent[0].type, GameEvent::typeDynamicAreaSeed);
    EXPECT_EQ(world().EventQueue().GetCount(), 0) << "placed here, not run again";
    EXPECT_EQ(world().SeedClue(4, 2, 0, false), kNoArea) << "no player at seat 2";
}

}  // namespace
