// Switching powered weapons and armour on and off: the energy bonuses count
// only while the item is on. Every use is paid for with the carrier's
// energy.
#include "core/globals.h"
#include "core/messages.h"
#include "item_family/armour.h"
#include "item_family/item_rules.h"
#include "item_family/weapons.h"
#include "creature_family/creature_record.h"
#include "creature_family/upward_services.h"

namespace {

int32_t _plus(int32_t value, int32_t bonus) { return saturate_int32(int64_t{value} + bonus); }
int32_t _minus(int32_t value, int32_t bonus) { return saturate_int32(int64_t{value} - bonus); }

// Switching on pays for the first use at once: a carrier without energy
// gets the item back switched off, and the toggle reports failure.
bool _toggle_power(ITEM& item) {
  if (item.power_state == power_off) {
    item.wlacz_energie();
    return !item.drain_power();
  }
  if (item.power_state == power_on) {
    item.wylacz_energie();
    return true;
  }
  return false;
}

}  // namespace

// ---- BRON_RECZNA ----

bool BRON_RECZNA::wlacz_energie() {
  if (power_state != power_off) return false;
  dmg = _plus(dmg, dmg_energy);
  hit = _plus(hit, hit_energy);
  def = _plus(def, def_energy);
  // Exclusive or: the energy may switch a base property off.
  properties = properties_energy ^ base_properties;
  power_state = power_on;
  return true;
}

bool BRON_RECZNA::wylacz_energie() {
  if (power_state != power_on) return false;
  dmg = _minus(dmg, dmg_energy);
  hit = _minus(hit, hit_energy);
  def = _minus(def, def_energy);
  properties = base_properties;
  power_state = power_off;
  return true;
}

bool BRON_RECZNA::Aktywuj() { return _toggle_power(*this); }

// ---- BRON_STRZELAJACA ----

// A gun's properties are its magazine's business: power leaves them alone.
bool BRON_STRZELAJACA::wlacz_energie() {
  if (power_state != power_off) return false;
  pwr = _plus(pwr, pwr_energy);
  acc = _plus(acc, acc_energy);
  power_state = power_on;
  return true;
}

bool BRON_STRZELAJACA::wylacz_energie() {
  if (power_state != power_on) return false;
  pwr = _minus(pwr, pwr_energy);
  acc = _minus(acc, acc_energy);
  power_state = power_off;
  return true;
}

bool BRON_STRZELAJACA::Aktywuj() { return _toggle_power(*this); }

// ---- ARMOR family ----

bool ARMOR::wlacz_energie() {
  if (power_state != power_off) return false;
  arm = _plus(arm, arm_energy);
  mod_str = _plus(mod_str, str_energy);
  mod_dex = _plus(mod_dex, dex_energy);
  mod_spd = _plus(mod_spd, spd_energy);
  // Or: powered armour only ever adds protections.
  properties = properties_energy | base_properties;
  power_state = power_on;
  return true;
}

bool ARMOR::wylacz_energie() {
  if (power_state != power_on) return false;
  arm = _minus(arm, arm_energy);
  mod_str = _minus(mod_str, str_energy);
  mod_dex = _minus(mod_dex, dex_energy);
  mod_spd = _minus(mod_spd, spd_energy);
  properties = base_properties;
  power_state = power_off;
  return true;
}

bool ARMOR::Aktywuj() { return _toggle_power(*this); }

// Every use of a switched-on item costs its carrier one point of energy; an
// item nobody carries (lying, or built into a robot) has no one to pay.
bool ITEM::drain_power() {
  if (power_state != power_on) return false;
  if (!wlasciciel) {
    wylacz_energie();
    return true;
  }
  if (wlasciciel->use_energy(1)) return false;
  wylacz_energie();
  if (is_hero(wlasciciel)) {
    message_buffer.add_message("Your " + display_name() + " is out of power!", 13);
  }
  return true;
}
