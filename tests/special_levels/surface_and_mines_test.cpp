// The landing platform, the dome sector and the mines over many seeds, and
// the mines' stairs on a map short of floor.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/geometry.h"
#include "special_levels/surface_and_mines.h"
#include "tests/special_levels/special_level_fixture.h"

namespace {

using SurfaceAndMinesTest = SpecialLevelTest;

TEST_F(SurfaceAndMinesTest, TheLandingPlatformCarriesItsCapsuleWithTheHeroInside) {
  BOHATER* hero = nullptr;
  for_seeds(
      40, [&] { hero = add_unplaced_hero(); }, [] { build_landing_platform_level(level.map); },
      [&] {
        EXPECT_EQ(border_cells_other_than("Dome"), CELL_SET{});
        EXPECT_EQ(cells_other_than({"Dome", "Floor", "Landing Platform", "Rescue Capsule", "Drawing Door (closed)",
                                    "Building Wall", "Building Door (opened)", "Building Door (closed)",
                                    "Stairs (down)", "Stairs (up)"}),
                  CELL_SET{});
        EXPECT_TRUE(is(1, 1, "Dome"));
        // The gates' reserved cells end as floor, in front of the stairs
        // and of the opening in the east wall.
        for (const auto& [x, y] : {std::pair{20, 2}, std::pair{20, 21}, std::pair{37, 12}}) {
          EXPECT_TRUE(is(x, y, "Floor")) << x << "," << y;
        }
        EXPECT_TRUE(is(38, 12, "Floor"));
        const std::vector<SCHODY*> records = stairs();
        ASSERT_EQ(records.size(), 2u);
        expect_stairs_record(*records[0], 20, 22, "csw", "Gateway to Sector SW", 1, 10);
        expect_stairs_record(*records[1], 20, 1, "gl0", "Enterance to Genetic Laboratory", 0, 11);

        // The hero stands on the capsule's floor, its door below him with
        // its opener, the capsule on an 11 x 11 platform.
        const int32_t px = hero->x - 6;
        const int32_t py = hero->y - 5;
        EXPECT_TRUE(is(hero->x, hero->y, "Floor"));
        EXPECT_TRUE(level.map.has_monster(hero->x, hero->y));
        EXPECT_TRUE(is(px + 6, py + 7, "Drawing Door (closed)"));
        EXPECT_EQ(items_named("Door Opener"),
                  (std::map<std::pair<int32_t, int32_t>, int32_t>{{{px + 6, py + 7}, 1}}));
        EXPECT_EQ(count_terrain("Rescue Capsule"), 13);
        EXPECT_EQ(count_terrain("Landing Platform"), 11 * 11 - 20 + 2);
        EXPECT_TRUE(is(px + 1, py + 1, "Landing Platform"));
        EXPECT_TRUE(is(px + 11, py + 11, "Landing Platform"));
        // The platform lies inside the domed floor, clear of the walls.
        EXPECT_GE(px, 2);
        EXPECT_LE(px + 13, 38);
        EXPECT_GE(py, 2);
        EXPECT_LE(py + 13, 22);
        EXPECT_GT(count_terrain("Building Wall"), 0);
      });
}

TEST_F(SurfaceAndMinesTest, TheDomeSectorHasItsLiftInTheFirstDomeAndTheHeroAtTheGateway) {
  BOHATER* hero = nullptr;
  for_seeds(
      40, [&] { hero = add_unplaced_hero(); }, [] { build_dome_sector_level(level.map); },
      [&] {
        EXPECT_EQ(border_cells_other_than("Dome"), CELL_SET{});
        EXPECT_EQ(cells_other_than({"Dome", "Floor", "Building Wall", "Stairs (down)", "Stairs (up)"}), CELL_SET{});
        EXPECT_TRUE(is(1, 22, "Dome"));
        const std::vector<SCHODY*> records = stairs();
        // The first dome always finds room on the empty sector.
        ASSERT_EQ(records.size(), 2u);
        const SCHODY& lift = *records[0];
        EXPECT_GE(lift.x, 2);
        EXPECT_LE(lift.x, 38);
        EXPECT_GE(lift.y, 2);
        EXPECT_LE(lift.y, 22);
        expect_stairs_record(lift, lift.x, lift.y, "m01", "Lift to Mines", 1, 1);
        expect_stairs_record(*records[1], 20, 1, "cnw", "Gateway to Sector NW", 0, 10);
        EXPECT_EQ(hero->x, 20);
        EXPECT_EQ(hero->y, 1);

        // One entrance north, east, south or west of the centre, at the
        // dome's radius: the only open cell of its outline there.
        int32_t entrances = 0;
        int32_t radius = 0;
        for (int32_t r = 4; r <= 7; ++r) {
          if (is(lift.x + r, lift.y, "Building Wall") || is(lift.x - r, lift.y, "Building Wall")) radius = r;
          if (radius != 0) break;
        }
        ASSERT_NE(radius, 0);
        for (const auto& [dx, dy] :
             {std::pair{0, radius}, std::pair{radius, 0}, std::pair{0, -radius}, std::pair{-radius, 0}}) {
          entrances += is(lift.x + dx, lift.y + dy, "Floor");
        }
        EXPECT_EQ(entrances, 1);
        EXPECT_EQ(level.map.cells[lift.x + 1][lift.y].colour, 8);
        // The dome is one room: its inside reaches out through the entrance.
        EXPECT_TRUE(reachable_from(lift.x, lift.y).count({20, 1}) == 1);
      });
}

TEST_F(SurfaceAndMinesTest, TheMinesAreStoneRoomsJoinedByCorridors) {
  for_seeds(
      60, [] { link_three_levels(); }, [] { build_mines_level(level.map); },
      [] {
        EXPECT_EQ(border_cells_other_than("Stone Wall"), CELL_SET{});
        EXPECT_EQ(cells_other_than({"Stone Wall", "Floor", "Cantilever", "Stairs (down)", "Stairs (up)"}), CELL_SET{});
        expect_three_linked_stairs("Enterance to ");
        // The cantilevers carry the weak corridor that brings their ceiling
        // down; smoke generators stand on the corridors.
        std::map<std::pair<int32_t, int32_t>, int32_t> cantilevers;
        for (const auto& cell : cells_other_than({"Stone Wall", "Floor", "Stairs (down)", "Stairs (up)"})) {
          cantilevers[cell] = 1;
        }
        EXPECT_EQ(items_named("Weak Corridor in Mines"), cantilevers);
        for (const auto& [cell, n] : items_named("Smoke Generator")) {
          EXPECT_FALSE(level.map.cells[cell.first][cell.second].blocks_move);
        }
        // Every room is reached from the first stairs.
        const SCHODY* down = stairs().front();
        EXPECT_EQ(reachable_from(down->x, down->y), passable_cells());
      });
}

// The domed area as a plan: '.' floor, 'D' dome, ' ' space; the dome's
// edge rounds off the corner away from the centre given.
std::vector<std::string> domed_area(int32_t cx, int32_t cy, bool gates_reserved) {
  std::vector<std::string> plan(map_height, std::string(map_width, '.'));
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      const bool border = x == 0 || y == 0 || x == map_width - 1 || y == map_height - 1;
      if (border || (x <= 23 && distance(cx, cy, x, y) > 24)) plan[y][x] = 'D';
    }
  }
  for (const auto& [x, y] : {std::pair{19, 1}, std::pair{21, 1}, std::pair{19, 22}, std::pair{21, 22},
                             std::pair{38, 11}, std::pair{38, 13}}) {
    plan[y][x] = 'D';
  }
  if (gates_reserved) plan[2][20] = plan[21][20] = plan[12][37] = ' ';
  return plan;
}

