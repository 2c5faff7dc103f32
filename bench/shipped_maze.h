// The first maze of the shipped data, entered by a hero the benchmark
// scripts, on a headless screen. Needs BLASTDELVE_SOURCE_DIR.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "bench/quiet_stdout.h"
#include "core/display_headless.h"
#include "core/geometry.h"
#include "core/random.h"
#include "core/screen.h"
#include "data_defs/definitions.h"
#include "data_defs/load_definitions.h"
#include "hero_player/hero.h"
#include "hero_player/level_creation.h"
#include "hero_player/services.h"
#include "world/level.h"

inline void load_shipped_data() {
  std::filesystem::current_path(BLASTDELVE_SOURCE_DIR);
  register_game_services();
  const QUIET_STDOUT quiet;
  if (!load_definitions(definitions)) std::abort();
}

// The level cleared, the hero due now, and "s01" entered with its own
// population.
inline void enter_first_shipped_maze(BOHATER* hero, uint32_t seed) {
  reset_screen_state();
  set_display_backend(std::make_unique<HeadlessBackend>());
  open_screen();
  fill_distance_table();
  init_genrand(seed);
  level.clear_level();
  level.turn = 100;
  level.id = "START";
  hero->next_action_time = static_cast<int32_t>(level.turn);
  level.creatures.push_back(hero);
  level.hero = hero;
  level.hero_present = true;
  enter_level(level, "s01");
}
