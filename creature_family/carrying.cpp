// What intelligent creatures do with items: carry them within their
// strength, wield, ready and wear them, reload, use them, and open and
// close the door ahead.
#include "creature_family/intelligent.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/check.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/screen.h"
#include "creature_family/conditions.h"
#include "creature_family/movement.h"
#include "item_family/items.h"
#include "world/level.h"
#include "world/map.h"

namespace {

constexpr int item_message_colour = 3;

// Carrying limits as can_carry reports them.
constexpr int32_t carry_ok = 0;
constexpr int32_t carry_too_heavy = 1;
constexpr int32_t carry_too_many = 2;

// "the Rifle" or "12 x Bullets": the article the name takes, then the name.
std::string _the_name(ITEM& item) { return item.name_with_the() + item.display_name(); }

// The carried stack a picked-up stack pours into: one of the same name.
// Only a real stack takes the pour, whatever a data file's letters say.
LICZEBNY* _stack_to_join(const ITEM_LIST& inventory, const ITEM& item) {
  for (ITEM* carried : inventory) {
    LICZEBNY* stack = as_liczebny(carried);
    if (stack != nullptr && carried->name == item.name) return stack;
  }
  return nullptr;
}

// "Metal Door (closed)" is called "Metal Door" in messages.
std::string _door_name(const std::string& place) {
  const size_t parenthesis = place.find('(');
  if (parenthesis == std::string::npos) return place;
  return place.substr(0, parenthesis == 0 ? 0 : parenthesis - 1);
}

AMUNICJA* _ammo_for(const ITEM_LIST& inventory, BRON_STRZELAJACA& gun, bool& same_kind) {
  for (ITEM* carried : inventory) {
    AMUNICJA* ammo = as_amunicja(carried);
    if (ammo != nullptr && gun.magazine.same_kind_as(ammo)) {
      same_kind = true;
      return ammo;
    }
  }
  for (ITEM* carried : inventory) {
    AMUNICJA* ammo = as_amunicja(carried);
    if (ammo != nullptr && ammo->ammo_type == gun.ammo_type) {
      same_kind = false;
      return ammo;
    }
  }
  return nullptr;
}

}  // namespace

int32_t INTELIGENTNY::can_carry(ITEM* item) {
  const int64_t item_weight = item != nullptr ? item->weight() : 0;
  if (int64_t{carried_weight()} + item_weight > carry_capacity()) return carry_too_heavy;
  if (int64_t{carried_count} + 1 > max_items) return carry_too_many;
  return carry_ok;
}

bool INTELIGENTNY::pick_up_item(ITEM* item, bool announce) {
  if (item == nullptr) return false;
  ENGINE_CHECK(item->wlasciciel == nullptr, "przedmiot->wlasciciel==NULL");
  if (!can_pick_up(item)) return false;
  // Weight and the item limit are the callers' test (can_carry).
  if (is_stackable(item) && as_liczebny(item) != nullptr) {
    if (LICZEBNY* stack = _stack_to_join(inventory, *item)) {
      const std::string text = " has picked up " + _the_name(*item) + ".";
      item->dodaj_do_i_unicestw(stack);
      if (announce) tell_about(*this, text, item_message_colour);
      return true;
    }
  }
  level.remove_item(item);
  inventory.push_back(item);
  ++carried_count;
  item->wlasciciel = this;
  if (announce) tell_about(*this, " has picked up " + _the_name(*item) + ".", item_message_colour);
  if (BATERIA* battery = as_bateria(item)) {
    energy.maximum = saturate_int32(int64_t{energy.maximum} + battery->capacity);
    add_energy(battery->charge);
  }
  return true;
}

bool INTELIGENTNY::remove_from_inventory(ITEM* item) {
  // Only what this creature carries: another's item stays where it is.
  if (item == nullptr || item->wlasciciel != this) return false;
  item->set_position(x, y);
  inventory.remove(item);
  level.add_item(item);
  --carried_count;
  if (item == weapon) {
    weapon = &natural_weapon;
  } else if (item == armor) {
    take_off_armor();
  }
  if (item == ready_weapon) ready_weapon = nullptr;
  if (BATERIA* battery = as_bateria(item)) {
    // A maximum that was capped while carrying never goes below nothing.
    energy.maximum = std::max(saturate_int32(int64_t{energy.maximum} - battery->capacity), 0);
    if (energy.value > energy.maximum) {
      battery->charge = saturate_int32(int64_t{energy.value} - energy.maximum);
      energy.value = energy.maximum;
    } else {
      battery->charge = 0;
    }
  }
  item->wlasciciel = nullptr;
  return true;
}

