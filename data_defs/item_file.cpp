/*
 * Turns the item definition file into prototypes owned by the registry. read_definition_file
 * passes section heads to read_head, which makes a new item or copies a defined one and makes it
 * current; the key lines that follow go to the handlers from keys(), which set fields of that
 * current item. Line order therefore matters: a base must be defined before its copy, and an item
 * must be named before its category and texts are filed. Keys meant for certain classes test the
 * item's class before touching its fields, and a line that fails such a test ends the program.
 */
#include "data_defs/item_file.h"

#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/descriptions.h"
#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/globals.h"
#include "core/text.h"
#include "data_defs/definitions.h"
#include "data_defs/text_file.h"
#include "item_family/items.h"
#include "world/level.h"

namespace {

using CLASSES = std::initializer_list<ITEM_CLASS>;

// Pairs the text of a section head with a function that makes an empty item of its class. It makes
// a new object at each call because the registry owns and deletes every prototype separately.
struct ITEM_HEAD {
  std::string_view head;
  std::function<ITEM*()> make;
};

// Test order is part of the format: the first head found in the line wins.
const std::vector<ITEM_HEAD>& _class_heads() {
  // Built at the first call and kept. The makers return raw pointers, and read_head hands each new
  // item to the registry straight away.
  static const std::vector<ITEM_HEAD> heads = {
      {"[AMUNICJA]", [] { return new AMUNICJA; }},
      {"[BRON STRZELAJACA]", [] { return new BRON_STRZELAJACA; }},
      {"[BRON RECZNA]", [] { return new BRON_RECZNA; }},
      {"[PANCERZ]", [] { return new PANCERZ; }},
      {"[GRANAT]", [] { return new GRANAT; }},
      {"[PRZEDMIOT STERUJACY]", [] { return new PRZEDMIOT_STERUJACY; }},
      {"[POWLOKA ROBOTA]", [] { return new POWLOKA_ROBOTA; }},
      {"[NOGA ROBOTA]", [] { return new NOGA_ROBOTA; }},
      {"[PROCESOR]", [] { return new PROCESOR; }},
      {"[PIGULKA]", [] { return new PIGULKA; }},
      {"[SKIN]", [] { return new NO_ARMOR; }},
      {"[SMIEC]", [] { return new SMIEC; }},
      {"[PROGRAMATOR]", [] { return new PROGRAMATOR; }},
      {"[BATERIA]", [] { return new BATERIA; }},
      {"[ZESTAW NAPRAWCZY]", [] { return new ZESTAW_NAPRAWCZY; }},
      {"[CIALO]", [] { return new CIALO; }},
  };
  return heads;
}

// Left without a closing bracket because the line also carries the quoted name of the base, which
// read_copy_head takes out.
constexpr std::string_view copy_head = "[KOPIA ";

[[noreturn]] void _fail_wrong_class(const std::string& what, int32_t line_number) {
  fatal_error(exit_code::wrong_item_class,
              strprintf("\nBLAD: %s nie do tego przedmiotu w #%d\n\n", what.c_str(), line_number));
}

// Compares the item's own class tag and takes no account of inheritance. That is why read_arm
// lists NO_ARMOR and PANCERZ separately, although it reaches both through as_armor.
bool _is_one_of(const ITEM& item, CLASSES classes) {
  for (ITEM_CLASS c : classes) {
    if (item.item_class() == c) return true;
  }
  return false;
}

// Holds the state of one pass over the file. The handlers from keys() capture `this`, so the
// reader must stay alive and in place for as long as they are used.
class ITEM_FILE_READER {
 public:
  explicit ITEM_FILE_READER(DEFINITIONS& registry) : registry_(registry) {}

