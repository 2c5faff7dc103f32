// Finding the way: the straight line, the flood round walls, doors and
// danger, the order of equal ways, and goals that cannot be reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/geometry.h"
#include "core/random.h"
#include "creature_family/movement.h"
#include "creature_family/monster.h"
#include "creature_family/path_finding.h"
#include "item_family/item.h"
#include "tests/creature_family/creature_fixture.h"

namespace {

// Dangerous where the test says, counting every question.
struct Seeker : WROGI {
  // Counts the call before the lookup, so a cell that answers 0 is counted too. The tests read
  // danger_calls to tell how many cells a search looked at.
  int32_t cell_danger(int32_t at_x, int32_t at_y) override {
    ++danger_calls;
    const auto found = dangers.find({at_x, at_y});
    return found == dangers.end() ? 0 : found->second;
  }
  // A test may put a danger on any cell, walls included, so the search must not pass over a cell
  // on the ground that this creature could have no danger there.
  int32_t danger_reach() const override { return danger_where::ANYWHERE; }
  // Keyed by column, then row. A value of 0 or less is no danger: the search raises a cell's price
  // only for values above 0.
  std::map<std::pair<int32_t, int32_t>, int32_t> dangers;
  int danger_calls = 0;
};

// Coordinates at the ends of the range. Adding 1 to this one, or taking 1 from the next,
// overflows, so the bounds have to be tested before any such sum.
constexpr int32_t int_max = std::numeric_limits<int32_t>::max();
constexpr int32_t int_min = std::numeric_limits<int32_t>::min();

class PathFindingTest : public CreatureTest {
 protected:
  // The seeker stands on the level, so its own cell counts as taken. Its facing is set because the
  // tests tell by it whether a search turned the creature or left it alone.
  Seeker* seeker_at(POINT at, int32_t direction = facing::SOUTH) {
    Seeker* seeker = place<Seeker>(at.x, at.y);
    seeker->direction = direction;
    return seeker;
  }

  // The facing chosen for the first step from '@' towards '1'.
  int32_t first_step(const std::vector<std::string>& rows) {
    const MapPicture map = picture(rows);
    // Starting from NONE, the facing returned can only come from the search.
    Seeker* seeker = seeker_at(map.at('@'), facing::NONE);
    EXPECT_TRUE(choose_step_towards(*seeker, map.at('1').x, map.at('1').y, false));
    return seeker->direction;
  }

