// From the start of the program to the first turn: the engine, the
// definitions and the screen, then a saved game resumed or a new one begun;
// and the way out that keeps the game.
#include "persistence/game_start.h"

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/geometry.h"
#include "core/fatal.h"
#include "core/globals.h"
#include "core/hangup.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/save_failure.h"
#include "core/screen.h"
#include "core/startup.h"
#include "data_defs/definitions.h"
#include "data_defs/load_definitions.h"
#include "hero_player/hero.h"
#include "hero_player/hero_factory.h"
#include "hero_player/level_creation.h"
#include "hero_player/stairs.h"
#include "hero_player/turn_loop.h"
#include "item_family/item.h"
#include "persistence/game_files.h"
#include "persistence/options_file.h"
#include "persistence/save_set.h"
#include "world/level.h"

namespace {

constexpr char profession[] = "Combat";
constexpr char first_level[] = "s01";
// The level id of a game that has not entered its first level yet: leaving
// it saves nothing.
constexpr char no_level_yet[] = "START";
constexpr uint32_t first_turn = 100;
constexpr int32_t first_bomb_range = 3;

// A saved hero whose level file is gone finds his level built afresh, and
// the level's time set to his, so that he acts at once instead of after
// every turn since the level's clock started.
void rebuild_missing_level(LEVEL& world) {
  BOHATER* hero = world.hero;
  const std::string id = world.id;
  world.id = no_level_yet;
  enter_level(world, id);
  world.turn = static_cast<uint32_t>(hero->next_action_time);
}

}  // namespace

void start_game(const std::string& name) {
  init_system();
  load_definitions_or_exit(definitions);
  make_directory("save");
  open_screen();
  clear_display();
  fill_distance_table();
  show_intro_screen();
  refresh_display();
  key_table.wait_key();
  // Hung up before there is a game to keep.
  if (hangup_pending()) close_and_exit();
  set_screen_name(name);
  // A save the process did not live to finish is completed or thrown away
  // before anyone looks for the saved game. One that cannot be completed
  // stays as it is for the next try: loading it would mix two saves.
  if (!recover_save_set(name)) {
    fatal_error(exit_code::save_set_unfinished,
                "BLAD ODCZYTU: Nie udane dokonczenie zapisu " + save_set_marker_path(name) + "\n");
  }
  if (save_exists(name)) {
    load_saved_game(name);
  } else {
    new_game(name);
  }
}

void new_game(const std::string& name) {
  // Files an earlier game of this name left (a death cut short, a hero file
  // removed by hand) must not be taken for this game's levels.
  delete_save_files(name);
  load_options("default.opt");
  message_buffer.add_message("Good luck " + name + "!\n", 15);
  level.turn = first_turn;
  level.id = no_level_yet;
  level.hero = create_player(level, -1, -1, std::string("Player ") + profession);
  level.hero_present = true;
  for (ITEM* item : level.hero->inventory) level.hero->learn_item_name(item->name);
  level.hero->bomb_range = first_bomb_range;
  enter_level(level, first_level);
}

void save_and_quit(const std::string&) {
  try {
    // The level's save writes the hero's files and the counter with it.
    level.save();
  } catch (const SAVE_FAILED& failed) {
    if (hangup_pending()) fatal_error(failed.failure.code, failed.failure.message, false);
    show_save_failure(failed.failure);
    return;
  }
  close_and_exit();
}

bool load_saved_game(const std::string& name) {
  load_unique_counter();
  level.clear_level();
  level.hero = load_player(name);
  level.id = level.hero->level_id;
  // The hero joins the turn order when he is next due.
  level.hero_present = false;
  if (!level.load()) rebuild_missing_level(level);
  return true;
}

void register_game_start_services() {
  hero_services.save_and_quit = save_and_quit;
  hero_services.delete_save_files = delete_save_files;
  level_services.death_sequence = player_death;
}
