// Blastdelve: the player's name from the command line, the start-up up to
// a level ready to play, then the turn loop until the game ends.
#include "core/globals.h"
#include "core/hangup.h"
#include "core/startup.h"
#include "hero_player/services.h"
#include "hero_player/turn_loop.h"
#include "persistence/game_start.h"
#include "persistence/services.h"
#include "terminal_ui/services.h"

int main(int argc, char** argv) {
  player_name = accepted_player_name(argc, argv);
  // Every layer's services first: the definition readers already use them.
  register_game_services();
  register_persistence_services();
  register_terminal_services();
  register_game_start_services();
  // Before the screen opens, so that curses leaves these signals to the game.
  install_hangup_handlers();
  start_game(player_name);
  run_turn_loop(player_name);
}
