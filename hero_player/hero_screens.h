// The screens with which the player inspects the hero and the world: the
// character sheet, help, the direction question, the look and target
// cursors, and the options screen.
#pragma once

#include <cstdint>
#include <string>

class BOHATER;
class MONSTER;

// A share of a maximum in whole percent; a maximum of 0 or less (a mutated
// creature, a badly defined item) shows 0 instead of dividing by it.
int64_t percent_of(int64_t value, int64_t maximum);

void show_character_info(BOHATER& hero);
// The sheet, the fire transition and a key.
void show_character_screen(BOHATER& hero);
void show_help();
// Sets the hero's direction from a direction key; false for escape or space.
bool ask_direction(BOHATER& hero);
void look_command(BOHATER& hero);
// The creature on the chosen cell (null when none or cancelled); x, y the
// cell, or (-1, -1) when cancelled.
MONSTER* choose_target(BOHATER& hero, int32_t& x, int32_t& y, const std::string& prompt);
// The eight flags with the digit keys; 'D' makes them the defaults.
void run_options_screen(BOHATER& hero);

// The options files live with the saved games above this layer; their
// owner registers these at start-up. A screen that needs a missing one
// stops the program.
struct OPTIONS_FILE_SERVICES {
  // Writes every flag to the file.
  bool (*save_options)(const std::string& file_name) = nullptr;
  // The player's own options file, built from the checked player name.
  std::string (*player_options_path)() = nullptr;
};

extern OPTIONS_FILE_SERVICES options_file_services;