  void read_head(const DEFINITION_LINE& line) {
    for (const ITEM_HEAD& head : _class_heads()) {
      if (!contains(line.key_line, head.head)) continue;
      registry_.item_definitions.push_back(head.make());
      // Stays valid while the registry's vector grows, because the vector holds pointers and the
      // items themselves do not move.
      current_ = registry_.item_definitions.back();
      return;
    }
    // Reached only when no class head matched, so a line holding both kinds of head makes a fresh
    // item, not a copy.
    if (contains(line.key_line, copy_head)) {
      read_copy_head(line);
      return;
    }
    // An unknown head cannot just be skipped: current_ would still point to the previous item, and
    // the keys of this section would overwrite its fields.
    fatal_error(exit_code::unknown_item_head,
                strprintf("Nie zdefiniowany rodzaj przedmiotu %s w linii #%d", line.raw.c_str(),
                          line.number));
  }

  DEFINITION_KEYS keys();

 private:
  // Starts a section from a clone of a defined item. Later keys change the clone and leave the
  // base alone. Only read_category adds names to category_members, so a copy is listed in a
  // category only through a KATEGORIA line of its own.
  void read_copy_head(const DEFINITION_LINE& line) {
    const std::string base_name = parse_quoted(line.raw, line.number);
    ITEM* base = find_item_definition(base_name);
    if (base == nullptr) {
      fatal_error(exit_code::base_item_not_defined,
                  strprintf("BLAD: Nie ma bazowego przedmiotu %s.\n", base_name.c_str()));
    }
    // Must be taken before duplikuj: a clone registers itself with the level, and keep_off_level
    // removes only what was added after the mark. Taken later, the mark would count the clone as
    // an old item and leave it on the level's lists.
    const PROTOTYPE_ITEMS_MARK mark;
    ITEM* copy = base->duplikuj();
    mark.keep_off_level();
    registry_.item_definitions.push_back(copy);
    current_ = copy;
  }

  // A key line before the first section has no item to set.
  ITEM& item(const DEFINITION_LINE& line) const {
    if (current_ == nullptr) fail_unknown_assignment(line);
    return *current_;
  }

  // The current definition when it is of one of the classes; `what` names
  // the offending line in the message.
  ITEM& item_of(const DEFINITION_LINE& line, CLASSES classes, const std::string& what) const {
    ITEM& found = item(line);
    if (!_is_one_of(found, classes)) _fail_wrong_class(what, line.number);
    return found;
  }
  ITEM& item_of(const DEFINITION_LINE& line, CLASSES classes) const {
    return item_of(line, classes, line.key_line);
  }
  template <typename T>
  T& item_as(const DEFINITION_LINE& line, ITEM_CLASS item_class) const {
    // The cast itself checks nothing; it relies on the class test in item_of. T must be the class
    // that item_class names or a base of it, as when the MOD keys reach ARMOR fields of a PANCERZ.
    return static_cast<T&>(item_of(line, {item_class}));
  }

  // An energy key makes the item a powered one, once per key line. The
  // letters are saved with the item.
  void make_powered(const DEFINITION_LINE& line) const {
    ITEM& powered = item(line);
    // Tests the letters as they will be after the addition, before anything is changed. An armour
    // with both an ARM ENERGY and a SPD ENERGY line passes here twice and gains "aa".
    check_saved_text(powered.action_letters + 'a', line.number);
    powered.power_state = power_off;
    powered.action_letters += 'a';
  }

  // A number of the common record.
  std::function<void(const DEFINITION_LINE&)> common_int(int32_t ITEM::*field) const {
    // The item is looked up when a line is read, not when the handler is made, so one handler
    // serves every section of the file.
    return [this, field](const DEFINITION_LINE& line) {
      item(line).*field = parse_int(line.key_line);
    };
  }

  // A number of one class only.
  template <typename T>
  std::function<void(const DEFINITION_LINE&)> class_int(ITEM_CLASS item_class,
                                                        int32_t T::*field) const {
    return [this, item_class, field](const DEFINITION_LINE& line) {
      item_as<T>(line, item_class).*field = parse_int(line.key_line);
    };
  }

