#include "hero_player/arena_level.h"

#include <algorithm>
#include <iterator>

#include "core/geometry.h"
#include "core/random.h"
#include "data_defs/def_item.h"
#include "data_defs/definitions.h"
#include "hero_player/hero.h"
#include "world/level.h"
#include "world/map.h"

namespace {

constexpr int weak_wall_tries = 320;
constexpr char hidden_item[] = "Incrase Range";

bool inside_field(int32_t x, int32_t y) { return x >= 2 && x <= 37 && y >= 2 && y <= 21; }

// The hero's start and the cells east and south of it are always open.
constexpr POINT start_cells[] = {{2, 2}, {2, 3}, {3, 2}};

bool is_start_cell(int32_t x, int32_t y) {
  return std::ranges::find(start_cells, POINT{x, y}) != std::end(start_cells);
}

}  // namespace

void build_arena_level(MAP& map) {
  const CELL& wall = find_terrain_definition("Wall");
  const CELL& border = find_terrain_definition("Border");
  const CELL& weak_wall = find_terrain_definition("Weak Wall");
  const CELL& floor = find_terrain_definition("Floor");

  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      if (!inside_field(x, y)) {
        map.cells[x][y] = border;
      } else {
        map.cells[x][y] = (x % 2 == 1 && y % 2 == 1) ? wall : floor;
      }
    }
  }

  bool item_hidden = false;
  for (int attempt = 0; attempt < weak_wall_tries; ++attempt) {
    const int32_t x = random_below(38);
    const int32_t y = random_below(22);
    // A weak wall there would be cleared below and leave the item in the
    // open; the try is spent all the same, so the draws stay as they are.
    if (is_start_cell(x, y) || !(map.cells[x][y] == floor)) continue;
    map.cells[x][y] = weak_wall;
    if (item_hidden) continue;
    create_item(level, x, y, hidden_item, 0);
    item_hidden = true;
  }

  for (const POINT cell : start_cells) map.cells[cell.x][cell.y] = floor;
  if (level.hero) level.hero->set_position(2, 2);

  for (int32_t x = 1; x <= 22; ++x) {
    for (int32_t y = 3; y <= 22; ++y) {
      map.cells[x][y].remembered = true;
      map.cells[x][y].remembered_glyph = map.cells[x][y].glyph;
    }
  }
}
