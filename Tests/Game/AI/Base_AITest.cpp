/*
 * Checks how a character's motion state and facing choose its animation, how it turns towards
 * another object, and what the class records report. The setters store a value and replay only
 * when asked, while the Play calls play without storing. FaceTowards and DirectionTo number
 * directions differently: straight along +x is 3 for the first and 4 for the second.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "AI/Base_AI.h"
#include "AI/Mobile_AI.h"
#include "Support/CharacterFixture.h"

namespace {

class Base_AITest : public CharacterFixture {};

TEST_F(Base_AITest, PlaysTheAnimationOfStateAndFacing)
{
    Mobile_AI* character = AddAtTile(3, 3);
    struct Case {
        int32_t state, facing;
        bool played;
        int32_t id;
    };
    // The facing is added to a base that depends on the state: 48 for state 2, so facing 8 gives
    // 56, and 56 for state 3, so facing 4 gives 60. Row order matters: states 8 and -1 are refused
    // and leave the 81 that the state 7 row started.
    const Case cases[] = {
        {1, 1, true, 1}, {1, 8, true, 8},  {2, 1, true, 49},  {2, 8, true, 56},   {3, 4, true, 60},
        {0, 1, true, 0}, {7, 1, true, 81}, {8, 1, false, 81}, {-1, 1, false, 81},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(character->PlayAnimation(c.state, c.facing), c.played) << c.state;
        EXPECT_EQ(character->GetCurrentAnimationId(), c.id) << c.state << "," << c.facing;
    }
}

TEST_F(Base_AITest, StateAndFacingReplayOnlyWhenAsked)
{
    Mobile_AI* character = AddAtTile(3, 3);
    EXPECT_EQ(character->GetMotionState(), Base_AI::motionIdle);
    EXPECT_EQ(character->GetFacing(), 5);
    character->SetFacing(3, true);
    EXPECT_EQ(character->GetCurrentAnimationId(), 3);
    character->SetMotionState(Base_AI::motionWalk, false);
    EXPECT_EQ(character->GetCurrentAnimationId(), 3);
    character->SetFacing(6, false);
    EXPECT_EQ(character->GetCurrentAnimationId(), 3);
    character->SetMotionState(Base_AI::motionWalk, true);
    EXPECT_EQ(character->GetCurrentAnimationId(), 54);
    // Run is used for this play only: 56 + 6 gives 62. The stored state is still walk, so
    // PlayFacing(1) below gives 48 + 1 = 49.
    EXPECT_TRUE(character->PlayMotion(Base_AI::motionRun));
    EXPECT_EQ(character->GetCurrentAnimationId(), 62);
    EXPECT_EQ(character->GetMotionState(), Base_AI::motionWalk);
    EXPECT_TRUE(character->PlayFacing(1));
    EXPECT_EQ(character->GetCurrentAnimationId(), 49);
    EXPECT_EQ(character->GetFacing(), 6);
}

TEST_F(Base_AITest, FacesTowardsAnotherObject)
{
    Mobile_AI* character = AddAtTile(5, 5);
    Mobile_AI* other = AddAtTile(0, 0);
    // An x offset of 2 still counts as straight: 2,2 gives 5 just like 0,10, while 3,3 gives the
    // diagonal 4.
    struct Case {
        int32_t dx, dy, facing;
    };
    // No facing is 9: a 9 after the turn means no change.
    const Case cases[] = {
        {1, 0, 9},   {1, -1, 9},   {0, 0, 9}, {0, 10, 5},   {2, 2, 5},   {0, -10, 1}, {10, 1, 3},
        {-10, 0, 7}, {10, -10, 2}, {3, 3, 4}, {-10, 10, 6}, {-3, -3, 8}, {-2, 30, 5}, {30, -2, 3},
    };
    for (const Case& c : cases) {
        character->SetFacing(9, false);
        other->SetPosition(character->GetX() + c.dx, character->GetY() + c.dy, 0);
        character->FaceTowards(*other);
        EXPECT_EQ(character->GetFacing(), c.facing) << c.dx << "," << c.dy;
    }
    other->SetPosition(character->GetX(), character->GetY() + 10, 0);
    // Not replayed here, so the 5 below has to come from FaceTowards playing the turn itself.
    character->SetMotionState(Base_AI::motionIdle, false);
    character->FaceTowards(*other);
    EXPECT_EQ(character->GetCurrentAnimationId(), 5);
}

TEST(Base_AIClassTest, RecordsAndTypeTests)
{
    Base_AI base;
    Mobile_AI mobile;
    EXPECT_STREQ(base.GetClassName(), "Base_AI");
    EXPECT_STREQ(mobile.GetClassName(), "Mobile_AI");
    EXPECT_TRUE(mobile.IsDerivedFrom(&RufkinObject::s_classRecord));
    EXPECT_EQ(base.GetMotionState(), Base_AI::motionNone);
    EXPECT_FALSE(base.IsPlayer() || base.IsMovingCharacter() || base.IsSuspect() || base.IsVillain() ||
                 base.IsDogHero());
    EXPECT_TRUE(mobile.IsMovingCharacter());
    EXPECT_FALSE(mobile.IsPlayer() || mobile.IsSuspect() || mobile.IsVillain() || mobile.IsDogHero());
    NSysObject* made = Mobile_AI::s_classRecord.CreateObject(2);
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetClassName(), "Mobile_AI");
    // The caller owns what CreateObject returns and has to free it.
    delete made;
}

TEST(Mobile_AIDirectionTest, DirectionBySigns)
{
    struct Case {
        int32_t x2, y2, facing;
    };
    const Case cases[] = {{-5, -5, 1}, {0, -1, 2}, {9, -1, 3}, {9, 0, 4}, {1, 1, 5},
                          {0, 7, 6},   {-1, 3, 7}, {-1, 0, 8}, {0, 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Mobile_AI::DirectionTo(0, 0, c.x2, c.y2), c.facing) << c.x2 << "," << c.y2;
    // The difference in x is 4294967295, too big for int32_t. Wrapped to -1 it would give 8
    // instead of 4, so the sign cannot come from a plain 32-bit subtraction.
    EXPECT_EQ(Mobile_AI::DirectionTo(INT32_MIN, 0, INT32_MAX, 0), 4);
}

}  // namespace
