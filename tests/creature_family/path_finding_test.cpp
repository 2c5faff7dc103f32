// Finding the way: the straight line, the flood round walls, doors and
// danger, the order of equal ways, and goals that cannot be reached.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "creature_family/movement.h"
#include "creature_family/path_finding.h"
#include "tests/creature_family/creature_fixture.h"

namespace {

// Dangerous where the test says, counting every question.
struct Seeker : WROGI {
  int32_t cell_danger(int32_t at_x, int32_t at_y) override {
    ++danger_calls;
    const auto found = dangers.find({at_x, at_y});
    return found == dangers.end() ? 0 : found->second;
  }
  std::map<std::pair<int32_t, int32_t>, int32_t> dangers;
  int danger_calls = 0;
};

constexpr int32_t int_max = std::numeric_limits<int32_t>::max();
constexpr int32_t int_min = std::numeric_limits<int32_t>::min();

class PathFindingTest : public CreatureTest {
 protected:
  Seeker* seeker_at(POINT at, int32_t direction = facing::SOUTH) {
    Seeker* seeker = place<Seeker>(at.x, at.y);
    seeker->direction = direction;
    return seeker;
  }

  // The facing chosen for the first step from '@' towards '1'.
  int32_t first_step(const std::vector<std::string>& rows) {
    const MapPicture map = picture(rows);
    Seeker* seeker = seeker_at(map.at('@'), facing::NONE);
    EXPECT_TRUE(choose_step_towards(*seeker, map.at('1').x, map.at('1').y, false));
    return seeker->direction;
  }

  // Steps towards the goal until the seeker stands on it (or gives up);
  // the cells it stood on, in order.
  static std::vector<POINT> walk(Seeker& seeker, POINT goal, bool doors_allowed, int limit = 60) {
    std::vector<POINT> path = {{seeker.x, seeker.y}};
    for (int step = 0; step < limit; ++step) {
      if (!choose_step_towards(seeker, goal.x, goal.y, doors_allowed)) break;
      if (seeker.direction == facing::NONE) break;
      if (seeker.move_forward() != move_result::MOVED) break;
      path.push_back({seeker.x, seeker.y});
    }
    return path;
  }
};

TEST_F(PathFindingTest, AClearStraightLineIsFollowedWithoutBuildingTheMaps) {
  Seeker* seeker = seeker_at({3, 5});
  EXPECT_TRUE(choose_step_towards(*seeker, 9, 5, false));
  EXPECT_EQ(seeker->direction, facing::EAST);
  // Only the five cells between walker and goal were asked about.
  EXPECT_EQ(seeker->danger_calls, 5);
}

TEST_F(PathFindingTest, AGoalDiagonallyAwayAcrossFreeFloorKeepsTheFacing) {
  Seeker* seeker = seeker_at({3, 5}, facing::WEST);
  EXPECT_TRUE(choose_step_towards(*seeker, 6, 8, false));
  EXPECT_EQ(seeker->direction, facing::WEST);
  EXPECT_TRUE(choose_step_towards(*seeker, 4, 6, false));  // diagonally next to it
  EXPECT_EQ(seeker->direction, facing::WEST);
}

TEST_F(PathFindingTest, StandingOnTheGoalFacesNowhereAndDoesNotMove) {
  Seeker* seeker = seeker_at({4, 4}, facing::EAST);
  EXPECT_TRUE(choose_step_towards(*seeker, 4, 4, false));
  EXPECT_EQ(seeker->direction, facing::NONE);
  EXPECT_EQ(seeker->move_forward(), move_result::BLOCKED);
  EXPECT_EQ((POINT{seeker->x, seeker->y}), (POINT{4, 4}));
}

TEST_F(PathFindingTest, NoGoalAndGoalsOffTheMapFindNoWay) {
  const POINT goals[] = {{-1, 7},    {7, -1},         {-1, -1},       {40, 5},
                         {5, 24},    {-2, 3},         {3, -2},        {1000, 1000},
                         {39, 1000}, {int_max, 5},    {int_min, 5},   {int_max, int_min}};
  Seeker* seeker = seeker_at({4, 4}, facing::EAST);
  for (const POINT goal : goals) {
    SCOPED_TRACE(testing::Message() << "goal " << goal.x << "," << goal.y);
    EXPECT_FALSE(choose_step_towards(*seeker, goal.x, goal.y, true));
    EXPECT_EQ(seeker->direction, facing::EAST);
    EXPECT_EQ(seeker->danger_calls, 0);
  }
}

TEST_F(PathFindingTest, AWalkerOffTheMapFindsNoWay) {
  for (const POINT at : {POINT{-1, -1}, POINT{45, 3}, POINT{3, int_min}}) {
    SCOPED_TRACE(testing::Message() << "walker " << at.x << "," << at.y);
    Seeker lost;  // placed by hand: the map knows nothing of it
    lost.x = at.x;
    lost.y = at.y;
    lost.direction = facing::NORTH;
    EXPECT_FALSE(choose_step_towards(lost, 5, 5, true));
    EXPECT_EQ(lost.direction, facing::NORTH);
  }
}

TEST_F(PathFindingTest, EqualWaysRoundAWallAreTriedNorthEastSouthWest) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
    int32_t expected;
  };
  const Case cases[] = {
      {"north before south",
       {
           "#######",
           "#.....#",
           "#.@#1.#",
           "#.....#",
           "#######",
       },
       facing::NORTH},
      {"east before south",
       {
           "#######",
           "#.....#",
           "#.@...#",
           "#..#..#",
           "#...1.#",
           "#######",
       },
       facing::EAST},
      {"south before west",
       {
           "######",
           "#....#",
           "#..#.#",
           "#..@##",
           "#.#..#",
           "#1...#",
           "######",
       },
       facing::SOUTH},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MapPicture map = picture(c.rows);
    Seeker* seeker = seeker_at(map.at('@'), facing::NONE);
    // Danger anywhere, even inside a far wall, floods the whole map, so
    // that both ways are measured.
    seeker->dangers[{30, 20}] = 1;
    EXPECT_TRUE(choose_step_towards(*seeker, map.at('1').x, map.at('1').y, false));
    EXPECT_EQ(seeker->direction, c.expected);
    level.clear_level();
  }
}

