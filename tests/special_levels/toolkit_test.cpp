// The builders' shared helpers on small maps: dividing an area, finding a
// block, joining rooms with doors, and stairs records with their links.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "special_levels/platform_rand.h"
#include "special_levels/toolkit.h"
#include "tests/special_levels/special_level_fixture.h"

namespace {

using ToolkitTest = SpecialLevelTest;

// The first five values are drawn straight after SetUp has reset the sequence, so they are its
// beginning and must return after another reset.
TEST_F(ToolkitTest, PlatformRandRepeatsItsUnseededSequence) {
  std::vector<int32_t> first;
  for (int i = 0; i < 5; ++i) first.push_back(platform_rand());
  reset_platform_rand();
  for (int32_t value : first) EXPECT_EQ(platform_rand(), value);
  // The game's own generator neither feeds nor follows it.
  init_genrand(1);
  reset_platform_rand();
  EXPECT_EQ(platform_rand(), first[0]);
  // Many draws are checked for a negative value; the assertion is fatal so that one bad value does
  // not produce thousands of reports.
  for (int i = 0; i < 10000; ++i) {
    const int32_t value = platform_rand();
    ASSERT_GE(value, 0);
  }
}

// The area spans 6 columns and 1 row between its corners, (10, 5) to (16, 6). Across seeds the
// result must be either no wall or one wall cell at (x, 5) with its gap at (x, 6), where x is 11
// to 15.
TEST_F(ToolkitTest, DividingASixByOneAreaDrawsAtMostOneShortWallWithItsGap) {
  const CELL& wall = terrain("Metal Wall");
  const CELL& gap = terrain("Metal Door (opened)");
  int walled = 0;
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    SCOPED_TRACE(seed);
    init_genrand(seed);
    lay({}, "Floor");
    divide_area(level.map, 10, 5, 16, 6, wall, gap);
    // Each set is found by excluding the other terrain, so a stray third terrain would land in
    // both and fail the checks.
    const CELL_SET walls = cells_other_than({"Floor", "Metal Door (opened)"});
    const CELL_SET gaps = cells_other_than({"Floor", "Metal Wall"});
    if (walls.empty()) {
      // Wall and gap go together: where the wall is left out, no door may stand alone in the open
      // floor.
      EXPECT_TRUE(gaps.empty());
      continue;
    }
    ++walled;
    // A vertical wall at an inner column, two cells long, its gap below.
    ASSERT_EQ(walls.size(), 1u);
    const auto [x, y] = *walls.begin();
    EXPECT_GT(x, 10);
    EXPECT_LT(x, 16);
    EXPECT_EQ(y, 5);
    EXPECT_EQ(gaps, (CELL_SET{{x, 6}}));
  }
  // Low walls are left out one time in five.
  EXPECT_GT(walled, 65);
  // Leaving out one in five gives about 80 walls in 100 seeds; the bounds accept 66 to 94.
  EXPECT_LT(walled, 95);
}

// The areas must stay whole, and the number of draws they take from platform_rand is fixed too,
// because an extra or missing draw would shift every later value of that sequence. Four by four
// has 16 cells and takes one draw; five by one has 5 and takes none.
TEST_F(ToolkitTest, AreasTooSmallToDivideStayOpen) {
  struct Case {
    const char* name;
    int32_t x1, y1, x2, y2;
    size_t rand_draws;  // the orientation coin, drawn for more than five cells
  };
  for (const Case c : {Case{"four by four", 3, 3, 7, 7, 1}, Case{"five by one", 3, 3, 8, 4, 0}}) {
    SCOPED_TRACE(c.name);
    reset_platform_rand();
    std::vector<int32_t> sequence;
    // The start of the sequence is recorded and then rewound, so divide_area draws the same values
    // again.
    for (int i = 0; i < 3; ++i) sequence.push_back(platform_rand());
    reset_platform_rand();
    lay({}, "Floor");
    divide_area(level.map, c.x1, c.y1, c.x2, c.y2, terrain("Metal Wall"), terrain("Metal Door (opened)"));
    EXPECT_EQ(count_terrain("Floor"), map_width * map_height);
    // The next value shows how many were consumed: after one draw it is sequence[1], after none it
    // is sequence[0].
    EXPECT_EQ(platform_rand(), sequence[c.rand_draws]);
  }
}

