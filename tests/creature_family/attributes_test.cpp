// The effective value of an attribute: armour bonuses, the laden creature's
// speed and the floor of 1.
#include <gtest/gtest.h>

#include <climits>

#include "tests/creature_family/creature_fixture.h"

namespace {

using AttributeTest = CreatureTest;

struct FloorCase {
  const char* name;
  ATTRIBUTE_KIND kind;
  int32_t value;
  int32_t modifier;
  int32_t expected;
};

TEST_F(AttributeTest, EveryKindButHitPointsAndEnergyReadsAtLeastOne) {
  // The floor applies after value and modifier are added: strength 0 - 3 = -3 reads 1, while
  // energy 2 - 5 stays -3. A sum past either end of the 32-bit range stays at that end.
  const FloorCase cases[] = {
      {"strength 0 with modifier -3", ATTRIBUTE_KIND::STRENGTH, 0, -3, 1},
      {"hit points -2", ATTRIBUTE_KIND::HIT_POINTS, -2, 0, -2},
      {"hit points 0", ATTRIBUTE_KIND::HIT_POINTS, 0, 0, 0},
      {"energy 2 with modifier -5", ATTRIBUTE_KIND::ENERGY, 2, -5, -3},
      {"dexterity exactly 0", ATTRIBUTE_KIND::DEXTERITY, 0, 0, 1},
      {"endurance 4 with modifier -1", ATTRIBUTE_KIND::ENDURANCE, 4, -1, 3},
      {"intelligence -7", ATTRIBUTE_KIND::INTELLIGENCE, -7, 0, 1},
      {"speed 0", ATTRIBUTE_KIND::SPEED, 0, 0, 1},
      {"metabolism 10 with modifier 5", ATTRIBUTE_KIND::METABOLISM, 10, 5, 15},
      {"sight -1", ATTRIBUTE_KIND::SIGHT, -1, 0, 1},
      {"no overflow past the largest value", ATTRIBUTE_KIND::STRENGTH, INT32_MAX, 10, INT32_MAX},
      {"no overflow past the smallest value", ATTRIBUTE_KIND::HIT_POINTS, INT32_MIN, -10,
       INT32_MIN},
  };
  for (const FloorCase& c : cases) {
    SCOPED_TRACE(c.name);
    ZWIERZAK animal;
    // Listed in the order of ATTRIBUTE_KIND, because the kind is the index. A kind added or moved
    // in the enumeration needs the same change here; the assertion below stops the test if the two
    // differ.
    ATRYBUT* attributes[] = {&animal.hit_points, &animal.energy,     &animal.strength,
                             &animal.dexterity,  &animal.endurance,  &animal.intelligence,
                             &animal.speed,      &animal.metabolism, &animal.sight};
    ATRYBUT& attribute = *attributes[static_cast<int>(c.kind)];
    ASSERT_EQ(attribute.kind, c.kind);
    attribute.value = c.value;
    attribute.modifier = c.modifier;
    EXPECT_EQ(effective_value(attribute), c.expected);
  }
}

TEST_F(AttributeTest, WornArmourAddsToStrengthDexterityAndSpeedOnly) {
  auto* creature = place<INTELIGENTNY>();
  creature->strength.value = 10;
  creature->dexterity.value = 10;
  creature->speed.value = 10;
  creature->endurance.value = 10;
  // Weight 0, so the armour brings its bonuses but no load that could slow the creature.
  auto* armour = own_item<PANCERZ>(0);
  armour->mod_str = 3;
  armour->mod_dex = -4;
  armour->mod_spd = 5;
  creature->armor = armour;
  EXPECT_EQ(effective_value(creature->strength), 13);
  EXPECT_EQ(effective_value(creature->dexterity), 6);
  EXPECT_EQ(effective_value(creature->speed), 15);
  EXPECT_EQ(effective_value(creature->endurance), 10);

  // An armour bonus can drag a value to the floor, never below it.
  armour->mod_dex = -40;
  // 10 - 40 = -30 is lifted to 1.
  EXPECT_EQ(effective_value(creature->dexterity), 1);
}

TEST_F(AttributeTest, TheSkinsBonusDoesNotCount) {
  ZWIERZAK animal;
  animal.speed.value = 10;
  // The skin is an armour object inside the animal, not a worn one. If it counted, the speed would
  // read 10 + 7 = 17.
  animal.natural_armor.mod_spd = 7;
  animal.natural_armor.mod_str = 7;
  EXPECT_FALSE(animal.wears_armor());
  EXPECT_EQ(effective_value(animal.speed), 10);
  EXPECT_EQ(effective_value(animal.strength), 1);
}

TEST_F(AttributeTest, ARobotWithoutArmourReadsItsPlainValues) {
  ROBOT robot;
  robot.speed.value = 7;
  // The armour pointer is null here, so reading the speed must not go through it.
  ASSERT_EQ(robot.armor, nullptr);
  EXPECT_FALSE(robot.wears_armor());
  EXPECT_EQ(effective_value(robot.speed), 7);
}

TEST_F(AttributeTest, AnAttributeWithoutOwnerReadsValueAndModifier) {
  // With a null owner there is no armour or load to ask for, which leaves 4 + 2.
  ATRYBUT loose(ATTRIBUTE_KIND::SPEED, 4, 4, nullptr);
  loose.modifier = 2;
  EXPECT_EQ(effective_value(loose), 6);
}

struct LoadCase {
  const char* name;
  int32_t speed;
  int32_t carried;  // grams, in one item
  int32_t expected;
};

// Effective strength 1 gives a capacity of 5000 grams: burdened above 2500,
// overloaded above 3750.
TEST_F(AttributeTest, ALadenIntelligentCreatureMovesAtTwoThirdsOrHalfItsSpeed) {
  // Both limits are exclusive: exactly 2500 still gives full speed. Two thirds of 30 is 20, two
  // thirds of 10 is cut to 6, and half of 1 is cut to 0, which the floor lifts to 1.
  const LoadCase cases[] = {
      {"empty-handed", 30, 0, 30},
      {"at half the capacity", 30, 2500, 30},
      {"just above half", 30, 2501, 20},
      {"at three quarters", 30, 3750, 20},
      {"just above three quarters", 30, 3751, 15},
      {"two thirds truncate", 10, 2501, 6},
      {"half of 31 truncates", 31, 3751, 15},
      {"speed 1 halved reads 1 again", 1, 3751, 1},
      {"far over the capacity", 30, 100000, 15},
  };
  for (const LoadCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new creature for each case, since the one before keeps its load.
    auto* creature = place<INTELIGENTNY>();
    creature->speed.value = c.speed;
    if (c.carried > 0) creature->inventory.push_back(own_item<ITEM>(c.carried));
    EXPECT_EQ(effective_value(creature->speed), c.expected);
  }
}

TEST_F(AttributeTest, TheLoadSlowsTheSpeedTheArmourGives) {
  auto* creature = place<INTELIGENTNY>();
  creature->strength.value = 2;  // capacity 10000
  creature->speed.value = 20;
  creature->speed.modifier = -4;
  auto* armour = own_item<PANCERZ>(0);
  armour->mod_spd = 6;
  // Effective strength 2 - 1 = 1 halves the capacity, and only then is 3751 grams an overload; at
  // 10000 it would not even be a burden.
  armour->mod_str = -1;  // capacity 5000
  creature->armor = armour;
  creature->inventory.push_back(own_item<ITEM>(3751));
  // The armour bonus goes in before the halving; added afterwards, it would give 16 / 2 + 6 = 14.
  EXPECT_EQ(effective_value(creature->speed), 11);  // (20 - 4 + 6) / 2
}

TEST_F(AttributeTest, CapacityAndLoadLimitsFollowEffectiveStrength) {
  auto* creature = place<INTELIGENTNY>();
  creature->strength.value = 2;
  creature->weight = 70000;
  EXPECT_EQ(creature->carry_capacity(), 10000);
  creature->inventory.push_back(own_item<ITEM>(5000));
  EXPECT_FALSE(creature->is_burdened());
  creature->inventory.push_back(own_item<ITEM>(1));
  EXPECT_TRUE(creature->is_burdened());
  EXPECT_FALSE(creature->is_overloaded());
  // 5001 + 2500 = 7501, one gram over three quarters of 10000.
  creature->inventory.push_back(own_item<ITEM>(2500));
  EXPECT_TRUE(creature->is_overloaded());
  EXPECT_EQ(creature->carried_weight(), 7501);
  EXPECT_EQ(creature->total_weight(), 77501);
}

TEST_F(AttributeTest, OnlyIntelligentCreaturesAreSlowedByALoad) {
  // An animal carries nothing; its total weight is its own.
  auto* animal = place<ZWIERZAK>();
  // More than the 2500 grams that burden a creature of strength 1, so body weight taken for a load
  // would show in the speed.
  animal->weight = 3000;
  animal->speed.value = 30;
  EXPECT_EQ(animal->total_weight(), 3000);
  EXPECT_EQ(effective_value(animal->speed), 30);
}

}  // namespace
