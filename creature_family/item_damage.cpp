// What damage and destruction of an item do to the creature that carries or
// wears it.
#include "creature_family/creature_record.h"
#include "creature_family/intelligent.h"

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
