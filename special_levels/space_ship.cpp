/*
 * Builds two levels in a MAP. For the ship, a cluster of overlapping rectangles is drawn,
 * mirrored, walled where depths meet and passed to connect_rooms_with_doors; an attempt that is
 * too small or cannot be joined is wiped and drawn again. Only a finished hull gets its door
 * openers, then the hero, then the stairs. The capsule deck is translated symbol by symbol from a
 * text plan through a legend. Items, hero and monsters go through the shared level object, while
 * terrain goes into the map.
 */
#include "special_levels/space_ship.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/random.h"
#include "core/text.h"
#include "data_defs/def_item.h"
#include "data_defs/definitions.h"
#include "hero_player/hero.h"
#include "special_levels/toolkit.h"
#include "world/level.h"
#include "world/map.h"

namespace {

constexpr char lift_prefix[] = "Lift to ";

// ---- the ship ----

// With the shipped terrains about one attempt in seven succeeds; this many
// failures in a row mean the terrains cannot make a ship at all.
constexpr int32_t ship_attempts = 1000;
// Counted over both halves, so the upper half alone needs 250.
constexpr int32_t least_open_cells = 500;
constexpr int32_t mirror_row_sum = map_height - 1;  // row y mirrors row 23 - y
constexpr int32_t upper_half_rows = map_height / 2;

bool _contains(const ROOM_RECT& room, int32_t x, int32_t y) {
  return room.x1 <= x && x <= room.x2 && room.y1 <= y && y <= room.y2;
}

// The first room spans the middle row; every later one has one corner inside
// an earlier room and lies one group deeper than it.
std::optional<ROOM_RECT> _draw_room(const std::vector<ROOM_RECT>& rooms) {
  ROOM_RECT room;
  if (rooms.empty()) {
    // x1 falls in 6 to 20 and y1 in -5 to 9, so the room may start above the map; _carve clips it.
    // Its last row, 12, mirrors to row 11, so the two halves overlap.
    room.x1 = 20 - random_below(15);
    room.y1 = 9 - random_below(15);
    room.x2 = room.x1 + 3 + random_below(15);
    room.y2 = 12;
    if (room.x2 > map_width - 1) return std::nullopt;
    return room;
  }
  room.x1 = 1 + random_below(37);
  // The halving comes before the addition: 0 to 20 becomes 0 to 10, so y1 is 1 to 11.
  room.y1 = 1 + random_below(21) / 2;
  room.x2 = room.x1 + 3 + random_below(12);
  room.y2 = room.y1 + 3 + random_below(12);
  if (room.x2 > 38 || room.y2 > 14) return std::nullopt;
  // The first room in list order that holds exactly one of the two corners, top left or bottom
  // right, becomes the parent. A room that holds both would swallow the new one, so that draw is
  // refused, as is one without a parent.
  for (const ROOM_RECT& other : rooms) {
    const bool first_corner = _contains(other, room.x1, room.y1);
    const bool second_corner = _contains(other, room.x2, room.y2);
    if (!first_corner && !second_corner) continue;
    if (first_corner && second_corner) return std::nullopt;
    room.tag = other.tag + 1;
    return room;
  }
  return std::nullopt;
}

// Refused draws are repeated until there are upper_rooms rooms; their mirror images follow in the
// same order.
void _plan_rooms(std::vector<ROOM_RECT>& rooms, size_t upper_rooms) {
  rooms.clear();
  while (rooms.size() < upper_rooms) {
    if (const auto room = _draw_room(rooms)) rooms.push_back(*room);
  }
  for (size_t i = 0; i < upper_rooms; ++i) {
    const ROOM_RECT& room = rooms[i];
    // y1 and y2 change places so that y1 stays the smaller: rows 3 to 8 become 15 to 20.
    rooms.push_back({room.x1, mirror_row_sum - room.y2, room.x2, mirror_row_sum - room.y1, room.tag});
  }
}

// Floor cells take their room's group as colour; the first room may reach
// beyond the map, whose cells do not exist.
void _carve(MAP& map, const std::vector<ROOM_RECT>& rooms, const CELL& wall, const CELL& floor) {
  for (const ROOM_RECT& room : rooms) {
    for (int32_t x = std::max(room.x1, 0); x <= std::min(room.x2, map_width - 1); ++x) {
      for (int32_t y = std::max(room.y1, 0); y <= std::min(room.y2, map_height - 1); ++y) {
        CELL& cell = map.cells[x][y];
        if (cell == wall) cell = floor;
        // Runs for cells that are already floor too, so where rooms overlap the later one in the
        // list sets the depth.
        cell.colour = room.tag;
      }
    }
  }
}

// A cell of another colour that is no wall: two rooms of different depth meet.
bool _other_room(const MAP& map, int32_t colour, int32_t x, int32_t y, const CELL& wall) {
  const CELL& cell = map.cells[x][y];
  return cell.colour != colour && cell != wall;
}

// Walls where rooms of different depth meet, the upper half copied onto the
// lower; the open cells of both halves.
int32_t _outline_and_mirror(MAP& map, const CELL& wall) {
  int32_t open = 0;
  // Each cell looks only right, down and diagonally, at cells the loop has not reached, so new
  // walls do not disturb the comparison. The last column has no right neighbour and is left out.
  // Row 11 looks at row 12 as it was carved, since the mirror image is written after the check.
  for (int32_t x = 0; x < map_width - 1; ++x) {
    for (int32_t y = 0; y < upper_half_rows; ++y) {
      CELL& cell = map.cells[x][y];
      const int32_t colour = cell.colour;
      if (_other_room(map, colour, x + 1, y, wall) || _other_room(map, colour, x, y + 1, wall) ||
          _other_room(map, colour, x + 1, y + 1, wall)) {
        cell = wall;
      }
      if (cell != wall) open += 2;
      map.cells[x][mirror_row_sum - y] = cell;
    }
  }
  return open;
}

void _build_hull(MAP& map, size_t upper_rooms, const CELL& wall, const CELL& floor) {
  std::vector<ROOM_RECT> rooms;
  for (int32_t attempt = 0; attempt < ship_attempts; ++attempt) {
    // Also wipes the doors that a failed connect_rooms_with_doors leaves behind.
    fill_map(map, wall);
    _plan_rooms(rooms, upper_rooms);
    _carve(map, rooms, wall, floor);
    if (_outline_and_mirror(map, wall) < least_open_cells) continue;
    if (connect_rooms_with_doors(map)) return;
  }
  fatal_error(exit_code::space_ship_not_built,
              strprintf("BLAD: Statek kosmiczny nie powstal w %d probach (czy \"SpaceShip Wall\" "
                        "blokuje ruch?)\n",
                        ship_attempts),
              false);
}

// ---- the rescue capsules ----

constexpr int32_t plan_left = 11;
constexpr int32_t plan_top = 4;
constexpr int32_t launcher_colour = 13;

struct CAPSULE_SYMBOL {
  char symbol;
  const char* terrain;
};

// In the order the terrains are looked up.
constexpr std::array<CAPSULE_SYMBOL, 9> capsule_legend = {{
    {'#', "SpaceShip Wall"},
    {'.', "Floor"},
    {',', "Space"},
    {':', "Far Space"},
    {'+', "Drawing Door (closed)"},  // with its door opener
    {'-', "Closed Capsule Door"},
    {'<', "Stairs (up)"},  // the lift the hero arrives by
    {'>', "Stairs (down)"},  // the launcher
    {'*', "Rescue Capsule"},
}};

// Laid from column 11 and row 4, these 19 columns and 15 rows cover columns 11 to 29 and rows 4 to
// 18; the rest of the deck stays wall.
constexpr std::array<std::string_view, 15> capsules_plan = {
    "##:::::::::::::::::",  //
    "##,,,,,,,,,,,***:::",  //
    "##,,,,,,,,,,**>**::",  //
    "###,,,##,,,#*...*::",  //
    "###,,,##,,,#**+**::",  //
    "####-####-####.####",  //
    "####.............##",  //
    "#<................#",  //
    "####.............##",  //
    "####-####-####-####",  //
    "###,,,##,,,##,,,#::",  //
    "###,,,##,,,##,,,#::",  //
    "##,,,,,,,,,,,,,,,,:",  //
    "##,,,,,,,,,,,,,,,,:",  //
    "##:::::::::::::::::",  //
};

}  // namespace