// One call of the division with its first draws scripted: the orientation
// the sides and the unseeded coin choose, the line drawn or skipped, its
// gaps. The parts left and right of the line are divided by the generator
// afterwards and never touch it.
TEST_F(ToolkitTest, TheDivisionDrawsItsLineByTheRules) {
  enum Line { none, vertical, horizontal, vertical_skipped, horizontal_skipped };
  struct Case {
    const char* what;
    int32_t x1, y1, x2, y2;
    bool even_coin;
    std::deque<DRAW> script;
    Line line;
    int32_t at;                 // its column or row
    std::vector<int32_t> gaps;  // rows or columns of the line
  };
  const Case cases[] = {
      {"six by one: vertical, its one gap below", 10, 5, 16, 6, false, {{5, 2}, {100, 20}}, vertical, 13, {6}},
      {"six by one on a chance of 19: skipped", 10, 5, 16, 6, false, {{5, 2}, {100, 19}}, vertical_skipped, 13, {}},
      {"ten by two, odd coin: neither way", 2, 3, 12, 5, false, {}, none, 0, {}},
      {"ten by two, even coin: vertical", 2, 3, 12, 5, true, {{9, 0}, {100, 50}, {1, 0}}, vertical, 3, {4}},
      {"eleven by two: vertical on any coin", 2, 3, 13, 5, false, {{10, 9}, {100, 50}, {1, 0}}, vertical, 12, {4}},
      {"six by thirty, even coin: vertical", 2, 0, 8, 30, true,
       {{5, 0}, {100, 0}, {29, 0}, {29, 28}, {29, 5}, {29, 5}}, vertical, 3, {1, 29, 6}},
      {"six by thirty-one, even coin: horizontal", 2, 0, 8, 31, true, {{30, 4}, {100, 20}, {5, 4}}, horizontal, 5, {7}},
      {"five by six: horizontal", 2, 2, 7, 8, true, {{5, 2}, {100, 20}, {4, 3}}, horizontal, 5, {6}},
      {"five by five: neither way", 2, 2, 7, 7, true, {}, none, 0, {}},
      {"twelve high on a chance of 19: skipped", 2, 3, 13, 15, true, {{10, 0}, {100, 19}}, vertical_skipped, 3, {}},
      {"twelve high on a chance of 20: drawn", 2, 3, 13, 15, true, {{10, 0}, {100, 20}, {11, 0}, {11, 10}},
       vertical, 3, {4, 14}},
      {"thirteen high: drawn on any chance", 2, 3, 13, 16, true, {{10, 0}, {100, 0}, {12, 0}, {12, 11}},
       vertical, 3, {4, 15}},
      {"sixteen high: three gaps", 2, 3, 13, 19, true, {{10, 0}, {100, 50}, {15, 0}, {15, 14}, {15, 7}},
       vertical, 3, {4, 18, 11}},
      {"thirty wide on a chance of 19: skipped", 2, 2, 32, 20, false, {{17, 0}, {100, 19}}, horizontal_skipped, 3, {}},
      {"thirty-one wide: drawn on any chance, four gaps", 2, 2, 33, 20, false,
       {{17, 1}, {100, 0}, {30, 0}, {30, 29}, {30, 10}, {30, 10}}, horizontal, 4, {3, 32, 13}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lay({}, "Floor");
    next_unseeded_rand_is_even(c.even_coin);
    script_draws(c.script);
    divide_area(level.map, c.x1, c.y1, c.x2, c.y2, terrain("Metal Wall"), terrain("Metal Door (opened)"));
    EXPECT_TRUE(draw_script.empty());
    if (c.line == none) {
      EXPECT_TRUE(draws_made.empty());
      EXPECT_EQ(count_terrain("Floor"), map_width * map_height);
      continue;
    }
    const bool column = c.line == vertical || c.line == vertical_skipped;
    const bool drawn = c.line == vertical || c.line == horizontal;
    for (int32_t i = column ? c.y1 : c.x1; i <= (column ? c.y2 : c.x2) && i < map_height; ++i) {
      const int32_t x = column ? c.at : i;
      const int32_t y = column ? i : c.at;
      const bool gap = std::find(c.gaps.begin(), c.gaps.end(), i) != c.gaps.end();
      EXPECT_TRUE(is(x, y, !drawn ? "Floor" : gap ? "Metal Door (opened)" : "Metal Wall")) << x << "," << y;
    }
  }
}

// The part left of a vertical line, and the part above a horizontal one,
// are divided first: they take the next draws.
TEST_F(ToolkitTest, TheFirstPartOfADivisionIsDividedFirst) {
  // The unseeded rand starts odd, even, even.
  reset_platform_rand();
  EXPECT_EQ(platform_rand() % 2, 1);
  EXPECT_EQ(platform_rand() % 2, 0);
  EXPECT_EQ(platform_rand() % 2, 0);

  // 20 x 10 on the second (even) value: a vertical line at column 11; the
  // left part, 9 x 10 on the third (even) value, gets its line at column 5.
  lay({}, "Floor");
  reset_platform_rand();
  platform_rand();
  script_draws({{19, 9}, {100, 50}, {9, 0}, {9, 8}, {8, 3}, {100, 50}, {9, 4}, {9, 4}});
  divide_area(level.map, 1, 1, 21, 11, terrain("Metal Wall"), terrain("Metal Door (opened)"));
  for (int32_t y = 1; y <= 11; ++y) {
    EXPECT_TRUE(is(11, y, y == 2 || y == 10 ? "Metal Door (opened)" : "Metal Wall")) << y;
    EXPECT_TRUE(is(5, y, y == 6 ? "Metal Door (opened)" : "Metal Wall")) << y;
  }

  // 10 x 20 on the first (odd) value: a horizontal line at row 11; the part
  // above, 10 x 9 on the second (even) value, gets a vertical line at
  // column 5.
  lay({}, "Floor");
  reset_platform_rand();
  script_draws({{19, 9}, {100, 50}, {9, 0}, {9, 8}, {9, 3}, {100, 50}, {8, 4}, {8, 4}});
  divide_area(level.map, 1, 1, 11, 21, terrain("Metal Wall"), terrain("Metal Door (opened)"));
  for (int32_t x = 1; x <= 11; ++x) {
    EXPECT_TRUE(is(x, 11, x == 2 || x == 10 ? "Metal Door (opened)" : "Metal Wall")) << x;
  }
  for (int32_t y = 1; y <= 10; ++y) EXPECT_TRUE(is(5, y, y == 6 ? "Metal Door (opened)" : "Metal Wall")) << y;
}

// Each try draws the column, then the row, on the grid of its step.
TEST_F(ToolkitTest, FindAreaDrawsTheColumnThenTheRow) {
  struct Case {
    const char* what;
    int32_t w, h, step;
    std::deque<DRAW> script;
    int32_t x, y;
  };
  const Case cases[] = {
      {"3 x 3", 3, 3, 1, {{34, 33}, {18, 17}}, 35, 19},
      {"13 x 13", 13, 13, 1, {{24, 23}, {8, 7}}, 25, 9},
      {"4 x 4 on a grid of 5", 4, 4, 5, {{6, 5}, {3, 2}}, 27, 12},
      {"37 wide: the column is always 2", 37, 3, 1, {{18, 4}}, 2, 6},
      // The first try's far corner (5, 22) is no floor.
      {"a block short of its corner", 3, 3, 1, {{34, 0}, {18, 17}, {34, 10}, {18, 0}}, 12, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    lay({}, "Floor");
    level.map.cells[5][22] = terrain("Stone Wall");
    script_draws(c.script);
    int32_t x = -1;
    int32_t y = -1;
    EXPECT_TRUE(find_area(level.map, terrain("Floor"), x, y, c.w, c.h, c.step));
    EXPECT_EQ(std::pair(x, y), std::pair(c.x, c.y));
    EXPECT_EQ(draws_made.size(), c.script.size());
  }
}

TEST_F(ToolkitTest, FindAreaFindsTheOnlyBlockOrGivesUp) {
  // The only 31 x 16 floor block has its corner at (5, 4).
  lay({}, "Stone Wall");
  for (int32_t x = 5; x <= 35; ++x) {
    for (int32_t y = 4; y <= 19; ++y) level.map.cells[x][y] = terrain("Floor");
  }
  int32_t x = -1;
  int32_t y = -1;
  // The sizes are distances from the corner to the opposite one, so 30 and 15 ask for 31 x 16
  // cells: columns 5 to 35 and rows 4 to 19.
  EXPECT_TRUE(find_area(level.map, terrain("Floor"), x, y, 30, 15, 1));
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 4);
  // One more column would need 32 cells of floor, and the block has 31.
  EXPECT_FALSE(find_area(level.map, terrain("Floor"), x, y, 31, 15, 1));
  // On a grid of 5 steps the corner can only be (2, 2) here.
  EXPECT_FALSE(find_area(level.map, terrain("Floor"), x, y, 30, 15, 5));
  // A failed search still overwrites x and y, here with a corner that does not fit. Callers must
  // go by the returned value and not by the coordinates.
  EXPECT_EQ(x, 2);
  EXPECT_EQ(y, 2);
}

// Five rooms in a row, each wall between two of them one cell thick.
const std::vector<std::string> five_rooms = {
    "########################################",
    "#......#......#......#......#.........##",
    "#......#......#......#......#.........##",
    "#......#......#......#......#.........##",
    "#......#......#......#......#.........##",
    "########################################",
};

TEST_F(ToolkitTest, DoorsJoinFiveRoomsThroughSingleWalls) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    init_genrand(seed);
    lay(five_rooms);
    ASSERT_TRUE(connect_rooms_with_doors(level.map));
    const CELL_SET rooms = passable_cells();
    // Doors count as passable, so this holds when all five rooms and the doors between them form
    // one connected area.
    EXPECT_EQ(reachable_from(1, 1), rooms);
    // Doors stand only in the walls between rooms, at most two in each.
    std::map<int32_t, int> doors_in_wall;
    for (const auto& [x, y] : cells_other_than({"Floor", "SpaceShip Wall"})) {
      EXPECT_TRUE(is(x, y, "Drawing Door (closed)"));
      // These are the columns of the four inner walls in five_rooms; a door in the outer hull or
      // in the fill below would fail.
      EXPECT_TRUE(x == 7 || x == 14 || x == 21 || x == 28) << x << "," << y;
      EXPECT_GE(y, 1);
      EXPECT_LE(y, 4);
      ++doors_in_wall[x];
    }
    // Rooms in a row need a door in each of the four walls between them, so each wall must appear
    // as a key.
    EXPECT_EQ(doors_in_wall.size(), 4u);
    for (const auto& [x, doors] : doors_in_wall) EXPECT_LE(doors, 2) << x;
  }
}

