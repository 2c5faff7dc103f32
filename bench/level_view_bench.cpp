// The full level view on a populated level, drawn into the headless
// terminal: the map, 50 items, a few clouds and 30 creatures, all in sight.
#include <benchmark/benchmark.h>

#include <memory>

#include "core/display_headless.h"
#include "core/screen.h"
#include "creature_family/monster.h"
#include "item_family/items.h"
#include "item_family/level_view.h"
#include "world/level.h"

namespace {

// A cloud drawn as any marker is; the view's own work is what is measured.
struct PlainGas : GAZ {
  void draw() override { ZNACZEK::draw(); }
};

// Items of the classes that draw with the marker's own draw, plus the two
// the view treats apart: the lone robot shell and the hidden mechanism.
ITEM* make_item(int i) {
  switch (i % 6) {
    case 0: return new BRON_RECZNA;
    case 1: return new GRANAT;
    case 2: return new PIGULKA;
    case 3: return new POWLOKA_ROBOTA;
    case 4: return new PRZEDMIOT_STERUJACY;
    default: return new ITEM;
  }
}

void open_headless_screen() {
  reset_screen_state();
  set_display_backend(std::make_unique<HeadlessBackend>());
  open_screen();
}

void populate() {
  level.clear_level();
  register_level_services();
  register_item_family_services();
  level.hero_present = true;
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      CELL& cell = level.map.cells[x][y];
      cell.glyph = x == 0 || y == 0 || x == map_width - 1 || y == map_height - 1 ? '#' : '.';
      cell.visible = true;
    }
  }
  // A blast over a corner hides what lies there.
  for (int32_t x = 30; x < 34; ++x) level.map.cells[x][20].bomb_danger = 2;
  for (int i = 0; i < 30; ++i) {
    auto* creature = new ZWIERZAK;
    creature->set_position(1 + i % 38, 2 + i / 38);
    level.creatures.push_back(creature);
  }
  for (int i = 0; i < 50; ++i) {
    ITEM* item = make_item(i);
    item->set_position(1 + (i * 7) % 38, 1 + (i * 5) % 22);
    level.all_items.push_back(item);
    level.add_item(item);
  }
  for (int i = 0; i < 6; ++i) {
    auto* gas = new PlainGas;
    gas->set_position(10 + i, 12);
    gas->density = 100;
    level.gases.push_back(gas);
  }
}

void BM_DrawLevelView(benchmark::State& state) {
  open_headless_screen();
  populate();
  for (auto _ : state) {
    draw_level_view();
    benchmark::DoNotOptimize(shadow_char_at(5, 5));
  }
  state.counters["creatures"] = static_cast<double>(level.creatures.size());
  state.counters["items"] = static_cast<double>(level.items.size());
  state.counters["gases"] = static_cast<double>(level.gases.size());
  level.clear_level();
  reset_screen_state();
}
BENCHMARK(BM_DrawLevelView);

}  // namespace

BENCHMARK_MAIN();
