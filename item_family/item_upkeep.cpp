// The per-turn hooks of the items: a carried item goes where its carrier
// goes, a battery tops up its carrier's energy, worn power armour pays for
// itself, repair kits recharge, and junk, CPUs and legs rest.
#include "core/random.h"
#include "item_family/armour.h"
#include "item_family/item_rules.h"
#include "item_family/junk.h"
#include "item_family/pills.h"
#include "item_family/repair_kits.h"
#include "item_family/robot_parts.h"
#include "creature_family/creature_record.h"

// The dexterity bonus alone costs only when positive: a clumsy suit is free.
void PANCERZ::upkeep() {
  ITEM::upkeep();
  if (!wlasciciel || power_state == power_off) return;
  if (arm_energy != 0 || str_energy != 0 || spd_energy != 0 || dex_energy > 0) drain_power();
}

void ZESTAW_NAPRAWCZY::upkeep() {
  int64_t turns = regeneration;
  if (regeneration_time > 0) turns += 1;
  if (turns > regeneration_time) turns = regeneration_time;
  regeneration = saturate_int32(turns);
}

// These keep the place where they were picked up or installed.
void SMIEC::upkeep() {}
void PROCESOR::upkeep() {}
void NOGA_ROBOTA::upkeep() {}

void ITEM::upkeep() {
  // A temporary missile lasts one world turn; the rest of the hook still runs.
  if (purpose == purpose::TEMP_MISSILE) destroy();
  // Power left on with nobody to pay for it goes off.
  if (!wlasciciel && power_state == power_on) wylacz_energie();
  if (wlasciciel) {
    set_position(wlasciciel->x, wlasciciel->y);
  } else if (installed_in) {
    set_position(installed_in->x, installed_in->y);
  }
}

// Recharges only up to its own capacity. A negative rate gives one point
// with a chance of one in its size.
void BATERIA::upkeep() {
  if (!wlasciciel || effective_value(wlasciciel->energy) >= capacity) return;
  if (recharge_rate > 0) {
    wlasciciel->add_energy(recharge_rate);
    return;
  }
  if (recharge_rate < 0 && random_below(saturate_int32(-int64_t{recharge_rate})) == 0) {
    wlasciciel->add_energy(1);
  }
}