void build_space_ship_level(MAP& map) {
  const auto upper_rooms = static_cast<size_t>(8 + random_below(5));
  const CELL& wall = find_terrain_definition("SpaceShip Wall");
  const CELL& floor = find_terrain_definition("Floor");
  const CELL& door = find_terrain_definition("Drawing Door (closed)");
  find_terrain_definition("Stairs (down)");
  find_terrain_definition("Stairs (up)");
  find_terrain_definition("Wares");
  _build_hull(map, upper_rooms, wall, floor);
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      // Done on the final hull, so that failed attempts create no openers.
      if (map.cells[x][y] == door) create_item(level, x, y, "Door Opener");
    }
  }
  BOHATER* hero = level.hero;
  int32_t x = -1;
  int32_t y = -1;
  // A coordinate of -1 marks a hero without a place; a hero who has one stays there.
  if (hero != nullptr && (hero->x == -1 || hero->y == -1) && random_floor_cell(map, floor, x, y)) {
    hero->set_position(x, y);
  }
  // The down stairs go first, before the up stairs can break up the 4 x 4 floor blocks they look
  // for. An entrance named START gets no stairs.
  place_linked_stairs(map, STAIRS_DIRECTION::down, lift_prefix, STAIRS_CELL::floor_block);
  place_linked_stairs(map, STAIRS_DIRECTION::up, lift_prefix, STAIRS_CELL::random_floor, true);
}

