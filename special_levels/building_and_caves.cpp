#include "special_levels/building_and_caves.h"

#include <cstdint>
#include <vector>

#include "core/random.h"
#include "data_defs/definitions.h"
#include "special_levels/platform_rand.h"
#include "special_levels/toolkit.h"
#include "world/map.h"

namespace {

constexpr char enterance_prefix[] = "Enterance to ";

void _place_enterance_stairs(MAP& map) {
  place_linked_stairs(map, STAIRS_DIRECTION::down, enterance_prefix, STAIRS_CELL::random_floor);
  place_linked_stairs(map, STAIRS_DIRECTION::up, enterance_prefix, STAIRS_CELL::random_floor);
}

bool _on_border(int32_t x, int32_t y) {
  return x == 0 || x == map_width - 1 || y == 0 || y == map_height - 1;
}

// Of the eight neighbours, those that block sight; off the map counts.
int32_t _blocking_neighbours(const MAP& map, int32_t x, int32_t y) {
  int32_t n = 0;
  for (int32_t dx = -1; dx <= 1; ++dx) {
    for (int32_t dy = -1; dy <= 1; ++dy) {
      if ((dx != 0 || dy != 0) && map.blocks_los(x + dx, y + dy)) ++n;
    }
  }
  return n;
}

// ---- the metal building ----

struct BUILDING_TERRAINS {
  const CELL& floor;
  const CELL& wall;
  const CELL& door;  // open; some close at the end
  const CELL& closed_door;
};

bool _wall_or_door(const MAP& map, const BUILDING_TERRAINS& t, int32_t x, int32_t y) {
  return is_terrain(map, x, y, t.wall) || is_terrain(map, x, y, t.door);
}

// A door's neighbour that is a door becomes wall; true when the neighbour
// is wall afterwards (or already was, where only that counts).
bool _walls_in_door(MAP& map, const BUILDING_TERRAINS& t, int32_t x, int32_t y, bool only_old_walls) {
  if (!map.is_inside(x, y)) return false;
  const bool was_wall = is_terrain(map, x, y, t.wall);
  if (is_terrain(map, x, y, t.door)) put_terrain(map, x, y, t.wall);
  return only_old_walls ? was_wall : is_terrain(map, x, y, t.wall);
}

// Doors side by side become one; a door closed in on three sides or more is
// no door but floor. The border becomes wall on the way.
void _clean_up_doors(MAP& map, const BUILDING_TERRAINS& t) {
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      if (is_terrain(map, x, y, t.door)) {
        int32_t walls = 0;
        walls += _walls_in_door(map, t, x - 1, y, false);
        walls += _walls_in_door(map, t, x + 1, y, true);
        walls += _walls_in_door(map, t, x, y + 1, false);
        walls += _walls_in_door(map, t, x, y - 1, false);
        if (walls > 2) put_terrain(map, x, y, t.floor);
      }
      if (_on_border(x, y)) put_terrain(map, x, y, t.wall);
      map.cells[x][y].in_fov = false;
    }
  }
}

// At most one door of each column is walled up.
void _thin_doors(MAP& map, const BUILDING_TERRAINS& t) {
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      if (!is_terrain(map, x, y, t.door) || random_below(5) != 0) continue;
      put_terrain(map, x, y, t.wall);
      break;
    }
  }
}

// Walks from the door in the direction (dx, dy) to the last wall cell before
// floor and opens that cell instead of the door, unless a wall or door
// flanks it there. With `flanks_stop` a flanked cell anywhere on the way
// ends the walk.
void _move_door_to_wall_end(MAP& map, const BUILDING_TERRAINS& t, int32_t x, int32_t y, int32_t dx,
                            int32_t dy, bool flanks_stop) {
  for (int32_t i = x, j = y; map.is_inside(i + dx, j + dy); i += dx, j += dy) {
    const bool flanked = _wall_or_door(map, t, i + dy, j + dx) || _wall_or_door(map, t, i - dy, j - dx);
    if (flanks_stop && flanked) return;
    if (!is_terrain(map, i + dx, j + dy, t.floor)) continue;
    if (!flanked) {
      put_terrain(map, x, y, t.wall);
      put_terrain(map, i, j, t.floor);
    }
    return;
  }
}

void _move_doors(MAP& map, const BUILDING_TERRAINS& t) {
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      if (!is_terrain(map, x, y, t.door)) continue;
      _move_door_to_wall_end(map, t, x, y, -1, 0, false);
      _move_door_to_wall_end(map, t, x, y, 1, 0, true);
      _move_door_to_wall_end(map, t, x, y, 0, -1, false);
      _move_door_to_wall_end(map, t, x, y, 0, 1, false);
    }
  }
}

void _close_some_doors(MAP& map, const BUILDING_TERRAINS& t) {
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      if (is_terrain(map, x, y, t.door) && random_below(4) == 0) put_terrain(map, x, y, t.closed_door);
    }
  }
}

