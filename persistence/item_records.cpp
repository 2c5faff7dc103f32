// The records of the map glyph, of every item class and of gas and fire.
// Each save writes the record it starts with, then its own elements; each
// load reads them back in the same order. References are filled by the
// fix-up pass; values that index a table or the map are checked on reading.
#include <cstdint>

#include "core/znaczek.h"
#include "creature_family/creature_record.h"
#include "item_family/gas.h"
#include "item_family/items.h"
#include "persistence/save_format.h"
#include "world/map.h"

namespace {

// Inventory letters and the '*' of an item never carried: one byte.
constexpr int32_t last_letter = 255;

}  // namespace

// ---- ZNACZEK ----

// `invisible` is not written: a loaded object keeps its constructor's value.
uint32_t ZNACZEK::save() {
  check_not_saved(*this);
  TOSAVE::save();
  write_int(x);
  write_int(y);
  write_string(name);
  write_byte(static_cast<uint8_t>(colour));
  write_byte(static_cast<uint8_t>(glyph));
  return UniqueNumber;
}

// Fields are set directly: the cell counters come with the map's record.
bool ZNACZEK::load() {
  TOSAVE::load();
  read_coordinate(x, map_width);
  read_coordinate(y, map_height);
  read_string(name);
  read_byte(colour);
  read_byte(glyph);
  return true;
}

// ---- ITEM ----

uint32_t ITEM::save() {
  check_not_saved(*this);
  ZNACZEK::save();
  write_int(category);
  write_reference(wlasciciel);
  write_reference(installed_in);
  write_int(dmg);
  write_int(hit);
  write_int(def);
  write_byte(on_level);
  write_int(power_state);
  write_int(properties);
  write_int(hit_points);
  write_int(max_hit_points);
  write_int(required_strength);
  write_int(base_weight);
  write_int(price);
  write_int(skill_to_use);
  write_string(action_letters);
  write_int(inventory_letter);
  write_byte(destroyed);
  write_int(purpose);
  return UniqueNumber;
}

bool ITEM::load() {
  ZNACZEK::load();
  read_int(category);
  read_reference(wlasciciel);
  read_reference(installed_in);
  read_int(dmg);
  read_int(hit);
  read_int(def);
  read_byte(on_level);
  read_int(power_state);
  read_int(properties);
  read_int(hit_points);
  read_int(max_hit_points);
  read_int(required_strength);
  read_int(base_weight);
  read_int(price);
  read_int(skill_to_use);
  // It indexes the wielder's skills and practice tables.
  check_range(skill_to_use, 0, skill_count - 1);
  read_string(action_letters);
  read_int(inventory_letter);
  check_range(inventory_letter, 0, last_letter);
  read_byte(destroyed);
  read_int(purpose);
  return true;
}

// ---- stacks ----

uint32_t LICZEBNY::save() {
  check_not_saved(*this);
  ITEM::save();
  write_int(count);
  return UniqueNumber;
}

bool LICZEBNY::load() {
  ITEM::load();
  read_int(count);
  return true;
}

uint32_t AMUNICJA::save() {
  check_not_saved(*this);
  ITEM::save();
  write_int(count);
  write_int(pwr);
  write_int(acc);
  write_int(ammo_type);
  write_reference(loaded_in);
  return UniqueNumber;
}

bool AMUNICJA::load() {
  ITEM::load();
  read_int(count);
  read_int(pwr);
  read_int(acc);
  read_int(ammo_type);
  read_reference(loaded_in);
  return true;
}

uint32_t PIGULKA::save() {
  check_not_saved(*this);
  ITEM::save();
  write_int(count);
  write_int(pwr);
  return UniqueNumber;
}

bool PIGULKA::load() {
  ITEM::load();
  read_int(count);
  read_int(pwr);
  return true;
}

// ---- junk, corpses, mechanisms, the programmer ----

uint32_t SMIEC::save() {
  check_not_saved(*this);
  return ITEM::save();
}

bool SMIEC::load() { return ITEM::load(); }

uint32_t PROGRAMATOR::save() {
  check_not_saved(*this);
  return ITEM::save();
}

bool PROGRAMATOR::load() { return ITEM::load(); }

// `control_value` is not in the record.
uint32_t PRZEDMIOT_STERUJACY::save() {
  check_not_saved(*this);
  return ITEM::save();
}

bool PRZEDMIOT_STERUJACY::load() { return ITEM::load(); }

uint32_t CIALO::save() {
  check_not_saved(*this);
  ITEM::save();
  write_string(creature_name);
  write_int(age);
  return UniqueNumber;
}

bool CIALO::load() {
  ITEM::load();
  read_string(creature_name);
  read_int(age);
  return true;
}

// ---- repair kits and batteries ----

uint32_t ZESTAW_NAPRAWCZY::save() {
  check_not_saved(*this);
  ITEM::save();
  write_int(regeneration);
  write_int(regeneration_time);
  return UniqueNumber;
}

bool ZESTAW_NAPRAWCZY::load() {
  ITEM::load();
  read_int(regeneration);
  read_int(regeneration_time);
  return true;
}

uint32_t BATERIA::save() {
  check_not_saved(*this);
  ITEM::save();
  write_int(capacity);
  write_int(charge);
  write_int(recharge_rate);
  return UniqueNumber;
}

bool BATERIA::load() {
  ITEM::load();
  read_int(capacity);
  read_int(charge);
  read_int(recharge_rate);
  return true;
}

// ---- robot parts ----

