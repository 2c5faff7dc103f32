// Building a level's ground from the shipped terrain definitions: the
// terrain laid into every cell, and the whole bomb maze (which also hides
// its one item). Each run counts the allocations of one build: laying
// terrain makes none, as a cell takes a terrain without copying its name.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>

#include "bench/quiet_stdout.h"
#include "core/random.h"
#include "data_defs/definitions.h"
#include "data_defs/load_definitions.h"
#include "hero_player/arena_level.h"
#include "hero_player/services.h"
#include "world/level.h"

namespace {

int64_t allocations = 0;

}  // namespace

// Out of line, as the library's own are: where only one of the pair is
// inlined, the compiler sees memory from malloc go to delete (or from new
// go to free).
[[gnu::noinline]] void* operator new(std::size_t size) {
  ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

void load_shipped_data() {
  static const bool loaded = [] {
    std::filesystem::current_path(BLASTDELVE_SOURCE_DIR);
    register_game_services();
    const QUIET_STDOUT quiet;
    if (!load_definitions(definitions)) std::abort();
    return true;
  }();
  benchmark::DoNotOptimize(loaded);
}

// Every cell takes a terrain: the border, the pillars and the floor.
void BM_LayTerrain(benchmark::State& state) {
  load_shipped_data();
  const CELL* terrains[] = {&find_terrain_definition("Border"), &find_terrain_definition("Wall"),
                            &find_terrain_definition("Weak Wall"), &find_terrain_definition("Floor")};
  int64_t laid = 0;
  const int64_t before = allocations;
  for (auto _ : state) {
    for (int32_t x = 0; x < map_width; ++x) {
      for (int32_t y = 0; y < map_height; ++y) level.map.cells[x][y] = *terrains[(x + y + laid) % 4];
    }
    ++laid;
    benchmark::ClobberMemory();
  }
  state.counters["allocations_per_build"] = static_cast<double>(allocations - before) / static_cast<double>(laid);
}
BENCHMARK(BM_LayTerrain);

// The whole maze, its hidden item taken away again after each build.
void BM_BuildArenaLevel(benchmark::State& state) {
  load_shipped_data();
  init_genrand(20261226);
  int64_t builds = 0;
  int64_t counted = 0;
  for (auto _ : state) {
    const int64_t before = allocations;
    build_arena_level(level.map);
    counted += allocations - before;
    ++builds;
    state.PauseTiming();
    level.clear_level();
    level.dead_items.clear();
    state.ResumeTiming();
  }
  state.counters["allocations_per_build"] = static_cast<double>(counted) / static_cast<double>(builds);
}
BENCHMARK(BM_BuildArenaLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
