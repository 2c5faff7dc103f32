/*
 * Prepares the global level, the definitions registry and the family services for a test, then
 * puts them back. SetUp builds in layers: the engine, the terrains, an emptied level with a
 * picture laid on it, and last the services with a few stubs over them. TearDown empties the level
 * first and uses that as a check on the cells' bookkeeping before it resets everything.
 * load_shipped_definitions replaces the terrains made here with those read from the data files.
 */
#include "tests/support/world_fixture.h"

#include "core/tosave.h"
#include "creature_family/monster.h"
#include "data_defs/definitions.h"
#include "data_defs/load_definitions.h"
#include "hero_player/services.h"
#include "item_family/items.h"

namespace {

std::optional<int32_t> no_unidentified_colour(const std::string&) { return std::nullopt; }
std::list<int32_t> no_starting_categories(const std::string&) { return {}; }

// The test terrains, held by the registry as the shipped ones would be.
void register_test_terrains() {
  install_test_terrains();
  definitions.clear();
  for (const char* name : {"Floor", "Wall", "Border", "Weak Wall", "Stairs (down)", "Collapsed Ceiling",
                           "Door (closed)", "Door (opened)"}) {
    // The registry gets copies, so changing a prototype through test_terrain later does not alter
    // the terrain held here.
    definitions.terrain_definitions.push_back(new CELL(test_terrain(name)));
  }
  // Comes after install_test_terrains, which sets a finder of its own.
  register_terrain_finder();
}

}  // namespace

bool load_shipped_definitions(std::string& console) {
  register_game_services();
  // The fixture's own terrains would be found before the file's.
  definitions.clear();
  testing::internal::CaptureStdout();
  const bool loaded = load_definitions(definitions);
  console = testing::internal::GetCapturedStdout();
  return loaded;
}

void reset_level_object() {
  level.dead_creatures.clear();
  level.dead_items.clear();
  level.dead_gases.clear();
  level.clear_level();
  level.level_records.clear();
  level.hero_present = false;
  level.id.clear();
  level.turn = 0;
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      CELL fresh;
      // Assigning a cell carries over its terrain but not its per-cell state, so the flags and
      // counters are cleared one by one below.
      level.map.cells[x][y] = fresh;
      CELL& cell = level.map.cells[x][y];
      cell.lit = cell.has_stairs = cell.has_monster = false;
      cell.liczba_przedmiotow = cell.liczba_gazow = cell.marks = cell.bomb_danger = 0;
    }
  }
}

void WorldTest::SetUp() {
  EngineTest::SetUp();
  register_test_terrains();
  reset_level_object();
  // Has to follow reset_level_object, which would turn the drawn cells back into default ones.
  draw_picture(level.map, walled_floor());
  register_level_services();
  register_item_family_services();
  // The stubs go in after the services are registered, so that registration cannot replace them.
  item_services.unidentified_colour = no_unidentified_colour;
  creature_services.starting_item_categories = no_starting_categories;
  creature_services.create_random_item = nullptr;
  level_services = LEVEL_SERVICES();
  // Set again at the end, so that a test starts from the same number whatever the steps above
  // used.
  unique_counter = unique_counter_start;
}

void WorldTest::TearDown() {
  level.dead_creatures.clear();
  level.dead_items.clear();
  level.dead_gases.clear();
  level.clear_level();
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      // These checks belong between clear_level and reset_level_object: before the first, the
      // objects still count, and after the second, the counters are zero whether or not the
      // bookkeeping was right.
      const CELL& cell = level.map.cells[x][y];
      EXPECT_FALSE(cell.has_monster) << "creature flag left at " << x << "," << y;
      EXPECT_EQ(cell.liczba_przedmiotow, 0) << "items counted at " << x << "," << y;
      EXPECT_EQ(cell.liczba_gazow, 0) << "gases counted at " << x << "," << y;
    }
  }
  reset_level_object();
  creature_services = CREATURE_SERVICES();
  item_services = ITEM_SERVICES();
  map_services = MAP_SERVICES();
  level_services = LEVEL_SERVICES();
  definitions.clear();
  EngineTest::TearDown();
}

MapPicture WorldTest::picture(const std::vector<std::string>& rows, char fill) {
  return draw_picture(level.map, rows, fill);
}

std::vector<std::string> WorldTest::walled_floor() {
  std::vector<std::string> rows(map_height, std::string(map_width, '.'));
  for (auto& row : rows) row.front() = row.back() = '#';
  rows.front() = rows.back() = std::string(map_width, '#');
  // Rows are indexed [y][x], the reverse of map.cells[x][y].
  rows[3][10] = '#';
  return rows;
}

SCHODY* WorldTest::lay_stairs(int32_t x, int32_t y, const std::string& target, int32_t link, uint8_t down) {
  auto* stairs = new SCHODY;
  stairs->leads_down = down;
  stairs->link = link;
  stairs->x = x;
  stairs->y = y;
  stairs->target_level = target;
  // The level's map holds the stairs from here on, so the caller must not delete the returned
  // pointer. Nothing looks for stairs already at (x, y): a second call adds a second entry.
  level.map.stairs.push_back(stairs);
  level.map.set_stairs_flag(x, y);
  return stairs;
}