// Walks the pairs of draws from `draw` on, each a try of find_area for a
// (size_x + 1) x (size_y + 1) block of `terrain` on a grid of `step`, to
// the first whose block the plan holds (off the map not looked at), at most
// `tries` of them; gives its corner, or (-1, -1), and leaves `draw` past
// the last try.
std::pair<int32_t, int32_t> block_found(const std::vector<std::string>& plan, char terrain, size_t& draw,
                                        int32_t size_x, int32_t size_y, int32_t step, int32_t tries = INT32_MAX) {
  for (int32_t n = 0; n < tries && draw + 1 < draws_made.size(); ++n) {
    EXPECT_EQ(draws_made[draw].bound, (37 - size_x) / step) << "draw #" << draw + 1;
    EXPECT_EQ(draws_made[draw + 1].bound, (21 - size_y) / step) << "draw #" << draw + 2;
    const int32_t x = 2 + step * draws_made[draw].value;
    const int32_t y = 2 + step * draws_made[draw + 1].value;
    draw += 2;
    bool found = true;
    for (int32_t i = x; i <= x + size_x && i < map_width; ++i) {
      for (int32_t j = y; j <= y + size_y && j < map_height; ++j) found = found && plan[j][i] == terrain;
    }
    if (found) return {x, y};
  }
  if (tries == INT32_MAX) ADD_FAILURE() << "no try finds the block";
  return {-1, -1};
}

