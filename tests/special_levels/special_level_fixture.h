// The world the special-level builders run in: the shipped definitions read
// as start-up reads them, a level with no links, the unseeded rand back at
// its start, and helpers to draw a small map and to look at a finished one.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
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
#include "special_levels/toolkit.h"
#include "tests/support/world_fixture.h"
#include "world/level.h"
#include "world/map.h"

using CELL_SET = std::set<std::pair<int32_t, int32_t>>;

// One draw of the game's generator: the bound it asked (2 for a coin, b for
// chance(a, b)) and the value 0 ... bound - 1 it got.
struct DRAW {
  int32_t bound;
  int32_t value;
};

// The draws of a build: answered from the script while it lasts, each
// checked for the bound it asks, then as the generator itself answers them
// (so that a build with an empty script is the build of that seed). Every
// draw is logged; the hook, when set, looks at the map before each draw.
inline std::deque<DRAW> draw_script;
inline std::vector<DRAW> draws_made;
inline std::function<void()> before_each_draw;

inline int32_t scripted_draw(int32_t n) {
  if (before_each_draw) before_each_draw();
  int32_t value = 0;
  if (draw_script.empty()) {
    value = static_cast<int32_t>((uint64_t{genrand_int32()} * static_cast<uint32_t>(n)) >> 32);
  } else {
    const DRAW next = draw_script.front();
    draw_script.pop_front();
    EXPECT_EQ(n, next.bound) << "draw #" << draws_made.size() + 1;
    value = next.value;
  }
  draws_made.push_back({n, value});
  return value;
}

inline void script_draws(std::deque<DRAW> script) {
  draw_script = std::move(script);
  draws_made.clear();
  random_script = scripted_draw;
}

// The bounds of the draws made from `from` on, at most `count` of them.
inline std::vector<int32_t> bounds_drawn(size_t from = 0, size_t count = SIZE_MAX) {
  std::vector<int32_t> bounds;
  for (size_t i = from; i < draws_made.size() && bounds.size() < count; ++i) bounds.push_back(draws_made[i].bound);
  return bounds;
}

class SpecialLevelTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    std::string console;
    ASSERT_TRUE(load_shipped_definitions(console));
    reset_platform_rand();
    fresh_level("x01");
    draw_script.clear();
    draws_made.clear();
    before_each_draw = nullptr;
  }

  void TearDown() override {
    before_each_draw = nullptr;
    WorldTest::TearDown();
  }

  // The unseeded rand left where its next value has that parity.
  static void next_unseeded_rand_is_even(bool even) {
    for (int skipped = 0;; ++skipped) {
      reset_platform_rand();
      for (int i = 0; i < skipped; ++i) platform_rand();
      if ((platform_rand() % 2 == 0) != even) continue;
      reset_platform_rand();
      for (int i = 0; i < skipped; ++i) platform_rand();
      return;
    }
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

// Keeps the map as a plan in `plan` at the moment the build asks for its
// draw number `draw` (counted from 0).
inline void keep_plan_at_draw(size_t draw, const std::map<std::string, char>& legend, std::vector<std::string>& plan) {
  before_each_draw = [draw, legend, &plan] {
    if (draws_made.size() == draw) plan = map_as_plan(legend);
  };
}

// Checks one smoothing pass made in place, column by column and each column
// from the top: a cell saw the neighbours passed before it as they ended
// and the others as they were before the pass (`blocked_before`); `rule`
// tells whether a cell ends blocking sight from whether it blocked and how
// many of its eight neighbours did (off the map counting). Stairs stand on
// what was floor.
inline void expect_smoothed(const std::function<bool(int32_t, int32_t)>& blocked_before,
                            const std::function<bool(bool, int32_t, int32_t, int32_t)>& rule) {
  const auto blocks_now = [](int32_t x, int32_t y) { return level.map.cells[x][y].terrain == "Stone Wall"; };
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      int32_t n = 0;
      for (int32_t dx = -1; dx <= 1; ++dx) {
        for (int32_t dy = -1; dy <= 1; ++dy) {
          const int32_t nx = x + dx;
          const int32_t ny = y + dy;
          if (dx == 0 && dy == 0) continue;
          if (!level.map.is_inside(nx, ny)) {
            ++n;
          } else if (nx < x || (nx == x && ny < y)) {
            n += blocks_now(nx, ny);
          } else {
            n += blocked_before(nx, ny);
          }
        }
      }
      EXPECT_EQ(blocks_now(x, y), rule(blocked_before(x, y), n, x, y))
          << x << "," << y << " with " << n << " blocking neighbours";
    }
  }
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