  // A robot shell's slot count; each slot of a robot definition is a
  // real item, so a count beyond what a shell holds is refused.
  std::function<void(const DEFINITION_LINE&)> slot_count(int32_t POWLOKA_ROBOTA::*field) const {
    return [this, field](const DEFINITION_LINE& line) {
      auto& shell = item_as<POWLOKA_ROBOTA>(line, ITEM_CLASS::POWLOKA_ROBOTA);
      const int32_t count = parse_int(line.key_line);
      // Both ends are allowed: 0 gives a shell with no slots of this kind, while -1 or
      // shell_slot_limit + 1 ends the program before the field is set.
      if (count < 0 || count > shell_slot_limit) {
        fatal_error(exit_code::slot_count_out_of_range,
                    strprintf("BLAD: Liczba slotow %d poza zakresem 0-%d w linii #%d", count,
                              shell_slot_limit, line.number));
      }
      shell.*field = count;
    };
  }

  // An armour energy number: the item becomes powered first.
  std::function<void(const DEFINITION_LINE&)> armour_energy(int32_t ARMOR::*field) const {
    return [this, field](const DEFINITION_LINE& line) {
      // Runs before the class test in the next statement. An item of another class is changed for
      // a moment, but that test then ends the program, so no such item stays in use.
      make_powered(line);
      item_as<PANCERZ>(line, ITEM_CLASS::PANCERZ).*field = parse_int(line.key_line);
    };
  }
  std::function<void(const DEFINITION_LINE&)> weapon_energy(int32_t BRON_RECZNA::*field) const {
    return [this, field](const DEFINITION_LINE& line) {
      make_powered(line);
      item_as<BRON_RECZNA>(line, ITEM_CLASS::BRON_RECZNA).*field = parse_int(line.key_line);
    };
  }

  // A corpse gets two names from one text: "Rat" gives the item name "Rat Corpse" and the creature
  // name "Rat". The joined text is checked again because parse_saved_text saw only the shorter
  // one.
  void read_name(const DEFINITION_LINE& line) const {
    ITEM& named = item(line);
    const std::string text = parse_saved_text(line.raw, line.number);
    if (CIALO* corpse = as_cialo(&named)) {
      check_saved_text(text + " Corpse", line.number);
      corpse->set_name(text + " Corpse");
      corpse->creature_name = text;
      return;
    }
    named.set_name(text);
  }

  void read_hit_points(const DEFINITION_LINE& line) const {
    ITEM& wounded = item(line);
    wounded.hit_points = parse_int(line.key_line);
    // Raises the maximum but never lowers it. With a maximum of 0, HIT POINTS = 30 gives 30 of 30;
    // after MAX HIT POINTS = 50 it gives 30 of 50.
    if (wounded.max_hit_points < wounded.hit_points) wounded.max_hit_points = wounded.hit_points;
  }

  void read_category(const DEFINITION_LINE& line) const {
    ITEM& member = item(line);
    member.category = parse_category(line.key_line, line.number);
    // Stores the name as it stands now, so NAZWA must come before KATEGORIA: a name drawn from the
    // category is later looked up among the definitions. The first member creates the list, and a
    // repeated KATEGORIA line enters the name again.
    registry_.category_members[member.category].push_back(member.name);
  }

  void read_arm(const DEFINITION_LINE& line) const {
    ITEM& armoured =
        item_of(line, {ITEM_CLASS::NO_ARMOR, ITEM_CLASS::PANCERZ, ITEM_CLASS::POWLOKA_ROBOTA});
    const int32_t value = parse_int(line.key_line);
    // The shell is tried first because its arm is a field of its own, not the one reached through
    // as_armor.
    if (POWLOKA_ROBOTA* shell = as_powloka_robota(&armoured)) {
      shell->arm = value;
      return;
    }
    // The class test let in three classes and the shell has already returned, so only NO_ARMOR and
    // PANCERZ get here and the pointer needs no null test.
    as_armor(&armoured)->arm = value;
  }

