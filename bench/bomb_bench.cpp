// Bombs: one explosion at the largest range that matters on the map, and a
// world turn in which ten bombs chain one into the next.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/bomb_maze.h"
#include "bench/instant_clock.h"
#include "core/random.h"
#include "data_defs/definitions.h"
#include "hero_player/services.h"
#include "item_family/items.h"
#include "world/level.h"

namespace {

// Every object queued for deletion is still on the level's lists, which
// clearing deletes.
void clear_the_level() {
  level.dead_items.clear();
  level.dead_creatures.clear();
  level.dead_gases.clear();
  level.clear_level();
}

// Weak walls break into floor; everything else stands every blast.
void lay_breakable_maze(std::initializer_list<POINT> open) {
  lay_bomb_maze(level.map, 4242, open);
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      CELL& cell = level.map.cells[x][y];
      const bool weak = cell.terrain == "Weak Wall";
      cell.hp = cell.max_hp = weak ? 1 : -1;
      cell.destroyed_into = weak ? "Floor" : "";
    }
  }
}

// The maze with its terrains held by the registry, so that broken weak
// walls find the floor they turn into.
void set_up_maze() {
  // The blast rings wait between frames: a clock that never sleeps keeps
  // the waits out of the figures.
  set_clock(std::make_unique<InstantClock>());
  register_game_services();
  clear_the_level();
  definitions.clear();
  for (const CELL& terrain : {bench_terrain("Floor", '.', false), bench_terrain("Wall", '#', true),
                              bench_terrain("Weak Wall", '%', true)}) {
    definitions.terrain_definitions.push_back(new CELL(terrain));
  }
  for (CELL* terrain : definitions.terrain_definitions) terrain->hp = terrain->max_hp = -1;
  level.id = "s01";
  level.turn = 100;
}

GRANAT* lay_bomb(int32_t x, int32_t y, int32_t range, int32_t fuse) {
  auto* bomb = new GRANAT;
  bomb->properties = property::EXPLOSIVE;
  bomb->rng = range;
  bomb->pwr = 1;
  bomb->dly = fuse;
  bomb->set_position(x, y);
  level.all_items.push_back(bomb);
  level.add_item(bomb);
  bomb->Aktywuj();
  return bomb;
}

void BM_ExplosionAtFullRange(benchmark::State& state) {
  set_up_maze();
  for (auto _ : state) {
    state.PauseTiming();
    clear_the_level();
    lay_breakable_maze({{2, 2}, {2, 3}, {3, 2}, {20, 12}});
    GRANAT* bomb = lay_bomb(20, 12, 40, 1);
    state.ResumeTiming();
    bomb->upkeep();
  }
  clear_the_level();
  definitions.clear();
  set_clock(nullptr);
}
BENCHMARK(BM_ExplosionAtFullRange);

// Ten bombs in a row along an open corridor, each within the next one's
// reach: the first goes off, the others follow in the same world turn.
void BM_WorldTurnWithTenBombsChaining(benchmark::State& state) {
  set_up_maze();
  for (auto _ : state) {
    state.PauseTiming();
    clear_the_level();
    lay_breakable_maze({});
    for (int32_t x = 2; x <= 37; ++x) level.map.cells[x][2] = *definitions.terrain_definitions[0];
    lay_bomb(2, 2, 3, 1);
    for (int32_t i = 1; i < 10; ++i) lay_bomb(2 + 2 * i, 2, 3, 20);
    state.ResumeTiming();
    level.world_turn();
  }
  clear_the_level();
  definitions.clear();
  set_clock(nullptr);
}
BENCHMARK(BM_WorldTurnWithTenBombsChaining);

}  // namespace

BENCHMARK_MAIN();
