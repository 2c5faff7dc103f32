#include "data_defs/level_file.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/random.h"
#include "core/saturate.h"
#include "core/text.h"
#include "data_defs/text_file.h"
#include "world/level.h"
#include "world/level_record.h"

namespace {

// What the reader holds between two heads: the section being read, the id
// it will be stored under and the levels it may be entered from.
struct LEVEL_SECTION {
  LEVEL_RECORD record;
  std::string id = "START";  // the id of no section: a head never stores it
  std::vector<std::string> entrances;
};

std::string parse_level_id(const DEFINITION_LINE& line) {
  std::string id = parse_quoted(line.raw, line.number);
  if (is_acceptable_level_id(id)) return id;
  fatal_error(exit_code::unknown_level_id, strprintf("BLAD: NIEZNANE ID POZIOMU: %s", id.c_str()));
}

// A probability line: the category in quotes, its weight after the '='
// behind it. The map keeps the running total, so a draw below the total
// falls on the first category whose total exceeds it.
void add_weight(const DEFINITION_LINE& line, std::map<int32_t, int32_t>& weights, int32_t& total) {
  const int32_t category = parse_category(line.key_line, line.number);
  // Huge weights stop the total at the 32-bit limit instead of wrapping it.
  total = saturate_int32(int64_t{total} + parse_int(line.key_line));
  weights[category] = total;
}

// A head closes the section before it: stored under its id (the first
// section, before any id, is not), linked to one of its entrances.
void close_section(LEVEL_SECTION& section) {
  if (section.id != "START") {
    if (!section.entrances.empty()) {
      const std::string& from =
          section.entrances[random_below(static_cast<int32_t>(section.entrances.size()))];
      level.exits[from].push_back(section.id);
      level.entrances[section.id].push_back(from);
    }
    level.level_records[section.id] = section.record;
  }
  // The id stays: a section without an ID line replaces the one before.
  section.record = LEVEL_RECORD();
  section.entrances.clear();
}

}  // namespace

bool is_acceptable_level_id(const std::string& id) {
  if (id.empty() || id.size() > level_id_limit || id == "." || id == ".." || id.front() == '.') return false;
  for (const char c : id) {
    // The save set's marker lists its files one a line.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '/' || byte < 0x20 || byte == 0x7f) return false;
  }
  // The game's own files of the set, their temporaries and the marker.
  for (const char* own : {"sav", "opt", "msg", "un", "sav.commit"}) {
    if (id == own) return false;
  }
  return !id.ends_with(".new");
}

bool load_level_definitions(DEFINITIONS& /*registry*/) {
  print_progress(std::string("\nReading file ") + level_file_name + "\n");

  LEVEL_SECTION section;
  LEVEL_RECORD& record = section.record;
  auto number = [&record](int32_t LEVEL_RECORD::*field) {
    return [field, &record](const DEFINITION_LINE& line) { record.*field = parse_int(line.key_line); };
  };

  // Test order is part of the format.
  const DEFINITION_KEYS keys = {
      {"ID =", [&](const DEFINITION_LINE& line) { section.id = parse_level_id(line); }},
      {"NAZWA =",
       // The stairs down to the level are saved with its name in their text.
       [&](const DEFINITION_LINE& line) { record.name = parse_saved_text(line.raw, line.number); }},
      {"TYP =",
       [&](const DEFINITION_LINE& line) { record.type = parse_quoted(line.raw, line.number); }},
      {"FOV =", number(&LEVEL_RECORD::fov)},
      {"WEJSCIE =",
       [&](const DEFINITION_LINE& line) { section.entrances.push_back(parse_level_id(line)); }},
      {"LICZBA PRZEDMIOTOW =", number(&LEVEL_RECORD::item_count)},
      {"WACHANIA LICZBY PRZEDMIOTOW =", number(&LEVEL_RECORD::item_count_spread)},
      {"LICZBA POTWOROW =", number(&LEVEL_RECORD::monster_count)},
      {"PARAMETR PRZEDMIOTOW 1 =", number(&LEVEL_RECORD::item_param1)},
      {"PARAMETR PRZEDMIOTOW 2 =", number(&LEVEL_RECORD::item_param2)},
      {"WACHANIA LICZBY POTWOROW =", number(&LEVEL_RECORD::monster_count_spread)},
      {"MAXIMUM POTWOROW =", number(&LEVEL_RECORD::max_monsters)},
      {"SKUPIENIE PRZEDMIOTOW =", number(&LEVEL_RECORD::item_clustering)},
      {"CO ILE TUR POTWOR", number(&LEVEL_RECORD::spawn_period)},
      {"PRAWDOPODOBIENSTWO PRZEDMIOTU:",
       [&](const DEFINITION_LINE& line) {
         add_weight(line, record.item_weights, record.item_weight_total);
       }},
      {"PRAWDOPODOBIENSTWO POTWORA:",
       [&](const DEFINITION_LINE& line) {
         add_weight(line, record.monster_weights, record.monster_weight_total);
       }},
  };

  auto read_head = [&](const DEFINITION_LINE& line) {
    if (!contains(line.key_line, "[LEVEL]") && !contains(line.key_line, "[END OF LEVELS]")) {
      fail_unknown_head(line, exit_code::unknown_level_head);
    }
    close_section(section);
  };

  // Lines after the last head belong to no stored section and are dropped.
  const int32_t heads = read_definition_file(level_file_name, read_head, keys);
  print_progress(strprintf("  -- Done. %d definitions loaded.\n", heads));
  return true;
}