TEST_F(PathFindingTest, TheStraightStepWinsATieWithTheBestNeighbour) {
  // North, south and west are all seven steps from the goal; north is met
  // first, but the line's own first step (west) is as cheap and wins.
  EXPECT_EQ(first_step({
                "#########",
                "#.......#",
                "#1..#..@#",
                "#.......#",
                "#########",
            }),
            facing::WEST);
}

TEST_F(PathFindingTest, WithoutDangerTheSideTheFloodReachesFirstIsTaken) {
  // The flood spreads east, west, south, north, and stops at the first cell
  // it takes beside the walker: here one south of the wall, so the equal
  // northern way is never measured.
  EXPECT_EQ(first_step({
                "#######",
                "#.....#",
                "#.@#1.#",
                "#.....#",
                "#######",
            }),
            facing::SOUTH);
}

TEST_F(PathFindingTest, WalksTheShortestWayRoundACupToTheGoal) {
  const MapPicture map = picture({
      "###########",
      "#....1....#",
      "#.#######.#",
      "#.#..@..#.#",
      "#.#.....#.#",
      "#.........#",
      "###########",
  });
  Seeker* seeker = seeker_at(map.at('@'), facing::NORTH);
  const std::vector<POINT> path = walk(*seeker, map.at('1'), false);
  EXPECT_EQ(path.back(), map.at('1'));
  EXPECT_EQ(path.size(), 15u);  // 14 steps
  std::set<std::pair<int32_t, int32_t>> cells;
  for (const POINT p : path) cells.insert({p.x, p.y});
  EXPECT_EQ(cells.size(), path.size()) << "no cell is stood on twice";
}

