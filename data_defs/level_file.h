// data/levels.def: one record per level id and the stairs links between
// levels, kept by the level object.
#pragma once

#include <string>

class DEFINITIONS;

inline constexpr const char* level_file_name = "data/levels.def";

// Fills level.level_records, level.entrances and level.exits; every failure
// ends the program. The registry is not used.
bool load_level_definitions(DEFINITIONS& registry);

// A level id ends up in save-file names, so only letters, digits and blanks
// are allowed (nothing that can climb out of the save directory).
bool is_acceptable_level_id(const std::string& id);
