#include "world/fov.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "tests/support/map_fixture.h"
#include "world/map.h"

namespace {

// The in_fov marks as a picture: 'o' for a cell in view, '-' otherwise.
std::vector<std::string> view_picture(const MAP& map, int32_t width = map_width, int32_t height = map_height) {
  std::vector<std::string> rows;
  for (int32_t y = 0; y < height; ++y) {
    std::string row;
    for (int32_t x = 0; x < width; ++x) row += map.cells[x][y].in_fov ? 'o' : '-';
    rows.push_back(row);
  }
  return rows;
}

int count_in_view(const MAP& map) {
  int n = 0;
  for (const auto& column : map.cells) {
    for (const CELL& cell : column) n += cell.in_fov;
  }
  return n;
}

class FovTest : public MapTest {
 protected:
  void look(POINT from, int32_t radius) { calculate_fov(fov, map.get(), from.x, from.y, radius); }

  SIMPLEFOV fov;
};

TEST_F(FovTest, OpenRoomIsSeenUpToItsWallsInclusive) {
  const auto labels = picture({
      "############",
      "#..........#",
      "#..........#",
      "#...@......#",
      "#..........#",
      "############",
  });
  look(labels.at('@'), 50);
  std::vector<std::string> expected(6, std::string(12, 'o'));
  for (auto& row : expected) row += std::string(28, '-');
  for (int32_t y = 6; y < map_height; ++y) expected.push_back(std::string(40, '-'));
  EXPECT_EQ(view_picture(*map), expected);
}

TEST_F(FovTest, ViewIsASquareOfTheRadius) {
  picture({}, '.');
  look({20, 12}, 3);
  EXPECT_EQ(count_in_view(*map), 49);
  for (int32_t x = 17; x <= 23; ++x) {
    for (int32_t y = 9; y <= 15; ++y) EXPECT_TRUE(map->in_view(x, y)) << x << "," << y;
  }
}

TEST_F(FovTest, RadiusZeroSeesOnlyTheViewersCell) {
  picture({}, '.');
  look({20, 12}, 0);
  EXPECT_EQ(count_in_view(*map), 1);
  EXPECT_TRUE(map->in_view(20, 12));
}

TEST_F(FovTest, EnclosedViewerSeesItsEightNeighboursAndItself) {
  const auto labels = picture(
      {
          ".......",
          ".......",
          "..###..",
          "..#@#..",
          "..###..",
          ".......",
      },
      '.');
  look(labels.at('@'), 50);
  EXPECT_EQ(count_in_view(*map), 9);
  for (int32_t x = 2; x <= 4; ++x) {
    for (int32_t y = 2; y <= 4; ++y) EXPECT_TRUE(map->in_view(x, y));
  }
}

TEST_F(FovTest, PillarBesideTheViewerHidesOnlyTheCellsStraightBehindIt) {
  const auto labels = picture({
      "############",
      "#..........#",
      "#..........#",
      "#...@#.....#",
      "#..........#",
      "#..........#",
      "############",
  });
  look(labels.at('@'), 50);
  EXPECT_TRUE(map->in_view(5, 3));  // the pillar itself
  for (int32_t x = 6; x <= 11; ++x) EXPECT_FALSE(map->in_view(x, 3)) << x;
  EXPECT_TRUE(map->in_view(5, 2));
  EXPECT_TRUE(map->in_view(5, 4));
  // The shadow's edges: the diagonals past the pillar stay open.
  EXPECT_TRUE(map->in_view(7, 0));
  EXPECT_TRUE(map->in_view(7, 6));
  EXPECT_TRUE(map->in_view(0, 3));  // the other side is open up to the wall
}

// Checked by hand, cell by cell: only the octant between north and
// north-west is open, and two pillars stand in one of its rows with a gap
// between them. The scan splits at each pillar: the run beside the diagonal
// ends at once, the gap goes on as a narrow cone of its own, and the run
// beside the axis goes on with its start slope moved past the pillars.
TEST_F(FovTest, TwoPillarsInOneRowSplitTheOctantScan) {
  const auto labels = picture({
      "##########",
      "##########",
      "#........#",
      "##.......#",
      "###......#",
      "####.#.#.#",
      "#####....#",
      "######...#",
      "#######..#",
      "########@#",
      "##########",
  });
  look(labels.at('@'), 50);
  const std::vector<std::string> expected = {
      "----------",  //
      "o---oo-ooo",  // the top wall: seen through the gap and beside the axis
      "-o--oo-ooo",  //
      "--o--o-ooo",  //
      "---o-ooooo",  // (4, 4) is behind the left pillar
      "----oooooo",  // the two pillars and the gap
      "-----ooooo",  //
      "------oooo",  //
      "-------ooo",  //
      "-------ooo",  //
      "-------ooo",  //
  };
  EXPECT_EQ(view_picture(*map, 10, 11), expected);
}

TEST_F(FovTest, WallHidesTheNextRoom) {
  const auto labels = picture({
      "###########",
      "#...#.....#",
      "#.@.#..1..#",
      "#...#.....#",
      "###########",
  });
  look(labels.at('@'), 50);
  EXPECT_TRUE(map->in_view(4, 2));
  for (int32_t x = 5; x <= 10; ++x) {
    for (int32_t y = 1; y <= 3; ++y) EXPECT_FALSE(map->in_view(x, y)) << x << "," << y;
  }
}

// The map's edge stops sight like a wall: a viewer near the corner of an open
// map sees what the same viewer sees one cell further in, with walls along
// the top row and the left column, shifted back by that cell.
TEST_F(FovTest, MapEdgeActsAsAWall) {
  const std::vector<std::string> near_corner = {
      "..........",
      "....#.....",
      "..........",
      "..@...#...",
      ".#........",
      "......#...",
      "..........",
  };
  std::vector<std::string> walled = {std::string(11, '#')};
  for (const std::string& row : near_corner) walled.push_back("#" + row);

  const auto at_edge = picture(near_corner, '.');
  look(at_edge.at('@'), 8);
  const std::vector<std::string> seen_at_edge = view_picture(*map, 12, 12);
  ASSERT_EQ(count_in_view(*map) > 20, true);

  const auto inside = picture(walled, '.');
  look(inside.at('@'), 8);
  const std::vector<std::string> seen_inside = view_picture(*map, 13, 13);
  for (int32_t y = 0; y < 12; ++y) {
    EXPECT_EQ(seen_inside[y + 1].substr(1), seen_at_edge[y]) << "row " << y;
  }
}

TEST_F(FovTest, NothingOutsideTheMapIsMarked) {
  picture({}, '.');
  look({0, 0}, 50);
  EXPECT_EQ(count_in_view(*map), map_width * map_height);
  look({39, 23}, 2);
  EXPECT_EQ(count_in_view(*map), 9);
}

// A map that is its own mirror image in both axes around the viewer gives a
// view that is too, for pillars anywhere.
TEST_F(FovTest, MirroredMapGivesAMirroredView) {
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u}) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    picture({}, '.');
    init_genrand(seed);
    // Column 39 and row 23 mirror the outside of the map: they block.
    for (int32_t x = 0; x < map_width; ++x) map->cells[x][23] = test_terrain("Wall");
    for (int32_t y = 0; y < map_height; ++y) map->cells[39][y] = test_terrain("Wall");
    for (int n = 0; n < 40; ++n) {
      const int32_t x = random_below(19);
      const int32_t y = random_below(11);
      for (POINT p : {POINT{x, y}, POINT{38 - x, y}, POINT{x, 22 - y}, POINT{38 - x, 22 - y}}) {
        map->cells[p.x][p.y] = test_terrain("Wall");
      }
    }
    for (int32_t radius : {50, 7}) {
      SCOPED_TRACE(testing::Message() << "radius " << radius);
      look({19, 11}, radius);
      for (int32_t x = 0; x <= 38; ++x) {
        for (int32_t y = 0; y <= 22; ++y) {
          ASSERT_EQ(map->in_view(x, y), map->in_view(38 - x, y)) << x << "," << y;
          ASSERT_EQ(map->in_view(x, y), map->in_view(x, 22 - y)) << x << "," << y;
        }
      }
    }
  }
}

