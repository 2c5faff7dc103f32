// The shipped Maze Gunner on a small maze, through the real turn loop: he
// comes armed as the data say and shoots the hero.
#include <gtest/gtest.h>

#include "core/globals.h"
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
  auto* hero = new WaitingHero;
  hero->set_name("Ann");
  hero->hit_points.value = hero->hit_points.maximum = 500;
  hero->speed.value = hero->speed.maximum = 30;
  hero->next_action_time = 100;
  hero->set_position(1, 1);
  level.creatures.push_back(hero);
  level.hero = hero;
  level.hero_present = true;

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

}  // namespace
