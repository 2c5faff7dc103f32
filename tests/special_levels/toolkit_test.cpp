// The builders' shared helpers on small maps: dividing an area, finding a
// block, joining rooms with doors, and stairs records with their links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/random.h"
#include "special_levels/platform_rand.h"
#include "special_levels/toolkit.h"
#include "tests/special_levels/special_level_fixture.h"

namespace {

using ToolkitTest = SpecialLevelTest;

TEST_F(ToolkitTest, PlatformRandRepeatsItsUnseededSequence) {
  std::vector<int32_t> first;
  for (int i = 0; i < 5; ++i) first.push_back(platform_rand());
  reset_platform_rand();
  for (int32_t value : first) EXPECT_EQ(platform_rand(), value);
  // The game's own generator neither feeds nor follows it.
  init_genrand(1);
  reset_platform_rand();
  EXPECT_EQ(platform_rand(), first[0]);
  for (int i = 0; i < 10000; ++i) {
    const int32_t value = platform_rand();
    ASSERT_GE(value, 0);
  }
}

TEST_F(ToolkitTest, DividingASixByOneAreaDrawsAtMostOneShortWallWithItsGap) {
  const CELL& wall = terrain("Metal Wall");
  const CELL& gap = terrain("Metal Door (opened)");
  int walled = 0;
  for (uint32_t seed = 1; seed <= 100; ++seed) {
    SCOPED_TRACE(seed);
    init_genrand(seed);
    lay({}, "Floor");
    divide_area(level.map, 10, 5, 16, 6, wall, gap);
    const CELL_SET walls = cells_other_than({"Floor", "Metal Door (opened)"});
    const CELL_SET gaps = cells_other_than({"Floor", "Metal Wall"});
    if (walls.empty()) {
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
  EXPECT_LT(walled, 95);
}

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
    for (int i = 0; i < 3; ++i) sequence.push_back(platform_rand());
    reset_platform_rand();
    lay({}, "Floor");
    divide_area(level.map, c.x1, c.y1, c.x2, c.y2, terrain("Metal Wall"), terrain("Metal Door (opened)"));
    EXPECT_EQ(count_terrain("Floor"), map_width * map_height);
    EXPECT_EQ(platform_rand(), sequence[c.rand_draws]);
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
  EXPECT_TRUE(find_area(level.map, terrain("Floor"), x, y, 30, 15, 1));
  EXPECT_EQ(x, 5);
  EXPECT_EQ(y, 4);
  EXPECT_FALSE(find_area(level.map, terrain("Floor"), x, y, 31, 15, 1));
  // On a grid of 5 steps the corner can only be (2, 2) here.
  EXPECT_FALSE(find_area(level.map, terrain("Floor"), x, y, 30, 15, 5));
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
    EXPECT_EQ(reachable_from(1, 1), rooms);
    // Doors stand only in the walls between rooms, at most two in each.
    std::map<int32_t, int> doors_in_wall;
    for (const auto& [x, y] : cells_other_than({"Floor", "SpaceShip Wall"})) {
      EXPECT_TRUE(is(x, y, "Drawing Door (closed)"));
      EXPECT_TRUE(x == 7 || x == 14 || x == 21 || x == 28) << x << "," << y;
      EXPECT_GE(y, 1);
      EXPECT_LE(y, 4);
      ++doors_in_wall[x];
    }
    EXPECT_EQ(doors_in_wall.size(), 4u);
    for (const auto& [x, doors] : doors_in_wall) EXPECT_LE(doors, 2) << x;
  }
}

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

TEST_F(ToolkitTest, TooFewOrTooManyAreasGetNoDoor) {
  std::vector<std::string> four = five_rooms;
  for (std::string& row : four) row[28] = '.';
  std::vector<std::string> thirty(7, std::string(40, '#'));
  for (int32_t room = 0; room < 30; ++room) thirty[1 + room / 15 * 4][1 + room % 15 * 2] = '.';
  for (const auto& [name, rows] : {std::pair{"four", four}, std::pair{"thirty", thirty}}) {
    SCOPED_TRACE(name);
    lay(rows);
    EXPECT_FALSE(connect_rooms_with_doors(level.map));
    EXPECT_EQ(count_terrain("Drawing Door (closed)"), 0);
  }
}

TEST_F(ToolkitTest, AStairsRecordMarksItsCellAndGoesLast) {
  lay({}, "Floor");
  SCHODY* first = add_stairs_record(level.map, 5, 6, terrain("Stairs (down)"), "x02", "Enterance to Lower Halls", 1, 1);
  SCHODY* second = add_stairs_record(level.map, 7, 8, terrain("Stairs (up)"), "x00", "Lift to Upper Halls", 0, 10);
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
  EXPECT_EQ(level.map.place_name(5, 6), "Enterance to Lower Halls");
}

TEST_F(ToolkitTest, AStairsRecordOffTheMapWritesNoCell) {
  lay({}, "Floor");
  for (const auto& [x, y] : {std::pair{42, 0}, std::pair{40, 38}, std::pair{0, 24}, std::pair{-1, 5}}) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    SCHODY* record = add_stairs_record(level.map, x, y, terrain("Stairs (down)"), "x02", "Down", 1, 1);
    EXPECT_EQ(record->x, x);
    EXPECT_EQ(record->y, y);
    EXPECT_EQ(count_terrain("Floor"), map_width * map_height);
    for (int32_t cx = 0; cx < map_width; ++cx) {
      for (int32_t cy = 0; cy < map_height; ++cy) ASSERT_FALSE(level.map.has_stairs(cx, cy));
    }
  }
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
  place_linked_stairs(level.map, STAIRS_DIRECTION::up, "Lift to ", STAIRS_CELL::random_floor, true);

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
  EXPECT_EQ(level.exits, (std::map<std::string, std::list<std::string>>{{"x01", {}}}));
  EXPECT_EQ(level.entrances, (std::map<std::string, std::list<std::string>>{{"x01", {}}}));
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
  const CELL_SET used{{records[0]->x, records[0]->y}, {records[1]->x, records[1]->y}};
  EXPECT_EQ(used, (CELL_SET{{5, 5}, {30, 20}}));
  EXPECT_EQ(count_terrain("Floor"), 0);

  // The same for the random floor rules.
  for (const STAIRS_CELL rule : {STAIRS_CELL::random_floor, STAIRS_CELL::random_floor_whole_map}) {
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
