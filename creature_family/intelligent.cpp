#include "creature_family/intelligent.h"

#include <memory>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/text.h"

constinit CREATURE_SERVICES creature_services;

namespace {

constexpr const char* service_owner = "stwory nie maja";

}  // namespace

INTELIGENTNY::INTELIGENTNY() : INTELIGENTNY(CREATURE_CLASS::INTELIGENTNY) {}

INTELIGENTNY::INTELIGENTNY(CREATURE_CLASS creature_class) : WROGI(creature_class) {
  class_name = "INTELIGENTNY";
}

INTELIGENTNY& INTELIGENTNY::operator=(const INTELIGENTNY& other) {
  if (this == &other) return *this;
  WROGI::operator=(other);
  missed_shots = other.missed_shots;
  flee_x = other.flee_x;
  flee_y = other.flee_y;
  ai_restrictions = other.ai_restrictions;
  search_turns = other.search_turns;
  idle_turns = other.idle_turns;
  inventory = other.inventory;
  visible_items = other.visible_items;
  ready_weapon = other.ready_weapon;
  max_items = other.max_items;
  carried_count = other.carried_count;
  return *this;
}

bool INTELIGENTNY::is_intelligent() { return true; }

int32_t INTELIGENTNY::total_weight() { return saturate_int32(int64_t{weight} + carried_weight()); }

MONSTER* INTELIGENTNY::duplikuj() {
  // Owned here until it is whole: a stop halfway leaves nothing behind.
  auto owned = std::make_unique<INTELIGENTNY>();
  INTELIGENTNY* copy = owned.get();
  // The source stands in its skin while it is copied, so that the copy
  // starts in its own skin; it puts its armour on again at once.
  ITEM* worn = wears_armor() ? armor : nullptr;
  if (worn != nullptr) take_off_armor();
  *copy = *this;
  if (worn != nullptr) put_on_armor(worn);
  copy->finish_copy();
  copy->fill_copied_inventory(*this, worn);
  return owned.release();
}

void INTELIGENTNY::fill_copied_inventory(const INTELIGENTNY& source, const ITEM* worn_armor) {
  // Batteries picked up with the items raise the energy again.
  energy.value = 0;
  energy.maximum = 0;
  energy.modifier = 0;
  // The copied lists point at the source's items: the copy carries its own.
  inventory.clear();
  carried_count = 0;
  ready_weapon = nullptr;
  for (ITEM* item : source.inventory) {
    ITEM* duplicate = item->duplikuj();
    if (duplicate == nullptr) continue;
    pick_up_item(duplicate, false);
    if (item == source.weapon) {
      weapon = duplicate;
    } else if (item == worn_armor) {
      put_on_armor(duplicate);
    } else if (item == source.ready_weapon) {
      ready_weapon = duplicate;
    }
  }
  const auto starting_item_categories = required_service(
      creature_services.starting_item_categories, service_owner, "starting_item_categories");
  for (int32_t category : starting_item_categories(source.name)) {
    ITEM* item = required_service(creature_services.create_random_item, service_owner,
                                  "create_random_item")(category);
    if (item != nullptr) pick_up_item(item, false);
  }
}

int32_t INTELIGENTNY::carried_weight() {
  int64_t sum = 0;
  for (ITEM* item : inventory) sum += item->weight();
  return saturate_int32(sum);
}

int32_t INTELIGENTNY::carry_capacity() {
  return saturate_int32(int64_t{effective_value(strength)} * 5000);
}

bool INTELIGENTNY::is_overloaded() {
  const int32_t capacity = carry_capacity();
  return carried_weight() > capacity - capacity / 4;
}

bool INTELIGENTNY::is_burdened() { return carried_weight() > carry_capacity() / 2; }

// Decisions.
bool INTELIGENTNY::escape_danger() { unbuilt_operation("INTELIGENTNY::escape_danger", class_name); }
int32_t INTELIGENTNY::wander() { unbuilt_operation("INTELIGENTNY::wander", class_name); }
int32_t INTELIGENTNY::alert_friends() {
  unbuilt_operation("INTELIGENTNY::alert_friends", class_name);
}
int32_t INTELIGENTNY::pursue_enemy() {
  unbuilt_operation("INTELIGENTNY::pursue_enemy", class_name);
}
bool INTELIGENTNY::flee() { unbuilt_operation("INTELIGENTNY::flee", class_name); }
int32_t INTELIGENTNY::before_flee() { unbuilt_operation("INTELIGENTNY::before_flee", class_name); }
void INTELIGENTNY::start_fleeing() { unbuilt_operation("INTELIGENTNY::start_fleeing", class_name); }

// Item tactics.
bool INTELIGENTNY::load_weapon() { unbuilt_operation("INTELIGENTNY::load_weapon", class_name); }
bool INTELIGENTNY::unload_weapon() { unbuilt_operation("INTELIGENTNY::unload_weapon", class_name); }
bool INTELIGENTNY::fire_at_enemy() { unbuilt_operation("INTELIGENTNY::fire_at_enemy", class_name); }
bool INTELIGENTNY::eat_healing_pill() {
  unbuilt_operation("INTELIGENTNY::eat_healing_pill", class_name);
}
bool INTELIGENTNY::eat_cure_pill() { unbuilt_operation("INTELIGENTNY::eat_cure_pill", class_name); }
bool INTELIGENTNY::throw_grenade() { unbuilt_operation("INTELIGENTNY::throw_grenade", class_name); }
bool INTELIGENTNY::eat_booster_pill() {
  unbuilt_operation("INTELIGENTNY::eat_booster_pill", class_name);
}
bool INTELIGENTNY::wield_best_weapon() {
  unbuilt_operation("INTELIGENTNY::wield_best_weapon", class_name);
}
bool INTELIGENTNY::wear_best_armor() {
  unbuilt_operation("INTELIGENTNY::wear_best_armor", class_name);
}
bool INTELIGENTNY::prime_grenade() { unbuilt_operation("INTELIGENTNY::prime_grenade", class_name); }
bool INTELIGENTNY::activate_equipment() {
  unbuilt_operation("INTELIGENTNY::activate_equipment", class_name);
}
int32_t INTELIGENTNY::count_ammo_for(BRON_STRZELAJACA*) {
  unbuilt_operation("INTELIGENTNY::count_ammo_for", class_name);
}
bool INTELIGENTNY::choose_grenade_target(int32_t&, int32_t&) {
  unbuilt_operation("INTELIGENTNY::choose_grenade_target", class_name);
}
int32_t INTELIGENTNY::find_best_weapons(BRON_RECZNA*&, int32_t&, BRON_STRZELAJACA*&, int32_t&) {
  unbuilt_operation("INTELIGENTNY::find_best_weapons", class_name);
}
int32_t INTELIGENTNY::go_for_items() {
  unbuilt_operation("INTELIGENTNY::go_for_items", class_name);
}
ITEM* INTELIGENTNY::find_wanted_item() {
  unbuilt_operation("INTELIGENTNY::find_wanted_item", class_name);
}
int32_t INTELIGENTNY::turn_on_robot(ITEM*) {
  unbuilt_operation("INTELIGENTNY::turn_on_robot", class_name);
}