TEST_F(FovTest, EachComputationStartsFromCleanMarks) {
  picture({}, '.');
  look({5, 5}, 2);
  map->set_lit(30, 20);
  map->add_ai_marks(30, 20, 0x8);
  look({30, 20}, 1);
  EXPECT_FALSE(map->in_view(5, 5));
  EXPECT_TRUE(map->in_view(30, 20));
  EXPECT_FALSE(map->is_lit(30, 20));
  EXPECT_EQ(map->get_ai_marks(30, 20), 0);
  EXPECT_EQ(count_in_view(*map), 9);
}

// A load writes the cells whole; the view after it still starts clean.
TEST_F(FovTest, MarksWrittenWithTheCellsAreClearedByTheNextView) {
  picture({}, '.');
  look({5, 5}, 1);
  CELL& loaded = map->cells[30][20];
  loaded.in_fov = loaded.lit = true;
  loaded.marks = 0x40;
  map->forget_view_mark_list();
  look({5, 5}, 1);
  EXPECT_FALSE(map->in_view(30, 20));
  EXPECT_FALSE(map->is_lit(30, 20));
  EXPECT_EQ(map->get_ai_marks(30, 20), 0);
  EXPECT_EQ(count_in_view(*map), 9);
}

TEST_F(FovTest, WithoutAMapNothingHappens) {
  calculate_fov(fov, nullptr, 3, 3, 10);
  SUCCEED();
}

// Another calculator sees through the same two questions: one that records
// the marks itself finds exactly the level calculator's cells.
class RecordingFov final : public FOV {
 public:
  bool blocks_sight(MAP& map, int32_t x, int32_t y) override { return map.blocks_los(x, y); }
  void mark_in_fov(MAP& map, int32_t x, int32_t y) override {
    if (map.is_inside(x, y)) marked.insert({x, y});
  }
  std::set<std::pair<int32_t, int32_t>> marked;
};

TEST_F(FovTest, AnyCalculatorAnswersThroughTheInterface) {
  picture(
      {
          "..........#.........",
          "...#..W.......#.....",
          "........@...........",
          ".....##.......+.....",
          "..#.........#.......",
      },
      '.');
  RecordingFov recording;
  calculate_fov(recording, map.get(), 8, 2, 12);
  look({8, 2}, 12);
  std::set<std::pair<int32_t, int32_t>> expected;
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      if (map->in_view(x, y)) expected.insert({x, y});
    }
  }
  EXPECT_EQ(recording.marked, expected);
  EXPECT_GT(expected.size(), 50u);
}

}  // namespace
