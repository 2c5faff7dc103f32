// One decision of an intelligent creature on the first maze of the shipped
// data, with ten armed Maze Gunners and the hero on it: each iteration the
// next gunner looks around and decides (its item tactics act at once; the
// step itself is not taken, so the maze stays as it is). Goal: well under
// 50 microseconds per decision.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "bench/shipped_maze.h"
#include "creature_family/monster.h"
#include "data_defs/def_item.h"

namespace {

constexpr int gunner_count = 10;
constexpr int32_t endless_hit_points = 1'000'000'000;

struct ScriptedHero : BOHATER {
  int32_t pobierz_akcje() override { return ACT_WAIT; }
};

std::vector<INTELIGENTNY*> populate() {
  load_shipped_data();
  auto* hero = new ScriptedHero;
  enter_first_shipped_maze(hero, 20261227);
  hero->hit_points.value = hero->hit_points.maximum = endless_hit_points;
  std::vector<INTELIGENTNY*> gunners;
  while (static_cast<int>(gunners.size()) < gunner_count) {
    int32_t x = 0;
    int32_t y = 0;
    if (!random_free_cell(level, x, y)) std::abort();
    if (auto* gunner = as_inteligentny(create_monster(level, x, y, "Maze Gunner"))) {
      gunners.push_back(gunner);
    }
  }
  return gunners;
}

void BM_IntelligentDecision(benchmark::State& state) {
  const std::vector<INTELIGENTNY*> gunners = populate();
  size_t next = 0;
  for (auto _ : state) {
    INTELIGENTNY* gunner = gunners[next];
    next = (next + 1) % gunners.size();
    // Every shot would otherwise wear the hero and the magazines down.
    level.hero->hit_points.value = endless_hit_points;
    if (auto* gun = as_bron_strzelajaca(gunner->weapon)) gun->magazine.count = gun->magazine_capacity;
    benchmark::DoNotOptimize(gunner->pobierz_akcje());
  }
  state.counters["creatures"] = static_cast<double>(level.creatures.size());
  level.clear_level();
}
BENCHMARK(BM_IntelligentDecision)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