  // Steps towards the goal until the seeker stands on it (or gives up);
  // the cells it stood on, in order.
  static std::vector<POINT> walk(Seeker& seeker, POINT goal, bool doors_allowed, int limit = 60) {
    // The start cell is the first entry, so a walk of n steps gives n + 1 cells.
    std::vector<POINT> path = {{seeker.x, seeker.y}};
    // The limit ends a walk that swings between two cells, which would otherwise go on for ever.
    for (int step = 0; step < limit; ++step) {
      if (!choose_step_towards(seeker, goal.x, goal.y, doors_allowed)) break;
      // On the goal the search still answers true but faces nowhere, and this is how a finished
      // walk ends.
      if (seeker.direction == facing::NONE) break;
      if (seeker.move_forward() != move_result::MOVED) break;
      path.push_back({seeker.x, seeker.y});
    }
    return path;
  }
};

TEST_F(PathFindingTest, AClearStraightLineIsFollowedWithoutBuildingTheMaps) {
  Seeker* seeker = seeker_at({3, 5});
  // The seeker starts facing south, so EAST shows a turn. The goal is on the same row, with
  // columns 4 to 8 in between; neither end of the line is asked about.
  EXPECT_TRUE(choose_step_towards(*seeker, 9, 5, false));
  EXPECT_EQ(seeker->direction, facing::EAST);
  // Only the five cells between walker and goal were asked about.
  EXPECT_EQ(seeker->danger_calls, 5);
}

TEST_F(PathFindingTest, AGoalDiagonallyAwayAcrossFreeFloorKeepsTheFacing) {
  Seeker* seeker = seeker_at({3, 5}, facing::WEST);
  // True says that the line to the goal is free, not that the facing leads along it. The line's
  // first cell is (4, 6), a diagonal neighbour, and no turn is made for it.
  EXPECT_TRUE(choose_step_towards(*seeker, 6, 8, false));
  EXPECT_EQ(seeker->direction, facing::WEST);
  EXPECT_TRUE(choose_step_towards(*seeker, 4, 6, false));  // diagonally next to it
  EXPECT_EQ(seeker->direction, facing::WEST);
}

TEST_F(PathFindingTest, StandingOnTheGoalFacesNowhereAndDoesNotMove) {
  Seeker* seeker = seeker_at({4, 4}, facing::EAST);
  EXPECT_TRUE(choose_step_towards(*seeker, 4, 4, false));
  // NONE is the sign of arrival. A caller that moves without looking at it is blocked and stays on
  // (4, 4).
  EXPECT_EQ(seeker->direction, facing::NONE);
  EXPECT_EQ(seeker->move_forward(), move_result::BLOCKED);
  EXPECT_EQ((POINT{seeker->x, seeker->y}), (POINT{4, 4}));
}

TEST_F(PathFindingTest, NoGoalAndGoalsOffTheMapFindNoWay) {
  // The map is 40 by 24, so (40, 5) and (5, 24) are one past its edges, and a -1 in either
  // coordinate stands for no goal. Pairs with one good coordinate show that both are tested.
  const POINT goals[] = {{-1, 7},    {7, -1},         {-1, -1},       {40, 5},
                         {5, 24},    {-2, 3},         {3, -2},        {1000, 1000},
                         {39, 1000}, {int_max, 5},    {int_min, 5},   {int_max, int_min}};
  Seeker* seeker = seeker_at({4, 4}, facing::EAST);
  for (const POINT goal : goals) {
    SCOPED_TRACE(testing::Message() << "goal " << goal.x << "," << goal.y);
    EXPECT_FALSE(choose_step_towards(*seeker, goal.x, goal.y, true));
    EXPECT_EQ(seeker->direction, facing::EAST);
    // No cell was asked about: such a goal is refused before the line to it is looked at.
    EXPECT_EQ(seeker->danger_calls, 0);
  }
}

TEST_F(PathFindingTest, AWalkerOffTheMapFindsNoWay) {
  // The goal (5, 5) is a good one, so the refusal comes from the walker's own cell.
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
  // On these three maps the first cell of the straight line is a wall, so the straight step cannot
  // settle the tie. On the first, the cells north and south of the walker at (2, 2) both cost 3 to
  // the goal at (4, 2), and north is tried first.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MapPicture map = picture(c.rows);
    Seeker* seeker = seeker_at(map.at('@'), facing::NONE);
    // Danger anywhere, even inside a far wall, floods the whole map, so
    // that both ways are measured.
    seeker->dangers[{30, 20}] = 1;
    EXPECT_TRUE(choose_step_towards(*seeker, map.at('1').x, map.at('1').y, false));
    EXPECT_EQ(seeker->direction, c.expected);
    // The walker would otherwise stay on the level as an obstacle on the next map.
    level.clear_level();
  }
}

// The cell to the west is five columns from the goal and the wall adds two steps: 7. The straight
// step wins when it costs no more than the best neighbour; it need not cost less.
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

