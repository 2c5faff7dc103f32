// Paying for powered items with the carrier's energy.
#include "core/globals.h"
#include "core/messages.h"
#include "creature_family/creature_record.h"
#include "creature_family/upward_services.h"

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
