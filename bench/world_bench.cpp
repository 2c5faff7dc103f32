// One world turn on a populated level: the list walks, blast decay, purge
// and cleared check, with every object's per-turn work as cheap as it gets.
#include <benchmark/benchmark.h>

#include "creature_family/monster.h"
#include "item_family/items.h"
#include "world/level.h"

namespace {

struct QuietItem : ITEM {
  void upkeep() override {}
};
struct QuietCreature : ZWIERZAK {
  void upkeep() override {}
};
struct QuietGas : GAZ {
  void upkeep() override {}
};

void populate() {
  level.clear_level();
  level.id = "s01";
  level.turn = 100;
  register_level_services();
  register_item_family_services();
  for (int i = 0; i < 50; ++i) {
    auto* creature = new QuietCreature;
    creature->set_position(1 + i % 38, 1 + i / 38);
    level.creatures.push_back(creature);
  }
  for (int i = 0; i < 300; ++i) {
    auto* item = new QuietItem;
    item->set_position(i % 40, i % 24);
    level.all_items.push_back(item);
    level.add_item(item);
  }
  for (int i = 0; i < 100; ++i) {
    auto* gas = new QuietGas;
    gas->set_position(i % 40, (i * 7) % 24);
    level.gases.push_back(gas);
  }
}

void BM_WorldTurn(benchmark::State& state) {
  populate();
  for (auto _ : state) level.world_turn();
  state.counters["creatures"] = static_cast<double>(level.creatures.size());
  state.counters["items"] = static_cast<double>(level.all_items.size());
  state.counters["gases"] = static_cast<double>(level.gases.size());
  level.clear_level();
}
BENCHMARK(BM_WorldTurn);

}  // namespace

BENCHMARK_MAIN();
