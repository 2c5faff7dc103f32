// The level file of a busy level written to memory and read back from it:
// 50 creatures (a third of them carrying two items), 300 items lying about,
// 100 gas clouds, stairs, and 960 named cells. The bytes of the level file
// and of the hero file (written once, to a temporary save directory) are
// reported beside the times.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/globals.h"
#include "creature_family/monster.h"
#include "hero_player/hero.h"
#include "item_family/gas.h"
#include "item_family/items.h"
#include "persistence/level_records.h"
#include "persistence/save_format.h"
#include "persistence/save_set.h"
#include "persistence/services.h"
#include "world/level.h"

namespace {

namespace fs = std::filesystem;

// The id is also spelled out in the path save/Bench.s01 that file_sizes measures, so the two must
// change together.
constexpr char bench_level[] = "s01";

// The item goes on both all_items and, through add_item, the level's own list. It is allocated
// here and never deleted by the caller: clearing the level disposes of it.
template <typename T>
T* lay(int32_t x, int32_t y) {
  auto* item = new T;
  item->set_name("Rock");
  item->set_position(x, y);
  level.all_items.push_back(item);
  level.add_item(item);
  return item;
}

void populate() {
  level.clear_level();
  level.id = bench_level;
  level.turn = 100;
  level.level_records[bench_level].name = "The Upper Maze";
  for (auto& column : level.map.cells) {
    for (CELL& cell : column) {
      cell.terrain = "Floor";
      cell.destroyed_into = "Floor";
      cell.remembered = true;
      cell.remembered_glyph = '.';
    }
  }
  // Creatures fill row 1 from x = 1 to 38, then row 2: number 37 stands at (38, 1), number 38 at
  // (1, 2). Every third one from 0 to 48 is a thinker, 17 in all, which makes 34 carried items.
  for (int32_t i = 0; i < 50; ++i) {
    const int32_t x = 1 + i % 38;
    const int32_t y = 1 + i / 38;
    MONSTER* creature = nullptr;
    if (i % 3 == 0) {
      auto* thinker = new INTELIGENTNY;
      thinker->set_position(x, y);
      for (int n = 0; n < 2; ++n) thinker->pick_up_item(lay<PANCERZ>(x, y), false);
      creature = thinker;
    } else {
      creature = new ZWIERZAK;
      creature->set_position(x, y);
    }
    creature->set_name("Rat");
    level.creatures.push_back(creature);
  }
  // Both coordinates repeat after 40 items, so the 300 share 40 cells in stacks of seven or eight:
  // items 0, 40 and 80 all lie at (0, 4).
  for (int32_t i = 0; i < 300; ++i) lay<SMIEC>(i % 40, 4 + i % 20);
  for (int32_t i = 0; i < 100; ++i) level.add_gas(i % 40, 4 + (i * 7) % 20, 0x8, 5);
  auto* stairs = new SCHODY;
  stairs->x = 20;
  stairs->y = 12;
  stairs->target_level = "s02";
  stairs->description = "Way to: The Lower Maze";
  level.map.stairs.push_back(stairs);
  level.map.set_stairs_flag(20, 12);
}

std::vector<uint8_t> level_record_bytes() {
  SAVE_STREAM stream;
  write_level_record(level, stream);
  end_save_pass();
  return stream.bytes;
}

// The sizes of the files one real save writes, in a directory of its own.
struct FILE_SIZES {
  double level = 0;
  double hero = 0;
};

// The lambda runs on the first call only, however often the library reruns a benchmark. That call
// refills and then clears the shared level, so a caller must be done with its own contents. Both
// sizes stay 0 if no temporary directory can be made.
FILE_SIZES file_sizes() {
  static FILE_SIZES sizes = [] {
    FILE_SIZES measured;
    const fs::path home = fs::current_path();
    std::string pattern = (fs::temp_directory_path() / "save_bench_XXXXXX").string();
    // mkdtemp writes the directory's real name over the X's, so from here on pattern holds the
    // path to enter and later remove.
    if (!mkdtemp(pattern.data())) return measured;
    // The save paths are relative to the working directory, so it moves here for the save and back
    // home before the directory is removed.
    fs::current_path(pattern);
    fs::create_directory("save");
    player_name = "Bench";
    populate();
    auto* hero = new BOHATER;
    hero->set_name(player_name);
    hero->set_position(2, 2);
    level.creatures.push_back(hero);
    level.hero = hero;
    level.save();
    measured.level = static_cast<double>(fs::file_size("save/Bench.s01"));
    measured.hero = static_cast<double>(fs::file_size("save/Bench.sav"));
    level.clear_level();
    // The level's creature list and hero pointer refer to the hero, so he is deleted only once the
    // level has been cleared.
    delete hero;
    fs::current_path(home);
    fs::remove_all(pattern);
    return measured;
  }();
  return sizes;
}

void report(benchmark::State& state, size_t level_bytes) {
  const FILE_SIZES sizes = file_sizes();
  state.counters["level_bytes"] = static_cast<double>(level_bytes);
  state.counters["level_file_bytes"] = sizes.level;
  state.counters["hero_file_bytes"] = sizes.hero;
}

void BM_SaveLevelToMemory(benchmark::State& state) {
  populate();
  size_t bytes = 0;
  // A fresh stream each time keeps the byte count to that of one level; its growth is part of the
  // time measured.
  for (auto _ : state) {
    SAVE_STREAM stream;
    write_level_record(level, stream);
    end_save_pass();
    bytes = stream.bytes.size();
    benchmark::DoNotOptimize(stream.bytes.data());
  }
  level.clear_level();
  report(state, bytes);
}
BENCHMARK(BM_SaveLevelToMemory)->Unit(benchmark::kMicrosecond);

void BM_LoadLevelFromMemory(benchmark::State& state) {
  populate();
  const std::vector<uint8_t> bytes = level_record_bytes();
  for (auto _ : state) {
    // Emptying the level and copying the bytes stay out of the figure, while resetting the load
    // tables after the read counts towards it.
    state.PauseTiming();
    level.clear_level();
    SAVE_STREAM stream;
    stream.bytes = bytes;
    state.ResumeTiming();
    read_level_record(level, stream);
    reset_load_tables();
  }
  level.clear_level();
  report(state, bytes.size());
}
BENCHMARK(BM_LoadLevelFromMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

// The services are registered here, before any benchmark runs, because neither populate nor the
// benchmarks do it themselves.
int main(int argc, char** argv) {
  register_level_services();
  register_item_family_services();
  register_persistence_services();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
