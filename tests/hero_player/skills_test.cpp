// The hero's skills, raised by practice from his pool, and the item names
// he knows.
#include "hero_player/hero.h"

#include <gtest/gtest.h>

#include <string>

#include "core/random.h"
#include "data_defs/definitions.h"
#include "hero_player/services.h"
#include "item_family/bomb_fuse.h"
#include "item_family/item.h"
#include "tests/creature_family/creature_fixture.h"
#include "tests/support/test_world.h"
#include "world/level.h"

namespace {

using SkillsTest = CreatureTest;

// Checks how practice becomes skill and how item names become known. A skill is one number, level
// times ten plus tenths of progress: practice_skill moves a random amount from practice_pool to
// skill_practice, and add_skill_practice works out the tenths, or gives the next level and sets
// the practice back to 0. Names go into a set, singly or by category, and the registered services
// reach the hero through level.hero. The first test seeds the generator twice, so that an equal
// next number proves nothing was drawn in between.
TEST_F(SkillsTest, AnEmptyPoolRaisesNothingAndDrawsNothing) {
  init_genrand(test_seed);
  BOHATER hero;
  hero.skills[skill_index::THROWING] = 25;
  for (int i = 0; i < 50; ++i) hero.practice_skill(skill_index::THROWING);
  EXPECT_EQ(hero.skills[skill_index::THROWING], 25);
  EXPECT_EQ(hero.skill_practice[skill_index::THROWING], 0);
  EXPECT_EQ(hero.practice_pool, 0);

  const uint32_t next = genrand_int32();
  init_genrand(test_seed);
  EXPECT_EQ(next, genrand_int32());
}

TEST_F(SkillsTest, ADrawMovesAtMost35PointsAPerLevelFromThePool) {
  int32_t largest = 0;
  for (int i = 0; i < 200; ++i) {
    // A new hero each time, so earlier draws do not add up and each one can be compared with what
    // left the pool.
    BOHATER hero;
    hero.practice_pool = 1000000;
    hero.practice_skill(skill_index::SMALL_GUNS);
    const int32_t drawn = 1000000 - hero.practice_pool;
    // Equal because 70 points at most cannot finish level 2, which needs 561; finishing it would
    // set the practice back to 0.
    EXPECT_EQ(hero.skill_practice[skill_index::SMALL_GUNS], drawn);
    ASSERT_GE(drawn, 0);
    ASSERT_LE(drawn, 70);  // level 2: 0 to 2 x 35
    largest = std::max(largest, drawn);
  }
  // Catches a draw bounded too low: with 0 to 70 equally likely, 200 tries without a single 60 or
  // more are practically impossible.
  EXPECT_GE(largest, 60);

  // A small pool bounds the draw instead.
  for (int i = 0; i < 50; ++i) {
    BOHATER hero;
    // With 3 in the pool the draw stays below it, 0 to 2, so at least one point is left over.
    hero.practice_pool = 3;
    hero.practice_skill(skill_index::SMALL_GUNS);
    EXPECT_LE(hero.skill_practice[skill_index::SMALL_GUNS], 2);
    EXPECT_EQ(hero.practice_pool + hero.skill_practice[skill_index::SMALL_GUNS], 3);
  }
}

TEST_F(SkillsTest, PracticeTurnsIntoProgressAndLevels) {
  // A tenth costs 28 points times the level and has to be exceeded, not just reached. At level 2
  // that is 56: 560 points pass nine tenths (504) but only reach the tenth (560), so 29, while 561
  // give the level. A new hero's hands begin at 5, 3 and 1.
  struct Case {
    const char* name;
    int32_t skill;
    int32_t start;
    int32_t points;
    int32_t expected_skill;
    int32_t expected_practice;
    int32_t dmg, hit, def;  // the bare hands afterwards
  } cases[] = {
      {"561 at level 2 is a whole level", skill_index::SMALL_GUNS, 20, 561, 30, 0, 5, 3, 1},
      {"560 at level 2 is nine tenths", skill_index::SMALL_GUNS, 20, 560, 29, 560, 5, 3, 1},
      {"28 at level 1 is no tenth yet", skill_index::MEDICINE, 10, 28, 10, 28, 5, 3, 1},
      {"29 at level 1 is one tenth", skill_index::MEDICINE, 10, 29, 11, 29, 5, 3, 1},
      {"a definition's progress digit falls back", skill_index::THROWING, 25, 0, 20, 0, 5, 3, 1},
      {"more than a level still gives one", skill_index::DODGING, 20, 5000, 30, 0, 5, 3, 1},
      {"Unarmed 2 to 3: damage only", skill_index::UNARMED, 20, 561, 30, 0, 6, 3, 1},
      {"Unarmed 3 to 4: damage, hit and defence", skill_index::UNARMED, 30, 841, 40, 0, 6, 4, 2},
      {"Unarmed without a new level", skill_index::UNARMED, 30, 840, 39, 840, 5, 3, 1},
      {"another skill 3 to 4 leaves the hands", skill_index::MELEE_WEAPONS, 30, 841, 40, 0, 5, 3, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BOHATER hero;
    hero.skills[c.skill] = c.start;
    // The tenths are worked out afresh from the stored practice, so 25 with 0 points drops to 20.
    // Points beyond a level are lost: 5000 at level 2 give 30 and a practice of 0.
    hero.add_skill_practice(c.skill, c.points);
    EXPECT_EQ(hero.skills[c.skill], c.expected_skill);
    EXPECT_EQ(hero.skill_practice[c.skill], c.expected_practice);
    EXPECT_EQ(hero.natural_weapon.dmg, c.dmg);
    EXPECT_EQ(hero.natural_weapon.hit, c.hit);
    EXPECT_EQ(hero.natural_weapon.def, c.def);
  }
}

TEST_F(SkillsTest, PracticeAddsUpAcrossUses) {
  BOHATER hero;
  hero.add_skill_practice(skill_index::MECHANIC, 300);
  // Five tenths cost 280 points and six cost 336, so 300 give 25. The 300 stay stored, and 261
  // more make up the 561 for the level.
  EXPECT_EQ(hero.skills[skill_index::MECHANIC], 25);
  hero.add_skill_practice(skill_index::MECHANIC, 261);
  EXPECT_EQ(hero.skills[skill_index::MECHANIC], 30);
  EXPECT_EQ(hero.skill_practice[skill_index::MECHANIC], 0);
  // Level 3 asks for 841 points: the old practice does not count.
  hero.add_skill_practice(skill_index::MECHANIC, 84);
  EXPECT_EQ(hero.skills[skill_index::MECHANIC], 30);
  // A tenth of level 3 is 3 x 28 = 84 points; the 84 before this only reached it, and the 85th
  // point gives it.
  hero.add_skill_practice(skill_index::MECHANIC, 1);
  EXPECT_EQ(hero.skills[skill_index::MECHANIC], 31);
}

TEST_F(SkillsTest, ANegativePoolOrSkillFromTheDefinitionsDrawsNothing) {
  BOHATER hero;
  // Pool and skill are both negative here; the second half has a good pool, which shows that the
  // negative skill alone stops the draw.
  hero.practice_pool = -50;
  hero.skills[skill_index::BIG_GUNS] = -15;
  hero.practice_skill(skill_index::BIG_GUNS);
  EXPECT_EQ(hero.practice_pool, -50);
  EXPECT_EQ(hero.skill_practice[skill_index::BIG_GUNS], 0);

  hero.practice_pool = 100;
  hero.practice_skill(skill_index::BIG_GUNS);
  EXPECT_EQ(hero.practice_pool, 100);
}

TEST_F(SkillsTest, ANameLearnedTwiceIsKnownOnce) {
  BOHATER hero;
  EXPECT_FALSE(hero.knows_item_name("Red Pill"));
  hero.learn_item_name("Red Pill");
  hero.learn_item_name("Red Pill");
  EXPECT_TRUE(hero.knows_item_name("Red Pill"));
  // The whole name has to match, not just its beginning.
  EXPECT_FALSE(hero.knows_item_name("Red Pil"));
  EXPECT_EQ(hero.known_items.size(), 1u);
}

TEST_F(SkillsTest, ACategoryTeachesEveryNameListedForIt) {
  // NOTHING has an id but no entry for members, while BOMBS has no id at all: the first passes
  // quietly and the second is fatal.
  definitions.category_ids = {{"PILLS", 1}, {"NOTHING", 2}, {"GRENADES", 3}};
  definitions.category_members = {{1, {"Red Pill", "Blue Pill"}}, {3, {"Frag Grenade"}}};
  BOHATER hero;
  hero.teach_category("PILLS");
  EXPECT_EQ(hero.known_items, (std::set<std::string>{"Blue Pill", "Red Pill"}));
  // A category without members teaches nothing and is no error.
  hero.teach_category("NOTHING");
  EXPECT_EQ(hero.known_items.size(), 2u);

  const FatalReport report = expect_fatal([&] { hero.teach_category("BOMBS"); });
  EXPECT_EQ(report.code, 32);
  EXPECT_EQ(report.message, "\nBLAD: Proba nauczenia gracza niestniejacej kategorii: BOMBS\n\n");
  EXPECT_TRUE(report.waited);
  EXPECT_EQ(report.stream, FatalStream::err);
}

TEST_F(SkillsTest, ItemsAskAndTeachTheLevelsHero) {
  register_game_services();
  auto* hero = place<BOHATER>(2, 2);
  // The services look at this pointer when they are called, not when they are registered. Cleared
  // at the end of the test, it makes the question about a known name answer false instead of
  // following a null pointer.
  level.hero = hero;
  bomb_services.hero_learns_item_name("Frag Grenade");
  EXPECT_TRUE(hero->knows_item_name("Frag Grenade"));
  EXPECT_TRUE(item_services.hero_knows_item_name("Frag Grenade"));
  EXPECT_FALSE(item_services.hero_knows_item_name("Gas Grenade"));

  hero->practice_pool = 1000;
  creature_services.practice_skill(*hero, skill_index::THROWING);
  // No point is lost, whatever was drawn: at most 35 points per level cannot finish a level that
  // costs more than 280 per level, so the practice is not set back to 0.
  EXPECT_EQ(hero->practice_pool + hero->skill_practice[skill_index::THROWING], 1000);

  level.hero = nullptr;
  EXPECT_FALSE(item_services.hero_knows_item_name("Frag Grenade"));
}

}  // namespace
