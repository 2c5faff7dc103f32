// data/terrains.def: one prototype map cell per "[TEREN]" section.
#pragma once

class DEFINITIONS;

inline constexpr const char* terrain_file_name = "data/terrains.def";

// Appends the file's terrains to the registry; every failure ends the program.
bool load_terrain_definitions(DEFINITIONS& registry);