TEST_F(PathFindingTest, AnUnreachableGoalLeavesTheFacingAsItWas) {
  struct Case {
    const char* name;
    std::vector<std::string> rows;
  };
  // '2' is a creature in the corridor: cells with a creature are not entered.
  const Case cases[] = {
      {"walled in",
       {
           "#######",
           "#@..#1#",
           "#...###",
           "#######",
       }},
      {"a creature in the only corridor",
       {
           "#########",
           "#@.2..1.#",
           "#########",
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MapPicture map = picture(c.rows);
    if (map.labels.count('2')) place<Seeker>(map.at('2').x, map.at('2').y);
    Seeker* seeker = seeker_at(map.at('@'), facing::SOUTH);
    EXPECT_FALSE(choose_step_towards(*seeker, map.at('1').x, map.at('1').y, true));
    EXPECT_EQ(seeker->direction, facing::SOUTH);
    level.clear_level();
  }
}

TEST_F(PathFindingTest, AClosedDoorOnTheOnlyWayIsTakenWhenDoorsAreAllowed) {
  const MapPicture map = picture({
      "#######",
      "#@.+.1#",
      "#######",
  });
  Seeker* seeker = seeker_at(map.at('@'), facing::SOUTH);
  EXPECT_FALSE(choose_step_towards(*seeker, map.at('1').x, map.at('1').y, false));
  EXPECT_EQ(seeker->direction, facing::SOUTH);

  ASSERT_TRUE(choose_step_towards(*seeker, map.at('1').x, map.at('1').y, true));
  EXPECT_EQ(seeker->direction, facing::EAST);
  ASSERT_EQ(seeker->move_forward(), move_result::MOVED);
  ASSERT_TRUE(choose_step_towards(*seeker, map.at('1').x, map.at('1').y, true));
  EXPECT_EQ(seeker->direction, facing::EAST);
  // The caller opens it.
  EXPECT_EQ(seeker->move_forward(), move_result::DOOR);
  EXPECT_EQ(seeker->x, 2);
}

TEST_F(PathFindingTest, DangerousCellsAreWalkedRound) {
  const MapPicture map = picture({
      "#########",
      "#.......#",
      "#@..2..1#",
      "#.......#",
      "#########",
  });
  Seeker* seeker = seeker_at(map.at('@'), facing::NONE);
  const POINT danger = map.at('2');
  seeker->dangers[{danger.x, danger.y}] = 10;
  const std::vector<POINT> path = walk(*seeker, map.at('1'), false);
  EXPECT_EQ(path.back(), map.at('1'));
  for (const POINT p : path) EXPECT_FALSE(p == danger) << "stood on the dangerous cell";
  // Two steps round the danger: 6 + 2.
  EXPECT_EQ(path.size(), 9u);
}

// ---- the flood ----

PATH_MAP filled(int32_t value) {
  PATH_MAP map;
  map.fill(value);
  return map;
}

TEST_F(PathFindingTest, TheFloodGivesEveryCellItsCheapestCostToTheGoal) {
  PATH_MAP cost = filled(1);
  PATH_MAP distance = filled(path_unreached);
  cost[5 + map_width * 0] = 7;             // an expensive cell on the top row
  distance[2 + map_width * 2] = path_blocked;  // a cell nobody enters
  distance[0] = path_blocked;              // the goal is flooded whatever it held

  EXPECT_TRUE(flood_distance_map(distance, cost, 39, 23, 0, 0, false));
  EXPECT_EQ(distance_map_at(distance, 0, 0), 0);
  EXPECT_EQ(distance_map_at(distance, 2, 2), path_blocked);
  // A cell's distance counts its own price and those on the way, not the goal's.
  EXPECT_EQ(distance_map_at(distance, 4, 0), 4);
  EXPECT_EQ(distance_map_at(distance, 5, 0), 11);  // 7 + the 4 of its cheapest neighbour
  EXPECT_EQ(distance_map_at(distance, 6, 0), 8);   // round the expensive cell below
  EXPECT_EQ(distance_map_at(distance, 2, 3), 5);
  EXPECT_EQ(distance_map_at(distance, 39, 23), 62);
  EXPECT_EQ(distance_map_at(distance, 39, 0), 41);
}

// The first-in first-out flood of the rules, run to its end: each cell is
// taken again whenever its distance falls.
bool plain_flood(PATH_MAP& distance, const PATH_MAP& cost, int32_t cx, int32_t cy, int32_t gx, int32_t gy) {
  std::vector<std::pair<int32_t, int32_t>> queue = {{gx, gy}};
  distance[gx + map_width * gy] = 0;
  bool found = false;
  for (size_t head = 0; head < queue.size(); ++head) {
    const auto [hx, hy] = queue[head];
    const int64_t so_far = distance[hx + map_width * hy];
    for (const auto& [nx, ny] : {std::pair{hx + 1, hy}, {hx - 1, hy}, {hx, hy + 1}, {hx, hy - 1}}) {
      if (nx < 0 || ny < 0 || nx >= map_width || ny >= map_height) continue;
      const int32_t at = nx + map_width * ny;
      if (so_far + cost[at] < distance[at]) {
        distance[at] = static_cast<int32_t>(so_far + cost[at]);
        queue.push_back({nx, ny});
      }
    }
    found |= std::abs(hx - cx) <= 1 && std::abs(hy - cy) <= 1;
  }
  return found;
}

TEST_F(PathFindingTest, TheFullFloodEndsWhereTheFirstInFirstOutFloodEnds) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE(seed);
    init_genrand(seed);
    PATH_MAP cost;
    PATH_MAP distance;
    for (int32_t at = 0; at < path_map_size; ++at) {
      cost[at] = random_below(4) == 0 ? 1 + random_below(40) : 1 + random_below(2);
      distance[at] = random_below(seed) == 1 ? path_blocked : path_unreached;
    }
    PATH_MAP expected = distance;
    const bool reached = plain_flood(expected, cost, 37, 20, 1, 2);
    EXPECT_EQ(flood_distance_map(distance, cost, 37, 20, 1, 2, false), reached);
    EXPECT_EQ(distance, expected);
  }
}