uint32_t PROCESOR::save() {
  check_not_saved(*this);
  ITEM::save();
  write_int(frequency);
  write_int(quality);
  write_int(group);
  write_string(program);
  write_reference(reserved_ref);
  return UniqueNumber;
}

bool PROCESOR::load() {
  ITEM::load();
  read_int(frequency);
  read_int(quality);
  read_int(group);
  read_string(program);
  read_reference(reserved_ref);
  return true;
}

uint32_t NOGA_ROBOTA::save() {
  check_not_saved(*this);
  ITEM::save();
  write_int(move_power);
  return UniqueNumber;
}

bool NOGA_ROBOTA::load() {
  ITEM::load();
  read_int(move_power);
  return true;
}

// The parts are written where they are installed: in the slot lists and as
// the processor, which the shell owns in the file.
uint32_t POWLOKA_ROBOTA::save() {
  check_not_saved(*this);
  ITEM::save();
  write_int(move_slots);
  write_int(action_slots);
  write_int(arm);
  save_list(move_items);
  save_list(action_items);
  if (cpu) {
    cpu->save();
  } else {
    write_null_object();
  }
  write_string(robot_name);
  return UniqueNumber;
}

// Parts read back belong to the level's list of all items (the factory
// puts them there); the slots only point at them.
bool POWLOKA_ROBOTA::load() {
  ITEM::load();
  read_int(move_slots);
  check_range(move_slots, 0, shell_slot_limit);
  read_int(action_slots);
  check_range(action_slots, 0, shell_slot_limit);
  read_int(arm);
  load_list(move_items, OBJECT_FAMILY::ROBOT_LEG);
  load_list(action_items, OBJECT_FAMILY::ITEM);
  // The family lets only a processor or "NULL_OBJECT" through.
  cpu = dynamic_cast<PROCESOR*>(load_owned_object(OBJECT_FAMILY::PROCESSOR));
  read_string(robot_name);
  return true;
}

// ---- bombs ----

uint32_t GRANAT::save() {
  check_not_saved(*this);
  ITEM::save();
  write_int(timer);
  write_byte(activated);
  write_byte(exploded);
  write_int(pwr);
  write_int(rng);
  write_int(dly);
  return UniqueNumber;
}

bool GRANAT::load() {
  ITEM::load();
  read_int(timer);
  read_byte(activated);
  read_byte(exploded);
  read_int(pwr);
  read_int(rng);
  read_int(dly);
  return true;
}

// ---- weapons ----

uint32_t BRON_RECZNA::save() {
  check_not_saved(*this);
  ITEM::save();
  write_int(dmg_energy);
  write_int(hit_energy);
  write_int(def_energy);
  write_int(properties_energy);
  write_int(base_properties);
  return UniqueNumber;
}

bool BRON_RECZNA::load() {
  ITEM::load();
  read_int(dmg_energy);
  read_int(hit_energy);
  read_int(def_energy);
  read_int(properties_energy);
  read_int(base_properties);
  return true;
}

// `magazine_category` is not written: only a weapon made from its
// definition draws a first load from it. The magazine is embedded and
// carries its own header.
uint32_t BRON_STRZELAJACA::save() {
  check_not_saved(*this);
  ITEM::save();
  write_int(ammo_type);
  write_int(pwr);
  write_int(acc);
  write_int(pwr_energy);
  write_int(acc_energy);
  write_int(magazine_capacity);
  write_int(fire_mode);
  write_int(fire_modes);
  magazine.AMUNICJA::save();
  return UniqueNumber;
}

bool BRON_STRZELAJACA::load() {
  ITEM::load();
  read_int(ammo_type);
  read_int(pwr);
  read_int(acc);
  read_int(pwr_energy);
  read_int(acc_energy);
  read_int(magazine_capacity);
  read_int(fire_mode);
  read_int(fire_modes);
  magazine.AMUNICJA::load();
  return true;
}

// ---- armour ----

uint32_t ARMOR::save() {
  check_not_saved(*this);
  ITEM::save();
  write_int(arm);
  write_int(mod_str);
  write_int(mod_dex);
  write_int(mod_spd);
  write_int(arm_energy);
  write_int(str_energy);
  write_int(dex_energy);
  write_int(spd_energy);
  write_int(properties_energy);
  write_int(base_properties);
  return UniqueNumber;
}

bool ARMOR::load() {
  ITEM::load();
  read_int(arm);
  read_int(mod_str);
  read_int(mod_dex);
  read_int(mod_spd);
  read_int(arm_energy);
  read_int(str_energy);
  read_int(dex_energy);
  read_int(spd_energy);
  read_int(properties_energy);
  read_int(base_properties);
  return true;
}

uint32_t PANCERZ::save() {
  check_not_saved(*this);
  return ARMOR::save();
}

bool PANCERZ::load() { return ARMOR::load(); }

uint32_t NO_ARMOR::save() {
  check_not_saved(*this);
  return ARMOR::save();
}

bool NO_ARMOR::load() { return ARMOR::load(); }

// ---- gas and fire ----

// A cloud's `destroyed` flag is not written: a cloud read back is live.
uint32_t GAZ::save() {
  check_not_saved(*this);
  ZNACZEK::save();
  write_int(density);
  write_int(kind);
  return UniqueNumber;
}

bool GAZ::load() {
  ZNACZEK::load();
  read_int(density);
  read_int(kind);
  return true;
}

// Fire's record is the cloud's: the same two elements after the glyph.
uint32_t OGIEN::save() {
  check_not_saved(*this);
  return GAZ::save();
}

bool OGIEN::load() { return GAZ::load(); }
