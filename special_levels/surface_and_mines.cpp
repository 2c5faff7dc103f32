/*
 * Generates three levels by laying terrain and then searching it with find_area for room to add
 * more. The two surface levels share _lay_domed_area, which leaves open floor to search; the mines
 * start from solid stone. Terrain doubles as working state: Space marks the strips reserved beside
 * buildings and the freshly dug corridors, which must differ from Floor while building goes on. A
 * last sweep replaces these marks, and in the mines it has to run before the stairs are placed,
 * because they look for Floor.
 */
#include "special_levels/surface_and_mines.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/geometry.h"
#include "core/random.h"
#include "data_defs/def_item.h"
#include "data_defs/definitions.h"
#include "hero_player/hero.h"
#include "special_levels/toolkit.h"
#include "world/level.h"
#include "world/map.h"

namespace {

// ---- the domed area ----

constexpr int32_t dome_radius = 24;

// Floor under a dome whose edge rounds off the corner away from
// (corner_x, corner_y), with gates north, south and east.
void _lay_domed_area(MAP& map, const CELL& floor, const CELL& dome, int32_t corner_x, int32_t corner_y) {
  fill_map(map, floor);
  for (int32_t x = 0; x < map_width; ++x) {
    put_terrain(map, x, 0, dome);
    put_terrain(map, x, map_height - 1, dome);
  }
  for (int32_t y = 0; y < map_height; ++y) {
    put_terrain(map, 0, y, dome);
    put_terrain(map, map_width - 1, y, dome);
  }
  for (int32_t x = 0; x <= 23; ++x) {
    for (int32_t y = 0; y <= 23; ++y) {
      // With the corner (24, 24), cell (5, 5) is about 26.9 away and becomes dome, while (10, 10)
      // at about 19.8 stays floor.
      if (distance(corner_x, corner_y, x, y) > dome_radius) put_terrain(map, x, y, dome);
    }
  }
  // These pairs flank the gate cells (20, 1), (20, 22) and (38, 12), which stay floor here.
  for (const auto& [x, y] : {std::pair{19, 1}, std::pair{21, 1}, std::pair{19, 22}, std::pair{21, 22},
                             std::pair{38, 11}, std::pair{38, 13}}) {
    put_terrain(map, x, y, dome);
  }
}

void _move_hero(int32_t x, int32_t y) {
  if (level.hero != nullptr) level.hero->set_position(x, y);
}

// ---- the landing platform ----

struct LANDING_TERRAINS {
  const CELL& door;
  const CELL& platform;
  const CELL& capsule;
  const CELL& building_wall;
  const CELL& dome;
  const CELL& building_door;
  const CELL& closed_building_door;
  const CELL& floor;
  const CELL& space;
  const CELL& stairs_down;
  const CELL& stairs_up;
};

// find_area counts both end cells, so 13 asks for 14 x 14 cells. The platform takes offsets 1 to
// 11, leaving one line of floor before it and two after it.
constexpr int32_t platform_block = 13;
constexpr int32_t platform_side = 11;
constexpr int32_t building_colour = 6;

constexpr std::array<std::string_view, 4> capsule_plan = {",***,", "**.**", "*...*", "**+**"};

void _lay_capsule(MAP& map, const LANDING_TERRAINS& t, int32_t px, int32_t py) {
  for (size_t r = 0; r < capsule_plan.size(); ++r) {
    for (size_t c = 0; c < capsule_plan[r].size(); ++c) {
      // The plan covers offsets 4 to 8 across and 4 to 7 down, inside the platform, and has to be
      // laid after it or the platform would cover it.
      const int32_t x = px + 4 + static_cast<int32_t>(c);
      const int32_t y = py + 4 + static_cast<int32_t>(r);
      switch (capsule_plan[r][c]) {
        case ',':
          put_terrain(map, x, y, t.platform);
          break;
        case '*':
          put_terrain(map, x, y, t.capsule);
          break;
        case '+':
          create_item(level, x, y, "Door Opener");
          put_terrain(map, x, y, t.door);
          break;
        default:
          put_terrain(map, x, y, t.floor);
          break;
      }
    }
  }
}

// A floor cell next to a building is kept from later buildings.
void _reserve(MAP& map, const LANDING_TERRAINS& t, int32_t x, int32_t y) {
  // Space fails the floor test in find_area; the builder's last sweep makes it floor again.
  if (is_terrain(map, x, y, t.floor)) put_terrain(map, x, y, t.space);
}

// One wall cell, or the building's door where the wall's side and the
// parity of its row or column agree.
void _building_wall(MAP& map, const LANDING_TERRAINS& t, int32_t x, int32_t y, bool door) {
  put_terrain(map, x, y, door ? t.building_door : t.building_wall);
}

void _build_building(MAP& map, const LANDING_TERRAINS& t) {
  // Lengths of 4 to 11 between first and last cell, so 5 to 12 cells a side. A building that finds
  // no block is dropped and not tried again.
  const int32_t w = 4 + random_below(8);
  const int32_t h = 4 + random_below(8);
  int32_t bx = 0;
  int32_t by = 0;
  if (!find_area(map, t.floor, bx, by, w, h, 5)) return;
  divide_area(map, bx + 1, by + 1, bx + w - 1, by + h - 1, t.building_wall, t.building_door);
  // side picks the left and right walls (1) or the top and bottom ones (0), and d stays off the
  // corners. The parity of the door's row or column then picks one wall of the pair, so exactly
  // one gets the door: with by = 7 and d = 3 the row is 10, even, and the door goes into the left
  // wall.
  const int32_t side = random_below(2);
  const int32_t d = side == 1 ? 1 + random_below(h - 1) : 1 + random_below(w - 1);
  for (int32_t j = 0; j <= h; ++j) {
    const bool at_door = side == 1 && j == d;
    const int32_t y = by + j;
    _building_wall(map, t, bx, y, at_door && y % 2 == 0);
    _reserve(map, t, bx - 1, y);
    _building_wall(map, t, bx + w, y, at_door && y % 2 != 0);
    _reserve(map, t, bx + w + 1, y);
  }
  for (int32_t i = 0; i <= w; ++i) {
    const bool at_door = side == 0 && i == d;
    const int32_t x = bx + i;
    _building_wall(map, t, x, by, at_door && x % 2 == 0);
    _reserve(map, t, x, by - 1);
    _building_wall(map, t, x, by + h, at_door && x % 2 != 0);
    _reserve(map, t, x, by + h + 1);
  }
  for (int32_t x = bx; x < bx + w; ++x) {
    for (int32_t y = by; y < by + h; ++y) {
      if (is_terrain(map, x, y, t.floor)) map.cells[x][y].colour = building_colour;
    }
  }
}

// ---- the dome sector ----

constexpr int32_t dome_tries = 5;
constexpr int32_t inner_dome_colour = 8;

// 0 degrees gives the cell r rows below the centre, 90 degrees the one r columns to its right.
void _outline_cell(int32_t mx, int32_t my, int32_t r, int32_t degrees, int32_t& x, int32_t& y) {
  const double t = degrees_to_radians(degrees);
  x = mx + round_to_int(std::sin(t) * r);
  y = my + round_to_int(std::cos(t) * r);
}

// ---- the mines ----

constexpr int32_t cantilever_odds = 40;
constexpr int32_t smoke_odds = 40;

struct MINES_TERRAINS {
  const CELL& wall;
  const CELL& floor;
  const CELL& space;
  const CELL& cantilever;
};

// From the new room's centre towards an older room's, a step at a time,
// until it reaches floor or, half the time, an older corridor.
void _dig_corridor(MAP& map, const MINES_TERRAINS& t, int32_t x, int32_t y, const ROOM_RECT& target) {
  const int32_t tx = target.x1 + (target.x2 - target.x1) / 2;
  const int32_t ty = target.y1 + (target.y2 - target.y1) / 2;
  // The steps still owed each way. A sideways step has odds of dx in dx + dy, six in eight with 6
  // and 2 left, so the path bends towards the target at random. Each turn uses up one step, and
  // the walk ends at the latest on the target's centre, which every room shape carves as floor.
  int32_t dx = std::abs(tx - x);
  int32_t dy = std::abs(ty - y);
  while (dx > 0 || dy > 0) {
    if (chance(dx, dx + dy)) {
      x += x <= tx ? 1 : -1;
      --dx;
    } else {
      y += y <= ty ? 1 : -1;
      --dy;
    }
    if (is_terrain(map, x, y, t.floor)) return;
    if (is_terrain(map, x, y, t.space) && coin_flip()) return;
    put_terrain(map, x, y, t.space);
  }
}

void _carve_room(MAP& map, const MINES_TERRAINS& t, int32_t rx, int32_t ry, int32_t w, int32_t h) {
  // 0 and 1 are both rectangles; equal sides override the draw with the round shape 3.
  int32_t shape = random_below(3);
  if (w == h) shape = 3;
  if (shape == 2) {
    // Pointed at its top and bottom rows.
    const int32_t cx = rx + w / 2;
    // Works from both ends to the middle, a row growing by one cell on either side up to w / 2:
    // with w = 6 and h = 8, row 0 is one cell wide and row 3 seven. The bottom row is ry + h, one
    // below a rectangle's last.
    for (int32_t j = 0; j <= h / 2; ++j) {
      for (int32_t i = 0; i <= w / 2 && i <= j; ++i) {
        put_terrain(map, cx + i, ry + j, t.floor);
        put_terrain(map, cx + i, ry + h - j, t.floor);
        put_terrain(map, cx - i, ry + j, t.floor);
        put_terrain(map, cx - i, ry + h - j, t.floor);
      }
    }
    return;
  }
  for (int32_t i = 0; i < w; ++i) {
    for (int32_t j = 0; j < h; ++j) {
      // For w = 8 the centre is (4, 4), so cell (0, 4), exactly 4 away, stays stone.
      if (shape == 3 && distance(w / 2, w / 2, i, j) >= w / 2) continue;
      put_terrain(map, rx + i, ry + j, t.floor);
    }
  }
}

void _finish_corridors(MAP& map, const MINES_TERRAINS& t) {
  for (int32_t y = 1; y <= 21; ++y) {
    for (int32_t x = 1; x <= 37; ++x) {
      if (!is_terrain(map, x, y, t.space)) continue;
      // The smoke draw below is separate, so a cantilever cell can get both items.
      if (random_below(cantilever_odds) == 0) {
        put_terrain(map, x, y, t.cantilever);
        create_item(level, x, y, "Weak Corridor in Mines");
      } else {
        put_terrain(map, x, y, t.floor);
      }
      if (random_below(smoke_odds) == 0) create_item(level, x, y, "Smoke Generator");
    }
  }
}

}  // namespace

