/*
 * Exercises how junk, mechanisms, corpses and body armour behave over a level: what they draw, how
 * a corpse changes with age, and what repair_with() does to both pieces. Each test puts items on
 * the level, sets their public fields directly, calls one method and then reads back the fields,
 * the shadow screen or the cell's item count. Items are created with lay() when the cell matters
 * and with own() when it does not. The level holds them in both cases, so the tests delete nothing
 * themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/screen.h"
#include "item_family/items.h"
#include "tests/item_family/item_fixture.h"
#include "world/level.h"

namespace {

// Adds one helper to the item fixture, shared by the two tests that care only about the name a
// patch leaves behind.
class JunkTest : public ItemTest {
 protected:
  // The name an armour of this name takes when patched with a coat.
  std::string patched_name(const std::string& name) {
    // The two pieces must have different names, because a piece patched with its namesake keeps
    // its name, as the "Vest" with "Vest" case below shows.
    PANCERZ* armour = own<PANCERZ>();
    armour->set_name(name);
    armour->hit_points = 5;
    armour->max_hit_points = 10;
    PANCERZ* other = own<PANCERZ>();
    other->set_name("Coat");
    other->hit_points = 5;
    other->max_hit_points = 10;
    EXPECT_TRUE(armour->repair_with(other, nullptr));
    return armour->name;
  }
};

// (2, 1) holds a weak wall, (1, 1) is open floor.
TEST_F(JunkTest, JunkPassesForTheWallAboveItUntilTheWallBreaks) {
  picture({"#####", "#.W.#", "#####"});
  SMIEC* hidden = lay<SMIEC>(2, 1);
  // The colour is set so that a junk item drawing itself would show 14, which tells it apart from
  // the 3 expected while it is hidden.
  hidden->colour = 14;
  SMIEC* open = lay<SMIEC>(1, 1);
  open->colour = 14;

  set_color(3);
  hidden->draw();
  EXPECT_EQ(shadow_char_at(2, 1), '#');
  EXPECT_EQ(shadow_color_at(2, 1), 3) << "the colour last set, none of its own";

  open->draw();
  EXPECT_EQ(shadow_char_at(1, 1), ';');
  EXPECT_EQ(shadow_color_at(1, 1), 14);

  // The same item is drawn again after the wall is gone, so the disguise depends on the terrain at
  // the time of drawing and is not stored in the item.
  ASSERT_TRUE(level.map.destroy_terrain(2, 1));
  hidden->draw();
  EXPECT_EQ(shadow_char_at(2, 1), ';');
  EXPECT_EQ(shadow_color_at(2, 1), 14);
}

TEST_F(JunkTest, MechanismDrawsNothing) {
  PRZEDMIOT_STERUJACY* mechanism = lay<PRZEDMIOT_STERUJACY>(4, 4);
  const char before = shadow_char_at(4, 4);
  mechanism->draw();
  EXPECT_EQ(shadow_char_at(4, 4), before);
}

TEST_F(JunkTest, CorpseRotsThenTurnsToASkeletonThenCrumbles) {
  CIALO* corpse = lay<CIALO>(3, 3);
  corpse->creature_name = "Rat";
  corpse->set_name("Rat Corpse");
  corpse->base_weight = 57;
  corpse->colour = 4;

  // One turn short of the threshold: the first upkeep() brings the age to 999 and changes nothing,
  // the second reaches 1000 and renames the corpse.
  corpse->age = 998;
  corpse->upkeep();
  EXPECT_EQ(corpse->name, "Rat Corpse");
  corpse->upkeep();
  EXPECT_EQ(corpse->age, 1000);
  EXPECT_EQ(corpse->name, "Rat Corpse (rotten)");
  EXPECT_EQ(corpse->base_weight, 57);

  // At 2000 the weight drops from 57 to 5. The further upkeep() that follows would take it lower
  // if the change were applied on each turn past the threshold instead of at the threshold.
  corpse->age = 1999;
  corpse->upkeep();
  EXPECT_EQ(corpse->name, "Rat Skeleton");
  EXPECT_EQ(corpse->base_weight, 5);
  EXPECT_EQ(corpse->colour, 7);
  corpse->upkeep();
  EXPECT_EQ(corpse->base_weight, 5) << "the weight falls once";

  // Reaching 10000 destroys the corpse, which queues it in dead_items and takes it off the cell's
  // count. The object is still there to be read afterwards.
  corpse->age = 9999;
  corpse->upkeep();
  EXPECT_TRUE(corpse->destroyed);
  EXPECT_EQ(level.dead_items.back(), corpse);
  EXPECT_EQ(item_count(3, 3), 0);
  const int32_t age = corpse->age;
  corpse->upkeep();
  EXPECT_EQ(corpse->age, age) << "a destroyed corpse no longer ages";
}

TEST_F(JunkTest, CorpseFromASaveOlderThanTheEndStillCrumbles) {
  CIALO* corpse = lay<CIALO>(3, 3);
  // This is the largest int32_t, so adding one before comparing with the limit would overflow. The
  // age has to stay as it is while the corpse is destroyed.
  corpse->age = 2147483647;
  corpse->upkeep();
  EXPECT_TRUE(corpse->destroyed);
  EXPECT_EQ(corpse->age, 2147483647);
}

// One patch: the armour's values, those of the piece used up, and what the armour must hold
// afterwards.
struct PatchCase {
  const char* label;
  const char* other_name;
  int32_t hp, max_hp, arm;
  int32_t other_hp, other_max_hp, other_arm;
  int32_t want_hp, want_max_hp, want_arm;
  const char* want_name;
};

TEST_F(JunkTest, ArmourIsPatchedWithAnotherArmour) {
  // With the same name 10 + 4 is capped at 10 and arm stays 4. With another name, two pieces at 5
  // of 10 give 7 hit points, and arm 4 and 8 meet at 6; a broken piece at 0 of 10 does not move
  // arm from 4.
  const PatchCase cases[] = {
      {"same name adds and caps", "Vest", 10, 10, 4, 4, 10, 9, 10, 10, 4, "Vest"},
      {"other name weighs", "Coat", 5, 10, 4, 5, 10, 8, 7, 10, 6, "Modified Vest"},
      {"other name, whole against broken", "Coat", 10, 10, 4, 0, 10, 8, 10, 10, 4, "Modified Vest"},
      {"no maxima divide nothing", "Coat", 0, 0, 4, 0, 0, 8, 0, 0, 6, "Modified Vest"},
  };
  for (const PatchCase& c : cases) {
    SCOPED_TRACE(c.label);
    PANCERZ* armour = own<PANCERZ>();
    armour->set_name("Vest");
    armour->hit_points = c.hp;
    armour->max_hit_points = c.max_hp;
    armour->arm = c.arm;
    armour->mod_str = 2;
    // The used piece lies on the map so that its removal can be seen in the cell's count, which
    // must be back to 0 before the next case lays another there.
    PANCERZ* other = lay<PANCERZ>(4, 4);
    other->set_name(c.other_name);
    other->hit_points = c.other_hp;
    other->max_hit_points = c.other_max_hp;
    other->arm = c.other_arm;

    EXPECT_TRUE(armour->repair_with(other, nullptr));
    EXPECT_EQ(armour->hit_points, c.want_hp);
    EXPECT_EQ(armour->max_hit_points, c.want_max_hp);
    EXPECT_EQ(armour->arm, c.want_arm);
    EXPECT_EQ(armour->name, c.want_name);
    EXPECT_EQ(armour->mod_str, 2);
    EXPECT_TRUE(other->destroyed);
    EXPECT_EQ(item_count(4, 4), 0);
  }
}

// Names that grow while the game runs stay within what a save keeps: the
// longest corpse name the item file takes rots, and the longest armour name
// is patched.
TEST_F(JunkTest, NamesThatGrowStopAtTheLongestASaveKeeps) {
  // 992 letters plus " Corpse" make exactly 999. The rotten name would need 1008 and the
  // skeleton's 1001, so both are cut at the end; "Modified " takes 9, leaving 990 of the armour's
  // 999 letters.
  const std::string creature(992, 'r');
  CIALO* corpse = lay<CIALO>(3, 3);
  corpse->creature_name = creature;
  corpse->age = 999;
  corpse->upkeep();
  EXPECT_EQ(corpse->name, (creature + " Corpse (rotten)").substr(0, 999));
  corpse->age = 1999;
  corpse->upkeep();
  EXPECT_EQ(corpse->name, (creature + " Skeleton").substr(0, 999));
  EXPECT_EQ(patched_name(std::string(999, 'v')), "Modified " + std::string(990, 'v'));
}

TEST_F(JunkTest, ModifiedArmourIsNotRenamedTwice) {
  EXPECT_EQ(patched_name("Modified Vest"), "Modified Vest");
}

TEST_F(JunkTest, ArmourRefusesWhatIsNeitherArmourNorKit) {
  PANCERZ* armour = own<PANCERZ>();
  armour->set_name("Vest");
  armour->hit_points = 3;
  armour->max_hit_points = 10;
  SMIEC* junk = lay<SMIEC>(4, 4);
  EXPECT_FALSE(armour->repair_with(junk, nullptr));
  EXPECT_FALSE(armour->repair_with(nullptr, nullptr));
  EXPECT_FALSE(armour->repair_with(armour, nullptr)) << "a piece is not patched with itself";
  EXPECT_EQ(armour->hit_points, 3);
  EXPECT_EQ(armour->max_hit_points, 10);
  EXPECT_FALSE(junk->destroyed);
  EXPECT_FALSE(armour->destroyed);
}

TEST_F(JunkTest, ArmourHandsARepairKitToTheCommonRepair) {
  PANCERZ* armour = own<PANCERZ>();
  armour->set_name("Vest");
  ZESTAW_NAPRAWCZY* kit = own<ZESTAW_NAPRAWCZY>();
  kit->purpose = 0;  // mends nothing, but is spent
  kit->regeneration_time = 5;
  // A kit is ready when regeneration has reached regeneration_time. Use sets it to 0 and keeps the
  // kit, whereas a piece of armour used for patching is destroyed.
  kit->regeneration = 5;
  EXPECT_TRUE(armour->repair_with(kit, nullptr));
  EXPECT_EQ(kit->regeneration, 0);
  EXPECT_FALSE(kit->destroyed);
  EXPECT_EQ(armour->name, "Vest");
  EXPECT_FALSE(armour->repair_with(kit, nullptr)) << "a spent kit is not ready";
}

}  // namespace
