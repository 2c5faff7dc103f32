#include "data_defs/name_lists.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/random.h"
#include "core/text.h"
#include "data_defs/definitions.h"
#include "data_defs/text_file.h"

namespace {

using APPEARANCES = std::vector<std::pair<std::string, int32_t>>;

// Prints the progress line, opens the file (or ends the program) and hands
// every line with its number to `entry`.
void _read_list(const std::string& name,
                const std::function<void(const std::string&, int32_t)>& entry) {
  print_progress("\nReading file " + name + "\n");
  TEXT_FILE file;
  open_definition_file(file, name);
  for (std::string line = file.read_line(); !line.empty(); line = file.read_line()) {
    entry(line, file.line_number);
  }
  file.close_file();
}

// Only these two lists have comments: a '#' anywhere makes the line one.
bool _is_comment(const std::string& line) { return line.find('#') != std::string::npos; }

void _print_types_done(size_t count) {
  print_progress(strprintf("  -- Done. %d types loaded.\n", static_cast<int>(count)));
}

// Every line is an appearance: its quoted name and the colour after '='.
// The hero's saved game keeps the names.
void _load_appearances(const std::string& name, APPEARANCES& appearances) {
  size_t count = 0;
  _read_list(name, [&](const std::string& line, int32_t number) {
    appearances.emplace_back(parse_saved_text(line, number), parse_int(line));
    ++count;
  });
  _print_types_done(count);
  shuffle_list(appearances);
}

// Every line names a category whose members, in definition order, take the
// appearances from the first one on.
void _pair_with_appearances(DEFINITIONS& registry, const std::string& name,
                            const APPEARANCES& appearances, const std::string& appearance_file) {
  _read_list(name, [&](const std::string& line, int32_t number) {
    const int32_t category = parse_category(line, number);
    const auto members = registry.category_members.find(category);
    if (members == registry.category_members.end()) return;
    size_t next = 0;
    for (const std::string& member : members->second) {
      if (next == appearances.size()) {
        fatal_error(exit_code::too_few_appearances,
                    strprintf("\nBLAD: Za malo przedmiotow w pliku %s\n\n", appearance_file.c_str()));
      }
      registry.unidentified_names[member] = appearances[next++];
    }
  });
}

}  // namespace

bool load_categories(DEFINITIONS& registry) {
  int32_t count = 0;
  _read_list(category_list_name, [&](const std::string& line, int32_t number) {
    if (_is_comment(line)) return;
    // A repeated name keeps the later id; the ids still count every entry.
    registry.category_ids[parse_quoted(line, number)] = ++count;
  });
  print_progress(strprintf("  -- Done. %d categories loaded.\n", count));
  return true;
}

bool load_ammo_types(DEFINITIONS& registry) {
  size_t count = 0;
  _read_list(ammo_type_list_name, [&](const std::string& line, int32_t number) {
    if (_is_comment(line)) return;
    registry.ammo_types.push_back(parse_quoted(line, number));
    ++count;
  });
  _print_types_done(count);
  return true;
}

bool load_pill_appearances(DEFINITIONS& registry) {
  _load_appearances(pill_list_name, registry.pill_appearances);
  return true;
}

bool load_grenade_appearances(DEFINITIONS& registry) {
  _load_appearances(grenade_list_name, registry.grenade_appearances);
  return true;
}

bool load_unidentified_names(DEFINITIONS& registry) {
  _pair_with_appearances(registry, unidentified_grenade_list_name, registry.grenade_appearances,
                         grenade_list_name);
  _pair_with_appearances(registry, unidentified_pill_list_name, registry.pill_appearances,
                         pill_list_name);
  return true;
}
