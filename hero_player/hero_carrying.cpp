// The hero's own pick-up, drop, throw and shot: the question how many of a
// stack, the inventory letter, and his messages, over the intelligent
// creature's carrying and firing.
#include "hero_player/hero.h"

#include <cstdint>
#include <string>

#include "core/globals.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/screen.h"
#include "hero_player/hero_inventory.h"
#include "item_family/items.h"
#include "item_family/level_view.h"

namespace {

constexpr int question_box_colour = 2;
constexpr int question_colour = 15;
constexpr int entry_colour = 7;
constexpr int refusal_colour = 7;
constexpr int drop_colour = 3;
constexpr int fire_colour = 3;
constexpr int out_of_ammo_colour = 12;

// Can_carry's answers.
constexpr int32_t too_heavy = 1;
constexpr int32_t too_many = 2;

// How many of the stack to act on: 0 declines, fewer than the count split
// the stack, an empty entry or the count or more take the whole stack.
int32_t _ask_count(LICZEBNY& stack, const char* tail) {
  SCREEN_IMAGE saved;
  save_screen(saved);
  const std::string question = " How many of " + stack.display_name() + tail;
  const int half = static_cast<int>(question.size()) / 2;
  draw_box(question_box_colour, 38 - half, 12, half + 41, 14);
  set_color(question_colour);
  print_text(40 - half, 12, question);
  set_color(question_box_colour);
  print_char(39 - half, 12, '[');
  print_char(half + 40, 12, ']');
  set_color(entry_colour);
  refresh_display();
  const int32_t n = key_table.input_number(38, 13, 4);
  restore_screen(saved);
  refresh_display();
  return n < 0 || n >= stack.count ? stack.count : n;
}

// Makes a copy of n items of the stack, which keeps the rest; the copy
// lies where the stack lies. Null (and the stack unchanged) for a stack
// that cannot be copied.
LICZEBNY* _split(LICZEBNY& stack, int32_t n) {
  const int32_t whole = stack.count;
  stack.count = n;
  LICZEBNY* part = as_liczebny(stack.duplikuj());
  stack.count = part != nullptr ? whole - n : whole;
  return part;
}

}  // namespace

bool BOHATER::pick_up_item(ITEM* item, bool ask) {
  if (item == nullptr) return false;
  const int32_t fit = can_carry(item);
  if (fit == too_heavy) {
    message_buffer.add_message("This is too heavy for you.\n", refusal_colour);
    return false;
  }
  if (fit == too_many) {
    message_buffer.add_message("You have no place to carry it.\n", refusal_colour);
    return false;
  }
  // Nothing is split off what cannot be carried at all.
  if (!can_pick_up(item)) return false;
  LICZEBNY* stack = as_liczebny(item);
  if (!options.take_whole_stack && ask && stack != nullptr && stack->count > 1) {
    const int32_t n = _ask_count(*stack, " to get? ");
    if (n == 0) return false;
    if (n < stack->count) {
      // The part is made off the map, the rest stays on its cell.
      const int32_t at_x = stack->x;
      const int32_t at_y = stack->y;
      stack->set_position(-1, -1);
      LICZEBNY* part = _split(*stack, n);
      stack->set_position(at_x, at_y);
      if (part == nullptr) return false;
      item = part;
    }
  }
  item->inventory_letter = first_free_inventory_letter(*this);
  return INTELIGENTNY::pick_up_item(item, ask);
}

bool BOHATER::drop_item(ITEM* item, bool announce) {
  if (item == nullptr || item->wlasciciel != this) return false;
  item->set_position(x, y);
  LICZEBNY* stack = as_liczebny(item);
  // Only the player is asked: a drop made for him (a part installed, a
  // level left) takes the whole stack.
  if (announce && stack != nullptr && stack->count > 1) {
    const int32_t n = _ask_count(*stack, " to drop? ");
    if (n == 0) return false;
    if (n < stack->count) {
      LICZEBNY* part = _split(*stack, n);
      if (part == nullptr) return false;
      if (seen_by_hero) {
        message_buffer.add_message(name + " has dropped " + part->name_with_article() + part->display_name() + ".",
                                   drop_colour);
      }
      return true;
    }
  }
  return INTELIGENTNY::drop_item(item, announce);
}

bool BOHATER::throw_item(int32_t at_x, int32_t at_y, ITEM* item) {
  LICZEBNY* stack = as_liczebny(item);
  if (stack != nullptr && stack->count > 1) {
    const int32_t n = _ask_count(*stack, " to throw? ");
    if (n == 0) return false;
    if (n < stack->count) {
      // The part flies from nowhere on the map; the rest stays carried.
      stack->set_position(-1, -1);
      LICZEBNY* part = _split(*stack, n);
      if (part == nullptr) return false;
      item = part;
    }
  }
  return INTELIGENTNY::throw_item(at_x, at_y, item);
}

bool BOHATER::fire_at(int32_t at_x, int32_t at_y) {
  message_buffer.clear_message_panel();
  message_buffer.add_message("You fire.\n", fire_colour);
  message_buffer.flush_messages();
  INTELIGENTNY::fire_at(at_x, at_y);
  const BRON_STRZELAJACA* gun = as_bron_strzelajaca(weapon);
  if (gun != nullptr && gun->magazine.count < 1) {
    message_buffer.add_message("Your " + weapon->display_name() + " is out of ammo.\n", out_of_ammo_colour);
    message_buffer.flush_messages();
    return false;
  }
  return true;
}
