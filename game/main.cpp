// Blastdelve: start the engine, read the game's definitions, show the intro,
// set up the first level and show it, and leave cleanly. The turn loop
// arrives with the hero's keys and actions.
#include "core/geometry.h"
#include "core/globals.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/screen.h"
#include "core/startup.h"
#include "data_defs/definitions.h"
#include "data_defs/load_definitions.h"
#include "hero_player/hero.h"
#include "hero_player/hero_factory.h"
#include "hero_player/level_creation.h"
#include "hero_player/services.h"
#include "item_family/level_view.h"
#include "world/level.h"

namespace {

// The parts of a new game that exist so far: the greeting, the turn
// counter, the hero with his bomb range, and the first level.
void start_new_game(const std::string& name) {
  message_buffer.add_message("Good luck " + name + "!\n", 15);
  level.turn = 100;
  level.id = "START";
  level.hero = create_player(level, -1, -1, "Player Combat");
  level.hero_present = true;
  level.hero->bomb_range = 3;
  enter_level(level, "s01");
}

}  // namespace

int main(int argc, char** argv) {
  player_name = accepted_player_name(argc, argv);
  init_system();
  // The readers' copies reach the lower layers' services: wire them first.
  register_game_services();
  load_definitions_or_exit(definitions);
  make_directory("save");
  open_screen();
  clear_display();
  fill_distance_table();
  show_intro_screen();
  refresh_display();
  key_table.wait_key();
  set_screen_name(player_name);
  start_new_game(player_name);
  clear_display();
  redraw_level_view();
  key_table.wait_key();
  close_and_exit();
}
