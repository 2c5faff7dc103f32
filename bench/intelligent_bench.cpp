// Intelligent creatures on the first maze of the shipped data. One
// decision: with ten armed Maze Gunners and the hero on the maze, each
// iteration the next gunner looks around and decides (its item tactics act
// at once; the step itself is not taken, so the maze stays as it is). Goal:
// well under 50 microseconds per decision. A crowd's turn: one round of the
// turn loop with 30 or with 300 hostile gunners on the maze; the last line
// printed is the round's cost per creature on the level with 300 over that
// with 30.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/instant_clock.h"
#include "bench/shipped_maze.h"
#include "bench/side_by_side.h"
#include "core/globals.h"
#include "core/messages.h"
#include "creature_family/monster.h"
#include "data_defs/def_item.h"
#include "hero_player/turn_loop.h"

namespace {

constexpr int gunner_count = 10;
constexpr int few_gunners = 30;
constexpr int many_gunners = 300;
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

// The hero of a crowd's turn: he waits every turn and cannot die, and he
// lets the messages go before each key, as the real hero does once he has
// read them.
struct WaitingHero : ScriptedHero {
  int32_t pobierz_akcje() override {
    hit_points.value = endless_hit_points;
    message_buffer.clear_pending_messages();
    return ACT_WAIT;
  }
  int32_t wykonaj_akcje(int32_t) override { return 1; }
};

// A crowd fights for this many turns, then a new one starts: gunners that
// step onto the hero die, so a crowd left alone would thin out.
constexpr int crowd_turns = 100;

// The first maze with up to `count` hostile gunners, who cannot be shot
// dead, and the hero last in the turn order; the creatures on the level.
int lay_crowd(int count) {
  auto* hero = new WaitingHero;
  enter_first_shipped_maze(hero, 20261228);
  level.level_records["s01"].spawn_period = 0;  // no newcomers
  for (int i = 0; i < count; ++i) {
    int32_t x = 0;
    int32_t y = 0;
    if (!random_free_cell(level, x, y)) break;
    if (MONSTER* gunner = create_monster(level, x, y, "Maze Gunner")) {
      gunner->hit_points.value = gunner->hit_points.maximum = endless_hit_points;
    }
  }
  level.creatures.remove(hero);
  level.creatures.push_back(hero);
  return static_cast<int>(level.creatures.size());
}

// Argument: the gunners on the maze. One iteration is one round of the turn
// loop: the due gunners decide and act, the hero waits and looks, and the
// world turns.
void BM_GunnerTurn(benchmark::State& state) {
  load_shipped_data();
  // Grenades go off in blast rings that wait between frames: a clock that
  // never sleeps keeps the waits out of the figures.
  set_clock(std::make_unique<InstantClock>());
  const auto count = static_cast<int>(state.range(0));
  const int creatures = lay_crowd(count);
  int turns = 0;
  for (auto _ : state) {
    if (++turns > crowd_turns) {
      state.PauseTiming();
      lay_crowd(count);
      turns = 1;
      state.ResumeTiming();
    }
    run_turn_loop_once(level);
  }
  state.counters["creatures"] = creatures;
  level.clear_level();
  set_clock(nullptr);
}
BENCHMARK(BM_GunnerTurn)->Arg(few_gunners)->Arg(many_gunners)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return run_side_by_side(argc, argv,
                          {"--benchmark_repetitions=9", "--benchmark_min_time=0.2",
                           "--benchmark_enable_random_interleaving=true", "--benchmark_report_aggregates_only=true"},
                          {{"gunner ratio (" + std::to_string(many_gunners) + " / " + std::to_string(few_gunners) +
                                " hostile, per creature)",
                            "BM_GunnerTurn/" + std::to_string(many_gunners),
                            "BM_GunnerTurn/" + std::to_string(few_gunners), 1, 1, "creatures"}});
}
