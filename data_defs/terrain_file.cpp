/*
 * Turns the sections of the terrain file into CELL prototypes held by the registry. The head
 * reader and the key table are lambdas sharing one local pointer, current: a head line appends a
 * cell and moves the pointer, and the key lines after it fill that cell. read_definition_file
 * drives both, line by line. Texts are cut from the raw line to keep their letter case, while
 * numbers and booleans come from the upper-cased key line.
 */
#include "data_defs/terrain_file.h"

#include "core/descriptions.h"
#include "core/exit_codes.h"
#include "core/globals.h"
#include "core/text.h"
#include "data_defs/definitions.h"
#include "data_defs/text_file.h"
#include "world/map.h"

bool load_terrain_definitions(DEFINITIONS& registry) {
  print_progress(std::string("\nReading file ") + terrain_file_name + "\n");

  CELL* current = nullptr;
  // A key before the first section has no terrain to set: it is refused like
  // any assignment nobody takes.
  auto terrain = [&current](const DEFINITION_LINE& line) -> CELL& {
    if (!current) fail_unknown_assignment(line);
    return *current;
  };

  // A blocking flag sets the current byte and the defined one it is restored
  // from.
  auto blocking = [&terrain](bool CELL::*now, bool CELL::*defined) {
    // The returned lambda outlives this call, so it copies the two member pointers. It may hold
    // terrain by reference because that one lives until the loader returns.
    return [&terrain, now, defined](const DEFINITION_LINE& line) {
      CELL& cell = terrain(line);
      cell.*now = cell.*defined = parse_bool(line.key_line);
    };
  };

  // Test order is part of the format.
  const DEFINITION_KEYS keys = {
      {"NAZWA =",
       [&](const DEFINITION_LINE& line) {
         CELL& cell = terrain(line);
         cell.terrain = parse_saved_text(line.raw, line.number);
       }},
      {"OPIS =",
       [&](const DEFINITION_LINE& line) {
         // Filed under the name as it stands now: NAZWA belongs first.
         const CELL& cell = terrain(line);
         description_store.set_description(cell.terrain, parse_quoted(line.raw, line.number));
       }},
      {"ZNACZEK =",
       [&](const DEFINITION_LINE& line) {
         CELL& cell = terrain(line);
         // parse_quoted never returns an empty text, so index 0 exists. Only the first byte is
         // kept, and read_line has already turned a '_' into a blank.
         cell.glyph = parse_quoted(line.raw, line.number)[0];
       }},
      {"KOLOR =",
       [&](const DEFINITION_LINE& line) {
         CELL& cell = terrain(line);
         cell.colour = parse_int(line.key_line);
       }},
      {"OPENED =",
       [&](const DEFINITION_LINE& line) {
         CELL& cell = terrain(line);
         cell.door = parse_bool(line.key_line) ? door_opened : door_closed;
       }},
      {"BLOCKLOS =", blocking(&CELL::blocks_sight, &CELL::base_blocks_sight)},
      {"BLOCKMOVE =", blocking(&CELL::blocks_move, &CELL::base_blocks_move)},
      {"HIT POINTS =",
       [&](const DEFINITION_LINE& line) {
         CELL& cell = terrain(line);
         cell.hp = cell.max_hp = parse_int(line.key_line);
       }},
      {"ZNISZCZONY =",
       [&](const DEFINITION_LINE& line) {
         CELL& cell = terrain(line);
         cell.destroyed_into = parse_saved_text(line.raw, line.number);
       }},
  };

  auto read_head = [&](const DEFINITION_LINE& line) {
    if (!contains(line.key_line, "[TEREN]")) fail_unknown_head(line, exit_code::unknown_terrain_head);
    // The cells are separate heap objects, so current stays valid when the vector of pointers
    // grows.
    registry.terrain_definitions.push_back(new CELL());
    current = registry.terrain_definitions.back();
  };

  const int32_t heads = read_definition_file(terrain_file_name, read_head, keys);
  print_progress(strprintf("  -- Done. %d definitions loaded.\n", heads));
  return true;
}
