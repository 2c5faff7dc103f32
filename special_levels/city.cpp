/*
 * Grows a level of rooms outward from one central room in solid wall. A queue hands out rooms in
 * the order they were carved; each tries a new room on all four sides and a straight corridor to
 * whatever floor lies there. When the queue is empty, an attempt with too few rooms fails and is
 * repeated, otherwise stairs are placed. The map itself records what is taken, so a room must be
 * carved before the corridor towards it is tested.
 */
#include "special_levels/city.h"

#include <array>
#include <cstdint>
#include <deque>

#include "core/random.h"
#include "data_defs/definitions.h"
#include "special_levels/toolkit.h"
#include "world/level.h"
#include "world/map.h"

namespace {

constexpr char lift_prefix[] = "Lift to ";
// Includes the first room: 9 rooms fail, 10 pass.
constexpr int32_t fewest_rooms = 10;
constexpr int32_t machine_colour = 14;
constexpr int32_t machine_neighbour_colour = 1;

struct CITY_TERRAINS {
  const CELL& floor;
  const CELL& corridor;
  const CELL& wall;
  const CELL& stairs_down;
  const CELL& stairs_up;
  // A plastic door two times in five, a metal one open or closed, or none.
  std::array<const CELL*, 5> door_choices;
};

enum class DIRECTION { up, down, left, right };

// x2 and y2 are the first column and row past the room, so these bounds cover the room and a ring
// one cell wide. Rooms therefore never touch, not even at corners.
bool _margin_is_wall(const MAP& map, const CITY_TERRAINS& t, const ROOM_RECT& room) {
  for (int32_t x = room.x1 - 1; x <= room.x2; ++x) {
    for (int32_t y = room.y1 - 1; y <= room.y2; ++y) {
      if (!is_terrain(map, x, y, t.wall)) return false;
    }
  }
  return true;
}

void _carve(MAP& map, const CITY_TERRAINS& t, const ROOM_RECT& room) {
  for (int32_t x = room.x1; x < room.x2; ++x) {
    for (int32_t y = room.y1; y < room.y2; ++y) put_terrain(map, x, y, t.floor);
  }
}

// The distance runs from centre to centre. From (20, 12) going up with distance 9, w 5 and h 3: x1
// = 18, y1 = 12 - 1 - 9 = 2, x2 = 23, y2 = 5. The new centre column is (18 + 23) / 2 = 20 again,
// so both rooms share the line on which corridors run.
ROOM_RECT _candidate(DIRECTION direction, int32_t cx, int32_t cy, int32_t distance, int32_t w, int32_t h) {
  ROOM_RECT room{cx - w / 2, cy - h / 2, 0, 0, 0};
  switch (direction) {
    case DIRECTION::up:
      room.y1 -= distance;
      break;
    case DIRECTION::down:
      room.y1 += distance;
      break;
    case DIRECTION::left:
      room.x1 -= distance;
      break;
    case DIRECTION::right:
      room.x1 += distance;
      break;
  }
  room.x2 = room.x1 + w;
  room.y2 = room.y1 + h;
  return room;
}

// The straight path out of the room along its centre line: its first cell,
// its step, how many cells, and R's own edge cell before it.
struct PATH {
  int32_t x, y, dx, dy, length, edge_x, edge_y;
};

// Going up or left the path ends at row or column 1, going down or right at the map's last one.
// For the first room, up starts at y = 8 with 8 cells and down at y = 15 with 24 - 15 = 9.
PATH _path(DIRECTION direction, const ROOM_RECT& room, int32_t cx, int32_t cy) {
  switch (direction) {
    case DIRECTION::up:
      return {cx, room.y1 - 1, 0, -1, room.y1 - 1, cx, room.y1};
    case DIRECTION::down:
      return {cx, room.y2, 0, 1, map_height - room.y2, cx, room.y2 - 1};
    case DIRECTION::left:
      return {room.x1 - 1, cy, -1, 0, room.x1 - 1, room.x1, cy};
    case DIRECTION::right:
      break;
  }
  return {room.x2, cy, 1, 0, map_width - room.x2, room.x2 - 1, cy};
}

// Whether the path reaches floor between plastic walls all the way.
bool _path_reaches_floor(const MAP& map, const CITY_TERRAINS& t, const PATH& p) {
  for (int32_t n = 0, x = p.x, y = p.y; n < p.length; ++n, x += p.dx, y += p.dy) {
    // Tested before the flanks, since a floor cell of a room usually has more floor beside it.
    if (is_terrain(map, x, y, t.floor)) return true;
    const int32_t sx = p.dy, sy = p.dx;  // across the path
    if (map.is_inside(x - sx, y - sy) && map.is_inside(x + sx, y + sy) &&
        (!is_terrain(map, x - sx, y - sy, t.wall) || !is_terrain(map, x + sx, y + sy, t.wall))) {
      return false;
    }
  }
  return false;
}

// Needs a path that _path_reaches_floor accepted; otherwise it would dig on to the path's end and
// set no door.
void _dig_corridor(MAP& map, const CITY_TERRAINS& t, const PATH& p) {
  int32_t before_x = p.edge_x;
  int32_t before_y = p.edge_y;
  for (int32_t n = 0, x = p.x, y = p.y; n < p.length; ++n, x += p.dx, y += p.dy) {
    if (is_terrain(map, x, y, t.floor)) {
      // The door replaces the last corridor cell, or the room's edge cell if the path starts on
      // floor. When the reached room later digs back along the same line, this door becomes
      // corridor and a new one is set at the other end.
      put_terrain(map, before_x, before_y, *t.door_choices[static_cast<size_t>(random_below(5))]);
      return;
    }
    put_terrain(map, x, y, t.corridor);
    before_x = x;
    before_y = y;
  }
}

bool _any_floor(const MAP& map, const CELL& floor) {
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      if (map.cells[x][y] == floor) return true;
    }
  }
  return false;
}

