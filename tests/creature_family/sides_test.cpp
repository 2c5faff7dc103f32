// Sides: who is hostile to whom, and the turn a cost schedules.
#include <gtest/gtest.h>

#include "hero_player/hero.h"

#include "tests/creature_family/creature_fixture.h"

namespace {

using SideTest = CreatureTest;

TEST_F(SideTest, HostileWhenNeitherIsNeutralAndTheGroupsDiffer) {
  // expected[a][b] for the groups BOHATER, WROG, NEUTRAL, NIENAWIDZ
  const bool expected[4][4] = {
      {false, true, false, true},
      {true, false, false, true},
      {false, false, false, false},
      {true, true, false, false},
  };
  const int32_t groups[] = {creature_group::BOHATER, creature_group::WROG, creature_group::NEUTRAL,
                            creature_group::NIENAWIDZ};
  for (int a = 0; a < 4; ++a) {
    for (int b = 0; b < 4; ++b) {
      SCOPED_TRACE(testing::Message() << "groups " << groups[a] << " and " << groups[b]);
      ZWIERZAK first;
      ZWIERZAK second;
      first.group = groups[a];
      second.group = groups[b];
      EXPECT_EQ(is_hostile_to(&first, &second), expected[a][b]);
      EXPECT_EQ(is_same_group(&first, &second), a == b);
    }
  }
}

TEST_F(SideTest, AMissingCreatureIsOnNoSide) {
  ZWIERZAK animal;
  EXPECT_FALSE(is_hostile_to(&animal, nullptr));
  EXPECT_FALSE(is_hostile_to(nullptr, &animal));
  EXPECT_FALSE(is_same_group(nullptr, &animal));
  EXPECT_FALSE(is_same_group(nullptr, nullptr));
}

TEST_F(SideTest, ACostSchedulesTheNextActionFromTheTurnCounter) {
  ZWIERZAK animal;
  level.turn = 100;
  schedule_next_action(animal, 4);
  EXPECT_EQ(animal.next_action_time, 104);
  // A free action is the hero's alone: anyone else waits a turn.
  schedule_next_action(animal, 0);
  EXPECT_EQ(animal.next_action_time, 101);
  BOHATER hero;
  schedule_next_action(hero, 0);
  EXPECT_EQ(hero.next_action_time, 100);

  // Turn times are compared unsigned: a sum past the top wraps around.
  level.turn = 0xFFFFFFF0u;
  schedule_next_action(animal, 0x20);
  EXPECT_EQ(static_cast<uint32_t>(animal.next_action_time), 0x10u);
}

}  // namespace
