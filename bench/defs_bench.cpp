// Reading every shipped data file as start-up does (goal: under 5 ms), and
// the copy of the hero's bomb that every bomb drop makes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "data_defs/def_item.h"
#include "data_defs/definitions.h"
#include "data_defs/load_definitions.h"
#include "hero_player/level_creation.h"
#include "hero_player/services.h"
#include "item_family/items.h"
#include "world/level.h"
#include "bench/quiet_stdout.h"

namespace {

// The readers open data/... from the working directory.
void enter_source_dir() { std::filesystem::current_path(BLASTDELVE_SOURCE_DIR); }

void forget_definitions() {
  definitions.clear();
  level.clear_level();
  level.level_records.clear();
}

void BM_LoadShippedDefinitions(benchmark::State& state) {
  enter_source_dir();
  register_game_services();
  {
    const QUIET_STDOUT quiet;
    for (auto _ : state) {
      state.PauseTiming();
      forget_definitions();
      state.ResumeTiming();
      benchmark::DoNotOptimize(load_definitions(definitions));
    }
  }
  state.SetLabel("goal: under 5 ms");
  forget_definitions();
}
BENCHMARK(BM_LoadShippedDefinitions)->Unit(benchmark::kMillisecond);

void BM_CreateSmallBomb(benchmark::State& state) {
  enter_source_dir();
  register_game_services();
  forget_definitions();
  {
    const QUIET_STDOUT quiet;
    load_definitions(definitions);
  }
  for (auto _ : state) {
    ITEM* bomb = create_item(level, -1, -1, "Small Bomb");
    benchmark::DoNotOptimize(bomb);
    // Off the level again, so the lists do not grow with the run.
    level.remove_item(bomb);
    level.all_items.pop_back();
    delete bomb;
  }
  forget_definitions();
}
BENCHMARK(BM_CreateSmallBomb);

// A new level of the game: the maze, its items and its creatures.
void BM_BuildAndPopulateLevel(benchmark::State& state) {
  enter_source_dir();
  register_game_services();
  {
    const QUIET_STDOUT quiet;
    forget_definitions();
    load_definitions(definitions);
  }
  for (auto _ : state) {
    level.clear_level();
    level.id = "START";
    level.turn = 0;
    enter_level(level, "s03");
  }
  state.counters["creatures"] = static_cast<double>(level.creatures.size());
  state.counters["items"] = static_cast<double>(level.items.size());
  forget_definitions();
}
BENCHMARK(BM_BuildAndPopulateLevel);

}  // namespace

BENCHMARK_MAIN();
