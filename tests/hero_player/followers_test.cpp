/*
 * Checks which creatures collect_followers puts on the hero's followers list, and the turn it
 * writes into next_action_time for those it takes. The fixture sets a hero on turn 100, and its
 * helpers build creatures that would qualify, so that a case only has to change the point it is
 * about. The main test runs its table one creature at a time, with drop clearing up between
 * rounds. The other two tests cover the random choice for distant enemies and the order of the
 * list.
 */
#include "hero_player/followers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "creature_family/monster.h"
#include "hero_player/hero.h"
#include "item_family/items.h"
#include "tests/support/world_fixture.h"

namespace {

constexpr int32_t hero_x = 5;
constexpr int32_t hero_y = 12;

class FollowersTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    level.turn = 100;
    hero = new BOHATER;
    hero->set_position(hero_x, hero_y);
    // In whole numbers a speed of 30 gives 100 / 31 + 1 = 4 turns for each cell of distance, the
    // factor behind the delays of friends and hunting enemies below.
    hero->speed.value = hero->speed.maximum = 30;
    level.creatures.push_back(hero);
    level.hero = hero;
  }

  // A creature of the hero's side that he sees, quick enough and healthy,
  // standing at (x, y).
  template <typename T>
  T* candidate(int32_t x, int32_t y) {
    auto* creature = new T;
    creature->group = hero->group;
    creature->seen_by_hero = true;
    creature->speed.value = creature->speed.maximum = 10;
    creature->hit_points.value = creature->hit_points.maximum = 20;
    creature->set_position(x, y);
    level.creatures.push_back(creature);
    return creature;
  }

  // Starts as a valid friend and then changes sides, so it differs from a candidate only in its
  // group and its target.
  MONSTER* hunter(int32_t x, int32_t y) {
    auto* creature = candidate<ZWIERZAK>(x, y);
    creature->group = creature_group::WROG;
    creature->target = hero;
    return creature;
  }

  // A robot of the hero's side whose own speed is 1, on its legs.
  ROBOT* robot_on_legs(int32_t x, int32_t y, int32_t move_power, int32_t legs = 1) {
    auto* robot = candidate<ROBOT>(x, y);
    // A speed of 1 is under the limit of 6, so a robot that follows can only owe it to its legs.
    robot->speed.value = robot->speed.maximum = 1;
    auto* shell = new POWLOKA_ROBOTA;
    level.all_items.push_back(shell);
    for (int32_t i = 0; i < legs; ++i) {
      auto* leg = new NOGA_ROBOTA;
      leg->move_power = move_power;
      level.all_items.push_back(leg);
      leg->installed_in = shell;
      shell->move_items.push_back(leg);
    }
    // Robot and shell point at each other. Both links are set here, as is the link between each
    // leg and the shell.
    shell->wlasciciel = robot;
    robot->powloka = shell;
    return robot;
  }

  // Nothing but walls around (x, y): no step leads anywhere.
  void wall_in(int32_t x, int32_t y) {
    for (int32_t dx = -1; dx <= 1; ++dx) {
      for (int32_t dy = -1; dy <= 1; ++dy) {
        if (dx != 0 || dy != 0) level.map.cells[x + dx][y + dy] = test_terrain("Wall");
      }
    }
  }

  // Takes the creature off the level again.
  void drop(MONSTER* creature) {
    // The pointer leaves both lists before the delete, so neither is left holding a freed
    // creature. Removing one that never joined the followers changes nothing.
    hero->followers.remove(creature);
    level.creatures.remove(creature);
    delete creature;
  }

  BOHATER* hero = nullptr;
};