void build_landing_platform_level(MAP& map) {
  const LANDING_TERRAINS t{find_terrain_definition("Drawing Door (closed)"),
                           find_terrain_definition("Landing Platform"),
                           find_terrain_definition("Rescue Capsule"),
                           find_terrain_definition("Building Wall"),
                           find_terrain_definition("Dome"),
                           find_terrain_definition("Building Door (opened)"),
                           find_terrain_definition("Building Door (closed)"),
                           find_terrain_definition("Floor"),
                           find_terrain_definition("Space"),
                           find_terrain_definition("Stairs (down)"),
                           find_terrain_definition("Stairs (up)")};
  _lay_domed_area(map, t.floor, t.dome, 24, 24);
  // Marks the cells just inside the gates, so that neither platform nor buildings can block them.
  for (const auto& [x, y] : {std::pair{20, 2}, std::pair{20, 21}, std::pair{37, 12}}) {
    put_terrain(map, x, y, t.space);
  }
  // The dome leaves the platform a fixed, wide stretch of floor, so the
  // search always ends.
  int32_t px = 0;
  int32_t py = 0;
  while (!find_area(map, t.floor, px, py, platform_block, platform_block, 1)) {
  }
  for (int32_t x = px + 1; x <= px + platform_side; ++x) {
    for (int32_t y = py + 1; y <= py + platform_side; ++y) put_terrain(map, x, y, t.platform);
  }
  _lay_capsule(map, t, px, py);
  // The floor cell in the capsule's second row, two cells above its door.
  _move_hero(px + 6, py + 5);
  const int32_t buildings = 8 + random_below(5);
  for (int32_t n = 0; n < buildings; ++n) _build_building(map, t);
  // Has to wait for the last building, since the reserved strips become floor that find_area would
  // accept. About half of the building doors, inner ones included, are closed on the way.
  for (int32_t y = 1; y <= 21; ++y) {
    for (int32_t x = 1; x <= 37; ++x) {
      if (is_terrain(map, x, y, t.space)) {
        put_terrain(map, x, y, t.floor);
      } else if (is_terrain(map, x, y, t.building_door) && coin_flip()) {
        put_terrain(map, x, y, t.closed_building_door);
      }
    }
  }
  add_stairs_record(map, 20, 22, t.stairs_down, "csw", "Gateway to Sector SW", 1, 10);
  add_stairs_record(map, 20, 1, t.stairs_up, "gl0", "Enterance to Genetic Laboratory", 0, 11);
}

