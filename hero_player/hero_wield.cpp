// The hero takes up a weapon only while his hands are his own.
#include "hero_player/hero.h"

#include "core/globals.h"
#include "core/messages.h"

namespace {

constexpr char bare_hands[] = "Bare Hands";
constexpr int no_hands_colour = 3;

}  // namespace

bool BOHATER::wield_weapon(ITEM* item) {
  if (natural_weapon.name != bare_hands) {
    message_buffer.add_message("You have no hands to wield!", no_hands_colour);
    return false;
  }
  return INTELIGENTNY::wield_weapon(item);
}
