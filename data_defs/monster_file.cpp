#include "data_defs/monster_file.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/descriptions.h"
#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/globals.h"
#include "core/text.h"
#include "creature_family/monster.h"
#include "data_defs/def_item.h"
#include "data_defs/definitions.h"
#include "data_defs/text_file.h"
#include "item_family/items.h"
#include "world/level.h"

namespace {

constexpr std::string_view copy_head = "[KOPIA ";

[[noreturn]] void _fail_item_not_defined(const std::string& name, int32_t line_number) {
  fatal_error(exit_code::monster_item_not_defined,
              strprintf("Nie zdefiniowany przedmiot %s w linii #%d", name.c_str(), line_number));
}

// A creature's own weapon or skin takes every field of the definition; the
// creature still holds it, and it lies in no shell and on no level.
template <typename T>
void _take_definition(T& embedded, const T& definition) {
  MONSTER* holder = embedded.wlasciciel;
  embedded = definition;
  embedded.wlasciciel = holder;
  embedded.installed_in = nullptr;
  embedded.on_level = false;
}

class MONSTER_FILE_READER {
 public:
  explicit MONSTER_FILE_READER(DEFINITIONS& registry) : registry_(registry) {}

  void read_head(const DEFINITION_LINE& line) {
    const std::string& key_line = line.key_line;
    // Test order is part of the format.
    if (contains(key_line, "[ZWIERZAK]")) {
      add(new ZWIERZAK);
    } else if (contains(key_line, "[MADDOCTOR]")) {
      read_doctor_head();
    } else if (contains(key_line, "[REFLEKTOR]")) {
      add(new REFLEKTOR);
    } else if (contains(key_line, "[INTELIGENTNY]")) {
      auto* creature = new INTELIGENTNY;
      creature->inventory.clear();
      add(creature);
    } else if (contains(key_line, "[ROBOT]")) {
      add(new ROBOT);
    } else if (contains(key_line, copy_head)) {
      read_copy_head(line);
    } else {
      fail_unknown_head(line);
    }
  }

  DEFINITION_KEYS keys();

 private:
  [[noreturn]] static void fail_unknown_head(const DEFINITION_LINE& line) {
    fatal_error(exit_code::unknown_monster_head,
                strprintf("Nie zdefiniowany rodzaj potwora %s w linii #%d", line.raw.c_str(),
                          line.number));
  }

  void add(MONSTER* creature) {
    registry_.monster_definitions.push_back(creature);
    current_ = creature;
  }

  // The doctor stings with the tail the item file defines: a hand weapon.
  void read_doctor_head() {
    const BRON_RECZNA* tail = as_bron_reczna(find_item_definition("Scorpion Tail"));
    if (tail == nullptr) {
      fatal_error(exit_code::monster_item_not_defined,
                  "Nie zdefiniowany przedmiot Scorpion Tail dla Mad Doctor'a");
    }
    auto* doctor = new MADDOCTOR;
    _take_definition(doctor->doctor_weapon, *tail);
    doctor->inventory.clear();
    add(doctor);
  }

  void read_copy_head(const DEFINITION_LINE& line) {
    const std::string base_name = parse_quoted(line.raw, line.number);
    MONSTER* base = find_monster_definition(base_name);
    if (base == nullptr) {
      fatal_error(exit_code::base_monster_not_defined,
                  strprintf("BLAD: Nie ma bazowego potwora %s.\n", base_name.c_str()));
    }
    // The copy carries duplicates of the base's items and its own starting
    // items; like every prototype's, they stay off the level.
    const PROTOTYPE_ITEMS_MARK mark;
    MONSTER* copy = base->duplikuj();
    mark.keep_off_level();
    if (copy == nullptr) {
      // A robot without a shell gives a prototype that cannot be copied.
      if (as_robot(base) != nullptr) {
        fatal_error(exit_code::robot_without_shell,
                    strprintf("Blad - Robot %s nie ma powloki do skopiowania w linii #%d",
                              base_name.c_str(), line.number));
      }
      // Only the bare base classes have no copy otherwise, and no head makes one.
      fail_unknown_head(line);
    }
    add(copy);
  }

  // A key line before the first section has no creature to set.
  MONSTER& creature(const DEFINITION_LINE& line) const {
    if (current_ == nullptr) fail_unknown_assignment(line);
    return *current_;
  }

