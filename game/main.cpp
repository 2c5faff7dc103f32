// Blastdelve: start the engine, read the game's definitions, show the intro,
// and leave cleanly. The game itself grows here as its parts arrive.
#include "core/geometry.h"
#include "core/globals.h"
#include "core/keys.h"
#include "core/screen.h"
#include "core/startup.h"
#include "data_defs/definitions.h"
#include "data_defs/load_definitions.h"
#include "hero_player/services.h"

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
  close_and_exit();
}
