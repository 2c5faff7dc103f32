// A clean level over a walled floor map for the creature tests: the level,
// item and creature services registered, starting-item categories from an
// in-code table, and a check at the end that no cell still has a creature
// flag or an item counted once the level has deleted everything.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/tosave.h"
#include "creature_family/monster.h"
#include "tests/support/seeded_draws.h"
#include "tests/support/world_fixture.h"
#include "world/level.h"

class CreatureTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    level.turn = 100;
    starting_categories().clear();
    category_lookups().clear();
    creature_services.starting_item_categories = _fake_starting_categories;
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

  // An item owned by the level that lies nowhere: a carried item.
  template <typename T>
  T* own_item(int32_t weight = 1) {
    auto* item = new T;
    item->base_weight = weight;
    level.all_items.push_back(item);
    return item;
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
