// Making a level: the change to another level, the maze and its population
// from the level record's weights.
#pragma once

#include <cstdint>
#include <string>

class LEVEL;

// Moves the game to the level `id`. A new level is built as a bomb maze and
// populated; a level type other than "Korvman" ends the program (49).
void enter_level(LEVEL& level, const std::string& id);

void place_level_items(LEVEL& level, const std::string& id);
void create_random_level_item(LEVEL& level, const std::string& id, int32_t x, int32_t y);
void place_level_monsters(LEVEL& level, const std::string& id);
void place_level_monster(LEVEL& level, const std::string& id, int32_t x, int32_t y, bool all_speeds);
// The type test of a new level on its own.
void check_level_type(LEVEL& level, const std::string& type);
