// The plain name lists: categories, ammunition types, the appearances of
// unidentified pills and grenades, and which categories wear them.
#pragma once

class DEFINITIONS;

inline constexpr const char* category_list_name = "data/category.lst";
inline constexpr const char* ammo_type_list_name = "data/ammotype.lst";
inline constexpr const char* pill_list_name = "data/pills.lst";
inline constexpr const char* grenade_list_name = "data/grenades.lst";
inline constexpr const char* unidentified_grenade_list_name = "data/un_gren.lst";
inline constexpr const char* unidentified_pill_list_name = "data/un_pills.lst";

// Each reads its file into the registry and returns true; every failure
// ends the program.
bool load_categories(DEFINITIONS& registry);
bool load_ammo_types(DEFINITIONS& registry);
// The appearances come shuffled, so every game pairs them anew.
bool load_pill_appearances(DEFINITIONS& registry);
bool load_grenade_appearances(DEFINITIONS& registry);
// Pairs the members of the categories listed in data/un_gren.lst and
// data/un_pills.lst with the grenade and pill appearances.
bool load_unidentified_names(DEFINITIONS& registry);
