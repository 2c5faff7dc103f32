// Feeds one input as a definition file through the terrain, keyboard,
// level and item readers and the name lists, and each of its lines through
// the value parsers. A bad line may end in one of the readers' exit codes;
// anything else (a crash, a hang, a sanitizer report, an exit code no
// reader uses) is a finding.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "core/descriptions.h"
#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/globals.h"
#include "core/keys.h"
#include "core/screen.h"
#include "fuzz/fuzz_workdir.h"
#include "creature_family/intelligent.h"
#include "data_defs/definitions.h"
#include "data_defs/item_file.h"
#include "data_defs/keyboard_file.h"
#include "data_defs/level_file.h"
#include "data_defs/monster_file.h"
#include "data_defs/name_lists.h"
#include "data_defs/random_items.h"
#include "data_defs/terrain_file.h"
#include "data_defs/text_file.h"
#include "item_family/item.h"
#include "item_family/items.h"
#include "world/level.h"
#include "world/map.h"

namespace {

using namespace fuzz_workdir;
using namespace exit_code;

void reset_registry() {
  definitions.clear();
  description_store.reset();
  key_table = KEY_TABLE();
  definitions.category_ids = {{"JUNK", 1}, {"MAZE MONSTERS", 2}};
}

constexpr std::array item_file_codes = {wrong_item_class,      unknown_assignment, empty_quoted_text,
                                        unknown_ammo_type,     bad_fire_mode,      unknown_purpose,
                                        unknown_category,      unknown_skill,      unknown_group,
                                        base_item_not_defined, unknown_item_head,  saved_text_too_long,
                                        slot_count_out_of_range};

void run_parsers(const std::string& raw, int32_t number) {
  const std::string key_line = to_key_line(raw);
  parse_int(key_line);
  parse_bool(key_line);
  parse_effect_flags(key_line);
  expect_clean_end({empty_quoted_text}, [&] { parse_quoted(raw, number); });
  expect_clean_end({empty_quoted_text, unknown_category}, [&] { parse_category(key_line, number); });
  expect_clean_end({unknown_skill}, [&] { parse_skill(key_line, number); });
  expect_clean_end({unknown_resist}, [&] { parse_resist(key_line, number); });
  expect_clean_end({unknown_feature}, [&] { parse_feature(key_line, number); });
  expect_clean_end({unknown_ai_restriction}, [&] { parse_ai_restriction(key_line); });
  expect_clean_end({unknown_group}, [&] { parse_group(key_line, number); });
  expect_clean_end({bad_fire_mode}, [&] { parse_fire_mode(key_line, number); });
  expect_clean_end({unknown_purpose}, [&] { parse_purpose(key_line, number); });
}

// The same input as every list file and as items.def, read in the loader's
// order. A prototype must never be left on the level's lists.
void read_items_and_name_lists(const uint8_t* data, size_t size) {
  for (const char* name : {category_list_name, ammo_type_list_name, item_file_name, pill_list_name,
                           grenade_list_name, unidentified_grenade_list_name,
                           unidentified_pill_list_name}) {
    write_input(name, data, size);
  }
  expect_clean_end({empty_quoted_text}, [] { load_categories(definitions); });
  expect_clean_end({empty_quoted_text}, [] { load_ammo_types(definitions); });
  expect_clean_end(item_file_codes, [] { load_item_definitions(definitions); });
  if (!level.items.empty() || !level.all_items.empty()) {
    std::fprintf(stderr, "an item prototype lies on the level\n");
    std::abort();
  }
  expect_clean_end({empty_quoted_text, saved_text_too_long}, [] { load_pill_appearances(definitions); });
  expect_clean_end({empty_quoted_text, saved_text_too_long}, [] { load_grenade_appearances(definitions); });
  expect_clean_end({empty_quoted_text, too_few_appearances, unknown_category},
                   [] { load_unidentified_names(definitions); });
}

// The robot shell the creature lines install into: a shell section made of
// the input's slot-count lines, read by the item reader, so that the counts
// a file gives its shells are the ones the robot lines meet.
void read_shell(const uint8_t* data, size_t size) {
  std::string section = "[POWLOKA ROBOTA]\nNAZWA = \"Shell\"\n";
  const std::string input(reinterpret_cast<const char*>(data), size);
  for (size_t start = 0; start < input.size();) {
    size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    const std::string line = input.substr(start, end - start);
    if (contains(to_key_line(line), "SLOTS =")) section += line + "\n";
    start = end + 1;
  }
  write_input(item_file_name, reinterpret_cast<const uint8_t*>(section.data()), section.size());
  expect_clean_end(item_file_codes, [] { load_item_definitions(definitions); });
}

// The same input as monsters.def, over the categories and items just read.
// A finished file leaves none of the prototypes' items on the level; what a
// stop halfway left there is the level's to delete.
void read_monsters(const uint8_t* data, size_t size) {
  write_input(monster_file_name, data, size);
  // An input cannot hold items and creatures both (each reader stops at the
  // other's heads): a few fixed items for the creature seeds to name, and a
  // shell with the input's slot counts.
  auto add_item = [](ITEM* item, const char* name) {
    item->set_name(name);
    definitions.item_definitions.push_back(item);
  };
  add_item(new AMUNICJA, "Rounds");
  add_item(new BRON_RECZNA, "Pistol");
  add_item(new PANCERZ, "Vest");
  add_item(new NO_ARMOR, "Hide");
  add_item(new SMIEC, "Can");
  read_shell(data, size);
  add_item(new PROCESOR, "Brain");
  add_item(new NOGA_ROBOTA, "Leg");
  definitions.category_members[1].push_back("Can");
  bool finished = false;
  const auto codes = {unknown_assignment, unknown_monster_head, empty_quoted_text, monster_item_not_defined,
                      unknown_category, unknown_skill, unknown_resist, unknown_feature, unknown_group,
                      unknown_starting_category, item_not_defined, unknown_empty_item_class,
                      magazine_ammo_not_defined, base_monster_not_defined, unknown_ai_restriction,
                      robot_without_shell, saved_text_too_long};
  expect_clean_end(codes, [&finished] {
    load_monster_definitions(definitions);
    finished = true;
  });
  if (finished && (!level.items.empty() || !level.all_items.empty())) {
    std::fprintf(stderr, "a creature prototype's item lies on the level\n");
    std::abort();
  }
  level.clear_level();
}

// The same input as levels.def, over the fixed categories. Whatever it
// stores, every level id it keeps must be fit for a save-file name.
void read_levels(const uint8_t* data, size_t size) {
  write_input(level_file_name, data, size);
  level.level_records.clear();
  level.entrances.clear();
  level.exits.clear();
  expect_clean_end({unknown_assignment, empty_quoted_text, unknown_category, unknown_level_id, unknown_level_head,
                    saved_text_too_long},
                   [] { load_level_definitions(definitions); });
  auto check = [](const std::string& id) {
    if (is_acceptable_level_id(id)) return;
    std::fprintf(stderr, "level id %s kept\n", id.c_str());
    std::abort();
  };
  for (const auto& [id, record] : level.level_records) check(id);
  for (const auto* links : {&level.entrances, &level.exits}) {
    for (const auto& [id, ids] : *links) {
      check(id);
      for (const std::string& other : ids) check(other);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  set_up("definitions-fuzz", argc, argv);
  std::filesystem::create_directory(work_dir / "data");
  register_terrain_finder();
  // A copy in items.def is a clone, which asks for the appearance colour.
  item_services.unidentified_colour = [](const std::string&) -> std::optional<int32_t> {
    return std::nullopt;
  };
  // A copy of an intelligent creature draws its starting items.
  creature_services.starting_item_categories = [](const std::string& name) -> std::list<int32_t> {
    const auto found = definitions.starting_item_categories.find(name);
    if (found == definitions.starting_item_categories.end()) return {};
    return {found->second.begin(), found->second.end()};
  };
  creature_services.create_random_item = create_random_item_off_map;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const IN_WORK_DIR in_work_dir;
  write_input(terrain_file_name, data, size);
  write_input(keyboard_file_name, data, size);
  reset_registry();

  expect_clean_end({unknown_assignment, empty_quoted_text, unknown_terrain_head, saved_text_too_long},
                   [] { load_terrain_definitions(definitions); });
  // What the map does with the terrains read: every destruction target is
  // looked up, and missing ones end the program the registry's way.
  for (const CELL* terrain : definitions.terrain_definitions) {
    expect_clean_end({terrain_not_found}, [&] { lookup_terrain(terrain->destroyed_into); });
  }
  expect_clean_end({empty_quoted_text, unknown_key_binding}, [] { load_keyboard(definitions); });
  read_levels(data, size);
  read_items_and_name_lists(data, size);
  read_monsters(data, size);

  TEXT_FILE file;
  if (!file.open_for_reading(terrain_file_name)) std::abort();
  for (std::string line = file.read_line(); !line.empty(); line = file.read_line()) {
    run_parsers(line, file.line_number);
  }
  file.close_file();
  return 0;
}
