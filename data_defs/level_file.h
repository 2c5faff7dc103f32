// data/levels.def: one record per level id and the stairs links between
// levels, kept by the level object.
#pragma once

#include <cstddef>
#include <string>

class DEFINITIONS;

inline constexpr const char* level_file_name = "data/levels.def";

// Fills level.level_records, level.entrances and level.exits; every failure
// ends the program. The registry is not used.
bool load_level_definitions(DEFINITIONS& registry);

// A level id ends up in save-file names ("save/<player>.<id>"), so it must
// be one safe file-name part: no '/', no control character, not "." or
// ".." nor starting with '.', short enough for a file name, and naming no
// other file of a saved game ("sav", "opt", "msg", "un", a temporary
// "<...>.new", the marker "sav.commit").
inline constexpr size_t level_id_limit = 50;
bool is_acceptable_level_id(const std::string& id);
