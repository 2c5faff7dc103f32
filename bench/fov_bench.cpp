// Field of view on a bomb maze, side by side with libtcod's recursive shadow
// casting on the same map, viewer and radius (when libtcod is installed):
// from the corner and the centre, of a fresh maze and of one whose weak
// walls are gone, at radius 12 and 50. The last lines printed are our time
// over libtcod's for each.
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

// The two viewers of every run: the hero's start corner and the centre.
constexpr POINT viewers[] = {{2, 2}, {20, 12}};
constexpr const char* viewer_names[] = {"corner (2, 2)", "centre (20, 12)"};
constexpr const char* maze_names[] = {"fresh maze", "weak walls cleared"};
constexpr int radii[] = {12, 50};

// A fresh bomb maze, or the same maze once bombs have cleared every weak
// wall (floor and pillars only). Both viewers stand on floor.
struct Maze {
  explicit Maze(bool cleared) {
    lay_bomb_maze(map, maze_seed, {{2, 2}, {2, 3}, {3, 2}, {20, 12}});
    if (!cleared) return;
    const CELL floor = bench_terrain("Floor", '.', false);
    for (int32_t x = 0; x < map_width; ++x) {
      for (int32_t y = 0; y < map_height; ++y) {
        if (map.cells[x][y].terrain == "Weak Wall") map.cells[x][y] = floor;
      }
    }
  }

  MAP map;
};

Maze& maze(int64_t kind) {
  static Maze fresh(false);
  static Maze cleared(true);
  return kind == 0 ? fresh : cleared;
}

// Arguments: maze (0 fresh, 1 cleared), viewer (0 corner, 1 centre), radius.
void BM_FovBlastdelve(benchmark::State& state) {
  Maze& m = maze(state.range(0));
  const POINT at = viewers[state.range(1)];
  const auto radius = static_cast<int32_t>(state.range(2));
  SIMPLEFOV fov;
  for (auto _ : state) {
    calculate_fov(fov, &m.map, at.x, at.y, radius);
    benchmark::DoNotOptimize(m.map.cells[at.x][at.y].in_fov);
  }
}

// The clear that every computation starts with, after the cells a view
// from the centre marks are marked again.
void BM_ClearViewMarks(benchmark::State& state) {
  Maze& m = maze(0);
  SIMPLEFOV fov;
  calculate_fov(fov, &m.map, viewers[1].x, viewers[1].y, 50);
  std::vector<POINT> seen;
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      if (m.map.cells[x][y].in_fov) seen.push_back({x, y});
    }
  }
  for (auto _ : state) {
    for (POINT cell : seen) m.map.set_in_view(cell.x, cell.y);
    m.map.clear_view_marks();
    benchmark::ClobberMemory();
  }
  state.counters["cells"] = static_cast<double>(seen.size());
}
BENCHMARK(BM_ClearViewMarks);

#ifdef BLASTDELVE_HAVE_LIBTCOD
void BM_FovLibtcod(benchmark::State& state) {
  Maze& m = maze(state.range(0));
  TCOD_Map* tcod = TCOD_map_new(map_width, map_height);
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      const bool open = !m.map.cells[x][y].blocks_sight;
      TCOD_map_set_properties(tcod, x, y, open, open);
    }
  }
  const POINT at = viewers[state.range(1)];
  const auto radius = static_cast<int>(state.range(2));
  for (auto _ : state) {
    TCOD_map_compute_fov(tcod, at.x, at.y, radius, true, FOV_SHADOW);
    benchmark::DoNotOptimize(TCOD_map_is_in_fov(tcod, at.x, at.y));
  }
  TCOD_map_delete(tcod);
}
#endif

void register_runs() {
  for (int64_t kind = 0; kind < 2; ++kind) {
    for (int64_t viewer = 0; viewer < 2; ++viewer) {
      for (int radius : radii) {
        benchmark::RegisterBenchmark("BM_FovBlastdelve", BM_FovBlastdelve)->Args({kind, viewer, radius});
#ifdef BLASTDELVE_HAVE_LIBTCOD
        benchmark::RegisterBenchmark("BM_FovLibtcod", BM_FovLibtcod)->Args({kind, viewer, radius});
#endif
      }
    }
  }
}

std::vector<RatioLine> ratio_lines() {
  std::vector<RatioLine> lines;
  for (int kind = 0; kind < 2; ++kind) {
    for (int viewer = 0; viewer < 2; ++viewer) {
      for (int radius : radii) {
        std::string args = "/";
        args += std::to_string(kind);
        args += "/";
        args += std::to_string(viewer);
        args += "/";
        args += std::to_string(radius);
        lines.push_back({std::string("fov ratio (ours / libtcod), ") + maze_names[kind] + ", " +
                             viewer_names[viewer] + ", radius " + std::to_string(radius),
                         "BM_FovBlastdelve" + args, "BM_FovLibtcod" + args});
      }
    }
  }
  return lines;
}

}  // namespace

int main(int argc, char** argv) {
  register_runs();
  return run_side_by_side(argc, argv,
                          {"--benchmark_repetitions=9", "--benchmark_min_time=0.05",
                           "--benchmark_enable_random_interleaving=true", "--benchmark_report_aggregates_only=true"},
                          ratio_lines());
}