// Column 22 becomes wall in each row, so the fourth room starts at column 23. No single wall cell
// then separates it from the third room, and the joining must report failure instead of digging
// through two cells.
TEST_F(ToolkitTest, RoomsBeyondAThickWallStayApart) {
  std::vector<std::string> rows = five_rooms;
  for (std::string& row : rows) row[22] = '#';  // the wall at 21 is two thick
  init_genrand(3);
  lay(rows);
  EXPECT_FALSE(connect_rooms_with_doors(level.map));
  for (int32_t y = 1; y <= 4; ++y) {
    EXPECT_TRUE(is(21, y, "SpaceShip Wall"));
    EXPECT_TRUE(is(22, y, "SpaceShip Wall"));
  }
}

TEST_F(ToolkitTest, TwentyNineAreasAreJoined) {
  // A hall in row 3 with 19 rooms of a cell each above it and 9 below,
  // behind walls one cell thick.
  std::vector<std::string> rows(7, std::string(40, '#'));
  for (int32_t x = 1; x <= 37; ++x) rows[3][x] = '.';
  for (int32_t x = 1; x <= 37; x += 2) rows[1][x] = '.';
  for (int32_t x = 1; x <= 17; x += 2) rows[5][x] = '.';
  lay(rows);
  EXPECT_TRUE(connect_rooms_with_doors(level.map));
  EXPECT_EQ(reachable_from(1, 1), passable_cells());
}

