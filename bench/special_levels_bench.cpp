// Building each special level on the shipped terrains, a new generator seed
// each time: the builders retry until a layout works (the ship most of all),
// so the figure is an average over many layouts (goal: under 5 ms each).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>

#include "core/random.h"
#include "data_defs/definitions.h"
#include "data_defs/load_definitions.h"
#include "hero_player/services.h"
#include "special_levels/building_and_caves.h"
#include "special_levels/bunker_and_doctor.h"
#include "special_levels/city.h"
#include "special_levels/space_ship.h"
#include "special_levels/surface_and_mines.h"
#include "world/level.h"
#include "bench/quiet_stdout.h"

namespace {

void load_shipped_data() {
  // The working directory moves first, so that relative paths opened while loading resolve against
  // the source tree.
  std::filesystem::current_path(BLASTDELVE_SOURCE_DIR);
  register_game_services();
  register_level_services();
  // The benchmark library may call BM_Build several times for one entry while it settles the
  // iteration count, so each load starts from emptied definitions, level and level records instead
  // of adding to the previous ones.
  definitions.clear();
  level.clear_level();
  level.level_records.clear();
  const QUIET_STDOUT quiet;
  if (!load_definitions(definitions)) std::abort();
}

// A fresh level with one exit and one entrance, as a linked level has.
void fresh_level() {
  level.clear_level();
  level.id = "x01";
  // Both maps are keyed by the level's own id, so the key has to match level.id above: x01 leads
  // on to x02 and is entered from x00.
  level.exits["x01"] = {"x02"};
  level.entrances["x01"] = {"x00"};
}

// Loading happens before the loop and so stays out of the measured time. The seed restarts at 1 on
// every call, so the nth iteration of each builder runs from seed n, and a longer run repeats the
// seeds of a shorter one before it adds new ones.
void BM_Build(benchmark::State& state, void (*build)()) {
  load_shipped_data();
  uint32_t seed = 1;
  for (auto _ : state) {
    // Emptying the level and seeding the generator happen with the timer stopped; only build() is
    // counted.
    state.PauseTiming();
    fresh_level();
    init_genrand(seed++);
    state.ResumeTiming();
    build();
  }
  state.SetLabel("goal: under 5 ms");
  level.clear_level();
}

// These wrappers give the builders the one signature BM_Build accepts, and fill in the extra
// argument that the tunnel caves take.
void metal_complex() { build_metal_complex_level(level.map); }
void caves() { build_cave_level(level.map); }
void tunnel_caves() { build_tunnel_cave_level(level.map, true); }
void space_ship() { build_space_ship_level(level.map); }
void rescue_capsules() { build_rescue_capsules_level(level.map); }
void landing_platform() { build_landing_platform_level(level.map); }
void dome_sector() { build_dome_sector_level(level.map); }
void mines() { build_mines_level(level.map); }
void city() { build_city_level(level.map); }
void bunker() { build_bunker_level(level.map); }
void mad_doctor() { build_mad_doctor_level(level.map); }

// The middle argument names the entry, here BM_Build/metal_complex, and the last is the function
// passed as build. Times print in microseconds, so the 5 ms goal reads as 5000.
BENCHMARK_CAPTURE(BM_Build, metal_complex, metal_complex)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Build, caves, caves)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Build, tunnel_caves, tunnel_caves)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Build, space_ship, space_ship)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Build, rescue_capsules, rescue_capsules)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Build, landing_platform, landing_platform)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Build, dome_sector, dome_sector)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Build, mines, mines)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Build, city, city)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Build, bunker, bunker)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Build, mad_doctor, mad_doctor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
