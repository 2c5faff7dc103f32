// Junk is the bomb game's power-up: whatever destroys it widens the hero's
// bomb range.
#include <limits>

#include "core/globals.h"
#include "core/messages.h"
#include "hero_player/hero.h"
#include "item_family/junk.h"
#include "world/level.h"

void SMIEC::destroy() {
  // Destroyed once, counted once.
  if (destroyed) return;
  // Without a hero nothing widens, and nothing claims it did.
  if (level.hero) {
    if (level.hero->bomb_range < std::numeric_limits<int32_t>::max()) ++level.hero->bomb_range;
    message_buffer.add_message("Your bomb power incrased!", 11);
  }
  ITEM::destroy();
}