TEST_F(ToolkitTest, TooFewOrTooManyAreasGetNoDoor) {
  std::vector<std::string> four = five_rooms;
  // Opening column 28 merges the last two rooms, which leaves four areas.
  for (std::string& row : four) row[28] = '.';
  std::vector<std::string> thirty(7, std::string(40, '#'));
  // Single floor cells, fifteen to a row, in rows 1 and 5 at the odd columns 1 to 29. Room 0 is
  // (1, 1), room 14 is (29, 1), room 15 is (1, 5) and room 29 is (29, 5).
  for (int32_t room = 0; room < 30; ++room) thirty[1 + room / 15 * 4][1 + room % 15 * 2] = '.';
  for (const auto& [name, rows] : {std::pair{"four", four}, std::pair{"thirty", thirty}}) {
    SCOPED_TRACE(name);
    lay(rows);
    EXPECT_FALSE(connect_rooms_with_doors(level.map));
    // Neighbours in a row are one wall cell apart, so doors would fit; that none appears shows the
    // count of areas is judged before the first door is made.
    EXPECT_EQ(count_terrain("Drawing Door (closed)"), 0);
  }
}

// Four rooms in a row and a hall below the last three, every wall between
// two of them one cell thick; the room numbers follow the rows.
const std::vector<std::string> rooms_over_a_hall = {
    "########################################",
    "#......#......#......#......############",
    "#......#......#......#......############",
    "#......#......#......#......############",
    "#......#......#......#......############",
    "########################################",
    "########....................############",
    "########....................############",
    "########....................############",
    "########....................############",
    "########################################",
};

