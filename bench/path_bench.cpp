// Path finding on a bomb maze, side by side with libtcod (when it is
// installed) between the same two cells on the same map: corner to corner
// beside its Dijkstra and its A* path, and short ways of 3 and 8 steps
// whose straight line is blocked beside its A* path; and an animal's step
// on that maze with 300 harmful clouds on it beside the same step without
// gas. The last lines printed are our time over libtcod's and the step
// through gas over the gas-free one.
#include <benchmark/benchmark.h>

#include "bench/bomb_maze.h"
#include "bench/side_by_side.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/random.h"
#include "creature_family/monster.h"
#include "item_family/items.h"
#include "creature_family/path_finding.h"
#include "world/level.h"
#include "world/map.h"

#ifdef BLASTDELVE_HAVE_LIBTCOD
#include <libtcod/fov.h>
#include <libtcod/path.h>
#endif

namespace {

// Weak walls usually cut the maze apart (bombs open it in play): this is the
// first seed from 4242 on whose maze joins the two corners, 61 steps apart.
constexpr uint32_t maze_seed = 4573;
constexpr POINT start = {2, 2};
// The far corner of the floor: (37, 21) is a pillar.
constexpr POINT goal = {36, 21};

// The maze on the level's map, the two corners kept open.
void build_maze() {
  lay_bomb_maze(level.map, maze_seed, {start, {2, 3}, {3, 2}, goal, {36, 20}, {35, 21}});
}

// Each cell's steps from the start by the shortest way; path_unreached
// where there is none.
PATH_MAP steps_from_start() {
  PATH_MAP cost;
  PATH_MAP from_start;
  cost.fill(1);
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      from_start[x + map_width * y] = level.map.blocks_move(x, y) ? path_blocked : path_unreached;
    }
  }
  flood_distance_map(from_start, cost, -10, -10, start.x, start.y, false);
  return from_start;
}

// A way from corner to corner exists, or the benchmark would time a failed
// search.
bool goal_reachable() { return steps_from_start()[goal.x + map_width * goal.y] < path_unreached; }

// The walker's step from the start towards the goal, over and over.
void time_steps(benchmark::State& state, WROGI& walker, POINT to = goal) {
  walker.set_position(start.x, start.y);
  for (auto _ : state) {
    const bool found = choose_step_towards(walker, to.x, to.y, false);
    benchmark::DoNotOptimize(found);
    benchmark::DoNotOptimize(walker.direction);
  }
  walker.set_position(-1, -1);
}

// The first cell in reading order that lies `steps` steps from the start
// by the shortest way and whose straight line from the start is blocked,
// so that the search floods; (-1, -1) when there is none.
POINT blocked_goal(int32_t steps) {
  const PATH_MAP from_start = steps_from_start();
  std::vector<POINT> line;
  for (int32_t y = 0; y < map_height; ++y) {
    for (int32_t x = 0; x < map_width; ++x) {
      if (from_start[x + map_width * y] != steps) continue;
      const int32_t count = bresenham_line(start.x, start.y, x, y, line, 100);
      for (int32_t i = 1; i < count - 1; ++i) {
        if (level.map.blocks_move(line[i].x, line[i].y)) return {x, y};
      }
    }
  }
  return {-1, -1};
}

constexpr int64_t short_ways[] = {3, 8};

// Argument: the steps of the way.
void BM_ShortPathBlastdelve(benchmark::State& state) {
  build_maze();
  const POINT to = blocked_goal(static_cast<int32_t>(state.range(0)));
  if (to.x < 0) {
    state.SkipWithError("no way of that length with a blocked straight line");
    return;
  }
  WROGI walker;
  time_steps(state, walker, to);
}
BENCHMARK(BM_ShortPathBlastdelve)->Arg(short_ways[0])->Arg(short_ways[1]);

void BM_PathBlastdelve(benchmark::State& state) {
  build_maze();
  if (!goal_reachable()) {
    state.SkipWithError("the maze has no way from corner to corner");
    return;
  }
  WROGI walker;
  time_steps(state, walker);
}
BENCHMARK(BM_PathBlastdelve);

constexpr int harmful_clouds = 300;

// Harmful clouds over the open cells in reading order, the walker's and the
// goal's cells left out; thick enough that an animal shuns them.
void lay_harmful_clouds(int count) {
  register_level_services();
  register_item_family_services();
  std::vector<POINT> open;
  for (int32_t y = 0; y < map_height; ++y) {
    for (int32_t x = 0; x < map_width; ++x) {
      const bool ends = (x == start.x && y == start.y) || (x == goal.x && y == goal.y);
      if (!ends && !level.map.blocks_move(x, y)) open.push_back({x, y});
    }
  }
  constexpr int32_t kinds[] = {property::CHEM_POISON, property::SMOKE | property::STUN};
  for (int i = 0; i < count; ++i) {
    const POINT at = open[static_cast<size_t>(i) % open.size()];
    level.add_gas(at.x, at.y, kinds[(static_cast<size_t>(i) / open.size()) % 2], 100);
  }
}

