// One whole round of the turn loop on the first maze of the shipped data,
// populated: the hero (scripted, acting every turn) looks around and the
// view is redrawn, every due creature decides and acts, and the world
// turns. Goal: under 1 ms of processor time per round. Run with 30 and with
// 300 creatures added to the maze's own; the last line printed is the cost
// per creature on the level of the round with 300 over that with 30.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "core/display_headless.h"
#include "core/geometry.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/random.h"
#include "core/screen.h"
#include "creature_family/monster.h"
#include "data_defs/def_item.h"
#include "data_defs/definitions.h"
#include "data_defs/load_definitions.h"
#include "hero_player/hero.h"
#include "hero_player/level_creation.h"
#include "hero_player/services.h"
#include "hero_player/turn_loop.h"
#include "world/level.h"
#include "bench/shipped_maze.h"
#include "bench/side_by_side.h"

namespace {

constexpr int few_creatures = 30;
constexpr int many_creatures = 300;

// Waits one turn at every key: the loop runs him each round without a
// terminal to type into. Before each key he clears the messages as the
// real hero does, or they would fill the panel until it waited for a key.
struct ScriptedHero : BOHATER {
  int32_t pobierz_akcje() override {
    message_buffer.clear_message_panel();
    message_buffer.flush_messages();
    message_buffer.clear_pending_messages();
    return ACT_WAIT;
  }
  int32_t wykonaj_akcje(int32_t) override { return 1; }
};

// The first maze with its own population and more of its creatures, all
// on the hero's side: nobody dies, so every round does the same work.
void populate(int creature_count) {
  auto* hero = new ScriptedHero;
  enter_first_shipped_maze(hero, 20261226);
  level.level_records["s01"].spawn_period = 0;  // no newcomers
  for (int i = 0; i < creature_count; ++i) {
    int32_t x = 0, y = 0;
    if (random_free_cell(level, x, y)) create_monster(level, x, y, "Maze Rat");
  }
  for (TOSAVE* entry : level.creatures) as_creature_entry(entry)->group = hero->group;
}

void BM_TurnLoopRound(benchmark::State& state) {
  load_shipped_data();
  populate(static_cast<int>(state.range(0)));
  for (auto _ : state) run_turn_loop_once(level);
  state.counters["creatures"] = static_cast<double>(level.creatures.size());
  level.clear_level();
}
BENCHMARK(BM_TurnLoopRound)->Arg(few_creatures)->Arg(many_creatures)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return run_side_by_side(argc, argv,
                          {"--benchmark_repetitions=9", "--benchmark_enable_random_interleaving=true",
                           "--benchmark_report_aggregates_only=true"},
                          {{"turn round cost per creature (300 creatures / 30 creatures)",
                            "BM_TurnLoopRound/" + std::to_string(many_creatures),
                            "BM_TurnLoopRound/" + std::to_string(few_creatures), 1, 1, "creatures"}});
}