TEST_F(PathFindingTest, TheFloodStopsEarlyOnceItReachesTheCreature) {
  PATH_MAP cost = filled(1);
  PATH_MAP distance = filled(path_unreached);
  EXPECT_TRUE(flood_distance_map(distance, cost, 3, 0, 0, 0, true));
  EXPECT_EQ(distance_map_at(distance, 2, 0), 2);
  EXPECT_EQ(distance_map_at(distance, 20, 10), path_unreached);

  distance = filled(path_unreached);
  distance[1 + map_width * 0] = path_blocked;
  distance[0 + map_width * 1] = path_blocked;
  EXPECT_FALSE(flood_distance_map(distance, cost, 3, 0, 0, 0, true));  // the goal is shut in
}

TEST_F(PathFindingTest, TheFloodWritesNothingForAGoalOffTheMap) {
  const PATH_MAP cost = filled(1);
  for (const POINT goal : {POINT{40, 0}, POINT{0, 24}, POINT{-1, -1}, POINT{-40, 1},
                           POINT{int_min, int_max}, POINT{39, int_max}}) {
    SCOPED_TRACE(testing::Message() << "goal " << goal.x << "," << goal.y);
    PATH_MAP distance = filled(77);
    EXPECT_FALSE(flood_distance_map(distance, cost, 5, 5, goal.x, goal.y, false));
    EXPECT_EQ(distance, filled(77));
  }
  const PATH_MAP distance = filled(77);
  EXPECT_EQ(distance_map_at(distance, 39, 23), 77);
  EXPECT_EQ(distance_map_at(distance, 40, 0), path_blocked);
  EXPECT_EQ(distance_map_at(distance, 0, -1), path_blocked);
  EXPECT_EQ(distance_map_at(distance, int_min, int_max), path_blocked);
}

}  // namespace
