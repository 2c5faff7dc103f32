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

