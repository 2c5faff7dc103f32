// Feeds one input as a saved game's file: the first byte chooses the hero
// file ('H') or a level file (anything else), the rest is the file. Loading
// must either succeed or end with one of the save format's exit codes;
// anything else (a crash, a hang, a sanitizer report, another exit code) is
// a finding.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/globals.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/screen.h"
#include "core/tosave.h"
#include "creature_family/monster.h"
#include "data_defs/definitions.h"
#include "data_defs/load_definitions.h"
#include "fuzz/fuzz_workdir.h"
#include "hero_player/hero.h"
#include "hero_player/services.h"
#include "item_family/items.h"
#include "persistence/game_files.h"
#include "persistence/save_format.h"
#include "persistence/services.h"
#include "world/level.h"

namespace {

using namespace fuzz_workdir;

// Every code a damaged file may end with.
const std::set<int> save_error_codes = {
    exit_code::unique_counter_wrapped, exit_code::hero_file_not_created, exit_code::hero_file_unreadable,
    exit_code::stairs_already_defined, exit_code::unknown_save_object, exit_code::save_object_not_created,
    exit_code::unexpected_save_string, exit_code::hero_not_created, exit_code::save_string_too_long,
    exit_code::save_file_truncated, exit_code::save_file_invalid, exit_code::unresolved_reference,
    exit_code::number_loaded_twice, exit_code::unknown_level_id};

// Puts the level object back to an empty level between inputs, through the
// level's own teardown, the one the program's exit runs after a damaged
// file: the objects a stopped load made are the level's, and so is a hero
// read whole but not yet in the turn order.
void reset_level() {
  level.dead_creatures.clear();
  level.dead_items.clear();
  level.dead_gases.clear();
  level.tear_down();
  level.hero_present = false;
  level.turn = 0;
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      CELL& cell = level.map.cells[x][y];
      cell.has_monster = cell.has_stairs = false;
      cell.bomb_danger = 0;
    }
  }
  saved_objects.clear();
  save_file = nullptr;
  unique_counter = unique_counter_start;
}

void load_hero_file(const uint8_t* data, size_t size) {
  write_input(hero_file_path(player_name), data, size);
  // As a resumed game holds him.
  expect_clean_end(save_error_codes, [] { level.hero = load_player(player_name); });
  reset_level();
}

void load_level_file(const uint8_t* data, size_t size) {
  write_input(level_file_path(player_name, "s01"), data, size);
  level.id = "s01";
  expect_clean_end(save_error_codes, [] { level.load(); });
  reset_level();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  set_up("save-fuzz", argc, argv);
  register_game_services();
  register_persistence_services();
  // The shipped definitions: a hero file names items and appearances, a
  // level file's cells name terrains.
  const std::filesystem::path data = std::filesystem::path(BLASTDELVE_SOURCE_DIR) / "data";
  std::filesystem::create_directory_symlink(data, work_dir / "data");
  std::filesystem::create_directory(work_dir / "save");
  {
    const IN_WORK_DIR in_work_dir;
    if (!load_definitions(definitions)) std::abort();
    player_name = "Fuzz";
    // The hero's messages must be there for a hero file to load whole.
    const uint8_t no_messages[4] = {0, 0, 0, 0};
    write_input(message_file_path(player_name), no_messages, sizeof no_messages);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const IN_WORK_DIR in_work_dir;
  if (data[0] == 'H') {
    load_hero_file(data + 1, size - 1);
  } else {
    load_level_file(data + 1, size - 1);
  }
  return 0;
}
