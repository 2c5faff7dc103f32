// Death: the queue to the purge, the marks round a body, experience for the
// hero, targets forgotten, and what EXPLODE and SPLITTER leave behind (the
// factories are stood in for here; their own tests are with the registry).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/messages.h"
#include "core/random.h"
#include "creature_family/monster.h"
#include "hero_player/hero.h"
#include "tests/creature_family/creature_fixture.h"
#include "world/fov.h"

namespace {

// The colour goes in as one raw byte, not as digits: 14 becomes the character 0x0E after the @.
std::string shown(int colour, const std::string& text) {
  return std::string(" @") + static_cast<char>(colour) + text;
}

// A bomb that only notes that it was armed.
struct TestBomb : GRANAT {
  bool Aktywuj() override {
    ++armed;
    return true;
  }
  // A count and not a flag, so that arming the same bomb twice would show.
  int armed = 0;
};

struct Made {
  std::string name;
  int32_t x;
  int32_t y;
};

// The list outlives a test because the factories are plain functions with no fixture to write to;
// SetUp has to empty it.
std::vector<Made>& made() {
  static std::vector<Made> list;
  return list;
}

struct Experience {
  MONSTER* hero;
  int32_t n;
};

std::vector<Experience>& experience() {
  static std::vector<Experience> list;
  return list;
}

// Whatever name is asked for, the result is a TestBomb, which is what lets a test cast the item
// back and read its count. The bomb is entered in the level's items and in all_items alike.
ITEM* fake_create_item(LEVEL& on, int32_t x, int32_t y, const std::string& name, int32_t) {
  made().push_back({name, x, y});
  auto* bomb = new TestBomb;
  bomb->set_name(name);
  bomb->set_position(x, y);
  on.add_item(bomb);
  on.all_items.push_back(bomb);
  return bomb;
}

MONSTER* fake_create_monster(LEVEL& on, int32_t x, int32_t y, const std::string& name) {
  made().push_back({name, x, y});
  auto* creature = new ZWIERZAK;
  creature->set_name(name);
  creature->set_position(x, y);
  on.creatures.push_back(creature);
  return creature;
}

// Keeps the hero's address, so a test can check who was rewarded as well as how much.
void fake_add_experience(MONSTER& hero, int32_t n) { experience().push_back({&hero, n}); }

class DeathTest : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    // Both lists are static and would otherwise carry entries over from the test before.
    made().clear();
    experience().clear();
    creature_services.create_item = fake_create_item;
    creature_services.create_monster = fake_create_monster;
    creature_services.add_experience = fake_add_experience;
  }

  // The experience value of 7 is the amount the experience test expects to see passed on.
  ZWIERZAK* animal(const char* name, int32_t x, int32_t y, int32_t features = 0) {
    auto* creature = place<ZWIERZAK>(x, y);
    creature->set_name(name);
    creature->features = features;
    creature->experience_value = 7;
    return creature;
  }

  static int32_t marks(int32_t x, int32_t y) { return level.map.get_ai_marks(x, y); }
};

TEST_F(DeathTest, ADeadCreatureLeavesTheMapAndWaitsForThePurge) {
  ZWIERZAK* rat = animal("Rat", 5, 5);
  EXPECT_TRUE(rat->die());
  EXPECT_TRUE(rat->dead);
  EXPECT_EQ(rat->x, -1);
  EXPECT_FALSE(level.map.has_monster(5, 5));
  EXPECT_EQ(level.dead_creatures, OBJECT_LIST{rat});
  EXPECT_EQ(level.creatures, OBJECT_LIST{rat}) << "the purge takes it off the list";
  // The second call must return false and add nothing to the queue, which is why the size is
  // checked again.
  EXPECT_FALSE(rat->die()) << "already dead";
  EXPECT_EQ(level.dead_creatures.size(), 1u);
}

TEST_F(DeathTest, TheCellsRoundABodyAreMarked) {
  // The old value shares no bit with 4: merging the two would give 0x45, so reading exactly 4
  // proves an overwrite.
  level.map.cells[5][5].marks = 0x41;
  ZWIERZAK* rat = animal("Rat", 5, 5);
  rat->die();
  EXPECT_EQ(marks(5, 5), 4) << "the mark replaces what was there";
  // The scan covers the whole map to catch a stray mark anywhere. A marked cell must hold 4 and
  // lie within one step of the body; a neighbour without a mark is accepted.
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      if (marks(x, y) == 0) continue;
      SCOPED_TRACE(testing::Message() << x << "," << y);
      EXPECT_EQ(marks(x, y), 4);
      EXPECT_LE(std::abs(x - 5), 1);
      EXPECT_LE(std::abs(y - 5), 1);
    }
  }
}