// With the goal at (4, 2) the flood takes (3, 3), diagonally next to the walker at (2, 2), while
// (3, 1) still waits in the queue. Taking it prices the southern neighbour at 3, and the flood
// ends there. The same map with a danger on it gives north.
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
  // Two steps down out of the cup, four to one side, four up and four back along the top. The ways
  // east and west are equal and the search starts afresh on each cell, so the count also shows
  // that the walk does not waver between them.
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
    // Doors are allowed, but there is none on these maps to help. The facing is written only after
    // the flood has come beside the walker, so a failed search leaves SOUTH.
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

  // A closed door costs 2 where floor costs 1, so the flood now passes through it. The straight
  // line still counts as not free, which makes the facing come from the flood.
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
  // Danger is a price, not a wall: straight on costs 6 + 10 = 16, the way round costs 8. With a
  // danger of 1 the straight way would cost 7 and be the cheaper one.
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
  // A cell's place in the map is x + map_width * y, so this is (5, 0).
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
  // Along the top row the cost would be 38 + 7 = 45. Leaving the row before the expensive cell and
  // coming back adds two steps to the 39 columns: 41.
  EXPECT_EQ(distance_map_at(distance, 39, 0), 41);
}

// The first-in first-out flood of the rules: each cell is taken again
// whenever its distance falls; with stop_early it ends at the first cell
// taken beside the creature, otherwise it runs to its end.
bool plain_flood(PATH_MAP& distance, const PATH_MAP& cost, int32_t cx, int32_t cy, int32_t gx, int32_t gy,
                 bool stop_early = false) {
  std::vector<std::pair<int32_t, int32_t>> queue = {{gx, gy}};
  // The goal must lie on the map, as nothing here tests it. The 0 overwrites path_blocked, so a
  // goal with a creature on it can still be flooded from.
  distance[gx + map_width * gy] = 0;
  bool found = false;
  for (size_t head = 0; head < queue.size(); ++head) {
    // A copy, not a reference: the push_back below may move the queue's memory.
    const auto [hx, hy] = queue[head];
    // 64 bits, because a price may be as high as int_max and the sum below would overflow 32.
    const int64_t so_far = distance[hx + map_width * hy];
    // East, west, south, north. The order decides which of two equal sides an early stop reaches
    // first, so changing it changes the expected facings.
    for (const auto& [nx, ny] : {std::pair{hx + 1, hy}, {hx - 1, hy}, {hx, hy + 1}, {hx, hy - 1}}) {
      if (nx < 0 || ny < 0 || nx >= map_width || ny >= map_height) continue;
      const int32_t at = nx + map_width * ny;
      // Strictly less, so an equal cost does not queue a cell again, and with prices of at least 1
      // the loop comes to an end. Blocked cells stay blocked because no sum is below path_blocked.
      if (so_far + cost[at] < distance[at]) {
        distance[at] = static_cast<int32_t>(so_far + cost[at]);
        queue.push_back({nx, ny});
      }
    }
    // Tested after the neighbours are priced. When the flood stops early, the cells around the one
    // just taken already have their distances, and the choice of a step needs them.
    found |= std::abs(hx - cx) <= 1 && std::abs(hy - cy) <= 1;
    if (found && stop_early) return true;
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
      // A quarter of the cells cost up to 40, the rest 1 or 2. Such uneven prices make a longer
      // way cheaper than one found earlier, so cells have to be taken again.
      cost[at] = random_below(4) == 0 ? 1 + random_below(40) : 1 + random_below(2);
      // Seed 1 blocks nothing, since random_below(1) cannot be 1. Seeds 2, 3 and 4 block about a
      // half, a third and a quarter of the cells.
      distance[at] = random_below(seed) == 1 ? path_blocked : path_unreached;
    }
    // Copied before either flood runs, so that both start from the same blocked cells.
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
  // The corner has two neighbours on the map. With both blocked the flood takes the goal alone,
  // which is three columns from the creature and so not beside it.
  distance[1 + map_width * 0] = path_blocked;
  distance[0 + map_width * 1] = path_blocked;
  EXPECT_FALSE(flood_distance_map(distance, cost, 3, 0, 0, 0, true));  // the goal is shut in
}

