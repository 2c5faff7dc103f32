/*
 * Makes items for callers that know only a category or a class. The category route draws a member
 * name and hands it to create_item; the class route looks the name up in a table and
 * default-constructs the object. The class route also does its own registration: it sets the
 * position first and then enters the item in the global level.
 */
#include "data_defs/random_items.h"

#include <functional>
#include <utility>
#include <vector>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/text.h"
#include "data_defs/def_item.h"
#include "data_defs/definitions.h"
#include "item_family/items.h"
#include "world/level.h"

ITEM* create_random_item(LEVEL& level, int32_t category, int32_t x, int32_t y,
                         int32_t extra_count, int32_t) {
  const std::string* name = random_category_member(category);
  // A category nobody is filed under has nothing to draw.
  if (name == nullptr) return nullptr;
  return create_item(level, x, y, *name, extra_count);
}

// Works on the global level and passes on the null of a category without members, so the result
// needs a test.
ITEM* create_random_item_off_map(int32_t category) {
  return create_random_item(level, category, -1, -1, 0, 0);
}

// The table is built on the first call and kept. A new class needs a row in it, because a name
// without one ends the program.
ITEM* create_empty_item(const std::string& class_name) {
  // Tested in this order; the battery and the skin are not among them.
  static const std::vector<std::pair<const char*, std::function<ITEM*()>>> classes = {
      {"CIALO", [] { return new CIALO; }},
      {"AMUNICJA", [] { return new AMUNICJA; }},
      {"BRON_STRZELAJACA", [] { return new BRON_STRZELAJACA; }},
      {"BRON_RECZNA", [] { return new BRON_RECZNA; }},
      {"GRANAT", [] { return new GRANAT; }},
      {"SMIEC", [] { return new SMIEC; }},
      {"ZESTAW_NAPRAWCZY", [] { return new ZESTAW_NAPRAWCZY; }},
      {"PROGRAMATOR", [] { return new PROGRAMATOR; }},
      {"PRZEDMIOT_STERUJACY", [] { return new PRZEDMIOT_STERUJACY; }},
      {"PROCESOR", [] { return new PROCESOR; }},
      {"NOGA_ROBOTA", [] { return new NOGA_ROBOTA; }},
      {"POWLOKA_ROBOTA", [] { return new POWLOKA_ROBOTA; }},
      {"PIGULKA", [] { return new PIGULKA; }},
      {"PANCERZ", [] { return new PANCERZ; }},
  };
  // The match is exact, including case.
  for (const auto& [name, make] : classes) {
    if (class_name != name) continue;
    ITEM* item = make();
    // A new item has no position yet: it lies nowhere, touching no cell.
    item->set_position(-1, -1);
    level.add_item(item);
    level.all_items.push_back(item);
    return item;
  }
  fatal_error(exit_code::unknown_empty_item_class,
              strprintf("BLAD: Nieznana klasa przedmiotu do duplikacji: %s.\n", class_name.c_str()),
              false);
}