void lay_rescue_capsules_plan(MAP& map, std::span<const std::string_view> rows) {
  std::array<const CELL*, capsule_legend.size()> terrains{};
  for (size_t i = 0; i < capsule_legend.size(); ++i) {
    terrains[i] = &find_terrain_definition(capsule_legend[i].terrain);
  }
  for (size_t row = 0; row < rows.size(); ++row) {
    const int32_t y = plan_top + static_cast<int32_t>(row);
    for (size_t column = 0; column < rows[row].size(); ++column) {
      const int32_t x = plan_left + static_cast<int32_t>(column);
      // Comes before the symbol lookup, so an unknown character off the map does not end the
      // program.
      if (!map.is_inside(x, y)) continue;
      const char symbol = rows[row][column];
      const auto entry = std::find_if(capsule_legend.begin(), capsule_legend.end(),
                                      [&](const CAPSULE_SYMBOL& s) { return s.symbol == symbol; });
      if (entry == capsule_legend.end()) {
        fatal_error(exit_code::unknown_capsule_plan_character,
                    "BLAD: Nieznany typ w definicji Rescue Capsules\n", false);
      }
      const CELL& terrain = *terrains[static_cast<size_t>(entry - capsule_legend.begin())];
      if (symbol == '+') create_item(level, x, y, "Door Opener");
      if (symbol == '<') {
        if (level.hero != nullptr) level.hero->set_position(x, y);
        add_stairs_record(map, x, y, terrain, "s04", "Lift to Space Ship lev. 4", 0, 1);
      }
      if (symbol == '>') add_stairs_record(map, x, y, terrain, "cnw", "Capsule Launcher", 1, 10);
      put_terrain(map, x, y, terrain);
      // Has to follow put_terrain, which assigns the whole cell.
      if (symbol == '>') map.cells[x][y].colour = launcher_colour;
    }
  }
}

void build_rescue_capsules_level(MAP& map) {
  fill_map(map, find_terrain_definition("SpaceShip Wall"));
  lay_rescue_capsules_plan(map, capsules_plan);
  int32_t x = -1;
  int32_t y = -1;
  // A full deck gets no Genotroid rather than one on an occupied cell.
  if (random_free_cell(level, x, y)) create_monster(level, x, y, "Genotroid");
}
