// data/items.def: one prototype item per section, cloned later by name.
#pragma once

class DEFINITIONS;

inline constexpr const char* item_file_name = "data/items.def";

// Appends the file's item prototypes to the registry and files their names
// under their categories; every failure ends the program. No prototype is
// left on the level's lists.
bool load_item_definitions(DEFINITIONS& registry);
