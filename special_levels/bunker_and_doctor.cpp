/*
 * Lays two levels from character plans and creates what the plans mark. Each builder first fills
 * the map, then lets _lay_plan hand the plan's cells that fit the map to a lambda that turns
 * characters into terrain (in the bunker also into creatures), and calls _first_link_stairs last.
 * That order matters: the search for a stairs cell reads the finished terrain and the stairs
 * records already on the map. The links, the level names and the current level's id come from the
 * global level.
 */
#include "special_levels/bunker_and_doctor.h"

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <utility>

#include "data_defs/def_item.h"
#include "data_defs/definitions.h"
#include "special_levels/toolkit.h"
#include "world/level.h"
#include "world/map.h"

namespace {

constexpr char enterance_prefix[] = "Enterance to ";

// Indexed [row][column], so the first string is y = 0. The switch in build_bunker_level reads the
// marks: # metal wall, % strange metal wall, - door, + gun, o searchlight, anything else white
// floor. Within the map's 40 columns that gives guns at (39, 2), (18, 3) and (32, 3) and
// searchlights at (25, 3), (38, 4) and (2, 6); a mark past column 39 creates nothing.
constexpr std::array<std::string_view, 8> bunker_plan = {
    "##################.................................................#############",
    "##################.#############.########-.-########.#############.#############",
    "##################-#############-######+.....+######-#############-#############",
    "################..+..#%%%o%%%#..+..#####+...+#####..+..#%%%o%%%#..+..###########",
    "###...................................o.......o..............................###",
    "###..........................................................................###",
    "##o..........................................................................o##",
    "##............................................................................##",
};

// Read by a different switch from the bunker's: here + is a corridor cell, not a gun. D stands at
// (26, 17), on the map; < stands at (77, 6), past the last column, so the up stairs go through the
// search for a nearest cell. With no other stairs on the map that is (39, 6), as long as it
// belongs to the largest open area.
constexpr std::array<std::string_view, 34> mad_doctor_plan = {
    "################################################################################",
    "################################################################################",
    "###################################################################%%%%%%%%#####",
    "###################################################################%......%#####",
    "###################################################################%......%%%%%%",
    "############################...............########################%......%%...%",
    "##########....................................................#####%......++.<.%",
    "#####...................................#####..................####%......%%...%",
    "####.....................................#####..................###%......%%%+%%",
    "###...........................##.........#######................###%%%%+%%%#%+%%",
    "###...........................##...........#####.................#####%+%###%+%%",
    "###..........................................#.................#######%+%#%%%+%%",
    "###............................................................####%%%%+%%%....%",
    "###............................................................................%",
    "###............####...............................####....................%....%",
    "##...........########...............###.........######....................%%%%%%",
    "##............#####................####...........###.....................%#####",
    "##..............###.......D........####........................######%%%%%%#####",
    "##..................................####.......................#################",
    "##...............................................................###############",
    "##..................##................................##..........##############",
    "###................####...............................##.................#######",
    "###.................##....................................................######",
    "###...............######.......................#...........................#####",
    "###..............#######......................###.............####........######",
    "####............#########...........##.........###...........######.......######",
    "####............####..###..........####.......###...........#######........#####",
    "####.............####..#............##........###.............####........######",
    "######............##...........................#................##........######",
    "#######...................................................................######",
    "##########...............................................................#######",
    "#############...................................................################",
    "###########################.............########################################",
    "################################################################################",
};

// Column, then row. (42, 0) is off the map, so the search looks for floor in the hall, the largest
// area. (39, 0) is nearer, but its passage ends at doors with gun walls behind them, so (39, 4)
// wins with 3 * 3 + 4 * 4 = 25.
constexpr std::pair<int32_t, int32_t> bunker_down_stairs{42, 0};
// Off the map too; the nearest hall cell is (37, 21), at 3 * 3 + 17 * 17 = 298.
constexpr std::pair<int32_t, int32_t> bunker_up_stairs{40, 38};

// Calls the layer for each plan character that has a cell on the map.
template <size_t Rows, typename Lay>
void _lay_plan(const std::array<std::string_view, Rows>& plan, Lay&& lay) {
  // The bounds are checked here and not left to put_terrain, because a layer may do more than
  // write terrain: the bunker's creates creatures at the cell it is given. Each row ends at its
  // own length, so a shorter string would leave the rest of its map row as filled before.
  for (size_t row = 0; row < plan.size() && row < static_cast<size_t>(map_height); ++row) {
    for (size_t column = 0; column < plan[row].size() && column < static_cast<size_t>(map_width); ++column) {
      lay(static_cast<int32_t>(column), static_cast<int32_t>(row), plan[row][column]);
    }
  }
}

// Stairs to the first level of the links, where the plan puts them or, off
// the map, on the plan's floor where the other stairs reach them.
void _first_link_stairs(MAP& map, const std::list<std::string>& links, std::pair<int32_t, int32_t> at,
                        const CELL& floor, const CELL& stairs, uint8_t leads_down) {
  if (links.empty()) return;
  // `at` is a copy, so the search can move it without touching the caller's pair. When no cell is
  // found, no record is made, rather than one standing off the map.
  if (!map.is_inside(at.first, at.second) && !off_map_stairs_cell(map, floor, at.first, at.second)) return;
  const std::string& target = links.front();
  add_stairs_record(map, at.first, at.second, stairs, target,
                    enterance_prefix + level.level_records[target].name, leads_down, 1);
}

}  // namespace

