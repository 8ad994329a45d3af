/*
 * Checks how Player_AI keeps trap components in four slots: which piece goes where, when the
 * pieces make a set or complete trap, and how a drop returns them to the seeded areas. An id
 * divisible by 3 is a rare piece and belongs in slot 0, and the others fill slots 1 to 3. A piece
 * carries the area and index it was taken from, so a test sets the world's current area before
 * adding one, and a drop can make that same component visible again. The later tests add the
 * network rules for a drop and the choice a computer player makes when its slots are full.
 */
#include <gtest/gtest.h>

#include <array>

#include "Rules/TurnEngine.h"
#include "Support/LogCapture.h"
#include "Support/PlayerGame.h"

namespace {

class PlayerTrapTest : public ::testing::Test, public PlayerGame {};

TEST_F(PlayerTrapTest, SlotsTakeRarePiecesFirstAndRefuseTheRest)
{
    Start({GameInstance::kindHuman});
    Player_AI& player = *Player(0);
    world.SetCurrentArea(2);
    // With slot 0 still empty, 7 goes to slot 1, because 7 % 3 is 1 and slot 0 is kept for a rare
    // piece. The slot's area comes from the world's current area, not from an argument.
    EXPECT_TRUE(player.AddTrapComponent(7, 11));
    EXPECT_EQ(player.GetTrapSlot(1).id, 7);
    EXPECT_EQ(player.GetTrapSlot(1).area, 2);
    EXPECT_EQ(player.GetTrapSlot(1).index, 11);
    // The rare piece still takes slot 0 after a common one.
    EXPECT_TRUE(player.AddTrapComponent(6, 10));
    EXPECT_EQ(player.ComponentInSlot(0), 6);
    // 9 is rare and slot 0 already holds 6, so it is refused although two common slots are free.
    EXPECT_FALSE(player.AddTrapComponent(9, 1));
    EXPECT_FALSE(player.HasCompleteTrap());
    // 6 is completed by the two ids after it, 7 and 8. That makes two common pieces, and
    // HasCommonPieces turns true only with the third, 13.
    EXPECT_TRUE(player.AddTrapComponent(8, 12));
    EXPECT_TRUE(player.HasCompleteTrap());
    EXPECT_FALSE(player.HasCommonPieces());
    EXPECT_TRUE(player.AddTrapComponent(13, 3));
    EXPECT_TRUE(player.HasCommonPieces());
    // Slots 0 to 3 now hold 6, 7, 8 and 13, so another common piece finds no room, and ids outside
    // 0 to 26 are refused as well.
    EXPECT_FALSE(player.AddTrapComponent(14, 4));
    EXPECT_FALSE(player.AddTrapComponent(-1, 0));
    EXPECT_FALSE(player.AddTrapComponent(27, 0));
    EXPECT_FALSE(player.AddTrapComponent(-3, 0));
    EXPECT_TRUE(player.HasComponent(13));
    EXPECT_FALSE(player.HasComponent(-1));
    // A slot number outside 0 to 3 reads as -1, the same as an empty slot.
    EXPECT_EQ(player.ComponentInSlot(4), -1);
    EXPECT_EQ(player.ComponentInSlot(-1), -1);

    // Set here only while the playfield shows the trap's area.
    EXPECT_TRUE(player.HasTrapSetHere());
    EXPECT_FALSE(player.HasTrapSetElsewhere());
    world.SetCurrentArea(3);
    EXPECT_FALSE(player.HasTrapSetHere());
    EXPECT_TRUE(player.HasTrapSetElsewhere());

    // The trap area is where the seeding has the player.
    world.Seeding().MovePlayer(0, 2);
    // The world's current area is still 3 here, so this answer follows the seeding's position for
    // the player and not the area on show.
    EXPECT_TRUE(player.IsInTrapArea());
    world.Seeding().MovePlayer(0, 3);
    EXPECT_FALSE(player.IsInTrapArea());
}

TEST_F(PlayerTrapTest, ACommonPieceHeldTwiceCountsTwiceForTheSetTrap)
{
    Start({GameInstance::kindHuman});
    Player_AI& player = *Player(0);
    world.SetCurrentArea(2);
    // Slots 0 to 2 end up with 6, 7 and 7. Two fitting common pieces are enough for a set trap,
    // but a complete one needs both 7 and 8.
    player.AddTrapComponent(6, 0);
    player.AddTrapComponent(7, 1);
    player.AddTrapComponent(7, 2);
    EXPECT_TRUE(player.HasTrapSetHere());
    EXPECT_FALSE(player.HasCompleteTrap());
}

// A component of the seeded area, hidden as a pick hides it, and taken.
struct Held {
    int32_t area;
    // Position in the area's component list, which also indexes its visibility list; it is not the
    // component's id.
    int32_t index;
    int32_t id;
};

// Takes the first component of the wanted rarity in the area. The current area is set before the
// piece is added, since the slot records it and a later drop relies on it.
Held TakeComponent(TestWorld& world, Player_AI& player, int32_t area, bool rare)
{
    const std::vector<int32_t>& components = world.Seeding().Components(area);
    for (size_t index = 0; index < components.size(); ++index) {
        if ((components[index] % 3 == 0) == rare) {
            world.SetCurrentArea(area);
            world.Seeding().HideComponent(area, static_cast<int32_t>(index));
            EXPECT_TRUE(player.AddTrapComponent(components[index], static_cast<int32_t>(index)));
            return {area, static_cast<int32_t>(index), components[index]};
        }
    }
    // ADD_FAILURE does not stop the test, so the caller goes on with a Held of zeros.
    ADD_FAILURE() << "no component to take in area " << area;
    return {};
}

bool Visible(TestWorld& world, const Held& held)
{
    return world.Seeding().ComponentVisible(held.area).at(static_cast<size_t>(held.index)) != 0;
}

TEST_F(PlayerTrapTest, ADropPutsTheComponentBackAndRemembersARarePiece)
{
    Start({GameInstance::kindHuman});
    Player_AI& player = *Player(0);
    // The pieces come from different areas, and the current area is 5 when they are dropped. The
    // rare one must still return to 4, which shows that the slot's own area is used.
    const Held rare = TakeComponent(world, player, 4, true);
    const Held common = TakeComponent(world, player, 5, false);
    LogCapture log;
    player.DropAllTrapComponents(false);
    EXPECT_TRUE(Visible(world, rare));
    EXPECT_TRUE(Visible(world, common));
    EXPECT_EQ(player.GetDroppedRarePiece().id, rare.id);
    EXPECT_EQ(player.GetDroppedRarePiece().area, 4);
    EXPECT_EQ(player.ComponentInSlot(0), -1);
    // An emptied slot reads area 14 in place of the 5 it held.
    EXPECT_EQ(player.GetTrapSlot(1).area, 14);
    EXPECT_NE(log.Text().find("Dropping trap component 0 (area 4,component " + std::to_string(rare.index) +
                              ") from player 0\n"),
              std::string::npos);
    EXPECT_TRUE(machine.session.sent.empty());

    // An empty slot is only emptied again; a slot outside 0-3 only logged.
    LogCapture empty;
    player.DropTrapComponent(2, false);
    player.DropTrapComponent(4, false);
    EXPECT_EQ(empty.Text().find("Dropping"), std::string::npos);
    EXPECT_NE(empty.Text().find("no trap slot 4"), std::string::npos);
}

TEST_F(PlayerTrapTest, InANetworkGameOnlyTheActingMachineBroadcastsItsDrop)
{
    struct Case {
        bool host;
        int32_t ownSeat;
        int32_t currentKind;
        bool remote;
        bool dropped;
        bool posted;
    };
    // A client acts for the human in its own seat, and the host acts for a computer player. Other
    // machines leave the slot and the component alone, until the drop reaches them with remote
    // set: then it is applied but not sent on.
    const Case cases[] = {
        {false, 1, GameInstance::kindHuman, false, true, true},
        {true, 0, GameInstance::kindEasyComputer, false, true, true},
        {true, 0, GameInstance::kindHuman, false, false, false},
        {false, 0, GameInstance::kindEasyComputer, false, false, false},
        {false, 0, GameInstance::kindHuman, true, true, false},
    };
    for (const Case& c : cases) {
        TypeCatalog types;
        TestMachine m;
        CharacterBuilder builder(m, types);
        m.MakeNetworkGame(c.host, c.ownSeat);
        m.setup.SetPlayerKind(0, GameInstance::kindHuman);
        m.setup.SetPlayerKind(1, c.currentKind);
        m.world->SeedGame();
        m.StartEngine(GameInstance::variantMultiStandard);
        // Seat 1 is the current player in each row; only its kind changes, while ownSeat says
        // which seat belongs to this machine.
        m.world->Engine()->SetPlayer(1);
        builder.SeatPlayer(0, 64, 160);
        Player_AI& player = *builder.SeatPlayer(1, 160, 160);
        const Held held = TakeComponent(*m.world, player, 6, false);
        m.app.ShowCursor(true);
        // Clearing the calls after showing the cursor leaves just those made by the drop, so the
        // hide and show around a post can be compared exactly.
        m.app.calls.clear();
        player.DropTrapComponent(1, c.remote);
        SCOPED_TRACE(std::to_string(c.host) + " " + std::to_string(c.ownSeat) + " " + std::to_string(c.currentKind));
        EXPECT_EQ(Visible(*m.world, held), c.dropped);
        // A refused drop must leave both sides as they were: the slot filled and the component
        // hidden.
        EXPECT_EQ(player.ComponentInSlot(1) == -1, c.dropped);
        ASSERT_EQ(m.session.sent.size(), c.posted ? 1u : 0u);
        if (c.posted) {
            EXPECT_EQ(m.session.sent[0].type, GameEvent::typeDropTrapComponent);
            EXPECT_EQ(m.session.sent[0].a, 1);
            EXPECT_EQ(m.app.calls, (std::vector<std::string>{"ShowCursor 0", "ShowCursor 1"}));
        }
        EXPECT_TRUE(m.app.cursorShown);
    }
}

// A computer player whose common slots are full without completing the
// trap (the pieces it took before this rare piece) makes room when it looks
// for a piece: the first piece that does not fit, or that an earlier slot
// holds too, goes back.
TEST_F(PlayerTrapTest, LookingForAPieceWithFullSlotsDropsOneThatDoesNotFit)
{
    Start({GameInstance::kindSmartComputer});
    Player_AI& player = *Player(0);
    world.Seeding().MovePlayer(0, 0);
    const struct {
        std::array<int32_t, 3> commons;
        int32_t dropped;  // the slot emptied, 0: none
    } rows[] = {
        {{13, 14, 4}, 1}, {{4, 13, 14}, 2}, {{4, 4, 16}, 2}, {{4, 4, 4}, 2}, {{4, 13, 5}, 0},
    };
    // The rare piece 3 wants 4 and 5. In {13, 14, 4} slot 1 is the first misfit; in {4, 13, 14}
    // the 4 fits, so slot 2 goes; in {4, 4, 16} the repeated 4 goes before the misfit 16. {4, 13,
    // 5} has both wanted pieces, so 13 may stay.
    for (const auto& row : rows) {
        // Empties what the previous row left, or the adds below would be refused.
        for (int32_t slot = 0; slot < 4; ++slot)
            player.DropTrapComponent(slot, false);
        ASSERT_TRUE(player.AddTrapComponent(3, 0));
        for (const int32_t id : row.commons)
            ASSERT_TRUE(player.AddTrapComponent(id, 0));
        player.SetGoalState(2);
        player.LookForPiece();
        // Checks that one slot at most was emptied. For a row with dropped 0 no slot matches, so
        // all three must still be filled.
        for (int32_t slot = 1; slot < 4; ++slot)
            EXPECT_EQ(player.ComponentInSlot(slot) < 0, slot == row.dropped) << row.commons[0] << " slot " << slot;
    }
}

}  // namespace
