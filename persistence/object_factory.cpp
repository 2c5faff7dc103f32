/*
 * Turns the class name in a saved object's header into a new object whose fields are still to be
 * loaded. A fixed table ties each name to a family and a maker; the lookup finds the row, tests
 * its family against the slot's and calls the maker. Makers of items also enter the object in the
 * level's all_items, the others leave it to the caller. save_file must stand at the start of a
 * header.
 */
#include <new>

#include "core/check.h"
#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/text.h"
#include "creature_family/monster.h"
#include "item_family/gas.h"
#include "item_family/items.h"
#include "persistence/save_format.h"
#include "world/level.h"
#include "world/map.h"

namespace {

struct FACTORY_ROW {
  const char* name;
  OBJECT_FAMILY family;
  TOSAVE* (*make)();
};

template <typename T>
TOSAVE* make_item() {
  T* item = new (std::nothrow) T;
  // The item is listed before its load runs, which is why load_owned_object does not delete an
  // item whose read fails.
  if (item) level.all_items.push_back(item);
  return item;
}

template <typename T>
TOSAVE* make_other() {
  return new (std::nothrow) T;
}

// In the order the names are compared.
constexpr FACTORY_ROW factory_rows[] = {
    {"CIALO", OBJECT_FAMILY::ITEM, make_item<CIALO>},
    {"AMUNICJA", OBJECT_FAMILY::ITEM, make_item<AMUNICJA>},
    {"SMIEC", OBJECT_FAMILY::ITEM, make_item<SMIEC>},
    {"ZESTAW_NAPRAWCZY", OBJECT_FAMILY::ITEM, make_item<ZESTAW_NAPRAWCZY>},
    {"BRON_STRZELAJACA", OBJECT_FAMILY::ITEM, make_item<BRON_STRZELAJACA>},
    {"BRON_RECZNA", OBJECT_FAMILY::ITEM, make_item<BRON_RECZNA>},
    {"GRANAT", OBJECT_FAMILY::ITEM, make_item<GRANAT>},
    {"PRZEDMIOT_STERUJACY", OBJECT_FAMILY::ITEM, make_item<PRZEDMIOT_STERUJACY>},
    {"PIGULKA", OBJECT_FAMILY::ITEM, make_item<PIGULKA>},
    {"PROCESOR", OBJECT_FAMILY::PROCESSOR, make_item<PROCESOR>},
    {"NOGA_ROBOTA", OBJECT_FAMILY::ROBOT_LEG, make_item<NOGA_ROBOTA>},
    {"POWLOKA_ROBOTA", OBJECT_FAMILY::ROBOT_SHELL, make_item<POWLOKA_ROBOTA>},
    {"NO_ARMOR", OBJECT_FAMILY::ITEM, make_item<NO_ARMOR>},
    {"PANCERZ", OBJECT_FAMILY::ITEM, make_item<PANCERZ>},
    {"PROGRAMATOR", OBJECT_FAMILY::ITEM, make_item<PROGRAMATOR>},
    {"BATERIA", OBJECT_FAMILY::ITEM, make_item<BATERIA>},
    {"ZWIERZAK", OBJECT_FAMILY::CREATURE, make_other<ZWIERZAK>},
    {"MADDOCTOR", OBJECT_FAMILY::CREATURE, make_other<MADDOCTOR>},
    {"REFLEKTOR", OBJECT_FAMILY::CREATURE, make_other<REFLEKTOR>},
    {"INTELIGENTNY", OBJECT_FAMILY::CREATURE, make_other<INTELIGENTNY>},
    {"ROBOT", OBJECT_FAMILY::CREATURE, make_other<ROBOT>},
    {"GAZ", OBJECT_FAMILY::GAS, make_other<GAZ>},
    {"OGIEN", OBJECT_FAMILY::GAS, make_other<OGIEN>},
    {"SCHODY", OBJECT_FAMILY::STAIRS, make_other<SCHODY>},
};

// Legs, processors and shells are items too: any item slot takes them.
bool family_accepts(OBJECT_FAMILY slot, OBJECT_FAMILY row) {
  // The widening goes one way: a NOGA_ROBOTA fits an ITEM slot, but a PANCERZ is refused in a
  // ROBOT_LEG slot.
  return slot == row || (slot == OBJECT_FAMILY::ITEM && is_item_family(row));
}

}  // namespace

// Must hold for exactly the families whose rows use make_item; a family missing here would have
// its half-read items deleted although all_items took them in.
bool is_item_family(OBJECT_FAMILY family) {
  return family == OBJECT_FAMILY::ITEM || family == OBJECT_FAMILY::ROBOT_LEG ||
         family == OBJECT_FAMILY::PROCESSOR || family == OBJECT_FAMILY::ROBOT_SHELL;
}

TOSAVE* create_object_by_class_name(OBJECT_FAMILY family) {
  // Look ahead at the header and come back to it: the new object reads its
  // own header.
  ENGINE_CHECK(save_file != nullptr, "save_file != NULL");
  const size_t start = save_file->position;
  std::string name;
  read_string(name);
  // Returns before the position is put back, as a null object is its name alone, with no number or
  // fields to read.
  if (name == "NULL_OBJECT") return nullptr;
  int32_t stored_number = 0;
  // The value is not used, but a file that ends inside the number is refused here, before an
  // object is made.
  read_int(stored_number);
  save_file->position = start;
  for (const FACTORY_ROW& row : factory_rows) {
    if (name != row.name) continue;
    // Each name has one row, so no later row could fit.
    if (!family_accepts(family, row.family)) break;
    TOSAVE* object = row.make();
    if (!object) {
      fatal_error(exit_code::save_object_not_created,
                  strprintf("BLAD ODCZYTU: Nie udane stworzenie obiektu %s\n", name.c_str()));
    }
    return object;
  }
  fatal_error(exit_code::unknown_save_object,
              strprintf("BLAD ODCZYTU: Nie zdefiniowany obiekt do odczytu: %s\n", name.c_str()));
}
