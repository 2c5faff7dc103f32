// A clean level over a walled floor map for the creature tests: the level,
// item and creature services registered, starting-item categories from an
// in-code table, and a check at the end that no cell still has a creature
// flag or an item counted once the level has deleted everything.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "core/tosave.h"
#include "creature_family/monster.h"
#include "hero_player/hero.h"
#include "tests/support/seeded_draws.h"
#include "tests/support/world_fixture.h"
#include "world/level.h"

// The draws a decision makes, answered from a script: each entry is the
// bound it expects and the answer; past the script the generator answers.
// Every bound asked is logged.
inline std::deque<std::pair<int32_t, int32_t>> script;
inline std::vector<int32_t> asked;

inline int32_t scripted_draw(int32_t n) {
  asked.push_back(n);
  if (script.empty()) return static_cast<int32_t>((uint64_t{genrand_int32()} * n) >> 32);
  const auto [expected, answer] = script.front();
  script.pop_front();
  EXPECT_EQ(n, expected) << "draw #" << asked.size();
  return answer;
}

using DRAWS = std::deque<std::pair<int32_t, int32_t>>;

inline void use_script(DRAWS draws) {
  script = std::move(draws);
  asked.clear();
  random_script = scripted_draw;
}

class CreatureTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    level.turn = 100;
    starting_categories().clear();
    category_lookups().clear();
    creature_services.starting_item_categories = _fake_starting_categories;
  }

  // What a death and a wound of the hero reach above the creatures, done
  // with nothing.
  static void ignore_hero_rules() {
    creature_services.add_experience = [](MONSTER&, int32_t) {};
    creature_services.stop_repeated_action = [](MONSTER&) {};
    creature_services.practice_skill = [](MONSTER&, int32_t) {};
  }

  // A walled room filling most of the map.
  static std::vector<std::string> open_room() {
    std::vector<std::string> rows(22, "#" + std::string(38, '.') + "#");
    rows.front() = rows.back() = std::string(40, '#');
    return rows;
  }

  // A creature of the level standing at (x, y) (or nowhere), owned by the
  // level's creature list.
  template <typename T>
  T* place(int32_t x = -1, int32_t y = -1) {
    auto* creature = new T;
    creature->set_position(x, y);
    level.creatures.push_back(creature);
    return creature;
  }

  // The hero on the level at (x, y), with that many hit points.
  BOHATER* hero_at(POINT at, int32_t hit_points = 10) {
    auto* hero = place<BOHATER>(at.x, at.y);
    hero->set_name("Hero");
    hero->hit_points.value = hero->hit_points.maximum = hit_points;
    level.hero = hero;
    level.hero_present = true;
    return hero;
  }

  // An item owned by the level that lies nowhere: a carried item.
  template <typename T>
  T* own_item(int32_t weight = 1) {
    auto* item = new T;
    item->base_weight = weight;
    level.all_items.push_back(item);
    return item;
  }

  // A vest that armour-piercing rounds damage, worn over a skin that then
  // takes the whole blow: the hit says it damaged the vest and does no harm.
  void wear_pierced_vest(INTELIGENTNY& creature) {
    auto* vest = own_item<PANCERZ>(100);
    vest->set_name("Vest");
    vest->arm = 3;
    vest->hit_points = vest->max_hit_points = 100;
    ASSERT_TRUE(creature.pick_up_item(vest, false));
    creature.put_on_armor(vest);
    creature.natural_armor.arm = 100;
    creature.natural_armor.properties = property::ARMOR_PERCING;
  }

  // creature definition name -> starting-item categories
  static std::map<std::string, std::list<int32_t>>& starting_categories() {
    static std::map<std::string, std::list<int32_t>> table;
    return table;
  }
  // The names whose starting items were looked up, in order.
  static std::vector<std::string>& category_lookups() {
    static std::vector<std::string> names;
    return names;
  }

 private:
  static std::list<int32_t> _fake_starting_categories(const std::string& name) {
    category_lookups().push_back(name);
    const auto found = starting_categories().find(name);
    return found == starting_categories().end() ? std::list<int32_t>{} : found->second;
  }
};
