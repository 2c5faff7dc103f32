// The per-turn hooks that read the carrier: a carried item goes where its
// carrier goes, a battery tops up its carrier's energy.
#include "core/random.h"
#include "creature_family/creature_record.h"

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
