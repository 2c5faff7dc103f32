// The per-turn hooks of the classes that need no creature: worn power
// armour pays for itself, repair kits recharge, and junk, CPUs and legs
// rest. The common hook and the battery's live with the
// creatures, whose positions and energy they read.
#include "item_family/armour.h"
#include "item_family/item_rules.h"
#include "item_family/junk.h"
#include "item_family/pills.h"
#include "item_family/repair_kits.h"
#include "item_family/robot_parts.h"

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
