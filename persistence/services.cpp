/*
 * Hands persistence functions to the level change and options code through their service slots.
 */
#include "persistence/services.h"

#include "core/globals.h"
#include "hero_player/hero_screens.h"
#include "hero_player/level_creation.h"
#include "persistence/game_files.h"
#include "persistence/options_file.h"

void register_persistence_services() {
  level_change_services.load_player = load_player;
  options_file_services.save_options = save_options;
  // Reads player_name at each call, so the path follows the current player.
  options_file_services.player_options_path = [] { return options_file_path(player_name); };
}
