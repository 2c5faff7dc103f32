// Blastdelve: start the engine, show the intro, and leave cleanly.
#include "core/geometry.h"
#include "core/globals.h"
#include "core/keys.h"
#include "core/screen.h"
#include "core/startup.h"

int main(int argc, char** argv) {
  player_name = accepted_player_name(argc, argv);
  init_system();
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