TEST_F(PathFindingTest, TheFloodWritesNothingForAGoalOffTheMap) {
  const PATH_MAP cost = filled(1);
  // Testing the index instead of the coordinates would let some of these through: (40, 0) gives
  // 40, the place of (0, 1), and (-40, 1) gives 0, the place of the corner.
  for (const POINT goal : {POINT{40, 0}, POINT{0, 24}, POINT{-1, -1}, POINT{-40, 1},
                           POINT{int_min, int_max}, POINT{39, int_max}}) {
    SCOPED_TRACE(testing::Message() << "goal " << goal.x << "," << goal.y);
    PATH_MAP distance = filled(77);
    EXPECT_FALSE(flood_distance_map(distance, cost, 5, 5, goal.x, goal.y, false));
    EXPECT_EQ(distance, filled(77));
  }
  const PATH_MAP distance = filled(77);
  EXPECT_EQ(distance_map_at(distance, 39, 23), 77);
  // Off the map reads as blocked, so a walker at the edge can ask about its eight surrounding
  // directions without testing bounds first.
  EXPECT_EQ(distance_map_at(distance, 40, 0), path_blocked);
  EXPECT_EQ(distance_map_at(distance, 0, -1), path_blocked);
  EXPECT_EQ(distance_map_at(distance, int_min, int_max), path_blocked);
}

// ---- the search against the rules ----

struct ReferenceStep {
  bool result = false;
  int32_t direction = 0;
  STEP_SEARCH search;
  // Set when some cell had a danger above 0, which makes the flood run to its end.
  bool danger_seen = false;
};

// The search as the rules write it, kept as the reference the game's own
// must match: the price and the entry of every cell on the map first, then
// the first-in first-out flood, stopping early only while no cell anywhere
// is dangerous. Leaves the walker's facing as it was.
ReferenceStep reference_step(WROGI& walker, int32_t gx, int32_t gy, bool doors_allowed) {
  ReferenceStep out;
  const int32_t facing_before = walker.direction;
  const auto finish = [&](bool result) {
    // The facing chosen is copied out before the old one is put back. The other returns go through
    // here too, so the walker is left ready for the real search.
    out.result = result;
    out.direction = walker.direction;
    walker.direction = facing_before;
    return out;
  };
  const MAP& map = level.map;
  if (gx == -1 || gy == -1) return finish(false);
  if (!map.is_inside(gx, gy) || !map.is_inside(walker.x, walker.y)) return finish(false);
  if (gx == walker.x && gy == walker.y) {
    walker.direction = facing::NONE;
    return finish(true);
  }
  std::vector<POINT> line;
  const int32_t count = std::min(bresenham_line(walker.x, walker.y, gx, gy, line, 100), 100);
  bool clear = true;
  // line[0] is the walker's cell and line[count - 1] the goal, so the loop takes the cells
  // strictly between them. With the goal next to the walker count is 2, nothing is tested and the
  // line is clear.
  for (int32_t i = 1; i <= count - 2; ++i) {
    if (!level.is_cell_free(line[i].x, line[i].y) || walker.cell_danger(line[i].x, line[i].y) > 0) clear = false;
  }
  if (clear) {
    face_towards(walker, line[1].x, line[1].y);
    return finish(true);
  }
  out.search.flooded = true;
  PATH_MAP cost;
  PATH_MAP distance;
  bool stop_early = true;
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      const bool door = doors_allowed && map.is_door_closed(x, y);
      int64_t price = door ? 2 : 1;
      const int32_t danger = walker.cell_danger(x, y);
      if (danger > 0) {
        price += danger;
        // With danger about, the side reached first need not be the cheaper one, so the flood has
        // to run to its end.
        stop_early = false;
      }
      // A danger near int_max plus the cell's own price goes past 32 bits, so the sum is made in
      // 64 and capped.
      cost[x + map_width * y] = static_cast<int32_t>(std::min<int64_t>(price, int_max));
      const bool blocked = map.has_monster(x, y) || (map.blocks_move(x, y) && !door);
      distance[x + map_width * y] = blocked ? path_blocked : path_unreached;
    }
  }
  out.danger_seen = !stop_early;
  if (!plain_flood(distance, cost, walker.x, walker.y, gx, gy, stop_early)) return finish(false);
  out.search.reached = true;
  int32_t best = path_unreached;
  int32_t chosen = walker.direction;
  for (int32_t d = 0; d < 8; ++d) {
    const POINT ahead = facing_cell(walker.x, walker.y, d);
    const int32_t at = distance_map_at(distance, ahead.x, ahead.y);
    out.search.ahead[d] = at;
    // Strictly less, so the first of several equal neighbours is kept, and one still at
    // path_unreached is not chosen.
    if (at != path_blocked && at < best) {
      best = at;
      chosen = d;
    }
  }
  walker.direction = chosen;
  out.search.straight = distance_map_at(distance, line[1].x, line[1].y);
  // path_blocked has to be ruled out by name: being so low, it would pass the comparison and turn
  // the walker to face a wall.
  if (out.search.straight <= best && out.search.straight != path_blocked) face_towards(walker, line[1].x, line[1].y);
  return finish(true);
}