const std::map<std::string, char> surface_legend = {
    {"Floor", '.'},         {"Dome", 'D'},          {"Space", ' '},         {"Landing Platform", ','},
    {"Rescue Capsule", '*'}, {"Drawing Door (closed)", '+'}, {"Building Wall", 'B'},
    {"Stairs (down)", '>'}, {"Stairs (up)", '<'},   {"Stone Wall", 'S'}};

bool is_building_door(int32_t x, int32_t y) {
  return level.map.cells[x][y].terrain == "Building Door (opened)" ||
         level.map.cells[x][y].terrain == "Building Door (closed)";
}

TEST_F(SurfaceAndMinesTest, OneSeedsLandingPlatformFollowsEachStep) {
  BOHATER* hero = add_unplaced_hero();
  init_genrand(44);
  script_draws({});
  std::vector<std::string> with_capsule;
  before_each_draw = [&] {
    if (with_capsule.empty() && count_terrain("Landing Platform") > 0) with_capsule = map_as_plan(surface_legend);
  };
  build_landing_platform_level(level.map);

  // The platform's tries for a 14 x 14 block of the domed area's floor; the
  // 11 x 11 platform one cell into it, the capsule from four cells in.
  std::vector<std::string> expected = domed_area(24, 24, true);
  size_t draw = 0;
  const auto [px, py] = block_found(expected, '.', draw, 13, 13, 1);
  for (int32_t x = px + 1; x <= px + 11; ++x) {
    for (int32_t y = py + 1; y <= py + 11; ++y) expected[y][x] = ',';
  }
  const std::string capsule[] = {",***,", "**.**", "*...*", "**+**"};
  for (int32_t r = 0; r < 4; ++r) expected[py + 4 + r].replace(px + 4, 5, capsule[r]);
  EXPECT_EQ(with_capsule, expected);
  EXPECT_EQ(std::pair(hero->x, hero->y), std::pair(px + 6, py + 5));
  EXPECT_EQ(items_named("Door Opener"), (std::map<std::pair<int32_t, int32_t>, int32_t>{{{px + 6, py + 7}, 1}}));

  // The number of buildings from 5. Each draws its width and height from 8
  // and tries for its place on a grid of 5 on the floor left (1000 tries).
  EXPECT_EQ(draws_made[draw].bound, 5);
  const int32_t buildings = 8 + draws_made[draw].value;
  ++draw;
  int32_t bx = -1;
  int32_t by = -1;
  int32_t w = 0;
  int32_t h = 0;
  for (int32_t n = 0; n < buildings && bx < 0; ++n) {
    EXPECT_EQ(bounds_drawn(draw, 2), (std::vector<int32_t>{8, 8}));
    w = 4 + draws_made[draw].value;
    h = 4 + draws_made[draw + 1].value;
    draw += 2;
    std::tie(bx, by) = block_found(with_capsule, '.', draw, w, h, 5, 1000);
  }
  ASSERT_GE(bx, 0);
  // The first one placed: its outer wall has one door, off the corners: in the left wall on an
  // even row, the right on an odd one, the top on an even column or the
  // bottom on an odd one.
  int32_t outer_doors = 0;
  for (int32_t x = bx; x <= bx + w; ++x) {
    for (int32_t y = by; y <= by + h; ++y) {
      const bool left = x == bx, right = x == bx + w, top = y == by, bottom = y == by + h;
      if (!left && !right && !top && !bottom) {
        if (is(x, y, "Floor")) {
          EXPECT_EQ(level.map.cells[x][y].colour, 6) << x << "," << y;
        }
        continue;
      }
      if (!is_building_door(x, y)) {
        EXPECT_TRUE(is(x, y, "Building Wall")) << x << "," << y;
        continue;
      }
      ++outer_doors;
      EXPECT_TRUE((left && !top && !bottom && y % 2 == 0) || (right && !top && !bottom && y % 2 == 1) ||
                  (top && !left && !right && x % 2 == 0) || (bottom && !left && !right && x % 2 == 1))
          << x << "," << y;
    }
  }
  EXPECT_EQ(outer_doors, 1);

  // The finishing pass flips a coin for every building door; heads close it.
  int32_t doors = 0;
  for (int32_t x = 1; x <= 37; ++x) {
    for (int32_t y = 1; y <= 21; ++y) doors += is_building_door(x, y);
  }
  ASSERT_GT(doors, 0);
  int32_t heads = 0;
  for (size_t i = draws_made.size() - doors; i < draws_made.size(); ++i) {
    EXPECT_EQ(draws_made[i].bound, 2);
    heads += draws_made[i].value == 0;
  }
  EXPECT_EQ(count_terrain("Building Door (closed)"), heads);

  // Guards the whole level of this seed against any change.
  EXPECT_EQ(level_digest(), 0x4a44baa470e52574ull) << std::hex << level_digest();
}