void build_dome_sector_level(MAP& map) {
  const CELL& wall = find_terrain_definition("Building Wall");
  const CELL& dome = find_terrain_definition("Dome");
  find_terrain_definition("Building Door (opened)");
  find_terrain_definition("Building Door (closed)");
  const CELL& floor = find_terrain_definition("Floor");
  const CELL& stairs_down = find_terrain_definition("Stairs (down)");
  const CELL& stairs_up = find_terrain_definition("Stairs (up)");
  _lay_domed_area(map, floor, dome, 24, 0);
  for (int32_t k = 0; k < dome_tries; ++k) {
    const int32_t r = 4 + random_below(4);
    // Leaves two free cells around the ring: for r = 4 the block spans offsets 0 to 12, the centre
    // is at 6 and the wall runs from 2 to 10.
    const int32_t s = 2 * r + 4;
    int32_t bx = 0;
    int32_t by = 0;
    if (!find_area(map, floor, bx, by, s, s, 1)) continue;
    const int32_t mx = bx + r + 2;
    const int32_t my = by + r + 2;
    for (int32_t i = 0; i <= 2 * r + 2; ++i) {
      for (int32_t j = 0; j <= 2 * r + 2; ++j) {
        if (map.is_inside(bx + 1 + i, by + 1 + j) && distance(r + 1, r + 1, i, j) < r + 1) {
          map.cells[bx + 1 + i][by + 1 + j].colour = inner_dome_colour;
        }
      }
    }
    int32_t x = 0;
    int32_t y = 0;
    // At the largest radius, 7, one-degree steps lie about 0.12 cells apart, so the rounded ring
    // has no holes.
    for (int32_t a = 0; a < 360; ++a) {
      _outline_cell(mx, my, r, a, x, y);
      put_terrain(map, x, y, wall);
    }
    // Opens the ring straight below, right of, above or left of the centre.
    _outline_cell(mx, my, r, 90 * random_below(4), x, y);
    put_terrain(map, x, y, floor);
    // Only the first try holds the lift; it searches before any other dome takes up floor.
    if (k == 0) add_stairs_record(map, mx, my, stairs_down, "m01", "Lift to Mines", 1, 1);
  }
  add_stairs_record(map, 20, 1, stairs_up, "cnw", "Gateway to Sector NW", 0, 10);
  _move_hero(20, 1);
}