TEST_F(ToolkitTest, AWalkDownAColumnPlacesDoorsAndJumpsAfterEveryPairOfAreas) {
  lay(rooms_over_a_hall);
  script_draws({
      {38, 6}, {22, 0},  // the walk starts at (7, 1), between rooms 0 and 1
      {10, 5},           // their first door, whatever the draw
      {38, 9}, {22, 4},  // the jump to (10, 5): room 1 above the hall 4
      {10, 5},
      {38, 16}, {22, 3},  // to (17, 4), a room's floor: the walk goes on at (17, 5)
      {10, 5},            // room 2 above the hall
      {38, 23}, {22, 3},  // to (24, 4), and on at (24, 5): room 3 above the hall
      {10, 5},
      {38, 36}, {22, 20},  // to (37, 21): the walk ends below it
  });
  // Doors 0-1, 1-4, 2-4 and 3-4 join all five, which the single pass over
  // the links sees at the end of the first round.
  EXPECT_TRUE(connect_rooms_with_doors(level.map));
  EXPECT_TRUE(draw_script.empty());
  EXPECT_EQ(draws_made.size(), 14u);
  EXPECT_EQ(cells_other_than({"Floor", "SpaceShip Wall"}), (CELL_SET{{7, 1}, {10, 5}, {17, 5}, {24, 5}}));
  EXPECT_EQ(count_terrain("Drawing Door (closed)"), 4);
}

// Five rooms in a chain, A to E left to right, the first cells of A and E
// in row 1, of C in row 3, of B in row 5 and of D in row 7: numbered row by
// row they are 0, 3, 2, 4, 1 along the chain.
TEST_F(ToolkitTest, AreasAreNumberedRowByRowAndOnePassOverTheLinksCanMissAChain) {
  std::vector<std::string> rows(22, std::string(40, '#'));
  const struct {
    int32_t x1, x2, y1;
  } rooms[] = {{1, 5, 1}, {7, 12, 5}, {14, 20, 3}, {22, 28, 7}, {30, 35, 1}};
  for (const auto& room : rooms) {
    for (int32_t y = room.y1; y <= 20; ++y) {
      for (int32_t x = room.x1; x <= room.x2; ++x) rows[y][x] = '.';
    }
  }
  lay(rows);
  script_draws({
      {38, 5}, {22, 4},    // (6, 5): A and B
      {10, 5},
      {38, 12}, {22, 3},   // to (13, 4), on at (13, 5): B and C
      {10, 5},
      {38, 20}, {22, 5},   // to (21, 6), on at (21, 7): C and D
      {10, 5},
      {38, 28}, {22, 5},   // to (29, 6), on at (29, 7): D and E
      {10, 5},
      {38, 36}, {22, 20},  // to (37, 21): the walk ends
  });
  // The links 0-3, 3-2, 2-4 and 4-1 join all five, but the single pass
  // does not see it: the next round starts, and no round ever does.
  EXPECT_FALSE(connect_rooms_with_doors(level.map));
  ASSERT_GT(draws_made.size(), 14u);
  EXPECT_EQ(draws_made[14].bound, 38);
  for (const auto& [x, y] : {std::pair{6, 5}, std::pair{13, 5}, std::pair{21, 7}, std::pair{29, 7}}) {
    EXPECT_TRUE(is(x, y, "Drawing Door (closed)")) << x << "," << y;
  }
}

TEST_F(ToolkitTest, TwoAreasGetASecondDoorOnADrawOfZeroAndNeverAThird) {
  lay(five_rooms);
  script_draws({
      {38, 6}, {22, 0},  // at (7, 1) between rooms 0 and 1: their first door
      {10, 3},
      {38, 6}, {22, 1},  // to (7, 2); on at (7, 3): no second door on a 1
      {10, 1},
      {38, 6}, {22, 2},  // to (7, 3); on at (7, 4): a second door on a 0
      {10, 0},
      {38, 6}, {22, 0},  // to (7, 1); down the wall no pair qualifies any more
      {38, 0}, {22, 21},  // the second round, at (1, 22): nothing to walk
  });
  connect_rooms_with_doors(level.map);
  EXPECT_TRUE(draw_script.empty());
  EXPECT_EQ(bounds_drawn(0, 13), (std::vector<int32_t>{38, 22, 10, 38, 22, 10, 38, 22, 10, 38, 22, 38, 22}));
  for (int32_t y = 1; y <= 4; ++y) EXPECT_EQ(is(7, y, "Drawing Door (closed)"), y == 1 || y == 4) << y;
}

