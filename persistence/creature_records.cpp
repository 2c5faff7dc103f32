// The records of the attributes and of every creature class below the hero.
// Each save writes the record it starts with, then its own elements; each
// load reads them back in the same order. References are filled by the
// fix-up pass; values that index a table or the map are checked on reading.
#include "persistence/creature_records.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "core/check.h"
#include "creature_family/monster.h"
#include "hero_player/hero.h"
#include "item_family/item.h"
#include "item_family/robot_parts.h"
#include "persistence/save_format.h"
#include "world/level.h"
#include "world/map.h"

namespace {

// A facing: 0 for none, 1 to 8 clockwise from north.
void _read_direction(int32_t& field) {
  read_int(field);
  check_range(field, facing::NONE, facing::NORTH_WEST);
}

// A searchlight's lit spot and beam target are drawn in a box that reaches
// one column past the map and down to row 30.
constexpr int32_t searchlight_most_x = 40;
constexpr int32_t searchlight_most_y = 30;

void _read_searchlight_point(int32_t& x_field, int32_t& y_field) {
  read_int(x_field);
  read_int(y_field);
  check_range(x_field, -1, searchlight_most_x);
  check_range(y_field, -1, searchlight_most_y);
}

template <size_t N>
void _write_table(const std::array<int32_t, N>& table) {
  for (int32_t value : table) write_int(value);
}

template <size_t N>
void _read_table(std::array<int32_t, N>& table) {
  for (int32_t& value : table) read_int(value);
}

// A link the file made that the game never makes.
void _refuse_link(bool holds) {
  if (!holds) invalid_save_data();
}

bool _is_carried_by(const INTELIGENTNY* carrier, const ITEM* item) {
  return carrier != nullptr &&
         std::find(carrier->inventory.begin(), carrier->inventory.end(), item) != carrier->inventory.end();
}

// A weapon in hand or ready: none, the natural one, the doctor's sting or a
// carried item.
bool _may_wield(const MONSTER& creature, const ITEM* item) {
  if (item == nullptr || item == &creature.natural_weapon) return true;
  const MADDOCTOR* doctor = as_maddoctor(&creature);
  if (doctor != nullptr && item == &doctor->doctor_weapon) return true;
  return _is_carried_by(as_inteligentny(&creature), item);
}

bool _carrier_is_none_or(const ITEM& item, const MONSTER& creature) {
  return item.wlasciciel == nullptr || item.wlasciciel == &creature;
}

}  // namespace

// ---- ATRYBUT ----

// Never marked as saved: an attribute has no header and is written only by
// its creature, which is marked.
uint32_t ATRYBUT::save() {
  check_not_saved(*this);
  write_int(value);
  write_int(maximum);
  write_int(modifier);
  write_int(static_cast<int32_t>(kind));
  write_reference(owner);
  return UniqueNumber;
}

// Every read of an attribute depends on its kind: the slot fixes it.
bool ATRYBUT::load() {
  read_int(value);
  read_int(maximum);
  read_int(modifier);
  int32_t stored_kind = 0;
  read_int(stored_kind);
  check_range(stored_kind, static_cast<int32_t>(kind), static_cast<int32_t>(kind));
  read_reference(owner);
  return true;
}

// ---- MONSTER ----

// The hero's file is read before the level's, so a reference from it into
// the level could not be resolved: his target is never written.
uint32_t MONSTER::save() {
  check_not_saved(*this);
  ZNACZEK::save();
  write_int(prev_x);
  write_int(prev_y);
  write_int(features);
  write_int(category);
  write_int(regeneration_counter);
  write_byte(dead);
  sight.save();
  write_int(size);
  write_int(weight);
  hit_points.save();
  energy.save();
  strength.save();
  dexterity.save();
  endurance.save();
  intelligence.save();
  speed.save();
  metabolism.save();
  write_int(group);
  write_int(direction);
  natural_weapon.BRON_RECZNA::save();
  natural_armor.ARMOR::save();
  write_reference(weapon);
  write_reference(armor);
  write_int(next_action_time);
  write_int(last_seen_turn);
  write_int(experience_value);
  write_reference(this == level.hero ? nullptr : target);
  _write_table(skills);
  _write_table(resists);
  _write_table(status);
  return UniqueNumber;
}