  void read_acc(const DEFINITION_LINE& line) const {
    ITEM& aimed = item_of(line, {ITEM_CLASS::AMUNICJA, ITEM_CLASS::BRON_STRZELAJACA});
    const int32_t value = parse_int(line.key_line);
    if (AMUNICJA* ammo = as_amunicja(&aimed)) {
      ammo->acc = value;
      return;
    }
    // Only a shooting weapon is left once ammunition has returned, which is why the pointer is
    // used untested.
    as_bron_strzelajaca(&aimed)->acc = value;
  }

  void read_pwr(const DEFINITION_LINE& line) const {
    ITEM& powered = item_of(line, {ITEM_CLASS::AMUNICJA, ITEM_CLASS::BRON_STRZELAJACA,
                                   ITEM_CLASS::GRANAT, ITEM_CLASS::PIGULKA});
    const int32_t value = parse_int(line.key_line);
    // Each class has its own pwr field, and the item matches the cast for its class. A class added
    // to the list above needs a line here too, or its value would be read and dropped.
    if (AMUNICJA* ammo = as_amunicja(&powered)) ammo->pwr = value;
    if (BRON_STRZELAJACA* gun = as_bron_strzelajaca(&powered)) gun->pwr = value;
    if (GRANAT* bomb = as_granat(&powered)) bomb->pwr = value;
    if (PIGULKA* pill = as_pigulka(&powered)) pill->pwr = value;
  }

  // Worn armour and hand weapons keep the properties they fall back to.
  void read_properties(const DEFINITION_LINE& line) const {
    ITEM& marked = item(line);
    // Replaces the whole set of bits, so a copy with its own WLASCIWOSCI line must repeat the
    // base's properties it wants to keep.
    marked.properties = parse_effect_flags(line.key_line);
    // Tests the class tag instead of using as_armor, which also accepts NO_ARMOR: the skin gets no
    // base_properties here.
    if (marked.item_class() == ITEM_CLASS::PANCERZ) {
      as_armor(&marked)->base_properties = marked.properties;
    }
    if (BRON_RECZNA* weapon = as_bron_reczna(&marked)) weapon->base_properties = marked.properties;
  }

  // Sets only the bits; the item becomes powered through a numeric energy key, which calls
  // make_powered. _pierce_armor reads an armour's bits to decide whether a piercing hit costs it
  // power.
  void read_energy_properties(const DEFINITION_LINE& line) const {
    ITEM& marked = item_of(line, {ITEM_CLASS::PANCERZ, ITEM_CLASS::BRON_RECZNA});
    const int32_t bits = parse_effect_flags(line.key_line);
    if (BRON_RECZNA* weapon = as_bron_reczna(&marked)) {
      weapon->properties_energy = bits;
      return;
    }
    as_armor(&marked)->properties_energy = bits;
  }

  // The type name is checked before the class; both messages name it.
  void read_ammo_type(const DEFINITION_LINE& line) const {
    const std::string type_name = parse_quoted(line.raw, line.number);
    const int32_t type = ammo_type_index(type_name);
    // Type 0 is valid, being the first position in the table, so only a negative result means
    // unknown. The ammunition types must be loaded before this file is read.
    if (type < 0) {
      fatal_error(exit_code::unknown_ammo_type,
                  strprintf("Nie zdefiniowany typ amunicji %s w linii #%d", type_name.c_str(),
                            line.number));
    }
    ITEM& loaded = item_of(line, {ITEM_CLASS::AMUNICJA, ITEM_CLASS::BRON_STRZELAJACA}, type_name);
    if (AMUNICJA* ammo = as_amunicja(&loaded)) {
      // The number has to agree between weapon and rounds: _load_first_magazine leaves a new
      // weapon's magazine as it was when the drawn ammunition has another type.
      ammo->ammo_type = type;
      return;
    }
    as_bron_strzelajaca(&loaded)->ammo_type = type;
  }

