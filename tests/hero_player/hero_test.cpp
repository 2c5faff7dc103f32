// The hero's record: what the constructor sets, the casts, and his copy.
#include "hero_player/hero.h"

#include <gtest/gtest.h>

#include <memory>

#include "tests/creature_family/creature_fixture.h"

namespace {

using HeroTest = CreatureTest;

// The record is checked field by field because other code reads these starting values directly. A
// value and its maximum are separate fields, so a stat can start above its maximum, as strength
// does with 12 against 1.
TEST_F(HeroTest, TheHeroStartsWithHisOwnRecord) {
  auto hero = std::make_unique<BOHATER>();
  EXPECT_EQ(hero->class_name, "BOHATER");
  EXPECT_EQ(hero->UniqueNumber, 5u);
  EXPECT_EQ(hero->glyph, '@');
  EXPECT_EQ(hero->colour, 14);
  EXPECT_EQ(hero->name, "Player");
  EXPECT_EQ(hero->size, 100);
  EXPECT_EQ(hero->weight, 80000);
  EXPECT_EQ(hero->group, creature_group::BOHATER);
  EXPECT_EQ(hero->target, nullptr);
  EXPECT_EQ(hero->next_action_time, 0);
  // -1 is no valid cell index, so the hero stands on no cell until set_position gives him one.
  EXPECT_EQ(hero->x, -1);
  EXPECT_EQ(hero->y, -1);
  EXPECT_EQ(hero->hit_points.value, 23);
  EXPECT_EQ(hero->hit_points.maximum, 23);
  // Values only: the maxima stay those of the creature record.
  EXPECT_EQ(hero->strength.value, 12);
  EXPECT_EQ(hero->strength.maximum, 1);
  EXPECT_EQ(hero->dexterity.value, 8);
  EXPECT_EQ(hero->endurance.value, 10);
  EXPECT_EQ(hero->intelligence.value, 10);
  EXPECT_EQ(hero->speed.value, 30);
  EXPECT_EQ(hero->speed.maximum, 1);
  EXPECT_EQ(hero->metabolism.value, 1);
  EXPECT_EQ(hero->sight.value, 12);
  EXPECT_EQ(hero->natural_weapon.name, "Bare Hands");
  EXPECT_EQ(hero->natural_weapon.dmg, 5);
  EXPECT_EQ(hero->natural_weapon.hit, 3);
  EXPECT_EQ(hero->natural_weapon.def, 1);
  EXPECT_EQ(hero->natural_weapon.skill_to_use, skill_index::UNARMED);
  EXPECT_EQ(hero->natural_armor.name, "Skin");
  EXPECT_EQ(hero->natural_armor.arm, 1);
  // The natural weapon and armour are members of the hero himself, and the armour points back at
  // him. The weapon and armor pointers aim at those members, so they hold only as long as this
  // very object lives.
  EXPECT_EQ(hero->natural_armor.wlasciciel, hero.get());
  EXPECT_EQ(hero->weapon, &hero->natural_weapon);
  EXPECT_EQ(hero->armor, &hero->natural_armor);
  // The intelligent creature's part.
  EXPECT_EQ(hero->max_items, 40);
  EXPECT_EQ(hero->flee_x, 20);
  EXPECT_TRUE(hero->enemy_position_stale);
}

TEST_F(HeroTest, TheHerosOwnFieldsStartEmpty) {
  BOHATER hero;
  EXPECT_EQ(hero.repeat_count, 0);
  EXPECT_EQ(hero.experience, 0);
  // This field does not start at zero, and neither do bomb_range and the skills below: each skill
  // starts at 20 while its practice counter starts at 0.
  EXPECT_EQ(hero.experience_needed, 100000);
  EXPECT_EQ(hero.practice_pool, 0);
  for (int32_t practice : hero.skill_practice) EXPECT_EQ(practice, 0);
  EXPECT_EQ(hero.repeat_mode, 0);
  EXPECT_FALSE(hero.interrupted);
  EXPECT_EQ(hero.bomb_range, 1);
  EXPECT_TRUE(hero.followers.empty());
  EXPECT_TRUE(hero.known_items.empty());
  EXPECT_EQ(hero.level_id, "");
  EXPECT_EQ(hero.previous_level_id, "");
  EXPECT_EQ(hero.arrival_link, 0);
  EXPECT_EQ(hero.adaptation_points, 0);
  EXPECT_EQ(hero.item_to_throw, nullptr);
  for (int32_t s : hero.skills) EXPECT_EQ(s, 20);
}

TEST_F(HeroTest, TheHeroIsAnIntelligentCreatureAndNothingElseIsAHero) {
  BOHATER hero;
  MONSTER* as_creature = &hero;
  EXPECT_EQ(as_bohater(as_creature), &hero);
  EXPECT_NE(as_inteligentny(as_creature), nullptr);
  // The hero also passes as_wrogi and as_inteligentny, so a non-null result from either does not
  // rule him out. Code that must tell him apart has to ask as_bohater.
  EXPECT_NE(as_wrogi(as_creature), nullptr);
  EXPECT_EQ(as_maddoctor(as_creature), nullptr);
  EXPECT_EQ(as_zwierzak(as_creature), nullptr);
  EXPECT_EQ(as_robot(as_creature), nullptr);
  EXPECT_EQ(as_reflektor(as_creature), nullptr);
  EXPECT_TRUE(hero.is_intelligent());

  INTELIGENTNY clever;
  MADDOCTOR doctor;
  EXPECT_EQ(as_bohater(&clever), nullptr);
  EXPECT_EQ(as_bohater(&doctor), nullptr);
  // Null in gives null out, so as_bohater can be asked about a pointer that may be empty.
  EXPECT_EQ(as_bohater(static_cast<MONSTER*>(nullptr)), nullptr);
}

TEST_F(HeroTest, TheCopyOfAHeroIsAnIntelligentCreature) {
  BOHATER hero;
  // 25 differs from the constructor's 30, so finding it on the copy proves that the current value
  // was carried over and not set afresh.
  hero.speed.value = 25;
  hero.bomb_range = 3;
  // The caller owns what duplikuj returns, hence the unique_ptr.
  std::unique_ptr<MONSTER> copy(hero.duplikuj());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->class_name, "INTELIGENTNY");
  EXPECT_EQ(as_bohater(copy.get()), nullptr);
  ASSERT_NE(as_inteligentny(copy.get()), nullptr);
  EXPECT_NE(copy->UniqueNumber, 5u);
  EXPECT_EQ(copy->name, "Player");
  EXPECT_EQ(copy->speed.value, 25);
  EXPECT_EQ(copy->natural_weapon.name, "Bare Hands");
  // The copy's armour must name the copy as its owner. A plain member-by-member copy would leave
  // it pointing at the original hero, and dangling once he is deleted.
  EXPECT_EQ(copy->natural_armor.wlasciciel, copy.get());
  EXPECT_EQ(category_lookups(), std::vector<std::string>{"Player"});
}

TEST_F(HeroTest, DeletingTheHeroThroughItsRootClearsHisCell) {
  // He is never added to level.creatures, so the test alone owns him and may delete him by hand.
  auto* hero = new BOHATER;
  hero->set_position(2, 2);
  EXPECT_TRUE(level.map.has_monster(2, 2));
  // Deleting through the root pointer relies on a virtual destructor; the cleared cell shows that
  // the cleanup ran.
  TOSAVE* root = hero;
  delete root;
  EXPECT_FALSE(level.map.has_monster(2, 2));
}

}  // namespace