TEST_F(ToolkitTest, TheWalkLeavesOutColumn38AndRow22) {
  // Rooms 0, 1 and 4 on the left, rooms 2 and 3 on either side of column 38.
  std::vector<std::string> rows(24, std::string(40, '#'));
  for (int32_t y = 1; y <= 22; ++y) {
    for (int32_t x = 30; x <= 37; ++x) rows[y][x] = '.';
    rows[y][39] = '.';
  }
  for (int32_t y = 1; y <= 20; ++y) {
    for (int32_t x = 1; x <= 10; ++x) rows[y][x] = '.';
  }
  for (int32_t x = 1; x <= 10; ++x) rows[22][x] = '.';
  for (int32_t y = 1; y <= 5; ++y) {
    for (int32_t x = 15; x <= 20; ++x) rows[y][x] = '.';
  }
  lay(rows);
  script_draws({
      {38, 37}, {22, 0},  // column 38: nothing is walked
      {38, 4}, {22, 20},  // (5, 21): rooms 0 and 4 above and below it
      {10, 7},
      {38, 5}, {22, 21},  // (6, 22): row 22 is not walked
      {38, 0}, {22, 0},   // the next round starts
  });
  connect_rooms_with_doors(level.map);
  EXPECT_TRUE(draw_script.empty());
  EXPECT_EQ(bounds_drawn(0, 9), (std::vector<int32_t>{38, 22, 38, 22, 10, 38, 22, 38, 22}));
  EXPECT_TRUE(is(5, 21, "Drawing Door (closed)"));
  EXPECT_TRUE(is(38, 1, "SpaceShip Wall"));
}

TEST_F(ToolkitTest, AreasThatNoSingleWallPartsAreGivenUpAfter1001Rounds) {
  std::vector<std::string> rows = five_rooms;
  for (std::string& row : rows) {
    for (const int32_t x : {6, 13, 20, 27}) row[x] = '#';
  }
  lay(rows);
  script_draws({});
  EXPECT_FALSE(connect_rooms_with_doors(level.map));
  // Two draws a round for its start, none for a door.
  EXPECT_EQ(draws_made.size(), 2u * 1001);
  EXPECT_EQ(count_terrain("Drawing Door (closed)"), 0);
}

TEST_F(ToolkitTest, AStairsRecordMarksItsCellAndGoesLast) {
  lay({}, "Floor");
  SCHODY* first = add_stairs_record(level.map, 5, 6, terrain("Stairs (down)"), "x02", "Enterance to Lower Halls", 1, 1);
  SCHODY* second = add_stairs_record(level.map, 7, 8, terrain("Stairs (up)"), "x00", "Lift to Upper Halls", 0, 10);
  // The returned pointers are the very records in the map's list, in the order of the calls.
  EXPECT_EQ(stairs(), (std::vector<SCHODY*>{first, second}));
  EXPECT_EQ(second->class_name, "SCHODY");
  EXPECT_EQ(second->x, 7);
  EXPECT_EQ(second->y, 8);
  EXPECT_EQ(second->target_level, "x00");
  EXPECT_EQ(second->description, "Lift to Upper Halls");
  EXPECT_EQ(second->leads_down, 0);
  EXPECT_EQ(second->link, 10);
  EXPECT_TRUE(is(7, 8, "Stairs (up)"));
  EXPECT_TRUE(level.map.has_stairs(7, 8));
  // The name of a place with stairs is taken from the record's description.
  EXPECT_EQ(level.map.place_name(5, 6), "Enterance to Lower Halls");
}