// A digest of the whole level as built: every cell's terrain and colour row
// by row, the stairs records in their order, the creatures and the items
// with their cells (FNV-1a, 64 bits).
inline uint64_t level_digest() {
  uint64_t digest = 14695981039346656037ull;
  const auto add = [&](const std::string& text) {
    for (const unsigned char c : text + '\n') {
      digest ^= c;
      digest *= 1099511628211ull;
    }
  };
  for (int32_t y = 0; y < map_height; ++y) {
    for (int32_t x = 0; x < map_width; ++x) {
      const CELL& cell = level.map.cells[x][y];
      add(cell.terrain.str() + ' ' + std::to_string(cell.colour));
    }
  }
  for (const SCHODY* record : level.map.stairs) {
    add(std::to_string(record->x) + ',' + std::to_string(record->y) + ' ' + record->target_level + ' ' +
        record->description + ' ' + std::to_string(record->leads_down) + ' ' + std::to_string(record->link));
  }
  for (TOSAVE* object : level.creatures) {
    const auto* creature = static_cast<const MONSTER*>(object);
    add(creature->name + ' ' + std::to_string(creature->x) + ',' + std::to_string(creature->y));
  }
  for (TOSAVE* object : level.items) {
    const auto* item = static_cast<const ITEM*>(object);
    add(item->name + ' ' + std::to_string(item->x) + ',' + std::to_string(item->y));
  }
  return digest;
}

// Where the draws that end a build begin: the first of the last run of
// draws whose bounds are all among these.
inline size_t last_run_of_bounds(const std::set<int32_t>& bounds) {
  size_t first = draws_made.size();
  while (first > 0 && bounds.count(draws_made[first - 1].bound) != 0) --first;
  return first;
}

// Linked stairs of one rule, `records` of them in a row of the map's list.
struct STAIRS_DRAWS {
  size_t records;
  STAIRS_CELL rule;
};

// Checks the draws from `first` on against the stairs records from
// `first_record` on: each pair of draws is a try of the rule (the column,
// then the row, with the rule's bounds); a try on floor (on a 4 x 4 block
// of floor, the stairs one cell into it) gives the next record its cell,
// any other is drawn again. At each try the map is the finished one with
// the stairs not yet made still on floor. Gives the index past the last
// pair.
inline size_t expect_stairs_drawn(size_t first, size_t first_record, const std::vector<STAIRS_DRAWS>& phases) {
  const std::vector<SCHODY*> records{level.map.stairs.begin(), level.map.stairs.end()};
  size_t end_record = first_record;
  for (const STAIRS_DRAWS& phase : phases) end_record += phase.records;
  size_t record = first_record;
  const auto floor_then = [&](int32_t x, int32_t y) {
    if (!level.map.is_inside(x, y)) return false;
    if (level.map.cells[x][y].terrain == "Floor") return true;
    for (size_t later = record; later < end_record && later < records.size(); ++later) {
      if (records[later]->x == x && records[later]->y == y) return true;
    }
    return false;
  };
  size_t draw = first;
  for (const STAIRS_DRAWS& phase : phases) {
    const bool block = phase.rule == STAIRS_CELL::floor_block;
    const bool whole_map = phase.rule == STAIRS_CELL::random_floor_whole_map;
    const int32_t w = block ? 34 : whole_map ? 40 : 37;
    const int32_t h = block ? 18 : whole_map ? 24 : 21;
    const int32_t from = block ? 2 : whole_map ? 0 : 1;
    const int32_t size = block ? 4 : 1;
    for (size_t placed = 0; placed < phase.records;) {
      if (draw + 1 >= draws_made.size() || record >= records.size()) {
        ADD_FAILURE() << "the draws end before stairs record " << record;
        return draw;
      }
      EXPECT_EQ(draws_made[draw].bound, w) << "draw #" << draw + 1;
      EXPECT_EQ(draws_made[draw + 1].bound, h) << "draw #" << draw + 2;
      const int32_t x = from + draws_made[draw].value;
      const int32_t y = from + draws_made[draw + 1].value;
      draw += 2;
      bool on_floor = true;
      for (int32_t i = 0; i < size; ++i) {
        for (int32_t j = 0; j < size; ++j) on_floor = on_floor && floor_then(x + i, y + j);
      }
      if (!on_floor) continue;
      const int32_t in = block ? 1 : 0;
      EXPECT_EQ(std::pair(records[record]->x, records[record]->y), std::pair(x + in, y + in)) << "record " << record;
      ++record;
      ++placed;
    }
  }
  return draw;
}