// The way out to the city: a wall cell under floor, in the lowest row that
// has one.
void _place_city_exit(MAP& map, const CITY_TERRAINS& t) {
  auto under_floor = [&](int32_t x, int32_t y) {
    return is_terrain(map, x, y, t.wall) && is_terrain(map, x, y - 1, t.floor);
  };
  // Ends at row 1 because under_floor looks at the row above.
  for (int32_t y = map_height - 1; y >= 1; --y) {
    bool found = false;
    for (int32_t x = 0; x < map_width && !found; ++x) found = under_floor(x, y);
    if (!found) continue;
    int32_t x = 0;
    // The scan found at least one fitting cell in this row, so the random tries can end.
    do {
      x = random_below(map_width);
    } while (!under_floor(x, y));
    add_stairs_record(map, x, y, t.stairs_down, "cnw", "Enterance to City", 1, 11);
    return;
  }
}

void _place_genetic_machine(MAP& map, const CITY_TERRAINS& t) {
  // Without floor the random search below would never end. Both must use the same comparison.
  if (!_any_floor(map, t.floor)) return;
  int32_t x = 0;
  int32_t y = 0;
  do {
    x = random_below(map_width);
    y = random_below(map_height);
  } while (map.cells[x][y] != t.floor);
  add_stairs_record(map, x, y, t.stairs_up, "Genetic Machine", "Genetic Machine", 0, 10);
  map.cells[x][y].colour = machine_colour;
  for (int32_t dx = -1; dx <= 1; ++dx) {
    for (int32_t dy = -1; dy <= 1; ++dy) {
      if ((dx != 0 || dy != 0) && is_terrain(map, x + dx, y + dy, t.floor)) {
        map.cells[x + dx][y + dy].colour = machine_neighbour_colour;
      }
    }
  }
}

}  // namespace

// On false the map is left partly dug and without stairs; a new attempt clears it by filling it
// with wall first.
bool try_build_city_level(MAP& map) {
  const CELL& plastic_door = find_terrain_definition("Plastic Door (opened)");
  const CELL& corridor = find_terrain_definition("Corridor");
  const CITY_TERRAINS t{find_terrain_definition("Floor"),
                        corridor,
                        find_terrain_definition("Plastic Wall"),
                        find_terrain_definition("Stairs (down)"),
                        find_terrain_definition("Stairs (up)"),
                        {&plastic_door, &plastic_door, &find_terrain_definition("Metal Door (opened)"),
                         &find_terrain_definition("Metal Door (closed)"), &corridor}};
  fill_map(map, t.wall);
  std::deque<ROOM_RECT> queue{{17, 9, 23, 15, 0}};
  _carve(map, t, queue.front());
  int32_t taken = 0;
  while (!queue.empty()) {
    // A copy, because pop_front destroys the queued element.
    const ROOM_RECT room = queue.front();
    queue.pop_front();
    ++taken;
    const int32_t cx = (room.x1 + room.x2) / 2;
    const int32_t cy = (room.y1 + room.y2) / 2;
    for (const DIRECTION direction : {DIRECTION::up, DIRECTION::down, DIRECTION::left, DIRECTION::right}) {
      // Separate statements fix the order of the random draws, which are made even if the room is
      // then refused; changing either changes the levels that follow.
      const int32_t distance = 4 + random_below(6);
      const int32_t w = 3 + random_below(6);
      const int32_t h = 3 + random_below(6);
      const ROOM_RECT candidate = _candidate(direction, cx, cy, distance, w, h);
      if (cx - w >= 0 && cx + w <= map_width && cy - h >= 0 && cy + h <= map_height &&
          _margin_is_wall(map, t, candidate)) {
        queue.push_back(candidate);
        _carve(map, t, candidate);
      }
      const PATH path = _path(direction, room, cx, cy);
      // Runs even when no room was added, so it can also join two older rooms.
      if (_path_reaches_floor(map, t, path)) _dig_corridor(map, t, path);
    }
  }
  // Every carved room was queued and counted once, so this is the number of rooms.
  if (taken < fewest_rooms) return false;
  place_linked_stairs(map, STAIRS_DIRECTION::down, lift_prefix, STAIRS_CELL::random_floor_whole_map);
  // This level gets the city exit and the machine in place of lifts up.
  if (level.id == "gl0") {
    _place_city_exit(map, t);
    _place_genetic_machine(map, t);
  } else {
    place_linked_stairs(map, STAIRS_DIRECTION::up, lift_prefix, STAIRS_CELL::random_floor_whole_map);
  }
  return true;
}

void build_city_level(MAP& map) {
  // About one attempt in fourteen succeeds; names alone decide the layout,
  // so no data can keep every attempt from it.
  while (!try_build_city_level(map)) {
  }
}
