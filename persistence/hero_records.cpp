// The hero's record: the whole hero file. Besides the hero and the
// creatures that follow him it carries what must survive with him from one
// level to the next: the level links, the item names he knows and the
// looks of the unidentified items.
#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <utility>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/globals.h"
#include "data_defs/definitions.h"
#include "hero_player/hero.h"
#include "persistence/creature_records.h"
#include "persistence/game_files.h"
#include "persistence/options_file.h"
#include "persistence/save_format.h"
#include "persistence/save_set.h"
#include "world/level.h"

namespace {

using LEVEL_LINKS = std::map<std::string, std::list<std::string>>;
using APPEARANCES = std::map<std::string, std::pair<std::string, int32_t>>;

// Keys, names and item names come out in ascending byte order: the maps
// and sets keep them so.
void _write_count(size_t count) { write_uint(static_cast<uint32_t>(count)); }

void _write_links(const LEVEL_LINKS& links) {
  _write_count(links.size());
  for (const auto& [key, ids] : links) {
    write_string(key);
    _write_count(ids.size());
    for (const std::string& id : ids) write_string(id);
  }
}

// Appends to what the table holds; a key is made even when its list is
// empty. A count below 1 reads nothing.
void _read_links(LEVEL_LINKS& links) {
  int32_t keys = 0;
  read_int(keys);
  for (int32_t k = 0; k < keys; ++k) {
    std::string key;
    read_string(key);
    std::list<std::string>& ids = links[key];
    int32_t count = 0;
    read_int(count);
    for (int32_t i = 0; i < count; ++i) {
      std::string id;
      read_string(id);
      ids.push_back(std::move(id));
    }
  }
}

void _write_names(const std::set<std::string>& names) {
  _write_count(names.size());
  for (const std::string& name : names) write_string(name);
}

void _write_appearances(const APPEARANCES& appearances) {
  _write_count(appearances.size());
  for (const auto& [item_name, look] : appearances) {
    write_string(item_name);
    write_string(look.first);
    write_int(look.second);
  }
}

void _read_appearances(APPEARANCES& appearances) {
  int32_t count = 0;
  read_int(count);
  for (int32_t i = 0; i < count; ++i) {
    std::string item_name;
    std::string appearance;
    int32_t colour = 0;
    read_string(item_name);
    read_string(appearance);
    read_int(colour);
    appearances[item_name] = {std::move(appearance), colour};
  }
}

// The hero and his followers read back are linked as the game links them.
void _check_links(const BOHATER& hero) {
  check_creature_links(hero);
  for (const MONSTER* follower : hero.followers) check_creature_links(*follower);
}

}  // namespace

// Writes the hero file, then the options and message files of the player.
// Every path is the player's name start-up checked, not the hero's name.
uint32_t BOHATER::save() {
  check_not_saved(*this);
  SAVE_STREAM file;
  {
    SAVE_FILE_SCOPE scope(file);
    INTELIGENTNY::save();
    write_int(bomb_range);
    write_int(experience);
    write_int(experience_needed);
    write_int(practice_pool);
    write_int(adaptation_points);
    for (int32_t practice : skill_practice) write_int(practice);
    write_string(level.id);
    write_string(previous_level_id);
    write_int(arrival_link);
    save_list(followers);
    _write_links(level.exits);
    _write_links(level.entrances);
    _write_names(known_items);
    _write_appearances(definitions.unidentified_names);
  }
  const std::string path = hero_file_path(player_name);
  write_save_file(path, file.bytes,
                  {exit_code::hero_file_not_created, "BLAD ZAPISU: Nie udane stworzenie pliku " + path, true});
  save_options(options_file_path(player_name));
  save_message_log();
  return UniqueNumber;
}

// Read with save_file at the start of the hero file. The level ids stay
// strings: level paths are built from the level definitions' own ids.
bool BOHATER::load() {
  INTELIGENTNY::load();
  read_int(bomb_range);
  read_int(experience);
  read_int(experience_needed);
  read_int(practice_pool);
  read_int(adaptation_points);
  for (int32_t& practice : skill_practice) read_int(practice);
  read_string(level_id);
  read_string(previous_level_id);
  read_int(arrival_link);
  load_list(followers, OBJECT_FAMILY::CREATURE);
  if (!level.exits.empty() || !level.entrances.empty()) {
    fatal_error(exit_code::stairs_already_defined, "BLAD ODCZYTU:  Sa juz definicje schodow!\n");
  }
  _read_links(level.exits);
  _read_links(level.entrances);
  known_items.clear();
  int32_t names = 0;
  read_int(names);
  for (int32_t i = 0; i < names; ++i) {
    std::string name;
    read_string(name);
    learn_item_name(name);
  }
  definitions.unidentified_names.clear();
  _read_appearances(definitions.unidentified_names);
  repeat_count = 0;
  repeat_mode = 0;
  // The references of the hero file point into it; the entries stay for
  // the level file's pass.
  ::update_pointers();
  _check_links(*this);
  // Nothing in a hero file lies on the map.
  check_loaded_items({});
  return true;
}