void build_bunker_level(MAP& map) {
  const CELL& metal_wall = find_terrain_definition("Metal Wall");
  const CELL& strange_wall = find_terrain_definition("Strange Metal Wall");
  const CELL& white_floor = find_terrain_definition("White Floor");
  const CELL& stone_wall = find_terrain_definition("Stone Wall");
  const CELL& bunker_door = find_terrain_definition("Bunker Door");
  const CELL& stairs_down = find_terrain_definition("Stairs (down)");
  const CELL& stairs_up = find_terrain_definition("Stairs (up)");
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      // The plan covers rows 0 to 7 alone, so this fill is what shows from row 8 down: hall floor
      // in columns 2 to 37 as far as row 21, stone at the sides and below.
      map.cells[x][y] = x >= 2 && x <= 37 && y <= 21 ? white_floor : stone_wall;
    }
  }
  // A gun or a searchlight stands in the wall, but the factory puts no
  // creature on a blocking cell: its cell is floor while it is made.
  _lay_plan(bunker_plan, [&](int32_t x, int32_t y, char symbol) {
    switch (symbol) {
      case '#':
        put_terrain(map, x, y, metal_wall);
        break;
      case '%':
        put_terrain(map, x, y, strange_wall);
        break;
      case '-':
        put_terrain(map, x, y, bunker_door);
        break;
      case '+':
      case 'o':
        put_terrain(map, x, y, white_floor);
        create_monster(level, x, y, symbol == '+' ? "Bunker Gun" : "Searchlight");
        put_terrain(map, x, y, metal_wall);
        break;
      default:
        put_terrain(map, x, y, white_floor);
        break;
    }
  });
  // The down stairs take the largest area while the map has no stairs; the up stairs are then
  // sought in the area these stand in, which joins the two. White floor is passed because the
  // search picks only cells of the terrain it is given.
  _first_link_stairs(map, level.exits[level.id], bunker_down_stairs, white_floor, stairs_down, 1);
  _first_link_stairs(map, level.entrances[level.id], bunker_up_stairs, white_floor, stairs_up, 0);
}

void build_mad_doctor_level(MAP& map) {
  const CELL& floor = find_terrain_definition("Floor");
  const CELL& corridor = find_terrain_definition("Corridor");
  const CELL& plastic_wall = find_terrain_definition("Plastic Wall");
  const CELL& stone_wall = find_terrain_definition("Stone Wall");
  const CELL& stairs_up = find_terrain_definition("Stairs (up)");
  fill_map(map, plastic_wall);
  // (-1, -1) means the mark was not found. It lies outside the map, so no doctor would be created,
  // while the stairs would still be sought, as near that corner as possible.
  std::pair<int32_t, int32_t> up{-1, -1};
  std::pair<int32_t, int32_t> doctor{-1, -1};
  // The marks are found over the whole plan, on the map or not.
  for (size_t row = 0; row < mad_doctor_plan.size(); ++row) {
    const size_t up_column = mad_doctor_plan[row].find('<');
    const size_t doctor_column = mad_doctor_plan[row].find('D');
    if (up_column != std::string_view::npos) up = {static_cast<int32_t>(up_column), static_cast<int32_t>(row)};
    if (doctor_column != std::string_view::npos) {
      doctor = {static_cast<int32_t>(doctor_column), static_cast<int32_t>(row)};
    }
  }
  _lay_plan(mad_doctor_plan, [&](int32_t x, int32_t y, char symbol) {
    switch (symbol) {
      case '#':
        put_terrain(map, x, y, stone_wall);
        break;
      case '%':
        put_terrain(map, x, y, plastic_wall);
        break;
      case '+':
        put_terrain(map, x, y, corridor);
        break;
      // Takes < and D as well: the marks leave plain floor, so the doctor's cell is already laid
      // as floor when he is created below.
      default:
        put_terrain(map, x, y, floor);
        break;
    }
  });
  if (map.is_inside(doctor.first, doctor.second)) create_monster(level, doctor.first, doctor.second, "Mad Doctor");
  _first_link_stairs(map, level.entrances[level.id], up, floor, stairs_up, 0);
}
