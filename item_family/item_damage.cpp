// Items losing and regaining hit points, what damage and destruction of an
// item do to the creature that carries or wears it, and the repair kit's
// readiness.
#include <cstdio>
#include <cstdlib>

#include "core/screen.h"
#include "item_family/item_rules.h"
#include "item_family/weapons.h"
#include "creature_family/creature_record.h"
#include "creature_family/intelligent.h"

// ---- damage ----

int32_t ITEM::take_damage(int32_t n) {
  if (n < 1) return 0;
  hit_points = saturate_int32(int64_t{hit_points} - n);
  if (hit_points > 0) return n;
  destroy();
  return -1;
}

// ---- repair ----

// 1 for any amount of 1 or more, even at full health; 0 for none.
int32_t ITEM::repair(int32_t n) {
  if (n < 1) return 0;
  hit_points = saturate_int32(std::min<int64_t>(int64_t{hit_points} + n, max_hit_points));
  return 1;
}

bool kit_is_ready(const ZESTAW_NAPRAWCZY& kit) {
  return kit.regeneration_time <= 0 || kit.regeneration == kit.regeneration_time;
}

// The skin is the creature itself: its wounds are the carrier's. A skin
// nobody wears (a definition's) takes nothing.
int32_t NO_ARMOR::take_damage(int32_t n) {
  if (!wlasciciel) return 0;
  return wlasciciel->take_wounds(n);
}

// An intelligent carrier goes back to its bare hands before the weapon goes.
void BRON_RECZNA::destroy() {
  if (destroyed) return;
  INTELIGENTNY* carrier = as_inteligentny(wlasciciel);
  if (carrier && carrier->weapon == this) carrier->wield_weapon(&carrier->natural_weapon);
  ITEM::destroy();
}

// An intelligent wearer goes back to its skin before the armour goes.
void ARMOR::destroy() {
  if (destroyed) return;
  INTELIGENTNY* carrier = as_inteligentny(wlasciciel);
  if (carrier && carrier->armor == this) carrier->put_on_armor(&carrier->natural_armor);
  ITEM::destroy();
}
