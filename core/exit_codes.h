// Every exit code of the program, in one place. Values are fixed: scripts
// and players rely on them.
#pragma once

namespace exit_code {
inline constexpr int normal = 0;            // save and quit, quit, death, declined small screen
// A data file that does not open or is no regular file: no success.
inline constexpr int missing_data_file = 28;
inline constexpr int unique_counter_wrapped = 3;
inline constexpr int definitions_failed = 29;
// A service of a higher layer that was never registered, or a persistence
// slot not built yet: a developer's error, never the player's.
inline constexpr int internal_error = 250;
}  // namespace exit_code

// The definition files: every bad line ends the start with its own code.
namespace exit_code {
inline constexpr int unknown_assignment = 27;
inline constexpr int empty_quoted_text = 30;
inline constexpr int bad_fire_mode = 35;
inline constexpr int unknown_purpose = 35;
inline constexpr int unknown_key_binding = 37;
inline constexpr int unknown_category = 45;
inline constexpr int unknown_skill = 45;
inline constexpr int unknown_resist = 45;
inline constexpr int unknown_feature = 45;
inline constexpr int unknown_group = 46;
inline constexpr int terrain_not_found = 100;
inline constexpr int unknown_terrain_head = 126;
inline constexpr int unknown_ai_restriction = 245;
// A text a save would keep that no save file can hold.
inline constexpr int saved_text_too_long = 221;
}  // namespace exit_code

// The factories: a name that no definition carries.
namespace exit_code {
inline constexpr int item_not_defined = 123;
inline constexpr int monster_not_defined = 124;
inline constexpr int magazine_ammo_not_defined = 159;
}  // namespace exit_code

// The creatures.
namespace exit_code {
inline constexpr int robot_without_shell = 41;  // copying a robot that has no shell
}  // namespace exit_code

// The item file and the name lists.
namespace exit_code {
inline constexpr int wrong_item_class = 13;       // a key of another item class
inline constexpr int unknown_ammo_type = 31;
inline constexpr int too_few_appearances = 32;    // more unidentified items than appearances
inline constexpr int base_item_not_defined = 201; // a copy of an undefined item
inline constexpr int unknown_item_head = 202;
inline constexpr int slot_count_out_of_range = 42;  // a robot shell's slots
}  // namespace exit_code

// The creature file and the hero factory.
namespace exit_code {
inline constexpr int unknown_monster_head = 29;
inline constexpr int monster_item_not_defined = 40;  // also an item of the wrong class
inline constexpr int unknown_starting_category = 99;
inline constexpr int base_monster_not_defined = 200;
inline constexpr int hero_not_defined = 128;
inline constexpr int hero_not_intelligent = 129;
inline constexpr int unknown_empty_item_class = 123;
}  // namespace exit_code

// The level file.
namespace exit_code {
inline constexpr int unknown_level_head = 123;
inline constexpr int unknown_level_type = 49;
inline constexpr int unknown_level_id = 45;  // also an id that cannot name a save file
}  // namespace exit_code

// The special levels' builders.
namespace exit_code {
inline constexpr int unknown_capsule_plan_character = 10;
inline constexpr int space_ship_not_built = 11;  // terrains that cannot make separate rooms
inline constexpr int mines_without_floor = 12;  // links left over when no floor is
}  // namespace exit_code

// The save files: the format, the game files and their readers.
namespace exit_code {
inline constexpr int unique_file_unreadable = 80;
inline constexpr int unique_file_not_created = 81;
inline constexpr int level_file_not_created = 82;
inline constexpr int hero_file_not_created = 83;  // also the message file, either way
inline constexpr int hero_file_unreadable = 84;
inline constexpr int save_set_unfinished = 85;  // an interrupted save that cannot be completed
inline constexpr int stairs_already_defined = 192;
inline constexpr int unknown_save_object = 199;
inline constexpr int save_object_not_created = 200;
inline constexpr int unexpected_save_string = 215;
inline constexpr int hero_not_created = 216;
inline constexpr int save_string_too_long = 222;
inline constexpr int save_file_truncated = 223;
inline constexpr int save_file_invalid = 224;
inline constexpr int saved_twice = 230;
inline constexpr int unresolved_reference = 231;
inline constexpr int number_loaded_twice = 234;
}  // namespace exit_code

// The hero's skills and known names.
namespace exit_code {
inline constexpr int unknown_taught_category = 32;  // teaching a category the registry lacks
}  // namespace exit_code
