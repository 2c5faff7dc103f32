// The world the special-level builders run in: the shipped definitions read
// as start-up reads them, a level with no links, the unseeded rand back at
// its start, and helpers to draw a small map and to look at a finished one.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "creature_family/monster.h"
#include "data_defs/definitions.h"
#include "hero_player/hero.h"
#include "item_family/items.h"
#include "special_levels/platform_rand.h"
#include "tests/support/world_fixture.h"
#include "world/level.h"
#include "world/map.h"

using CELL_SET = std::set<std::pair<int32_t, int32_t>>;

class SpecialLevelTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    std::string console;
    ASSERT_TRUE(load_shipped_definitions(console));
    reset_platform_rand();
    fresh_level("x01");
  }

  // An empty level of that id with no links (the loader set those of the
  // shipped levels).
  static void fresh_level(const std::string& id) {
    level.clear_level();
    level.level_records.clear();
    level.id = id;
  }

  // A hero on the level's creature list, not yet placed.
  static BOHATER* add_unplaced_hero() {
    auto* hero = new BOHATER;
    level.creatures.push_back(hero);
    level.hero = hero;
    return hero;
  }

  static const CELL& terrain(const std::string& name) { return find_terrain_definition(name); }

  // Lays the rows from (0, 0) by terrain assignment, the rest of the map
  // taking the fill. '#' "SpaceShip Wall", '.' "Floor", '+' "Drawing Door
  // (closed)", 'S' "Stone Wall", 'M' "Metal Wall".
  static void lay(const std::vector<std::string>& rows, const std::string& fill = "SpaceShip Wall") {
    static const std::map<char, std::string> legend = {
        {'#', "SpaceShip Wall"}, {'.', "Floor"}, {'+', "Drawing Door (closed)"},
        {'S', "Stone Wall"},     {'M', "Metal Wall"}};
    for (int32_t x = 0; x < map_width; ++x) {
      for (int32_t y = 0; y < map_height; ++y) {
        const bool drawn = y < static_cast<int32_t>(rows.size()) && x < static_cast<int32_t>(rows[y].size());
        level.map.cells[x][y] = terrain(drawn ? legend.at(rows[y][x]) : fill);
      }
    }
  }

  static bool is(int32_t x, int32_t y, const std::string& name) {
    return level.map.cells[x][y].terrain == name;
  }

  static int32_t count_terrain(const std::string& name) {
    int32_t n = 0;
    for (int32_t x = 0; x < map_width; ++x) {
      for (int32_t y = 0; y < map_height; ++y) n += is(x, y, name);
    }
    return n;
  }

  // Every cell whose terrain is not one of the names.
  static CELL_SET cells_other_than(const std::set<std::string>& names) {
    CELL_SET found;
    for (int32_t x = 0; x < map_width; ++x) {
      for (int32_t y = 0; y < map_height; ++y) {
        if (names.count(level.map.cells[x][y].terrain) == 0) found.insert({x, y});
      }
    }
    return found;
  }

  static bool on_border(int32_t x, int32_t y) {
    return x == 0 || y == 0 || x == map_width - 1 || y == map_height - 1;
  }

  // The cells where one can walk, doors counted as open.
  static CELL_SET passable_cells() {
    CELL_SET found;
    for (int32_t x = 0; x < map_width; ++x) {
      for (int32_t y = 0; y < map_height; ++y) {
        const CELL& cell = level.map.cells[x][y];
        if (!cell.blocks_move || cell.door != no_door) found.insert({x, y});
      }
    }
    return found;
  }

  // The passable cells reachable from (x, y) by steps north, east, south and west.
  static CELL_SET reachable_from(int32_t x, int32_t y) {
    const CELL_SET passable = passable_cells();
    CELL_SET reached{{x, y}};
    std::vector<std::pair<int32_t, int32_t>> pending{{x, y}};
    while (!pending.empty()) {
      const auto [cx, cy] = pending.back();
      pending.pop_back();
      for (const auto& next : {std::pair{cx - 1, cy}, std::pair{cx + 1, cy}, std::pair{cx, cy - 1},
                               std::pair{cx, cy + 1}}) {
        if (passable.count(next) == 0 || !reached.insert(next).second) continue;
        pending.push_back(next);
      }
    }
    return reached;
  }

  static std::vector<SCHODY*> stairs() {
    return {level.map.stairs.begin(), level.map.stairs.end()};
  }

  // The items of that name on the level, by cell.
  static std::map<std::pair<int32_t, int32_t>, int32_t> items_named(const std::string& name) {
    std::map<std::pair<int32_t, int32_t>, int32_t> found;
    for (TOSAVE* object : level.items) {
      const auto* item = static_cast<ITEM*>(object);
      if (item->name == name) ++found[{item->x, item->y}];
    }
    return found;
  }

  // Runs the build once for each of a range of generator seeds on a fresh
  // level, linked by `link` first, then checks it.
  template <typename Build, typename Check>
  static void for_seeds(uint32_t seeds, const std::function<void()>& link, Build&& build, Check&& check) {
    for (uint32_t seed = 1; seed <= seeds; ++seed) {
      SCOPED_TRACE(testing::Message() << "seed " << seed);
      fresh_level("x01");
      link();
      init_genrand(seed);
      build();
      check();
      if (testing::Test::HasFatalFailure()) return;
    }
  }

  // Two exits and one entrance, with names (and the start of the game as an
  // entrance too, where asked).
  static void link_three_levels(bool from_start = false) {
    level.exits[level.id] = {"x02", "x03"};
    level.entrances[level.id] = {"x00"};
    if (from_start) level.entrances[level.id].push_front("START");
    level.level_records["x02"].name = "Lower Halls";
    level.level_records["x03"].name = "Deep Halls";
    level.level_records["x00"].name = "Upper Halls";
  }

  struct LINKED_STAIRS {
    std::string target;
    std::string description;
    uint8_t leads_down;
  };

  // The map's stairs records, in their order, each on its stairs terrain
  // within columns 1 ... 37 and rows 1 ... 21, with link 1.
  static void expect_linked_stairs(const std::vector<LINKED_STAIRS>& expected) {
    const std::vector<SCHODY*> records = stairs();
    ASSERT_EQ(records.size(), expected.size());
    for (size_t i = 0; i < records.size(); ++i) {
      const SCHODY& record = *records[i];
      SCOPED_TRACE(expected[i].target);
      EXPECT_EQ(record.target_level, expected[i].target);
      EXPECT_EQ(record.description, expected[i].description);
      EXPECT_EQ(record.leads_down, expected[i].leads_down);
      EXPECT_EQ(record.link, 1);
      EXPECT_GE(record.x, 1);
      EXPECT_LE(record.x, 37);
      EXPECT_GE(record.y, 1);
      EXPECT_LE(record.y, 21);
      EXPECT_TRUE(is(record.x, record.y, record.leads_down ? "Stairs (down)" : "Stairs (up)"));
      EXPECT_TRUE(level.map.has_stairs(record.x, record.y));
    }
  }

  // The stairs of link_three_levels: down to both exits, then up to the
  // entrance.
  static void expect_three_linked_stairs(const std::string& prefix) {
    expect_linked_stairs({{"x02", prefix + "Lower Halls", 1},
                          {"x03", prefix + "Deep Halls", 1},
                          {"x00", prefix + "Upper Halls", 0}});
  }

  // The cells of the map's border that are not that terrain.
  static CELL_SET border_cells_other_than(const std::string& name) {
    CELL_SET found;
    for (const auto& cell : cells_other_than({name})) {
      if (on_border(cell.first, cell.second)) found.insert(cell);
    }
    return found;
  }
};

// The map in one character a cell, '?' for a terrain the legend lacks.
inline std::vector<std::string> map_as_plan(const std::map<std::string, char>& legend) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < map_height; ++y) {
    std::string row;
    for (int32_t x = 0; x < map_width; ++x) {
      const auto found = legend.find(level.map.cells[x][y].terrain);
      row += found == legend.end() ? '?' : found->second;
    }
    rows.push_back(row);
  }
  return rows;
}

// A stairs record where it should be, on its stairs terrain and flag.
inline void expect_stairs_record(const SCHODY& record, int32_t x, int32_t y, const std::string& target,
                                 const std::string& description, uint8_t leads_down, int32_t link) {
  SCOPED_TRACE(description);
  EXPECT_EQ(record.x, x);
  EXPECT_EQ(record.y, y);
  EXPECT_EQ(record.target_level, target);
  EXPECT_EQ(record.description, description);
  EXPECT_EQ(record.leads_down, leads_down);
  EXPECT_EQ(record.link, link);
  EXPECT_EQ(level.map.cells[x][y].terrain, leads_down ? "Stairs (down)" : "Stairs (up)");
  EXPECT_TRUE(level.map.has_stairs(x, y));
}
