#include "data_defs/load_definitions.h"

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "data_defs/definitions.h"
#include "data_defs/item_file.h"
#include "data_defs/keyboard_file.h"
#include "data_defs/level_file.h"
#include "data_defs/monster_file.h"
#include "data_defs/name_lists.h"
#include "data_defs/terrain_file.h"

namespace {

using READER = bool (*)(DEFINITIONS&);

// Categories come before every line that names one, ammunition types before
// the items, items before the creatures that carry them, and the members of
// the categories before the unidentified names pair them with appearances.
constexpr READER readers[] = {
    load_keyboard,
    load_categories,
    load_ammo_types,
    load_item_definitions,
    load_monster_definitions,
    load_terrain_definitions,
    load_level_definitions,
    load_pill_appearances,
    load_grenade_appearances,
    load_unidentified_names,
};

}  // namespace

bool load_definitions(DEFINITIONS& registry) {
  for (READER reader : readers) {
    if (!reader(registry)) return false;
  }
  return true;
}

void load_definitions_or_exit(DEFINITIONS& registry) {
  if (!load_definitions(registry)) fail_reading_definitions();
}

void fail_reading_definitions() {
  // The text is written as a line: one more newline after its own.
  fatal_error(exit_code::definitions_failed, "\n\nERROR READING DEFINITIONS\n\n", false,
              FatalStream::out);
}
