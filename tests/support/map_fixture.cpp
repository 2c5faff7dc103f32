/*
 * Turns rows of characters into terrain on a MAP, using prototypes built from a table in memory.
 * install_test_terrains fills a static list and has to run before draw_picture, which looks up a
 * prototype by name for each cell it lays. MapTest keeps that order in SetUp, then points the
 * map's services at its own callbacks and map. Those callbacks are plain functions with no fixture
 * to ask, so the hero flag and the item weights they answer with are file-level variables, reset
 * for each test.
 */
#include "tests/support/map_fixture.h"

#include <stdexcept>
#include <utility>

#include "core/fatal.h"
#include "core/text.h"

namespace {

// The cells are held by pointer, so a reference from test_terrain stays good while the list grows
// and ends only when install_test_terrains clears it.
std::vector<std::unique_ptr<CELL>>& _terrains() {
  static std::vector<std::unique_ptr<CELL>> list;
  return list;
}

struct TerrainSpec {
  const char* name;
  char glyph;
  int32_t colour;
  bool blocks_sight;
  bool blocks_move;
  int32_t hp;
  int32_t door;
  const char* destroyed_into;
};

// Floor and the walls are indestructible, as the shipped terrains are: every
// blast damages the floor under it too.
constexpr TerrainSpec terrain_specs[] = {
    {"Floor", '.', 7, false, false, -1, no_door, ""},
    {"Wall", '#', 7, true, true, -1, no_door, ""},
    {"Border", '#', 8, true, true, -1, no_door, ""},
    {"Weak Wall", '#', 6, true, true, 1, no_door, "Floor"},
    {"Stairs (down)", '>', 15, false, false, -1, no_door, ""},
    {"Collapsed Ceiling", ':', 6, true, true, -1, no_door, ""},
    {"Door (closed)", '+', 6, true, true, 10, door_closed, "Floor"},
    {"Door (opened)", '\'', 6, false, false, 10, door_opened, "Floor"},
};

const char* _terrain_for(char c) {
  switch (c) {
    case '#': return "Wall";
    case 'B': return "Border";
    case 'W': return "Weak Wall";
    case '.': return "Floor";
    case '>': return "Stairs (down)";
    case ':': return "Collapsed Ceiling";
    case '+': return "Door (closed)";
    case '\'': return "Door (opened)";
    default: break;
  }
  if (c == '@' || (c >= '0' && c <= '9')) return "Floor";
  throw std::invalid_argument(std::string("no terrain for picture character '") + c + "'");
}

bool _is_label(char c) { return c == '@' || (c >= '0' && c <= '9'); }

bool test_hero_present = true;
std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>> test_item_weights;

bool _test_hero_present() { return test_hero_present; }

// A cell with no entry answers with an empty list. Looking it up with find keeps the query from
// adding an entry.
std::vector<int32_t> _test_item_weights_at(int32_t x, int32_t y) {
  auto found = test_item_weights.find({x, y});
  if (found == test_item_weights.end()) return {};
  return found->second;
}

}  // namespace

void install_test_terrains() {
  auto& list = _terrains();
  list.clear();
  for (const TerrainSpec& spec : terrain_specs) {
    auto cell = std::make_unique<CELL>();
    cell->terrain = spec.name;
    cell->glyph = spec.glyph;
    cell->colour = spec.colour;
    // The current and base flags start equal, as hp and max_hp do below, so a prototype describes
    // an undamaged, unaltered cell.
    cell->blocks_sight = cell->base_blocks_sight = spec.blocks_sight;
    cell->blocks_move = cell->base_blocks_move = spec.blocks_move;
    cell->hp = cell->max_hp = spec.hp;
    cell->door = spec.door;
    cell->destroyed_into = spec.destroyed_into;
    list.push_back(std::move(cell));
  }
  map_services.find_terrain = find_test_terrain;
}

CELL& test_terrain(const std::string& name) {
  for (auto& cell : _terrains()) {
    if (cell->terrain == name) return *cell;
  }
  throw std::out_of_range("no test terrain " + name);
}

const CELL& find_test_terrain(const std::string& name) {
  for (auto& cell : _terrains()) {
    if (cell->terrain == name) return *cell;
  }
  // There is no return after this call, so fatal_error must not come back. Under EngineTest its
  // interceptor throws, which lets expect_fatal catch the report.
  fatal_error(100, strprintf("\nBLAD! Nie znaleziono w definicjach terenu %s\n\n", name.c_str()));
}

MapPicture draw_picture(MAP& map, const std::vector<std::string>& rows, char fill) {
  // Sizes are checked before a cell is touched, so an oversized picture leaves the map as it was.
  // An unknown character is met only at its own cell, after earlier ones have been laid.
  if (rows.size() > static_cast<size_t>(map_height)) throw std::invalid_argument("picture too tall");
  for (const std::string& row : rows) {
    if (row.size() > static_cast<size_t>(map_width)) throw std::invalid_argument("picture too wide");
  }
  MapPicture result;
  for (int32_t y = 0; y < map_height; ++y) {
    for (int32_t x = 0; x < map_width; ++x) {
      // The row test must come first, since rows[y] does not exist below the picture. With rows
      // {"#.", "#"}, cell (1, 1) takes the fill.
      const bool drawn = static_cast<size_t>(y) < rows.size() && static_cast<size_t>(x) < rows[y].size();
      const char c = drawn ? rows[y][x] : fill;
      map.cells[x][y] = test_terrain(_terrain_for(c));
      // Scanning goes row by row, so a label drawn twice keeps its last position.
      if (_is_label(c)) result.labels[c] = POINT{x, y};
    }
  }
  return result;
}

void MapTest::SetUp() {
  EngineTest::SetUp();
  // Saved before install_test_terrains, which already overwrites the terrain finder.
  saved_services_ = map_services;
  install_test_terrains();
  test_hero_present = true;
  test_item_weights.clear();
  map_services.hero_present = _test_hero_present;
  map_services.item_weights_at = _test_item_weights_at;
  map = std::make_unique<MAP>();
  map_services.level_map = map.get();
}

void MapTest::TearDown() {
  // The old services go back first, so level_map no longer points at the map when it is destroyed.
  map_services = saved_services_;
  map.reset();
  test_item_weights.clear();
  EngineTest::TearDown();
}

MapPicture MapTest::picture(const std::vector<std::string>& rows, char fill) {
  // The previous map is destroyed here, so pointers and references into it must not be used after
  // this call.
  map = std::make_unique<MAP>();
  map_services.level_map = map.get();
  return draw_picture(*map, rows, fill);
}

void MapTest::set_hero_present(bool present) { test_hero_present = present; }

void MapTest::set_item_weights(int32_t x, int32_t y, std::vector<int32_t> weights) {
  test_item_weights[{x, y}] = std::move(weights);
}