// What a look rebuilds is not in the record: a creature read back has
// seen nothing yet.
bool MONSTER::load() {
  ZNACZEK::load();
  read_coordinate(prev_x, map_width);
  read_coordinate(prev_y, map_height);
  read_int(features);
  read_int(category);
  read_int(regeneration_counter);
  read_byte(dead);
  sight.load();
  read_int(size);
  read_int(weight);
  hit_points.load();
  energy.load();
  strength.load();
  dexterity.load();
  endurance.load();
  intelligence.load();
  speed.load();
  metabolism.load();
  read_int(group);
  _read_direction(direction);
  natural_weapon.BRON_RECZNA::load();
  natural_armor.ARMOR::load();
  read_reference(weapon);
  read_reference(armor);
  read_int(next_action_time);
  read_int(last_seen_turn);
  read_int(experience_value);
  read_reference(target);
  _read_table(skills);
  _read_table(resists);
  _read_table(status);
  seen_by_hero = false;
  visible_enemies.clear();
  visible_friends.clear();
  return true;
}

// ---- WROGI ----

// The enemy's facing is written twice; the second one read is kept.
uint32_t WROGI::save() {
  check_not_saved(*this);
  MONSTER::save();
  write_int(blocked_turns);
  write_int(enemy_seen_turn);
  write_int(enemy_x);
  write_int(enemy_y);
  write_int(enemy_direction);
  write_byte(enemy_position_stale);
  write_int(enemy_direction);
  write_int(ai_state);
  return UniqueNumber;
}

bool WROGI::load() {
  MONSTER::load();
  read_int(blocked_turns);
  read_int(enemy_seen_turn);
  if (as_reflektor(this) != nullptr) {
    // A searchlight keeps its lit spot here.
    _read_searchlight_point(enemy_x, enemy_y);
  } else {
    read_coordinate(enemy_x, map_width);
    read_coordinate(enemy_y, map_height);
  }
  _read_direction(enemy_direction);
  read_byte(enemy_position_stale);
  _read_direction(enemy_direction);
  read_int(ai_state);
  return true;
}

// ---- INTELIGENTNY ----

// The carried items are written in full here; the level's list of all
// items owns them again once they are read.
uint32_t INTELIGENTNY::save() {
  check_not_saved(*this);
  WROGI::save();
  write_int(ai_restrictions);
  write_int(search_turns);
  write_uint(idle_turns);
  write_int(missed_shots);
  write_int(flee_x);
  write_int(flee_y);
  save_list(inventory);
  write_int(max_items);
  write_int(carried_count);
  write_reference(ready_weapon);
  return UniqueNumber;
}

bool INTELIGENTNY::load() {
  WROGI::load();
  read_int(ai_restrictions);
  read_int(search_turns);
  read_int(idle_turns);
  read_int(missed_shots);
  read_coordinate(flee_x, map_width);
  read_coordinate(flee_y, map_height);
  load_list(inventory, OBJECT_FAMILY::ITEM);
  read_int(max_items);
  read_int(carried_count);
  read_reference(ready_weapon);
  visible_items.clear();
  return true;
}

// ---- animals and searchlights ----

uint32_t ZWIERZAK::save() {
  check_not_saved(*this);
  return WROGI::save();
}

bool ZWIERZAK::load() { return WROGI::load(); }

uint32_t REFLEKTOR::save() {
  check_not_saved(*this);
  WROGI::save();
  write_int(beam_target_x);
  write_int(beam_target_y);
  return UniqueNumber;
}

bool REFLEKTOR::load() {
  WROGI::load();
  _read_searchlight_point(beam_target_x, beam_target_y);
  return true;
}

// ---- the mad doctor ----

// The taunts are the constructor's; the sting is embedded.
uint32_t MADDOCTOR::save() {
  check_not_saved(*this);
  INTELIGENTNY::save();
  write_int(taunt_chance);
  doctor_weapon.BRON_RECZNA::save();
  return UniqueNumber;
}

