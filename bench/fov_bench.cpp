// Field of view on a bomb maze, side by side with libtcod's recursive shadow
// casting on the same map, viewers and radius (when libtcod is installed).
// The last lines printed are our time over libtcod's for each radius.
#include <benchmark/benchmark.h>

#include "bench/bomb_maze.h"
#include "bench/side_by_side.h"

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/geometry.h"
#include "core/random.h"
#include "world/fov.h"
#include "world/map.h"

#ifdef BLASTDELVE_HAVE_LIBTCOD
#include <libtcod/fov.h>
#endif

namespace {

constexpr uint32_t maze_seed = 4242;

// The maze and every open cell of it as a viewer.
struct Maze {
  Maze() {
    lay_bomb_maze(map, maze_seed, {{2, 2}, {2, 3}, {3, 2}});
    for (int32_t x = 0; x < map_width; ++x) {
      for (int32_t y = 0; y < map_height; ++y) {
        if (!map.cells[x][y].blocks_sight) viewers.push_back({x, y});
      }
    }
  }

  MAP map;
  std::vector<POINT> viewers;  // every open cell, in turn
};

Maze& maze() {
  static Maze shared;
  return shared;
}

void BM_FovBlastdelve(benchmark::State& state) {
  Maze& m = maze();
  SIMPLEFOV fov;
  const auto radius = static_cast<int32_t>(state.range(0));
  size_t next = 0;
  for (auto _ : state) {
    const POINT at = m.viewers[next];
    next = (next + 1) % m.viewers.size();
    calculate_fov(fov, &m.map, at.x, at.y, radius);
    benchmark::DoNotOptimize(m.map.cells[at.x][at.y].in_fov);
  }
}
BENCHMARK(BM_FovBlastdelve)->Arg(12)->Arg(50);

// The part of every computation that walks all 960 cells.
void BM_ClearViewMarks(benchmark::State& state) {
  Maze& m = maze();
  for (auto _ : state) {
    m.map.clear_view_marks();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ClearViewMarks);

#ifdef BLASTDELVE_HAVE_LIBTCOD
void BM_FovLibtcod(benchmark::State& state) {
  Maze& m = maze();
  TCOD_Map* tcod = TCOD_map_new(map_width, map_height);
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      const bool open = !m.map.cells[x][y].blocks_sight;
      TCOD_map_set_properties(tcod, x, y, open, open);
    }
  }
  const auto radius = static_cast<int>(state.range(0));
  size_t next = 0;
  for (auto _ : state) {
    const POINT at = m.viewers[next];
    next = (next + 1) % m.viewers.size();
    TCOD_map_compute_fov(tcod, at.x, at.y, radius, true, FOV_SHADOW);
    benchmark::DoNotOptimize(TCOD_map_is_in_fov(tcod, at.x, at.y));
  }
  TCOD_map_delete(tcod);
}
BENCHMARK(BM_FovLibtcod)->Arg(12)->Arg(50);
#endif

}  // namespace

int main(int argc, char** argv) {
  return run_side_by_side(argc, argv,
                          {"--benchmark_repetitions=9", "--benchmark_enable_random_interleaving=true",
                           "--benchmark_report_aggregates_only=true"},
                          {{"fov ratio (ours / libtcod) at radius 12", "BM_FovBlastdelve/12", "BM_FovLibtcod/12"},
                           {"fov ratio (ours / libtcod) at radius 50", "BM_FovBlastdelve/50", "BM_FovLibtcod/50"}});
}