  // Inventories and AI restrictions belong to intelligent creatures only;
  // anywhere else the line is one nobody takes.
  INTELIGENTNY& intelligent(const DEFINITION_LINE& line) const {
    INTELIGENTNY* found = as_inteligentny(&creature(line));
    if (found == nullptr) fail_unknown_assignment(line);
    return *found;
  }

  // The item definition named in the raw line; a missing one ends the
  // program, and so does one of a class the line cannot use.
  template <typename T>
  const T& item_definition(const DEFINITION_LINE& line, T* (*as_class)(ITEM*)) const {
    const std::string name = parse_quoted(line.raw, line.number);
    T* found = as_class(find_item_definition(name));
    if (found == nullptr) _fail_item_not_defined(name, line.number);
    return *found;
  }

  // The robot keys belong to robot sections only.
  ROBOT& robot(const DEFINITION_LINE& line) const {
    ROBOT* found = as_robot(&creature(line));
    if (found == nullptr) fail_unknown_assignment(line);
    return *found;
  }

  void read_inventory(const DEFINITION_LINE& line);
  void read_shell(const DEFINITION_LINE& line);
  void read_cpu(const DEFINITION_LINE& line);
  void read_slot(const DEFINITION_LINE& line, const char* slot_name,
                 bool (POWLOKA_ROBOTA::*install)(ITEM*));
  void read_starting_category(const DEFINITION_LINE& line);

