// data/monsters.def: one prototype creature per section, the hero's body
// included, cloned later by name.
#pragma once

class DEFINITIONS;

inline constexpr const char* monster_file_name = "data/monsters.def";

// Appends the file's creature prototypes to the registry, with the items
// they carry (made by the item factory and kept off the level's lists);
// every failure ends the program. Read after the categories and the items.
bool load_monster_definitions(DEFINITIONS& registry);