bool INTELIGENTNY::drop_item(ITEM* item, bool announce) {
  if (item == nullptr) return false;
  // An item this creature does not carry is not dropped, nor said to be.
  if (!remove_from_inventory(item)) return false;
  if (announce) tell_about(*this, " has dropped " + _the_name(*item) + ".", item_message_colour);
  return true;
}

int32_t INTELIGENTNY::use_item(ITEM* item) { return item != nullptr ? item->uzyj_na(this) : 0; }

bool INTELIGENTNY::wield_weapon(ITEM* item) {
  if (item == nullptr) return false;
  // Taking up the ready weapon readies the one in hand.
  if (item == ready_weapon) ready_weapon = weapon;
  weapon = item;
  tell_about(*this, " is using " + item->display_name() + " as weapon now.", item_message_colour);
  return true;
}

bool INTELIGENTNY::set_ready_weapon(ITEM* item) {
  if (item == nullptr || !can_ready(item) || item == weapon || item == ready_weapon) return false;
  ready_weapon = item;
  return true;
}

bool INTELIGENTNY::swap_to_ready_weapon() {
  if (ready_weapon == nullptr || ready_weapon == weapon) return false;
  ITEM* previous = weapon;
  // A wield refused (the hero without hands) leaves both where they were.
  if (!wield_weapon(ready_weapon)) return false;
  ready_weapon = previous == &natural_weapon ? nullptr : previous;
  return true;
}

bool INTELIGENTNY::put_on_armor(ITEM* item) {
  // Only armour is worn: every attribute reads the worn item's modifiers.
  ARMOR* armour = as_armor(item);
  if (armour == nullptr) return false;
  if (wears_armor()) take_off_armor();
  // The raw values: a penalty that leaves nothing of an attribute is too much.
  const bool bearable = int64_t{armour->mod_str} + strength.value > 0 &&
                        int64_t{armour->mod_dex} + dexterity.value > 0 &&
                        int64_t{armour->mod_spd} + speed.value > 0;
  if (!bearable) {
    message_buffer.add_message(name + " can't put on the " + armour->display_name(),
                               item_message_colour);
    return false;
  }
  armor = armour;
  if (armour == &natural_armor) {
    tell_about(*this, " is without armor now.", item_message_colour);
  } else {
    tell_about(*this, " puts on " + armour->display_name() + ".", item_message_colour);
  }
  return true;
}

bool INTELIGENTNY::take_off_armor() {
  if (!wears_armor()) return false;
  armor = &natural_armor;
  return true;
}

bool INTELIGENTNY::reload_weapon() {
  BRON_STRZELAJACA* gun = as_bron_strzelajaca(weapon);
  if (gun == nullptr || !can_load_ammo(gun) || is_loaded(gun)) return false;
  bool same_kind = false;
  AMUNICJA* ammo = _ammo_for(inventory, *gun, same_kind);
  if (ammo == nullptr) return false;
  const bool new_kind_for_hero = !same_kind && creature_class() == CREATURE_CLASS::BOHATER;
  const std::string tail = new_kind_for_hero ? " with new ammo." : ".";
  // A refused load still counts as the attempt.
  if (gun->zaladuj_amunicje(ammo) == 0) {
    tell_about(*this, " has reloaded weapon" + tail, item_message_colour);
  }
  return true;
}

bool INTELIGENTNY::open_door() {
  const POINT ahead = facing_cell(*this);
  const std::string door = _door_name(level.map.place_name(ahead.x, ahead.y));
  if (!level.map.open_door_at(ahead.x, ahead.y)) return false;
  tell_about(*this, " has opened the " + door + ".", item_message_colour);
  return true;
}

bool INTELIGENTNY::close_door() {
  const POINT ahead = facing_cell(*this);
  // A door does not close on a creature standing in it.
  if (level.map.has_monster(ahead.x, ahead.y)) return false;
  const std::string door = _door_name(level.map.place_name(ahead.x, ahead.y));
  if (!level.map.close_door_at(ahead.x, ahead.y)) return false;
  tell_about(*this, " has closed the " + door + ".", item_message_colour);
  return true;
}