// ---- caves ----

constexpr int32_t cave_wall_scatter = 624;

// A value of rand as a coordinate below `size`.
int32_t _scaled(int32_t value, int32_t size) {
  return static_cast<int32_t>(int64_t{value} * size / platform_rand_range);
}

// ---- tunnels ----

struct WALKER {
  int32_t x = 0;
  int32_t y = 0;
  int32_t age = 0;
  int8_t direction = 0;  // 0 north, 1 east, 2 south, 3 west
};

constexpr int32_t walker_lifetime = 200;
constexpr int32_t tunnel_cells = 320;
constexpr size_t most_walkers = 10;
constexpr size_t crowd = 5;  // with more walkers, one in an old tunnel may stop

// A step that keeps the walker off the outer two rows and columns.
void _step(WALKER& walker) {
  switch (walker.direction) {
    case 0:
      if (walker.y > 1) --walker.y;
      break;
    case 1:
      if (walker.x < map_width - 2) ++walker.x;
      break;
    case 2:
      if (walker.y < map_height - 2) ++walker.y;
      break;
    default:
      if (walker.x > 1) --walker.x;
      break;
  }
}

int8_t _random_direction() { return static_cast<int8_t>(random_below(4)); }

void _dig_tunnels(MAP& map, const CELL& floor) {
  std::vector<WALKER> walkers{{20, 12, 0, _random_direction()}};
  int32_t dug = 0;
  // A birth or a death starts the round again from the first walker.
  while (!walkers.empty() && dug <= tunnel_cells) {
    for (size_t i = 0; i < walkers.size(); ++i) {
      WALKER& walker = walkers[i];
      if (++walker.age > walker_lifetime) {
        walkers.erase(walkers.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
      if (!is_terrain(map, walker.x, walker.y, floor)) {
        put_terrain(map, walker.x, walker.y, floor);
        ++dug;
      }
      const int32_t r = random_below(100);
      if (r < 15) {
        walker.direction = static_cast<int8_t>((walker.direction + 3) % 4);
      } else if (r < 30) {
        walker.direction = static_cast<int8_t>((walker.direction + 1) % 4);
      } else {
        _step(walker);
        if (!map.blocks_los(walker.x, walker.y) && walkers.size() > crowd && random_below(3) == 0) {
          walker.age += walker_lifetime;
        }
      }
      if (random_below(100) < 3 && walkers.size() < most_walkers) {
        const WALKER child{walker.x, walker.y, 0, _random_direction()};
        walkers.push_back(child);
        break;
      }
    }
  }
}

}  // namespace

void build_metal_complex_level(MAP& map) {
  const BUILDING_TERRAINS t{find_terrain_definition("Floor"), find_terrain_definition("Metal Wall"),
                            find_terrain_definition("Metal Door (opened)"),
                            find_terrain_definition("Metal Door (closed)")};
  fill_map(map, t.floor);
  divide_area(map, 1, 1, 38, 22, t.wall, t.door);
  _clean_up_doors(map, t);
  _thin_doors(map, t);
  _move_doors(map, t);
  _close_some_doors(map, t);
  _place_enterance_stairs(map);
}

void build_cave_level(MAP& map) {
  const CELL& floor = find_terrain_definition("Floor");
  const CELL& wall = find_terrain_definition("Stone Wall");
  fill_map(map, floor);
  for (int32_t n = 0; n < cave_wall_scatter; ++n) {
    const int32_t x = _scaled(platform_rand(), map_width);
    const int32_t y = _scaled(platform_rand(), map_height);
    put_terrain(map, x, y, wall);
  }
  // A clear corner, so that the caves always have room for stairs.
  for (int32_t x = 20; x < map_width; ++x) {
    for (int32_t y = 15; y < map_height; ++y) put_terrain(map, x, y, floor);
  }
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      const int32_t n = _blocking_neighbours(map, x, y);
      if (!map.blocks_los(x, y)) {
        if (n > 4) put_terrain(map, x, y, wall);
      } else if (n < 4) {
        put_terrain(map, x, y, floor);
      }
      if (_on_border(x, y)) put_terrain(map, x, y, wall);
    }
  }
  _place_enterance_stairs(map);
}

void build_tunnel_cave_level(MAP& map, bool smooth) {
  const CELL& floor = find_terrain_definition("Floor");
  const CELL& wall = find_terrain_definition("Stone Wall");
  fill_map(map, wall);
  _dig_tunnels(map, floor);
  if (smooth) {
    for (int32_t x = 0; x < map_width; ++x) {
      for (int32_t y = 0; y < map_height; ++y) {
        if (map.blocks_los(x, y) && _blocking_neighbours(map, x, y) < 4) put_terrain(map, x, y, floor);
      }
    }
  }
  _place_enterance_stairs(map);
}