// The platform from (22, 7), then eight buildings, the first one 4 x 5
// from (12, 12) as scripted, with its door on the side and at the offset
// drawn: on the left or right wall at an even or odd row, on the top or
// bottom wall at an even or odd column. The floor around it is kept free.
TEST_F(SurfaceAndMinesTest, ABuildingHasItsOneDoorWhereTheParityOfItsRowOrColumnSays) {
  struct Case {
    const char* what;
    std::deque<DRAW> door;
    int32_t x, y;
  };
  const Case cases[] = {
      {"a side wall, row 13: the right one", {{2, 1}, {4, 0}}, 16, 13},
      {"a side wall, row 14: the left one", {{2, 1}, {4, 1}}, 12, 14},
      {"the top or bottom, column 13: the bottom", {{2, 0}, {3, 0}}, 13, 17},
      {"the top or bottom, column 14: the top", {{2, 0}, {3, 1}}, 14, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_level("x01");
    add_unplaced_hero();
    std::deque<DRAW> script{{24, 20}, {8, 5}, {5, 0}, {8, 0}, {8, 1}, {6, 2}, {3, 2}};
    script.insert(script.end(), c.door.begin(), c.door.end());
    const size_t scripted = script.size();
    script_draws(script);
    std::vector<std::string> built;
    keep_plan_at_draw(scripted, {{"Floor", '.'}, {"Space", ' '}, {"Building Wall", 'B'}, {"Building Door (opened)", 'o'}},
                      built);
    build_landing_platform_level(level.map);
    EXPECT_TRUE(draw_script.empty());
    ASSERT_FALSE(built.empty());
    std::vector<std::string> expected = {
        ".     .",  // 11
        " BBBBB ",  // 12
        " B...B ",  // 13
        " B...B ",
        " B...B ",
        " B...B ",
        " BBBBB ",  // 17
        ".     .",  // 18
    };
    expected[c.y - 11][c.x - 11] = 'o';
    std::vector<std::string> region;
    for (int32_t y = 11; y <= 18; ++y) region.push_back(built[y].substr(11, 7));
    EXPECT_EQ(region, expected);
    EXPECT_TRUE(is_building_door(c.x, c.y));
    for (int32_t x = 13; x <= 15; ++x) {
      for (int32_t y = 13; y <= 16; ++y) EXPECT_EQ(level.map.cells[x][y].colour, 6) << x << "," << y;
    }
  }
}

// Three rooms as scripted: the first on the right, the second on the left
// with its corridor straight along row 7 to the first, the third below
// with its corridor up column 21, which meets the first corridor at (21, 7).
TEST_F(SurfaceAndMinesTest, ACorridorMeetingAnOlderOneStopsOnHeadsAndGoesOnOnTails) {
  std::deque<DRAW> rooms{{5, 0},                                     // 12 attempts
                         {5, 2}, {5, 1}, {25, 24}, {10, 0}, {3, 0},  // 8 x 7 from (28, 4)
                         {5, 2}, {5, 1}, {25, 0}, {10, 0}, {1, 0}};  // 8 x 7 from (4, 4), to the first
  for (int32_t bound = 24; bound >= 5; --bound) rooms.push_back({bound, 0});
  // 7 x 6 from (18, 14), to the first room; ten steps up, then the shape
  // pointed at its top and bottom rows.
  rooms.insert(rooms.end(), {{3, 0}, {5, 1}, {5, 0}, {26, 14}, {11, 10}, {2, 0}});
  for (int32_t bound = 21; bound >= 12; --bound) rooms.push_back({bound, bound - 1});
  struct Case {
    const char* what;
    std::deque<DRAW> meeting;
  };
  const Case cases[] = {
      {"heads: it stops", {{2, 0}, {3, 2}}},
      {"tails: on to the next cell of the old corridor, heads there", {{2, 1}, {11, 0}, {2, 0}, {3, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_level("x01");
    std::deque<DRAW> script = rooms;
    script.insert(script.end(), c.meeting.begin(), c.meeting.end());
    const size_t scripted = script.size();
    script_draws(script);
    std::vector<std::string> dug;
    keep_plan_at_draw(scripted, surface_legend, dug);
    build_mines_level(level.map);
    EXPECT_TRUE(draw_script.empty());
    ASSERT_GT(draws_made.size(), scripted);
    EXPECT_EQ(draws_made[scripted].bound, 5);  // the next attempt
    const std::string walls(40, 'S');
    const std::string rooms_row = "SSSS........SSSSSSSSSSSSSSSS........SSSS";
    std::string corridor_row = rooms_row;
    corridor_row[21] = ' ';
    std::string column_row = walls;
    column_row[21] = ' ';
    const std::vector<std::string> expected = {
        walls, walls, walls, walls,
        rooms_row, rooms_row, rooms_row,
        "SSSS........                ........SSSS",  // 7
        corridor_row, corridor_row, corridor_row,
        column_row, column_row, column_row,
        "SSSSSSSSSSSSSSSSSSSSS.SSSSSSSSSSSSSSSSSS",  // 14
        "SSSSSSSSSSSSSSSSSSSS...SSSSSSSSSSSSSSSSS",
        "SSSSSSSSSSSSSSSSSSS.....SSSSSSSSSSSSSSSS",
        "SSSSSSSSSSSSSSSSSS.......SSSSSSSSSSSSSSS",  // 17
        "SSSSSSSSSSSSSSSSSSS.....SSSSSSSSSSSSSSSS",
        "SSSSSSSSSSSSSSSSSSSS...SSSSSSSSSSSSSSSSS",
        "SSSSSSSSSSSSSSSSSSSSS.SSSSSSSSSSSSSSSSSS",  // 20
        walls, walls, walls,
    };
    EXPECT_EQ(dug, expected);
  }
}

TEST_F(SurfaceAndMinesTest, OneSeedsDomeSectorFollowsEachStep) {
  add_unplaced_hero();
  init_genrand(1);
  script_draws({});
  std::vector<std::string> first_dome;
  std::map<std::pair<int32_t, int32_t>, int32_t> floor_colours;
  before_each_draw = [&] {
    if (!first_dome.empty() || level.map.stairs.empty()) return;
    first_dome = map_as_plan(surface_legend);
    for (int32_t x = 0; x < map_width; ++x) {
      for (int32_t y = 0; y < map_height; ++y) {
        if (is(x, y, "Floor")) floor_colours[{x, y}] = level.map.cells[x][y].colour;
      }
    }
  };
  build_dome_sector_level(level.map);

  // Five tries. Each: the radius 4 + a draw from 4, find_area for a block
  // of 2r + 5 cells a side (1000 tries when it fails), and when found the
  // entrance from 4.
  std::pair<int32_t, int32_t> first_corner{-1, -1};
  int32_t first_radius = 0;
  size_t draw = 0;
  for (int32_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(testing::Message() << "try " << k);
    ASSERT_LT(draw, draws_made.size());
    EXPECT_EQ(draws_made[draw].bound, 4);
    const int32_t r = 4 + draws_made[draw].value;
    const int32_t s = 2 * r + 4;
    ++draw;
    int32_t tries = 0;
    if (k == 0) {
      first_radius = r;
      first_corner = block_found(domed_area(24, 0, false), '.', draw, s, s, 1);
      ASSERT_LT(draw, draws_made.size());
      ++draw;
      continue;
    }
    while (draw + 1 < draws_made.size() && draws_made[draw].bound == 37 - s && draws_made[draw + 1].bound == 21 - s &&
           tries < 1000) {
      draw += 2;
      ++tries;
    }
    if (tries < 1000) {
      EXPECT_EQ(draws_made[draw].bound, 4);
      ++draw;
    }
  }
  EXPECT_EQ(draw, draws_made.size());

  // The first dome: its outline at every whole degree, the entrance at 90
  // times its draw, the lift at its centre; the floor inside the circle of
  // its block in colour 8.
  const int32_t r = first_radius;
  const auto [bx, by] = first_corner;
  const int32_t mx = bx + r + 2;
  const int32_t my = by + r + 2;
  const auto outline = [&](int32_t degrees) {
    const double t = degrees_to_radians(degrees);
    return std::pair(mx + round_to_int(std::sin(t) * r), my + round_to_int(std::cos(t) * r));
  };
  std::vector<std::string> expected = domed_area(24, 0, false);
  for (int32_t a = 0; a < 360; ++a) expected[outline(a).second][outline(a).first] = 'B';
  size_t entrance_draw = 1;
  while (draws_made[entrance_draw].bound != 4) entrance_draw += 2;
  const auto entrance = outline(90 * draws_made[entrance_draw].value);
  expected[entrance.second][entrance.first] = '.';
  expected[my][mx] = '>';
  EXPECT_EQ(first_dome, expected);
  for (const auto& [cell, colour] : floor_colours) {
    const bool inside = cell.first > bx && cell.second > by && distance(r + 1, r + 1, cell.first - bx - 1, cell.second - by - 1) < r + 1;
    if (cell != entrance) {
      EXPECT_EQ(colour, inside ? 8 : 7) << cell.first << "," << cell.second;
    }
  }
  expect_stairs_record(*stairs()[0], mx, my, "m01", "Lift to Mines", 1, 1);

  // Guards the whole level of this seed against any change.
  EXPECT_EQ(level_digest(), 0x37bb41dcc2f51c97ull) << std::hex << level_digest();
}

TEST_F(SurfaceAndMinesTest, OneSeedsMinesFollowEachStep) {
  link_three_levels();
  init_genrand(89);
  script_draws({});
  std::vector<std::vector<std::string>> plans;  // the map as each of the first draws comes
  before_each_draw = [&] {
    if (plans.size() < 100) plans.push_back(map_as_plan(surface_legend));
  };
  build_mines_level(level.map);

  // 12 + a draw from 5 attempts. Each: a and b from 5 for a frame of 6 + a
  // by 6 + b, find_area for a block of a + 11 by b + 11 stone cells, the
  // room two cells into it; from the second room on a corridor first; then
  // the shape from 3: a plain room (0, 1), one pointed at its top and
  // bottom rows (2), a disc for a room as wide as high.
  EXPECT_EQ(draws_made[0].bound, 5);
  struct ROOM {
    int32_t x, y, w, h;
  };
  std::vector<ROOM> rooms;
  std::vector<std::string> expected(map_height, std::string(map_width, 'S'));
  size_t draw = 1;
  for (int32_t n = 0; n < 2; ++n) {
    SCOPED_TRACE(testing::Message() << "room " << n);
    EXPECT_EQ(bounds_drawn(draw, 2), (std::vector<int32_t>{5, 5}));
    const int32_t a = draws_made[draw].value;
    const int32_t b = draws_made[draw + 1].value;
    draw += 2;
    const auto corner = block_found(expected, 'S', draw, a + 10, b + 10, 1);
    const ROOM room{corner.first + 2, corner.second + 2, 6 + a, 6 + b};
    if (!rooms.empty()) {
      // Towards the centre of an older room drawn from the list, from the
      // new one's centre: each step draws chance(dx, dx + dy) to go along
      // the row (below dx), else along the column; floor ends it, an older
      // corridor on heads.
      EXPECT_EQ(draws_made[draw].bound, static_cast<int32_t>(rooms.size()));
      const ROOM& to = rooms[static_cast<size_t>(draws_made[draw].value)];
      ++draw;
      int32_t x = room.x + room.w / 2;
      int32_t y = room.y + room.h / 2;
      const int32_t tx = to.x + to.w / 2;
      const int32_t ty = to.y + to.h / 2;
      for (int32_t dx = std::abs(tx - x), dy = std::abs(ty - y); (dx > 0 || dy > 0) && draw < draws_made.size();) {
        EXPECT_EQ(draws_made[draw].bound, dx + dy) << "draw #" << draw + 1;
        if (draws_made[draw++].value < dx) {
          x += x <= tx ? 1 : -1;
          --dx;
        } else {
          y += y <= ty ? 1 : -1;
          --dy;
        }
        if (expected[y][x] == '.') break;
        if (expected[y][x] == ' ') {
          EXPECT_EQ(draws_made[draw].bound, 2);
          if (draws_made[draw++].value == 0) break;
        }
        expected[y][x] = ' ';
      }
    }
    EXPECT_EQ(draws_made[draw].bound, 3);
    const int32_t shape = room.w == room.h ? 3 : draws_made[draw].value;
    ++draw;
    const int32_t middle = room.x + room.w / 2;
    for (int32_t i = 0; i < room.w; ++i) {
      for (int32_t j = 0; j < room.h; ++j) {
        if (shape < 2 || (shape == 3 && distance(room.w / 2, room.w / 2, i, j) < room.w / 2)) {
          expected[room.y + j][room.x + i] = '.';
        }
      }
    }
    // The pointed room widens by a cell each way for each row from its top
    // and bottom rows (one below its frame) to its middle row.
    for (int32_t j = 0; shape == 2 && j <= room.h / 2; ++j) {
      for (int32_t i = -std::min(j, room.w / 2); i <= std::min(j, room.w / 2); ++i) {
        expected[room.y + j][middle + i] = expected[room.y + room.h - j][middle + i] = '.';
      }
    }
    rooms.push_back(room);
    ASSERT_LT(draw, plans.size());
    EXPECT_EQ(plans[draw], expected);
  }

  // The corridor pass draws twice from 40 for every corridor cell, then the
  // stairs search floor blocks: a 0 first makes a cantilever, a 0 second a
  // smoke generator.
  const size_t stairs_from = last_run_of_bounds({34, 18});
  size_t pass_from = stairs_from;
  while (pass_from > 0 && draws_made[pass_from - 1].bound == 40) --pass_from;
  ASSERT_GT(stairs_from, pass_from);
  ASSERT_EQ((stairs_from - pass_from) % 2, 0u);
  int32_t cantilevers = 0;
  int32_t smoke = 0;
  for (size_t i = pass_from; i < stairs_from; i += 2) {
    cantilevers += draws_made[i].value == 0;
    smoke += draws_made[i + 1].value == 0;
  }
  EXPECT_EQ(count_terrain("Cantilever"), cantilevers);
  EXPECT_EQ(static_cast<int32_t>(items_named("Weak Corridor in Mines").size()), cantilevers);
  int32_t smoke_items = 0;
  for (const auto& [cell, n] : items_named("Smoke Generator")) smoke_items += n;
  EXPECT_EQ(smoke_items, smoke);
  EXPECT_EQ(expect_stairs_drawn(stairs_from, 0, {{2, STAIRS_CELL::floor_block}, {1, STAIRS_CELL::floor_block}}),
            draws_made.size());

  // Guards the whole level of this seed against any change.
  EXPECT_EQ(level_digest(), 0xafde826e4db62d78ull) << std::hex << level_digest();
}

TEST_F(SurfaceAndMinesTest, MinesStairsTakeAnyFloorWithoutABlockAndEndWithoutFloor) {
  link_three_levels();
  // A passage three cells high holds no 4 x 4 block.
  lay({}, "Stone Wall");
  for (int32_t x = 5; x <= 30; ++x) {
    for (int32_t y = 5; y <= 7; ++y) level.map.cells[x][y] = terrain("Floor");
  }
  place_mines_stairs(level.map);
  ASSERT_EQ(level.map.stairs.size(), 3u);
  for (const SCHODY* record : stairs()) {
    EXPECT_GE(record->x, 5);
    EXPECT_LE(record->x, 30);
    EXPECT_GE(record->y, 5);
    EXPECT_LE(record->y, 7);
  }

  // Two floor cells for three stairs.
  fresh_level("x01");
  link_three_levels();
  lay({}, "Stone Wall");
  level.map.cells[5][5] = terrain("Floor");
  level.map.cells[9][9] = terrain("Floor");
  const FatalReport report = expect_fatal([] { place_mines_stairs(level.map); });
  EXPECT_EQ(report.code, exit_code::mines_without_floor);
  EXPECT_EQ(report.code, 12);
  EXPECT_EQ(report.message, "BLAD: W kopalni nie ma podlogi na schody\n");
  EXPECT_FALSE(report.waited);
}

}  // namespace