// Walls, floor, doors and rubble at random, with creatures and blasts in
// the way, cells in view and marked, and (when asked) clouds of every kind;
// `unlisted`: the map forgets which cells it marked, as a load leaves it.
void lay_random_map(bool with_gas, bool unlisted) {
  std::vector<std::string> rows(map_height, std::string(map_width, '.'));
  for (std::string& row : rows) {
    for (char& c : row) {
      const int32_t draw = random_below(100);
      c = draw < 22 ? '#' : draw < 27 ? '+' : draw < 29 ? '\'' : draw < 32 ? 'W' : '.';
    }
  }
  draw_picture(level.map, rows);
  MAP& map = level.map;
  // The level is laid again for each map, so view marks and blasts are cleared before new ones are
  // drawn.
  map.clear_view_marks();
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) map.clear_blast(x, y);
  }
  constexpr int32_t kinds[] = {property::INCENDIARY, property::RADIOACTIVE, property::CHEM_POISON,
                               property::PARALYZE,   property::STUN,        property::SMOKE};
  constexpr int32_t marks[] = {ai_mark::DANGER, ai_mark::NEAR_ENEMY, ai_mark::FIRE_BOMB, ai_mark::STUN_BOMB,
                               ai_mark::ARMED_BOMB};
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      if (random_below(100) < 60) map.set_in_view(x, y);
      if (random_below(100) < 6) map.add_ai_marks(x, y, marks[random_below(5)] | marks[random_below(5)]);
      // Without gas the && makes none of these draws, so the two maps of one seed share their
      // walls but differ in what is strewn on them.
      if (with_gas && random_below(100) < 12) level.add_gas(x, y, kinds[random_below(6)], 1 + random_below(40));
    }
  }
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      // One draw decides both: 0 to 2 lays a blast, 97 to 99 a creature, so a single draw cannot
      // give the two together.
      const int32_t draw = random_below(100);
      if (draw < 3) map.add_blast(x, y, 2);
      if (draw >= 97 && level.is_cell_free(x, y)) {
        auto* other = new WROGI;
        other->set_position(x, y);
        level.creatures.push_back(other);
      }
    }
  }
  if (unlisted) map.forget_view_mark_list();
}

// Gives nullptr when no free cell is found, which the test asserts against. The walker joins the
// level, so it stands in the way of those made after it on the same map.
template <typename T>
T* random_walker(int32_t state) {
  int32_t x = 0;
  int32_t y = 0;
  if (!random_free_cell(level, x, y)) return nullptr;
  auto* walker = new T;
  walker->set_position(x, y);
  level.creatures.push_back(walker);
  walker->direction = random_below(9);
  walker->ai_state = state;
  // Resistances above 100 make some dangers negative.
  for (int32_t& resist : walker->resists) resist = random_below(130);
  return walker;
}

