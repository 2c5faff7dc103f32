// Making a level: the change to another level, the maze and its population
// from the level record's weights.
#pragma once

#include <cstdint>
#include <string>

class BOHATER;
class LEVEL;

// Moves the game to the level `id`. The level being left (unless it is
// "START", before the first level) is saved with the hero's files and the
// hero is read back from them. A level with a file is loaded and the hero
// put at its arrival stairs; any other is built as a bomb maze and
// populated; a level type other than "Korvman" ends the program (49).
void enter_level(LEVEL& level, const std::string& id);

// The saved games' operations the level change calls, registered by the
// saved games at start-up; a change that needs a missing one stops the
// program.
struct LEVEL_CHANGE_SERVICES {
  // The hero read from the player's hero file, with his options and messages.
  BOHATER* (*load_player)(const std::string& name) = nullptr;
};

extern LEVEL_CHANGE_SERVICES level_change_services;

void place_level_items(LEVEL& level, const std::string& id);
void create_random_level_item(LEVEL& level, const std::string& id, int32_t x, int32_t y);
void place_level_monsters(LEVEL& level, const std::string& id);
void place_level_monster(LEVEL& level, const std::string& id, int32_t x, int32_t y, bool all_speeds);
// The type test of a new level on its own.
void check_level_type(LEVEL& level, const std::string& type);