TEST_F(ToolkitTest, AStairsRecordOffTheMapWritesNoCell) {
  lay({}, "Floor");
  // The points cover a column past the last, both coordinates too large, a row one past the last
  // and a negative column. In (0, 24) the column is valid and the row alone is off the map, so
  // each coordinate needs its own check.
  for (const auto& [x, y] : {std::pair{42, 0}, std::pair{40, 38}, std::pair{0, 24}, std::pair{-1, 5}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    SCHODY* record = add_stairs_record(level.map, x, y, terrain("Stairs (down)"), "x02", "Down", 1, 1);
    // The record keeps the coordinates it was given; they are not clamped to the map.
    EXPECT_EQ(record->x, x);
    EXPECT_EQ(record->y, y);
    EXPECT_EQ(count_terrain("Floor"), map_width * map_height);
    for (int32_t cx = 0; cx < map_width; ++cx) {
      for (int32_t cy = 0; cy < map_height; ++cy) ASSERT_FALSE(level.map.has_stairs(cx, cy));
    }
  }
  // The map is laid again for each point but the list is not cleared, so all four records are
  // still there.
  EXPECT_EQ(level.map.stairs.size(), 4u);
}

TEST_F(ToolkitTest, LinkedStairsLeadToEveryLinkedLevel) {
  level.exits["x01"] = {"x02", "x09"};  // x09 has no record
  level.entrances["x01"] = {"START", "x00"};
  level.level_records["x02"].name = "Lower Halls";
  level.level_records["x00"].name = "Upper Halls";
  init_genrand(7);
  lay({}, "Floor");
  place_linked_stairs(level.map, STAIRS_DIRECTION::down, "Enterance to ", STAIRS_CELL::random_floor);
  // The last argument makes the call pass over "START", so the up direction yields one record from
  // two entrances.
  place_linked_stairs(level.map, STAIRS_DIRECTION::up, "Lift to ", STAIRS_CELL::random_floor, true);

  // The description is the prefix followed by the linked level's name. For "x09" the name is
  // empty, which leaves the bare prefix.
  expect_linked_stairs({{"x02", "Enterance to Lower Halls", 1},
                        {"x09", "Enterance to ", 1},
                        {"x00", "Lift to Upper Halls", 0}});
  // The missing record was made, empty.
  EXPECT_EQ(level.level_records.count("x09"), 1u);
  EXPECT_EQ(level.level_records.count("START"), 0u);
}

TEST_F(ToolkitTest, ALevelWithoutLinksGetsNoStairsAndAnEmptyList) {
  lay({}, "Floor");
  place_linked_stairs(level.map, STAIRS_DIRECTION::down, "Enterance to ", STAIRS_CELL::random_floor);
  place_linked_stairs(level.map, STAIRS_DIRECTION::up, "Enterance to ", STAIRS_CELL::random_floor_whole_map);
  EXPECT_TRUE(level.map.stairs.empty());
  // Asking for a level's links creates its entry, so each map ends with "x01" and an empty list
  // instead of staying empty.
  EXPECT_EQ(level.exits, (std::map<std::string, std::list<std::string>>{{"x01", {}}}));
  EXPECT_EQ(level.entrances, (std::map<std::string, std::list<std::string>>{{"x01", {}}}));
}

// Each rule draws the column, then the row, until the cell is floor.
TEST_F(ToolkitTest, LinkedStairsDrawTheirCellByTheirRule) {
  struct Case {
    const char* what;
    STAIRS_CELL rule;
    std::deque<DRAW> script;
    int32_t x, y;
  };
  const Case cases[] = {
      // (1, 1) is wall: drawn again.
      {"random floor", STAIRS_CELL::random_floor, {{37, 0}, {21, 0}, {37, 36}, {21, 20}}, 37, 21},
      {"random floor, whole map", STAIRS_CELL::random_floor_whole_map, {{40, 0}, {24, 0}, {40, 39}, {24, 23}}, 39, 23},
      // The block's corner (2, 2), one cell in.
      {"floor block", STAIRS_CELL::floor_block, {{34, 0}, {18, 0}}, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_level("x01");
    level.exits["x01"] = {"x02"};
    lay({}, "Floor");
    level.map.cells[1][1] = level.map.cells[0][0] = terrain("Stone Wall");
    script_draws(c.script);
    place_linked_stairs(level.map, STAIRS_DIRECTION::down, "Lift to ", c.rule);
    EXPECT_TRUE(draw_script.empty());
    EXPECT_EQ(draws_made.size(), c.script.size());
    ASSERT_EQ(level.map.stairs.size(), 1u);
    expect_stairs_record(*stairs()[0], c.x, c.y, "x02", "Lift to ", 1, 1);
  }
}

TEST_F(ToolkitTest, StairsOnAFloorBlockStandOneCellIntoIt) {
  level.exits["x01"] = {"x02"};
  // The only 4 x 4 floor block has its corner at (10, 8).
  lay({}, "Stone Wall");
  for (int32_t x = 10; x < 14; ++x) {
    for (int32_t y = 8; y < 12; ++y) level.map.cells[x][y] = terrain("Floor");
  }
  place_linked_stairs(level.map, STAIRS_DIRECTION::down, "Lift to ", STAIRS_CELL::floor_block);
  ASSERT_EQ(level.map.stairs.size(), 1u);
  // One cell in from the corner (10, 8) is (11, 9), which has floor on all eight sides, so the
  // stairs do not stand against a wall.
  EXPECT_EQ(stairs()[0]->x, 11);
  EXPECT_EQ(stairs()[0]->y, 9);
}

TEST_F(ToolkitTest, StairsWithoutRoomEndTheSearchInsteadOfLoopingForEver) {
  level.exits["x01"] = {"x02", "x03", "x04"};
  // Two floor cells and no 4 x 4 block: two records find a cell, the third
  // finds none and is left out.
  lay({}, "Stone Wall");
  level.map.cells[5][5] = terrain("Floor");
  level.map.cells[30][20] = terrain("Floor");
  place_linked_stairs(level.map, STAIRS_DIRECTION::down, "Lift to ", STAIRS_CELL::floor_block);
  const std::vector<SCHODY*> records = stairs();
  ASSERT_EQ(records.size(), 2u);
  // Compared as a set because which of the two cells is taken first is not fixed.
  const CELL_SET used{{records[0]->x, records[0]->y}, {records[1]->x, records[1]->y}};
  EXPECT_EQ(used, (CELL_SET{{5, 5}, {30, 20}}));
  // Each record turns its floor cell into stairs, so a later search cannot pick the same cell
  // again; after two records no floor is left.
  EXPECT_EQ(count_terrain("Floor"), 0);

  // The same for the random floor rules.
  for (const STAIRS_CELL rule : {STAIRS_CELL::random_floor, STAIRS_CELL::random_floor_whole_map}) {
    // With no floor on the map, both rules must give up for all three exits and return without
    // adding a record.
    place_linked_stairs(level.map, STAIRS_DIRECTION::down, "Lift to ", rule);
  }
  EXPECT_EQ(level.map.stairs.size(), 2u);
}

TEST_F(ToolkitTest, StairsOffTheMapStandOnTheNearestFloorTheOtherStairsReach) {
  // A closet of floor at the top right and a larger hall below, between
  // them a wall or a closed door at (37, 2).
  const auto lay_closet_and_hall = [&](char between) {
    std::vector<std::string> rows(2, std::string(36, '#') + "....");
    rows.push_back(std::string(37, '#') + between + "##");
    for (int i = 0; i < 7; ++i) rows.push_back(std::string(40, '.'));
    lay(rows);
  };
  struct Case {
    const char* what;
    char between;
    std::vector<std::pair<int32_t, int32_t>> stairs;
    std::pair<int32_t, int32_t> plan, expected;
  };
  const Case cases[] = {
      {"no stairs yet: the largest area", '#', {}, {45, 0}, {39, 3}},
      {"stairs in the closet", '#', {{36, 0}}, {39, 30}, {39, 1}},
      {"stairs in the hall", '#', {{0, 9}}, {45, 0}, {39, 3}},
      {"a door joins them", '+', {{0, 9}}, {45, 0}, {39, 0}},
      // The stairs' own cell is no floor any more.
      {"a tie: the lower column", '#', {{38, 9}}, {38, 30}, {37, 9}},
      {"a tie: the lower row", '#', {{0, 6}}, {-3, 6}, {0, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    level.clear_level();
    lay_closet_and_hall(c.between);
    for (const auto& [x, y] : c.stairs) add_stairs_record(level.map, x, y, terrain("Stairs (up)"), "x00", "Up", 0, 1);
    add_stairs_record(level.map, 42, 0, terrain("Stairs (up)"), "x00", "Off", 0, 1);
    auto [x, y] = c.plan;
    ASSERT_TRUE(off_map_stairs_cell(level.map, terrain("Floor"), x, y));
    EXPECT_EQ(std::pair(x, y), c.expected);
  }

  lay({}, "Stone Wall");
  int32_t x = 45;
  int32_t y = 0;
  EXPECT_FALSE(off_map_stairs_cell(level.map, terrain("Floor"), x, y));
  EXPECT_EQ(std::pair(x, y), std::pair(45, 0));
}

}  // namespace