  DEFINITIONS& registry_;
  // Every key goes to the section being read. A class key, which names
  // one class, refuses a section of another class like the class-tested
  // keys do rather than reach into an earlier section of its class.
  ITEM* current_ = nullptr;
};

// Longer keys must stand before shorter ones they contain. "MAX HIT POINTS =" holds "HIT POINTS
// =", and "MOVE PWR =" holds "PWR ="; with either pair swapped, the line would go to the wrong
// handler.
DEFINITION_KEYS ITEM_FILE_READER::keys() {
  using L = const DEFINITION_LINE&;
  // Test order is part of the format: a line goes to the first key it holds.
  return {
      {"NAZWA =", [this](L line) { read_name(line); }},
      {"ZNACZEK =",
       [this](L line) {
         ITEM& marked = item(line);
         // Only the first character of the quoted text is used, so "ab" gives the glyph 'a'.
         marked.glyph = parse_quoted(line.raw, line.number)[0];
       }},
      {"DMG =", common_int(&ITEM::dmg)},
      {"HIT =", common_int(&ITEM::hit)},
      {"DEF =", common_int(&ITEM::def)},
      {"CZAS REGENERACJI =",
       class_int(ITEM_CLASS::ZESTAW_NAPRAWCZY, &ZESTAW_NAPRAWCZY::regeneration_time)},
      {"MAX HIT POINTS =", common_int(&ITEM::max_hit_points)},
      {"HIT POINTS =", [this](L line) { read_hit_points(line); }},
      {"WYMAGANA SILA =", common_int(&ITEM::required_strength)},
      {"POJEMNOSC MAGAZYNKA =",
       class_int(ITEM_CLASS::BRON_STRZELAJACA, &BRON_STRZELAJACA::magazine_capacity)},
      {"POJEMNOSC BATERII =", class_int(ITEM_CLASS::BATERIA, &BATERIA::capacity)},
      {"SZYBKOSC LADOWANIA =", class_int(ITEM_CLASS::BATERIA, &BATERIA::recharge_rate)},
      {"TRYB STRZELANIA =",
       [this](L line) {
         auto& gun = item_as<BRON_STRZELAJACA>(line, ITEM_CLASS::BRON_STRZELAJACA);
         gun.fire_mode = parse_fire_mode(line.key_line, line.number);
       }},
      {"SKILL TO USE =",
       [this](L line) {
         ITEM& used = item(line);
         used.skill_to_use = parse_skill(line.key_line, line.number);
       }},
      {"NIEWIDZIALNY =", [this](L line) { item(line).invisible = parse_bool(line.key_line); }},
      {"DOSTEPNE TRYBY STRZELANIA =",
       [this](L line) {
         auto& gun = item_as<BRON_STRZELAJACA>(line, ITEM_CLASS::BRON_STRZELAJACA);
         gun.fire_modes = parse_fire_mode(line.key_line, line.number);
       }},
      {"MOVE SLOTS =", slot_count(&POWLOKA_ROBOTA::move_slots)},
      {"ACTION SLOTS =", slot_count(&POWLOKA_ROBOTA::action_slots)},
      {"MOVE PWR =", class_int(ITEM_CLASS::NOGA_ROBOTA, &NOGA_ROBOTA::move_power)},
      {"MOVE POWER =", class_int(ITEM_CLASS::NOGA_ROBOTA, &NOGA_ROBOTA::move_power)},
      {"FREQ =", class_int(ITEM_CLASS::PROCESOR, &PROCESOR::frequency)},
      {"QUALITY =", class_int(ITEM_CLASS::PROCESOR, &PROCESOR::quality)},
      {"PROGRAM =",
       [this](L line) {
         auto& cpu = item_as<PROCESOR>(line, ITEM_CLASS::PROCESOR);
         cpu.program = parse_saved_text(line.raw, line.number);
       }},
      {"GRUPA =",
       [this](L line) {
         auto& cpu = item_as<PROCESOR>(line, ITEM_CLASS::PROCESOR);
         cpu.group = parse_group(line.key_line, line.number);
       }},
      {"KATEGORIA =", [this](L line) { read_category(line); }},
      {"W MAGAZYNKU =",
       [this](L line) {
         auto& gun = item_as<BRON_STRZELAJACA>(line, ITEM_CLASS::BRON_STRZELAJACA);
         // Only the category number is kept here. The ammunition is drawn when create_item makes a
         // weapon, so its members may be defined further down the file; 0 means no first load.
         gun.magazine_category = parse_category(line.key_line, line.number);
       }},
      {"PRZEZNACZENIE =",
       [this](L line) {
         ITEM& meant = item(line);
         meant.purpose = parse_purpose(line.key_line, line.number);
       }},
      {"WAGA =", common_int(&ITEM::base_weight)},
      {"ARM =", [this](L line) { read_arm(line); }},
      {"ARM ENERGY =", armour_energy(&ARMOR::arm_energy)},
      {"SPD ENERGY =", armour_energy(&ARMOR::spd_energy)},
      {"STR ENERGY =", armour_energy(&ARMOR::str_energy)},
      {"DEX ENERGY =", armour_energy(&ARMOR::dex_energy)},
      {"DMG ENERGY =", weapon_energy(&BRON_RECZNA::dmg_energy)},
      {"HIT ENERGY =", weapon_energy(&BRON_RECZNA::hit_energy)},
      {"DEF ENERGY =", weapon_energy(&BRON_RECZNA::def_energy)},
      {"MOD STR =", class_int(ITEM_CLASS::PANCERZ, &ARMOR::mod_str)},
      {"MOD DEX =", class_int(ITEM_CLASS::PANCERZ, &ARMOR::mod_dex)},
      {"MOD SPD =", class_int(ITEM_CLASS::PANCERZ, &ARMOR::mod_spd)},
      {"RNG =", class_int(ITEM_CLASS::GRANAT, &GRANAT::rng)},
      {"CENA =", common_int(&ITEM::price)},
      {"ACC =", [this](L line) { read_acc(line); }},
      {"DLY =", class_int(ITEM_CLASS::GRANAT, &GRANAT::dly)},
      {"PWR =", [this](L line) { read_pwr(line); }},
      {"KOLOR =",
       [this](L line) { item(line).colour = static_cast<int8_t>(parse_int(line.key_line)); }},
      {"WLASCIWOSCI =", [this](L line) { read_properties(line); }},
      {"WLASCIWOSCI ENERGY =", [this](L line) { read_energy_properties(line); }},
      {"OPIS =",
       [this](L line) {
         // Filed under the name as it stands now: NAZWA belongs first.
         const std::string& name = item(line).name;
         // The text belongs to the name, not to the item, so a copy that is given a new name does
         // not take its base's description along.
         description_store.set_description(name, parse_quoted(line.raw, line.number));
       }},
      {"ATAK =",
       [this](L line) {
         const std::string& name = item(line).name;
         // Appends where OPIS sets, so several ATAK lines of one item add up under its name. The
         // name must already be final here too.
         description_store.append_named_text(name, parse_quoted(line.raw, line.number));
       }},
      {"TYP =", [this](L line) { read_ammo_type(line); }},
  };
}

}  // namespace

bool load_item_definitions(DEFINITIONS& registry) {
  print_progress(std::string("\nReading file ") + item_file_name + "\n");
  // Lives until the read is over, as the handlers passed below refer to it.
  ITEM_FILE_READER reader(registry);
  const int32_t heads = read_definition_file(
      item_file_name, [&reader](const DEFINITION_LINE& line) { reader.read_head(line); },
      reader.keys());
  print_progress(strprintf("  -- Done. %d definitions loaded.\n", heads));
  // Definition errors end the program in fatal_error instead of returning, so a caller that gets a
  // result gets true.
  return true;
}