TEST_F(FollowersTest, OnlyCreaturesThatCanAndWillFollowJoinTheHero) {
  struct CASE {
    const char* name;
    std::function<MONSTER*()> make;
    int32_t delay;  // added to the turn of leaving; -1: stays behind
  };
  const CASE cases[] = {
      // Distance 10 behind a hero of speed 30: 10 x (100 / 31 + 1).
      {"a friend from far off", [this] { return candidate<ZWIERZAK>(15, 12); }, 40},
      {"a friend he does not see",
       [this] {
         auto* c = candidate<ZWIERZAK>(15, 12);
         c->seen_by_hero = false;
         return c;
       },
       -1},
      // Killed this turn: the purge before the level's save deletes it.
      {"a friend killed this turn",
       [this] {
         auto* c = candidate<ZWIERZAK>(15, 12);
         c->dead = true;
         return c;
       },
       -1},
      {"a stunned friend",
       [this] {
         auto* c = candidate<ZWIERZAK>(15, 12);
         c->status[status_index::STUN] = 1;
         return c;
       },
       -1},
      {"a friend slower than 6",
       [this] {
         auto* c = candidate<ZWIERZAK>(15, 12);
         c->speed.value = 5;
         return c;
       },
       -1},
      {"a friend walled in",
       [this] {
         // These walls stay for the later cases, which all stand well away from columns 29 to 31.
         wall_in(30, 5);
         return candidate<ZWIERZAK>(30, 5);
       },
       -1},
      {"the mad doctor", [this] { return candidate<MADDOCTOR>(15, 12); }, -1},
      {"a creature that is no enemy kind", [this] { return candidate<MONSTER>(15, 12); },
       -1},
      // His own pace, whatever the creature's: 1 x (100 / 31 + 1).
      {"an enemy hunting him from the next cell", [this] { return hunter(6, 12); }, 4},
      {"an enemy near death next to him",
       [this] {
         MONSTER* c = hunter(6, 12);
         // 5 of 20 hit points, a quarter of the maximum; otherwise this is the hunter of the case
         // before, which does follow.
         c->hit_points.value = 5;
         return c;
       },
       -1},
      {"an enemy next to him hunting another",
       [this] {
         MONSTER* c = hunter(6, 12);
         c->target = nullptr;
         return c;
       },
       -1},
      // The robot's own pace: 3 x (100 / (10 + 1) + 1).
      {"a robot on a fast leg", [this] { return robot_on_legs(8, 12, 10); }, 30},
      {"a robot on a slow leg", [this] { return robot_on_legs(8, 12, 5); }, -1},
      // Three legs of 4 share their 12 points: speed 12 / 2 = 6, and
      // 3 x (100 / (6 + 1) + 1).
      {"a robot on three legs", [this] { return robot_on_legs(8, 12, 4, 3); }, 45},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    MONSTER* creature = c.make();
    // A marker no accepted case can produce, as those are all past turn 100. Finding 7 afterwards
    // shows that a creature left behind was not touched.
    creature->next_action_time = 7;
    collect_followers(*hero);
    if (c.delay < 0) {
      EXPECT_TRUE(hero->followers.empty());
      EXPECT_EQ(creature->next_action_time, 7);
    } else {
      // ASSERT rather than EXPECT, because front() on an empty list is undefined.
      ASSERT_EQ(hero->followers.size(), 1u);
      EXPECT_EQ(hero->followers.front(), creature);
      EXPECT_EQ(creature->next_action_time, 100 + c.delay);
    }
    drop(creature);
  }
}

TEST_F(FollowersTest, AnEnemyFromFarOffFollowsOnAWonCoinFlip) {
  int followed = 0;
  // The draw is not scripted, so only the extremes are ruled out. With fair flips, 64 equal
  // results in a row come about once in 2^63 runs.
  const int tries = 64;
  for (int i = 0; i < tries; ++i) {
    MONSTER* creature = hunter(15, 12);
    collect_followers(*hero);
    followed += static_cast<int>(hero->followers.size());
    drop(creature);
  }
  EXPECT_GT(followed, 0);
  EXPECT_LT(followed, tries);
}

TEST_F(FollowersTest, FollowersJoinInTheOrderOfTheCreatureList) {
  // Listed first although it stands 20 cells away, so that an order by distance or arrival would
  // show. By the same sum as above it arrives on turn 100 + 20 x 4 = 180, the near one on 100 + 2
  // x 4 = 108.
  MONSTER* far = candidate<ZWIERZAK>(25, 12);
  MONSTER* near = candidate<ZWIERZAK>(7, 12);
  collect_followers(*hero);
  ASSERT_EQ(hero->followers.size(), 2u);
  EXPECT_EQ(hero->followers.front(), far);
  EXPECT_EQ(hero->followers.back(), near);
  // The farther one arrives later.
  EXPECT_GT(far->next_action_time, near->next_action_time);
  hero->followers.clear();
}

}  // namespace
