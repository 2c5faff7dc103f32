// Start-up and the ways out that touch the saved games: a new game or the
// resume of a saved one, and save and quit.
#pragma once

#include <string>

// The whole start-up up to a level ready to play.
void start_game(const std::string& name);
void new_game(const std::string& name);
// The level file, the hero's files and the unique numbers, then exit 0.
// When the files cannot be written the error goes to the message panel and
// the game goes on; after a hang-up, with nobody to read it, the error ends
// the program with its own code.
void save_and_quit(const std::string& name);
bool load_saved_game(const std::string& name);
// Wires the hero's hooks to the functions above.
void register_game_start_services();
