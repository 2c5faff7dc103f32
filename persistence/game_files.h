// A player's saved game: the files in save/ that share the player's name,
// the order in which a save writes them and a resume reads them.
#pragma once

#include <string>

class BOHATER;

// Paths. Every save path is built from the player name that start-up has
// checked (letters, digits, blanks), cut to the save base's length, and
// from level ids of the level definitions, never from a name or id read
// from a save file.
std::string hero_file_path(const std::string& player);       // save/<player>.sav
std::string options_file_path(const std::string& player);    // save/<player>.opt
std::string message_file_path(const std::string& player);    // save/<player>.msg
std::string unique_file_path(const std::string& player);     // save/<player>.un
// save/<player>.<id>; an id that no level definition carries ends the
// program as an unknown level id.
std::string level_file_path(const std::string& player, const std::string& id);

void save_message_log();
void load_message_log();
void save_unique_counter();
void load_unique_counter();
// Reads the hero file, then the player's options and messages.
BOHATER* load_player(const std::string& name);

// Whether the player has a saved game to resume (the hero file opens).
bool save_exists(const std::string& player);
// Removes the player's saved game: the set marker and temporaries first,
// then the hero, unique-number, options and message files, the file of
// every level id of the level definitions, and any other file of the
// player's set.
void delete_save_files(const std::string& player);
