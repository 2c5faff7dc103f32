// The shipped Maze Gunner on a small maze, through the real turn loop: he
// comes armed as the data say and shoots the hero.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/messages.h"
#include "creature_family/monster.h"
#include "data_defs/def_item.h"
#include "data_defs/definitions.h"
#include "data_defs/item_file.h"
#include "data_defs/monster_file.h"
#include "data_defs/name_lists.h"
#include "hero_player/hero.h"
#include "hero_player/services.h"
#include "hero_player/turn_loop.h"
#include "item_family/items.h"
#include "tests/support/world_fixture.h"
#include "world/level.h"

namespace {

// A hero who only waits: no keys to read.
struct WaitingHero : BOHATER {
  int32_t pobierz_akcje() override {
    look_around();
    return ACT_WAIT;
  }
};

class IntelligentTurnTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    register_game_services();
    testing::internal::CaptureStdout();
    load_categories(definitions);
    load_ammo_types(definitions);
    load_item_definitions(definitions);
    load_monster_definitions(definitions);
    testing::internal::GetCapturedStdout();
    level.id = "s01";
    level.turn = 100;
  }

  // A hero of 500 hit points who only waits, on the level at (x, y).
  static WaitingHero* hero_at(int32_t x, int32_t y) {
    auto* hero = new WaitingHero;
    hero->set_name("Ann");
    hero->hit_points.value = hero->hit_points.maximum = 500;
    hero->speed.value = hero->speed.maximum = 30;
    hero->next_action_time = 100;
    hero->set_position(x, y);
    level.creatures.push_back(hero);
    level.hero = hero;
    level.hero_present = true;
    return hero;
  }
};

TEST_F(IntelligentTurnTest, TheMazeGunnerShootsTheHeroThroughTheTurnLoop) {
  picture({
      "###############",
      "#.............#",
      "#.#.#.#.#.#.#.#",
      "#.............#",
      "#.#.#.#.#.#.#.#",
      "#.............#",
      "###############",
  });
  WaitingHero* hero = hero_at(1, 1);

  MONSTER* made = create_monster(level, 10, 1, "Maze Gunner");
  INTELIGENTNY* gunner = as_inteligentny(made);
  ASSERT_NE(gunner, nullptr);
  EXPECT_EQ(gunner->name, "Maze Gunner");
  // What the data give him: a wielded pistol, its rounds, grenades, pills.
  auto* pistol = as_bron_strzelajaca(gunner->weapon);
  ASSERT_NE(pistol, nullptr);
  EXPECT_GT(gunner->count_ammo_for(pistol), pistol->magazine.count);
  int grenades = 0;
  int healing = 0;
  for (ITEM* item : gunner->inventory) {
    if (as_granat(item) != nullptr) ++grenades;
    if (as_pigulka(item) != nullptr && item->purpose == purpose::INCRASE_HP) ++healing;
  }
  EXPECT_EQ(grenades, 2);
  EXPECT_EQ(healing, 1);
  // Grenades in a corridor would hit the hero just as well; this test is
  // about the gun.
  gunner->ai_restrictions = ai_restriction::NO_GRENADES;

  int rounds = 0;
  while (hero->hit_points.value == 500 && rounds < 300) {
    run_turn_loop_once(level);
    ++rounds;
  }
  EXPECT_LT(hero->hit_points.value, 500);
  EXPECT_FALSE(hero->dead);
}

// With his grenades on, in a room where the hero stands 9 cells off: he
// primes one, throws it on a later turn and it goes off.
TEST_F(IntelligentTurnTest, TheMazeGunnerPrimesThrowsAndSetsOffAGrenade) {
  std::vector<std::string> rows(9, "#" + std::string(20, '.') + "#");
  rows.front() = rows.back() = std::string(22, '#');
  picture(rows);
  WaitingHero* hero = hero_at(2, 4);

  INTELIGENTNY* gunner = as_inteligentny(create_monster(level, 11, 4, "Maze Gunner"));
  ASSERT_NE(gunner, nullptr);
  // He keeps his distance: closing in after his misses would bring him
  // within 5 cells, where no grenade is primed.
  gunner->ai_restrictions = ai_restriction::NO_MOVING;
  std::vector<ITEM*> grenades;
  for (ITEM* item : gunner->inventory) {
    if (as_granat(item) != nullptr) grenades.push_back(item);
  }
  ASSERT_EQ(grenades.size(), 2u);
  const auto alive = [](ITEM* item) {
    return std::find(level.all_items.begin(), level.all_items.end(), item) !=
           level.all_items.end();
  };

  bool primed = false;
  bool thrown = false;
  bool gone_off = false;
  for (int round = 0; round < 3000 && !gone_off && !gunner->dead; ++round) {
    run_turn_loop_once(level);
    // What he sees is told; nobody reads it here.
    message_buffer.clear_pending_messages();
    for (ITEM* grenade : grenades) {
      if (!alive(grenade) || grenade->destroyed) {
        gone_off = true;
        continue;
      }
      const auto* bomb = as_granat(grenade);
      primed = primed || bomb->activated;
      // Armed, it stays in his hands only until his next decision.
      thrown = thrown || (bomb->activated && bomb->wlasciciel == nullptr);
    }
  }
  EXPECT_TRUE(primed);
  EXPECT_TRUE(thrown);
  EXPECT_TRUE(gone_off);
  EXPECT_FALSE(hero->dead);
}

}  // namespace