TEST_F(DeathTest, TheNextLookForgetsTheMarksRoundABody) {
  ZWIERZAK* rat = animal("Rat", 5, 5);
  calculate_fov(level.fov_calculator, &level.map, 30, 20, 0);
  rat->die();
  ASSERT_EQ(marks(5, 5), 4);
  // The look is taken from (30, 20), far from the body at (5, 5), and still has to leave the whole
  // map at 0.
  calculate_fov(level.fov_calculator, &level.map, 30, 20, 0);
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) EXPECT_EQ(marks(x, y), 0) << x << "," << y;
  }
}

// Five of the eight neighbours of (0, 0) have a negative coordinate. The full scan would show a
// mark that had wrapped round to another column or row.
TEST_F(DeathTest, MarksRoundABodyInACornerStayOnTheMap) {
  ZWIERZAK* rat = animal("Rat", 0, 0);
  rat->die();
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      if (marks(x, y) != 0) {
        EXPECT_TRUE(x <= 1 && y <= 1) << x << "," << y;
      }
    }
  }
  EXPECT_EQ(marks(0, 0), 4);
}

TEST_F(DeathTest, TheHeroGainsTheExperienceOfHostileCreaturesOnly) {
  auto* hero = place<BOHATER>(2, 2);
  struct Case {
    int32_t group;
    bool gains;
  };
  const Case cases[] = {{creature_group::WROG, true},
                        {creature_group::NIENAWIDZ, true},
                        {creature_group::NEUTRAL, false},
                        {creature_group::BOHATER, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.group);
    experience().clear();
    // A new rat can stand on (5, 5) in each round because the one before it left the map when it
    // died.
    ZWIERZAK* rat = animal("Rat", 5, 5);
    rat->group = c.group;
    rat->die();
    // Has to be an ASSERT, since the lines below index the first entry.
    ASSERT_EQ(experience().size(), c.gains ? 1u : 0u);
    if (c.gains) {
      EXPECT_EQ(experience()[0].hero, hero);
      EXPECT_EQ(experience()[0].n, 7);
    }
  }
}

TEST_F(DeathTest, TheHeroFallsWhereHeStands) {
  auto* hero = place<BOHATER>(2, 2);
  hero->hit_points.value = 1;
  // One wound on one hit point kills, and take_wounds reports a death as -1. Unlike an animal, the
  // hero keeps his position and his cell, and his glyph changes, yet he joins the same queue.
  EXPECT_EQ(hero->take_wounds(1), -1);
  EXPECT_TRUE(hero->dead);
  EXPECT_EQ(hero->glyph, '%');
  EXPECT_EQ(hero->x, 2);
  EXPECT_EQ(hero->y, 2);
  EXPECT_TRUE(level.map.has_monster(2, 2));
  EXPECT_EQ(level.dead_creatures, OBJECT_LIST{hero});
  EXPECT_TRUE(experience().empty());
}

TEST_F(DeathTest, CreaturesAfterTheDeadOneLookElsewhere) {
  ZWIERZAK* rat = animal("Rat", 5, 5);
  ZWIERZAK* wolf = animal("Wolf", 8, 8);
  // The wolf hunts the rat's cell. Once the target is gone its enemy position has to fall back to
  // its own cell, (8, 8).
  wolf->target = rat;
  wolf->enemy_x = 5;
  wolf->enemy_y = 5;
  MONSTER* plain = place<MONSTER>();
  plain->target = rat;
  ZWIERZAK* owl = animal("Owl", 9, 9);
  owl->target = wolf;
  // The owl stands at x 9 but hunts x 8, so a reset applied to it by mistake would show as 9.
  owl->enemy_x = 8;

  rat->die();
  EXPECT_EQ(wolf->target, nullptr);
  EXPECT_EQ(wolf->enemy_x, 8);
  EXPECT_EQ(wolf->enemy_y, 8);
  EXPECT_EQ(plain->target, nullptr);
  EXPECT_EQ(owl->target, wolf);
  EXPECT_EQ(owl->enemy_x, 8);
}

TEST_F(DeathTest, AnIntelligentCreatureDropsEverythingItCarries) {
  INTELIGENTNY* guard = place<INTELIGENTNY>(6, 7);
  std::vector<ITEM*> carried;
  for (int i = 0; i < 3; ++i) {
    ITEM* item = own_item<SMIEC>();
    // The item is linked by hand: owner, inventory and carried_count must agree, as the drop has
    // to undo all three.
    item->wlasciciel = guard;
    guard->inventory.push_back(item);
    ++guard->carried_count;
    carried.push_back(item);
  }
  // The weapon is also one of the carried items. After the drop it must point at the natural
  // weapon and not at something lying on the floor.
  guard->weapon = carried[1];
  EXPECT_TRUE(guard->die());
  EXPECT_TRUE(guard->inventory.empty());
  EXPECT_EQ(guard->carried_count, 0);
  for (ITEM* item : carried) {
    EXPECT_EQ(item->wlasciciel, nullptr);
    EXPECT_TRUE(item->on_level);
    EXPECT_EQ(item->x, 6);
    EXPECT_EQ(item->y, 7);
  }
  EXPECT_EQ(level.map.get_item_count(6, 7), 3);
  EXPECT_EQ(guard->weapon, &guard->natural_weapon);
}