  DEFINITIONS& registry_;
  MONSTER* current_ = nullptr;
};

ITEM* _any_item(ITEM* item) { return item; }

// A new item for the prototype, made off the map and kept off the level.
ITEM* _prototype_item(const std::string& name) {
  const PROTOTYPE_ITEMS_MARK mark;
  ITEM* item = create_item(level, -1, -1, name, 0);
  mark.keep_off_level();
  return item;
}

// The carrier picks the new item up. An item it refuses, or one poured into
// a stack it already carries, has no owner left and is deleted.
bool _hand_over(INTELIGENTNY& carrier, ITEM* item) {
  if (item == nullptr) return false;
  if (!carrier.pick_up_item(item, false) || item->destroyed) {
    delete item;
    return false;
  }
  return true;
}

void MONSTER_FILE_READER::read_inventory(const DEFINITION_LINE& line) {
  INTELIGENTNY& carrier = intelligent(line);
  int32_t count = parse_int(line.key_line);
  if (count == -1) count = 1;
  const ITEM& definition = item_definition(line, _any_item);
  const std::string& name = definition.name;
  if (as_liczebny(&definition) != nullptr) {
    // A stack comes as one item holding the whole count.
    ITEM* item = _prototype_item(name);
    if (LICZEBNY* stack = as_liczebny(item)) stack->count = count;
    _hand_over(carrier, item);
    return;
  }
  // No more than the creature may carry: a huge count cannot exhaust memory.
  const int32_t room = std::max(carrier.max_items - carrier.carried_count, 0);
  const int32_t made = std::min(count, room);
  for (int32_t i = 0; i < made; ++i) {
    ITEM* item = _prototype_item(name);
    if (!_hand_over(carrier, item)) continue;
    // The options are looked for in the raw line: only capitals count.
    if (contains(line.raw, "AS ARMOR")) {
      carrier.put_on_armor(item);
    } else if (contains(line.raw, "AS WEAPON")) {
      carrier.weapon = item;
    } else if (contains(line.raw, "AS READY")) {
      carrier.ready_weapon = item;
    }
  }
}

namespace {

// A prototype's shell lies on no list: it goes with its parts.
void _delete_shell(POWLOKA_ROBOTA* shell) {
  if (shell == nullptr) return;
  for (ITEM* part : shell->move_items) delete part;
  for (ITEM* part : shell->action_items) delete part;
  delete shell->cpu;
  delete shell;
}

[[noreturn]] void _fail_no_shell(const std::string& what, int32_t line_number) {
  fatal_error(exit_code::robot_without_shell,
              strprintf("Blad - Robot nie ma powloki do umieszczenia %s w linii #%d",
                        what.c_str(), line_number));
}

}  // namespace

void MONSTER_FILE_READER::read_shell(const DEFINITION_LINE& line) {
  ROBOT& owner = robot(line);
  const POWLOKA_ROBOTA& definition = item_definition(line, as_powloka_robota);
  auto* shell = as_powloka_robota(_prototype_item(definition.name));
  if (shell == nullptr) _fail_item_not_defined(definition.name, line.number);
  // A copy's shell gives way to the new one.
  _delete_shell(owner.powloka);
  shell->wlasciciel = &owner;
  owner.powloka = shell;
}

void MONSTER_FILE_READER::read_cpu(const DEFINITION_LINE& line) {
  ROBOT& owner = robot(line);
  const ITEM& definition = item_definition(line, _any_item);
  if (owner.powloka == nullptr) _fail_no_shell("CPU " + definition.name, line.number);
  ITEM* cpu = _prototype_item(definition.name);
  // The shell takes only a CPU, and only one: a refused item has no owner
  // left.
  if (!owner.powloka->install_cpu(cpu)) delete cpu;
}

void MONSTER_FILE_READER::read_slot(const DEFINITION_LINE& line, const char* slot_name,
                                    bool (POWLOKA_ROBOTA::*install)(ITEM*)) {
  ROBOT& owner = robot(line);
  if (owner.powloka == nullptr) {
    _fail_no_shell(std::string("w ") + slot_name + " " + line.key_line, line.number);
  }
  int32_t count = parse_int(line.key_line);
  if (count == -1) count = 1;
  const ITEM& definition = item_definition(line, _any_item);
  POWLOKA_ROBOTA& shell = *owner.powloka;
  const bool stack = as_liczebny(&definition) != nullptr;
  // No more than the slots hold: a huge count cannot exhaust memory. In 64
  // bits, so that no sum of counts wraps.
  const int64_t slots = int64_t{shell.action_slots} + shell.move_slots;
  const int64_t made = stack ? 1 : std::min(std::max<int64_t>(count, 0), slots);
  for (int64_t i = 0; i < made; ++i) {
    ITEM* item = _prototype_item(definition.name);
    if (item == nullptr) continue;
    if (stack) {
      if (LICZEBNY* items = as_liczebny(item)) items->count = count;
    }
    if (!(shell.*install)(item)) delete item;
  }
}

void MONSTER_FILE_READER::read_starting_category(const DEFINITION_LINE& line) {
  const MONSTER& owner = creature(line);
  // The name as written, letter case included.
  const std::string name = parse_quoted(line.raw, line.number);
  const auto found = registry_.category_ids.find(name);
  if (found == registry_.category_ids.end()) {
    fatal_error(exit_code::unknown_starting_category,
                strprintf("Nieznana kategoria w linii %d:\n%s", line.number, line.raw.c_str()), true,
                FatalStream::out);
  }
  registry_.starting_item_categories[owner.name].push_back(found->second);
}

DEFINITION_KEYS MONSTER_FILE_READER::keys() {
  // An attribute key sets the value and its maximum.
  auto attribute = [this](ATRYBUT MONSTER::*field) {
    return [this, field](const DEFINITION_LINE& line) {
      ATRYBUT& value = creature(line).*field;
      value.value = value.maximum = parse_int(line.key_line);
    };
  };
  auto number = [this](int32_t MONSTER::*field) {
    return [this, field](const DEFINITION_LINE& line) {
      creature(line).*field = parse_int(line.key_line);
    };
  };
  // Test order is part of the format: "HIT POINTS =" lies inside "MAX HIT
  // POINTS =", so the longer key comes first.
  return {
      {"NAZWA =",
       [this](const DEFINITION_LINE& line) {
         creature(line).set_name(parse_saved_text(line.raw, line.number));
       }},
      {"OPIS =",
       [this](const DEFINITION_LINE& line) {
         // Filed under the name as it stands now: NAZWA belongs first.
         const MONSTER& described = creature(line);
         description_store.set_description(described.name, parse_quoted(line.raw, line.number));
       }},
      {"KATEGORIA =",
       [this](const DEFINITION_LINE& line) {
         MONSTER& member = creature(line);
         member.category = parse_category(line.key_line, line.number);
         registry_.category_members[member.category].push_back(member.name);
       }},
      {"GRUPA =",
       [this](const DEFINITION_LINE& line) {
         creature(line).group = parse_group(line.key_line, line.number);
       }},
      {"OGRANICZENIA AI =",
       [this](const DEFINITION_LINE& line) {
         intelligent(line).ai_restrictions = parse_ai_restriction(line.key_line);
       }},
      {"ZNACZEK =",
       [this](const DEFINITION_LINE& line) {
         creature(line).glyph = parse_quoted(line.raw, line.number)[0];
       }},
      {"MAX HIT POINTS =",
       [this](const DEFINITION_LINE& line) {
         // The current hit points only; the maximum stays.
         creature(line).hit_points.value = parse_int(line.key_line);
       }},
      {"HIT POINTS =",
       [this](const DEFINITION_LINE& line) {
         ATRYBUT& hit_points = creature(line).hit_points;
         hit_points.value = parse_int(line.key_line);
         hit_points.maximum = std::max(hit_points.maximum, hit_points.value);
       }},
      {"WAGA =", number(&MONSTER::weight)},
      {"EXPERIENCE =", number(&MONSTER::experience_value)},
      {"FEATURE =",
       [this](const DEFINITION_LINE& line) {
         // One feature per creature: a second line replaces the first.
         creature(line).features = parse_feature(line.key_line, line.number);
       }},
      {"NIEWIDZIALNY =",
       [this](const DEFINITION_LINE& line) {
         creature(line).invisible = parse_bool(line.key_line);
       }},
      {"WIELKOSC =", number(&MONSTER::size)},
      {"KOLOR =",
       [this](const DEFINITION_LINE& line) {
         creature(line).colour = static_cast<int8_t>(parse_int(line.key_line));
       }},
      {"STRENGTH =", attribute(&MONSTER::strength)},
      {"ENDURANCE =", attribute(&MONSTER::endurance)},
      {"INTELLIGENCE =", attribute(&MONSTER::intelligence)},
      {"DEXTERITY =", attribute(&MONSTER::dexterity)},
      {"SPEED =", attribute(&MONSTER::speed)},
      {"METABOLISM =", attribute(&MONSTER::metabolism)},
      {"PRZEDMIOT Z KATEGORII =",
       [this](const DEFINITION_LINE& line) { read_starting_category(line); }},
      {"INWENTARZ =", [this](const DEFINITION_LINE& line) { read_inventory(line); }},
      {"UNARMED =",
       [this](const DEFINITION_LINE& line) {
         MONSTER& armed = creature(line);
         _take_definition(armed.natural_weapon, item_definition(line, as_bron_reczna));
       }},
      {"POWLOKA =", [this](const DEFINITION_LINE& line) { read_shell(line); }},
      {"CPU =", [this](const DEFINITION_LINE& line) { read_cpu(line); }},
      {"ACTION SLOT =",
       [this](const DEFINITION_LINE& line) {
         read_slot(line, "ACTION SLOT", &POWLOKA_ROBOTA::install_action_item);
       }},
      {"MOVE SLOT =",
       [this](const DEFINITION_LINE& line) {
         read_slot(line, "MOVE SLOT", &POWLOKA_ROBOTA::install_move_item);
       }},
      {"SKIN =",
       [this](const DEFINITION_LINE& line) {
         MONSTER& skinned = creature(line);
         // Only the armour part: the skin stays a skin.
         _take_definition<ARMOR>(skinned.natural_armor, item_definition(line, as_armor));
       }},
      {"SKILL =",
       [this](const DEFINITION_LINE& line) {
         MONSTER& trained = creature(line);
         const int32_t skill = parse_skill(line.key_line, line.number);
         trained.skills[static_cast<size_t>(skill)] = parse_int(line.key_line);
       }},
      {"RESIST =",
       [this](const DEFINITION_LINE& line) {
         MONSTER& resisting = creature(line);
         const int32_t resist = parse_resist(line.key_line, line.number);
         resisting.resists[static_cast<size_t>(resist)] = parse_int(line.key_line);
       }},
  };
}

}  // namespace

bool load_monster_definitions(DEFINITIONS& registry) {
  print_progress(std::string("\nReading file ") + monster_file_name + "\n");
  MONSTER_FILE_READER reader(registry);
  const DEFINITION_KEYS keys = reader.keys();
  const int32_t heads = read_definition_file(
      monster_file_name, [&reader](const DEFINITION_LINE& line) { reader.read_head(line); }, keys);
  print_progress(strprintf("  -- Done. %d definitions loaded.\n", heads));
  return true;
}