// Argument: the number of harmful clouds on the maze.
void BM_AnimalStep(benchmark::State& state) {
  build_maze();
  lay_harmful_clouds(static_cast<int>(state.range(0)));
  ZWIERZAK walker;
  time_steps(state, walker);
  state.counters["clouds"] = static_cast<double>(level.gases.size());
  level.clear_level();
}
BENCHMARK(BM_AnimalStep)->Arg(0)->Arg(harmful_clouds);

#ifdef BLASTDELVE_HAVE_LIBTCOD
// libtcod's copy of the level's map: what blocks movement blocks it.
TCOD_Map* libtcod_map() {
  TCOD_Map* tcod = TCOD_map_new(map_width, map_height);
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      const bool open = !level.map.blocks_move(x, y);
      TCOD_map_set_properties(tcod, x, y, open, open);
    }
  }
  return tcod;
}

void BM_PathLibtcod(benchmark::State& state) {
  build_maze();
  TCOD_Map* tcod = libtcod_map();
  // No diagonal steps: creatures move along the axes only.
  TCOD_dijkstra_t dijkstra = TCOD_dijkstra_new(tcod, 0.0f);
  for (auto _ : state) {
    TCOD_dijkstra_compute(dijkstra, start.x, start.y);
    const bool found = TCOD_dijkstra_path_set(dijkstra, goal.x, goal.y);
    benchmark::DoNotOptimize(found);
    benchmark::DoNotOptimize(TCOD_dijkstra_size(dijkstra));
  }
  TCOD_dijkstra_delete(dijkstra);
  TCOD_map_delete(tcod);
}
BENCHMARK(BM_PathLibtcod);

// libtcod's A* from the start to `to`, without diagonal steps.
void time_libtcod_astar(benchmark::State& state, POINT to, int32_t steps) {
  TCOD_Map* tcod = libtcod_map();
  TCOD_path_t path = TCOD_path_new_using_map(tcod, 0.0f);
  if (steps > 0 && (!TCOD_path_compute(path, start.x, start.y, to.x, to.y) || TCOD_path_size(path) != steps)) {
    state.SkipWithError("libtcod's A* finds another way");
  } else {
    for (auto _ : state) {
      const bool found = TCOD_path_compute(path, start.x, start.y, to.x, to.y);
      benchmark::DoNotOptimize(found);
      benchmark::DoNotOptimize(TCOD_path_size(path));
    }
  }
  TCOD_path_delete(path);
  TCOD_map_delete(tcod);
}

void BM_PathLibtcodAStar(benchmark::State& state) {
  build_maze();
  time_libtcod_astar(state, goal, 0);
}
BENCHMARK(BM_PathLibtcodAStar);

// Argument: the steps of the way.
void BM_ShortPathLibtcodAStar(benchmark::State& state) {
  build_maze();
  const auto steps = static_cast<int32_t>(state.range(0));
  const POINT to = blocked_goal(steps);
  if (to.x < 0) {
    state.SkipWithError("no way of that length with a blocked straight line");
    return;
  }
  time_libtcod_astar(state, to, steps);
}
BENCHMARK(BM_ShortPathLibtcodAStar)->Arg(short_ways[0])->Arg(short_ways[1]);
#endif

}  // namespace

int main(int argc, char** argv) {
  std::vector<RatioLine> ratios = {
      {"path ratio (ours / libtcod)", "BM_PathBlastdelve", "BM_PathLibtcod"},
      {"path ratio (ours / libtcod A*), corner to corner", "BM_PathBlastdelve", "BM_PathLibtcodAStar"},
  };
  for (const int64_t steps : short_ways) {
    const std::string count = std::to_string(steps);
    ratios.push_back({"path ratio (ours / libtcod A*), " + count + " steps blocked",
                      "BM_ShortPathBlastdelve/" + count, "BM_ShortPathLibtcodAStar/" + count});
  }
  ratios.push_back({"path step ratio (300 harmful clouds / no gas)", "BM_AnimalStep/300", "BM_AnimalStep/0"});
  // Cores change speed under load here: many short repetitions.
  return run_side_by_side(argc, argv,
                          {"--benchmark_repetitions=15", "--benchmark_min_time=0.05",
                           "--benchmark_enable_random_interleaving=true", "--benchmark_report_aggregates_only=true"},
                          ratios);
}