TEST_F(PathFindingTest, TheSearchFindsWhatTheRulesFindOnRandomMapsForEveryDangerRule) {
  struct Class {
    const char* name;
    WROGI* (*make)(int32_t state);
  };
  const Class classes[] = {
      {"enemy", [](int32_t state) -> WROGI* { return random_walker<WROGI>(state); }},
      {"animal", [](int32_t state) -> WROGI* { return random_walker<ZWIERZAK>(state); }},
      {"intelligent", [](int32_t state) -> WROGI* { return random_walker<INTELIGENTNY>(state); }},
      {"mad doctor", [](int32_t state) -> WROGI* { return random_walker<MADDOCTOR>(state); }},
      {"robot", [](int32_t state) -> WROGI* { return random_walker<ROBOT>(state); }},
      {"test double asked everywhere", [](int32_t state) -> WROGI* {
         Seeker* seeker = random_walker<Seeker>(state);
         if (seeker == nullptr) return nullptr;
         // Values run from -5 to 24, so some entries are no danger and must not make the price of
         // a cell fall.
         for (int i = 0; i < 3; ++i) seeker->dangers[{random_below(map_width), random_below(map_height)}] = random_below(30) - 5;
         return seeker;
       }},
  };
  int flooded = 0, with_danger = 0, unreached = 0, turned = 0;
  // 120 seeds, with and without gas, six classes, two states and four goals make 11520 searches.
  for (uint32_t seed = 1; seed <= 120; ++seed) {
    for (const bool with_gas : {false, true}) {
      init_genrand(seed);
      lay_random_map(with_gas, seed % 5 == 0);
      for (const Class& c : classes) {
        for (const int32_t state : {intelligent_state::IDLE, intelligent_state::FLEEING}) {
          WROGI* walker = c.make(state);
          ASSERT_NE(walker, nullptr);
          for (int goal = 0; goal < 4; ++goal) {
            const int32_t gx = random_below(map_width);
            const int32_t gy = random_below(map_height);
            const bool doors = coin_flip();
            SCOPED_TRACE(testing::Message() << c.name << ", seed " << seed << (with_gas ? " with gas" : "") << ", state "
                                            << state << ", from " << walker->x << "," << walker->y << " to " << gx << ","
                                            << gy << (doors ? ", doors" : ""));
            // Kept so that the four goals of a walker start from the same facing; it is put back
            // at the end of the loop.
            const int32_t facing_before = walker->direction;
            const ReferenceStep expected = reference_step(*walker, gx, gy, doors);
            STEP_SEARCH search;
            ASSERT_EQ(choose_step_towards(*walker, gx, gy, doors, &search), expected.result);
            ASSERT_EQ(walker->direction, expected.direction);
            ASSERT_EQ(search.flooded, expected.search.flooded);
            ASSERT_EQ(search.reached, expected.search.reached);
            // When the walker was not reached the reference leaves these distances unset, so there
            // is nothing to compare.
            if (expected.search.reached) {
              for (int32_t d = 0; d < 8; ++d) ASSERT_EQ(search.ahead[d], expected.search.ahead[d]) << "direction " << d;
              ASSERT_EQ(search.straight, expected.search.straight);
            }
            flooded += expected.search.flooded;
            with_danger += expected.danger_seen;
            unreached += expected.search.flooded && !expected.search.reached;
            turned += expected.direction != facing_before;
            walker->direction = facing_before;
          }
        }
      }
      level.clear_level();
    }
  }
  // The maps reach every branch of the search often.
  EXPECT_GT(flooded, 8000);
  EXPECT_GT(with_danger, 5000);
  EXPECT_GT(flooded - with_danger, 3000);
  EXPECT_GT(unreached, 1000);
  EXPECT_GT(turned, 5000);
}

}  // namespace