TEST_F(DeathTest, AnExplodingCreatureLeavesAnArmedBigBomb) {
  ZWIERZAK* beetle = animal("Beetle", 12, 6, creature_feature::EXPLODE);
  EXPECT_TRUE(beetle->die());
  ASSERT_EQ(made().size(), 1u);
  EXPECT_EQ(made()[0].name, "Big Bomb");
  EXPECT_EQ(made()[0].x, 12);
  EXPECT_EQ(made()[0].y, 6);
  // The cast holds because the factory makes nothing but TestBomb and exactly one item was made.
  auto* bomb = static_cast<TestBomb*>(level.items.back());
  EXPECT_EQ(bomb->armed, 1);
  EXPECT_EQ(bomb->rng, 6);
  EXPECT_EQ(bomb->dly, 0);
  EXPECT_EQ(marks(12, 6), 0) << "a bomb instead of the marks";
  EXPECT_TRUE(beetle->dead);
}

TEST_F(DeathTest, ASplitterGivesWayToABigMonsterBesideIt) {
  auto* hero = place<BOHATER>(2, 2);
  ZWIERZAK* blob = animal("Blob", 10, 10, creature_feature::SPLITTER);
  blob->seen_by_hero = true;
  // The wound is reported as 1 where a death gives -1, because die() returns false for a split.
  EXPECT_EQ(blob->take_wounds(1), 1) << "a split is no death";
  ASSERT_EQ(made().size(), 1u);
  EXPECT_EQ(made()[0].name, "Big Monster");
  EXPECT_LE(std::abs(made()[0].x - 10), 1);
  EXPECT_LE(std::abs(made()[0].y - 10), 1);
  // The blob still occupies its cell while a place is sought, so the newcomer must land on one of
  // the eight neighbours.
  EXPECT_FALSE(made()[0].x == 10 && made()[0].y == 10) << "its own cell is not free";
  EXPECT_EQ(message_buffer.pending, shown(14, "Blob splits!"));
  EXPECT_GE(blob->direction, 0);
  EXPECT_LT(blob->direction, 8);
  // Off the map and off the turn order, so that the level can still end.
  EXPECT_EQ(blob->x, -1);
  // Dead is set although die() returned false, so that return value does not mean the creature
  // lives on.
  EXPECT_TRUE(blob->dead);
  EXPECT_EQ(level.dead_creatures, OBJECT_LIST{blob});
  ASSERT_EQ(experience().size(), 1u);
  EXPECT_EQ(experience()[0].hero, hero);
  EXPECT_EQ(marks(10, 10), 0);
}

TEST_F(DeathTest, AnUnseenSplitterSplitsSilently) {
  // Nothing marks this blob as seen; the split itself must go ahead all the same.
  ZWIERZAK* blob = animal("Blob", 10, 10, creature_feature::SPLITTER);
  blob->die();
  EXPECT_EQ(made().size(), 1u);
  EXPECT_EQ(message_buffer.pending, "");
}

TEST_F(DeathTest, ASplitterWithOneFreeNeighbourMayOnlyManageASmallMonster) {
  // The open cells are (2, 2), where the blob stands, and (3, 2), which leaves one neighbour to
  // split into.
  picture({"#####", "#####", "##..#", "#####", "#####"});
  // Seed 3: the first ten draws all miss the one free cell (3, 2), the
  // second round finds it.
  ZWIERZAK* blob = animal("Blob", 2, 2, creature_feature::SPLITTER);
  blob->seen_by_hero = true;
  // Seeded right before die(), so that nothing else uses up draws. A change in the number or order
  // of draws inside die() calls for another seed.
  init_genrand(3);
  EXPECT_FALSE(blob->die());
  ASSERT_EQ(made().size(), 1u);
  EXPECT_EQ(made()[0].name, "Monster");
  EXPECT_EQ(made()[0].x, 3);
  EXPECT_EQ(made()[0].y, 2);
  EXPECT_EQ(message_buffer.pending, "") << "no word of a small split";
  EXPECT_TRUE(blob->dead);
}

TEST_F(DeathTest, ASplitterWithNoRoomDiesLikeAnyOther) {
  // Walls close in the single open cell, so no draw can find a place, and take_wounds reports a
  // plain death with -1.
  picture({"###", "#@#", "###"});
  ZWIERZAK* blob = animal("Blob", 1, 1, creature_feature::SPLITTER);
  blob->seen_by_hero = true;
  EXPECT_EQ(blob->take_wounds(1), -1);
  EXPECT_TRUE(made().empty());
  EXPECT_EQ(message_buffer.pending, "");
  EXPECT_EQ(blob->x, -1);
  EXPECT_EQ(level.dead_creatures, OBJECT_LIST{blob});
  EXPECT_EQ(marks(1, 1), 0) << "no marks after a failed split";
}

}  // namespace