void build_mines_level(MAP& map) {
  const MINES_TERRAINS t{find_terrain_definition("Stone Wall"), find_terrain_definition("Floor"),
                         find_terrain_definition("Space"), find_terrain_definition("Cantilever")};
  find_terrain_definition("Stairs (down)");
  find_terrain_definition("Stairs (up)");
  fill_map(map, t.wall);
  std::vector<ROOM_RECT> rooms;
  const int32_t attempts = 12 + random_below(5);
  for (int32_t k = 0; k < attempts; ++k) {
    // Room and block grow together: with a = 0 the block spans columns 0 to 10 and a rectangular
    // room takes 2 to 7, which leaves stone on both sides.
    const int32_t a = random_below(5);
    const int32_t b = random_below(5);
    const int32_t w = 6 + a;
    const int32_t h = 6 + b;
    int32_t rx = 0;
    int32_t ry = 0;
    if (!find_area(map, t.wall, rx, ry, a + 10, b + 10, 1)) continue;
    rx += 2;
    ry += 2;
    if (!rooms.empty()) {
      const ROOM_RECT& older = rooms[static_cast<size_t>(random_below(static_cast<int32_t>(rooms.size())))];
      // Dug before the room is carved and recorded: otherwise the first step would meet the room's
      // own floor and stop, or the room could be drawn as its own target.
      _dig_corridor(map, t, rx + w / 2, ry + h / 2, older);
    }
    rooms.push_back({rx, ry, rx + w, ry + h, k});
    _carve_room(map, t, rx, ry, w, h);
  }
  _finish_corridors(map, t);
  place_mines_stairs(map);
}

void place_mines_stairs(MAP& map) {
  // place_linked_stairs reports no failure, so the records are counted: with none yet, one exit
  // and two entrances, fewer than 3 means that the floor ran out.
  const size_t wanted = map.stairs.size() + level.exits[level.id].size() + level.entrances[level.id].size();
  place_linked_stairs(map, STAIRS_DIRECTION::down, "Enterance to ", STAIRS_CELL::floor_block);
  place_linked_stairs(map, STAIRS_DIRECTION::up, "Enterance to ", STAIRS_CELL::floor_block);
  if (map.stairs.size() < wanted) {
    fatal_error(exit_code::mines_without_floor, "BLAD: W kopalni nie ma podlogi na schody\n", false);
  }
}
