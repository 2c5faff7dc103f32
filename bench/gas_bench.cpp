// The gases' part of one world turn: every cloud's upkeep (breathing,
// thinning, spreading through add_gas, which finds a cloud of the same
// kind on the cell) and the purge of the clouds gone out, on a walled floor
// map. Each turn starts from the same clouds, so every turn does the same
// work; the time shown is the time of one turn. The last line printed is
// the cost per cloud of a turn with 1600 clouds over that with 50.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "bench/side_by_side.h"
#include "core/random.h"
#include "item_family/items.h"
#include "world/level.h"

namespace {

constexpr int32_t kinds[] = {property::SMOKE, property::SMOKE | property::STUN, property::CHEM_POISON};

void lay_walled_floor() {
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      CELL& cell = level.map.cells[x][y];
      const bool wall = x == 0 || y == 0 || x == map_width - 1 || y == map_height - 1;
      cell.blocks_move = cell.base_blocks_move = wall;
      cell.blocks_sight = cell.base_blocks_sight = wall;
      cell.liczba_gazow = 0;
    }
  }
}

// Clouds on the floor cells in reading order, thick enough to spread.
void lay_clouds(int count) {
  level.clear_level();
  level.dead_gases.clear();
  const int32_t floor_width = map_width - 2;
  for (int i = 0; i < count; ++i) {
    const int32_t cell = i % (floor_width * (map_height - 2));
    level.add_gas(1 + cell % floor_width, 1 + cell / floor_width, kinds[i % 3], 300 + (i * 37) % 400);
  }
}

void BM_GasTurn(benchmark::State& state) {
  register_level_services();
  register_item_family_services();
  lay_walled_floor();
  init_genrand(20261226);
  const int count = static_cast<int>(state.range(0));
  size_t after_turn = 0;
  for (auto _ : state) {
    state.PauseTiming();
    lay_clouds(count);
    state.ResumeTiming();
    level.tick_gases();
    level.purge_and_check_cleared();
    state.PauseTiming();
    after_turn = level.gases.size();
    state.ResumeTiming();
  }
  state.counters["clouds"] = count;
  state.counters["clouds_after"] = static_cast<double>(after_turn);
  level.clear_level();
  level.dead_gases.clear();
}
BENCHMARK(BM_GasTurn)->Arg(50)->Arg(300)->Arg(1600)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return run_side_by_side(argc, argv,
                          {"--benchmark_repetitions=9", "--benchmark_min_time=0.1",
                           "--benchmark_enable_random_interleaving=true", "--benchmark_report_aggregates_only=true"},
                          {{"gas turn cost per cloud (1600 clouds / 50 clouds)", "BM_GasTurn/1600", "BM_GasTurn/50",
                            1600, 50}});
}