bool MADDOCTOR::load() {
  INTELIGENTNY::load();
  read_int(taunt_chance);
  doctor_weapon.BRON_RECZNA::load();
  return true;
}

// ---- robots ----

// The shell is the robot's body: a robot without one is never made, so
// saving one is a broken program, not a bad file.
uint32_t ROBOT::save() {
  check_not_saved(*this);
  WROGI::save();
  write_int(tracked_x);
  write_int(tracked_y);
  write_byte(tracked_in_sight);
  write_int(tracked_number);
  if (powloka == nullptr) check_failed("loadsave", __LINE__, "powloka!=NULL");
  powloka->save();
  return UniqueNumber;
}

// Every rule of a robot reads its shell: a file without one is refused.
bool ROBOT::load() {
  WROGI::load();
  read_coordinate(tracked_x, map_width);
  read_coordinate(tracked_y, map_height);
  read_byte(tracked_in_sight);
  read_int(tracked_number);
  // The family lets only a shell through.
  powloka = dynamic_cast<POWLOKA_ROBOTA*>(load_list_element(OBJECT_FAMILY::ROBOT_SHELL));
  return true;
}

// ---- links ----

void check_creature_links(const MONSTER& creature) {
  for (const ATRYBUT* attribute :
       {&creature.sight, &creature.hit_points, &creature.energy, &creature.strength, &creature.dexterity,
        &creature.endurance, &creature.intelligence, &creature.speed, &creature.metabolism}) {
    _refuse_link(attribute->owner == &creature);
  }
  _refuse_link(_carrier_is_none_or(creature.natural_weapon, creature));
  _refuse_link(_carrier_is_none_or(creature.natural_armor, creature));
  _refuse_link(_may_wield(creature, creature.weapon));
  const INTELIGENTNY* carrier = as_inteligentny(&creature);
  _refuse_link(creature.armor == nullptr || creature.armor == &creature.natural_armor ||
               _is_carried_by(carrier, creature.armor));
  if (carrier != nullptr) {
    for (const ITEM* item : carrier->inventory) _refuse_link(item->wlasciciel == &creature);
    _refuse_link(_may_wield(creature, carrier->ready_weapon));
  }
  if (const MADDOCTOR* doctor = as_maddoctor(&creature)) {
    _refuse_link(_carrier_is_none_or(doctor->doctor_weapon, creature));
  }
  if (const ROBOT* robot = as_robot(&creature)) {
    _refuse_link(robot->powloka != nullptr && robot->powloka->wlasciciel == &creature);
  }
}

void check_loaded_items(const std::list<TOSAVE*>& lying) {
  const std::set<const TOSAVE*> on_map(lying.begin(), lying.end());
  // Each installed part with the one shell that holds it.
  std::map<const ITEM*, const POWLOKA_ROBOTA*> holder;
  const auto install = [&holder](const ITEM* part, const POWLOKA_ROBOTA* shell) {
    _refuse_link(part != nullptr && holder.emplace(part, shell).second);
  };
  std::vector<const ITEM*> items;
  for (const auto& [number, object] : loaded_objects) {
    // Every item class is an ITEM: the cast tells items from the rest.
    const auto* item = dynamic_cast<const ITEM*>(object);
    if (!item) continue;
    items.push_back(item);
    if (item->on_level) _refuse_link(on_map.count(object) > 0);
    if (const POWLOKA_ROBOTA* shell = as_powloka_robota(item)) {
      if (shell->cpu) install(shell->cpu, shell);
      for (const ITEM* part : shell->move_items) install(part, shell);
      for (const ITEM* part : shell->action_items) install(part, shell);
    }
  }
  for (const ITEM* item : items) {
    const auto held = holder.find(item);
    const POWLOKA_ROBOTA* shell = held == holder.end() ? nullptr : held->second;
    _refuse_link(item->installed_in == shell);
    // A part built in is neither carried nor lying anywhere.
    if (shell) _refuse_link(item->wlasciciel == nullptr && !item->on_level);
  }
}
