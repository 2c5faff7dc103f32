// The hero's action executor: carries out the code the keyboard chose and
// prices it in turns.
#include "hero_player/hero.h"

#include <cstdint>
#include <list>
#include <string>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/globals.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/screen.h"
#include "creature_family/monster.h"
#include "creature_family/movement.h"
#include "data_defs/def_item.h"
#include "hero_player/hero_inventory.h"
#include "hero_player/hero_screens.h"
#include "hero_player/stairs.h"
#include "hero_player/turn_loop.h"
#include "item_family/items.h"
#include "item_family/level_view.h"
#include "world/level.h"

namespace {

// Returns only when the save could not write its files.
void _save_and_quit() {
  // The save routine is reached through a service slot, not a direct call; the function found
  // there runs at once with the player's name, and control comes back here if it returns.
  required_service(hero_services.save_and_quit, "bohater nie ma", "save_and_quit")(player_name);
}

// Switching the mode is free: both exits return 0, so the hero still acts in the same turn. When
// the weapon in hand is not a gun, nothing changes and nothing is redrawn.
int32_t _change_fire_mode(BOHATER& hero, bool forward) {
  BRON_STRZELAJACA* gun = as_bron_strzelajaca(hero.weapon);
  if (gun == nullptr) return 0;
  if (forward) {
    gun->next_fire_mode();
  } else {
    gun->previous_fire_mode();
  }
  hero.draw_status_panel();
  screen_transition_fire();
  return 0;
}

// Turns the outcome of one step into a price. A step or an attack on whoever stands ahead costs
// the turn, a blocked way costs nothing, and a door leads to a question whose answer decides.
int32_t _move(BOHATER& hero, int32_t cost) {
  draw_monsters();
  const int32_t result = hero.move_forward();
  if (result == move_result::MOVED || result == move_result::ATTACKED) return cost;
  if (result != move_result::DOOR) {
    message_buffer.add_message("Something is blocking your way.\n", 7);
    return 0;
  }
  // The hero has not moved, so the cell he faces is the one with the door, and the map supplies
  // its name for the question.
  const POINT ahead = facing_cell(hero);
  message_buffer.show_message_now("Do you want to open the " + level.map.place_name(ahead.x, ahead.y) + "? (y/n)",
                                  7);
  const int key = key_table.wait_key();
  if (key == 'y' || key == 'Y') {
    // The try costs the turn, whether or not the door gives way.
    hero.open_door();
    return cost;
  }
  // Any key other than y declines: the question is wiped from the panel and the turn is kept.
  message_buffer.clear_message_panel();
  message_buffer.flush_messages();
  return 0;
}

// The bomb blocks its cell at once: nobody steps onto it, while the hero
// may still step off.
int32_t _drop_bomb(BOHATER& hero) {
  // Creation can fail, and then no cell is blocked. On success the bomb is activated first and
  // given the hero's range after that. The return of 0 makes the drop free.
  ITEM* bomb = create_item(level, hero.x, hero.y, "Small Bomb", 0);
  if (bomb == nullptr) return 0;
  bomb->Aktywuj();
  if (GRANAT* grenade = as_granat(bomb)) grenade->rng = hero.bomb_range;
  level.map.set_blocks_move(hero.x, hero.y);
  return 0;
}

// Tries the things that can be opened in a fixed order: a robot standing on the faced cell, then
// robot shells lying there, then a door. An escaped direction question costs nothing.
int32_t _open(BOHATER& hero, int32_t cost) {
  message_buffer.show_message_now("In which direction you want to open something?", 7);
  if (!ask_direction(hero)) return 0;
  const POINT ahead = facing_cell(hero);

  // A robot on the cell settles the matter, since both branches return and neither shells nor a
  // door are tried. One that is not hostile has its own shell passed to the assembly; a hostile
  // one can only be turned off. Failure is free in both cases.
  if (ROBOT* robot = as_robot(level.monster_at(ahead.x, ahead.y))) {
    if (!is_hostile_to(robot, &hero)) return hero.assemble_robot(robot->powloka) != 0 ? cost : 0;
    return turn_robot_off(*robot, hero) == 1 ? cost : 0;
  }

  std::list<ITEM*> here;
  level.items_at(here, ahead.x, ahead.y);
  std::list<ITEM*> shells;
  for (ITEM* item : here) {
    if (as_powloka_robota(item) != nullptr) shells.push_back(item);
  }
  // A lone shell is taken without asking, and the turn is spent whatever the assembly returns.
  if (shells.size() == 1) {
    hero.assemble_robot(shells.front());
    return cost;
  }
  // With several shells the player picks one. Leaving the list is free, while an assembly that
  // does not return 1 goes on to the door attempt below.
  if (shells.size() > 1) {
    ITEM* shell = choose_item_from_list(hero, shells, "Choose a shell to assembly a new robot");
    if (shell == nullptr) return 0;
    if (hero.assemble_robot(shell) == 1) return cost;
  }

  if (hero.open_door()) return cost;
  message_buffer.add_message("It can't be opened.", 7);
  return 0;
}

// The door is tried only after a direction was given. An escaped question and a door that will not
// close end alike, with the message and no cost.
int32_t _close(BOHATER& hero, int32_t cost) {
  message_buffer.show_message_now("In which direction you want to close something?", 7);
  if (ask_direction(hero) && hero.close_door()) return cost;
  message_buffer.add_message("It can't be closed.", 7);
  return 0;
}

// The conditional covers the whole conjunction: the price is due only when a direction was given
// and the attack took place.
int32_t _attack(BOHATER& hero, int32_t cost) {
  message_buffer.show_message_now("In which direction you want to attack something?", 7);
  return ask_direction(hero) && hero.attack_forward() ? cost : 0;
}

// The chooser may return null, which the hero's pick-up refuses, so an empty cell or an escaped
// list is free. Passing true lets a stack ask how many to take.
int32_t _pick_up(BOHATER& hero, int32_t cost) {
  return hero.pick_up_item(choose_item_to_get(hero), true) ? cost : 0;
}

// A screen left without an action ends any repeated command.
int32_t _inventory(BOHATER& hero, int32_t cost) {
  // Cleared before the screen opens, so that if it is set afterwards, the interruption happened
  // during the command itself.
  hero.interrupted = false;
  if (inventory_command(hero) != 1) {
    hero.repeat_count = 0;
    hero.repeat_mode = 0;
    hero.interrupted = true;
    return 0;
  }
  // An uninterrupted item action leaves inventory mode on for the turns that follow; an
  // interrupted one leaves the mode as it was.
  if (!hero.interrupted) hero.repeat_mode = 2;
  return cost;
}

// A gun that cannot be reloaded is unloaded instead.
int32_t _reload(BOHATER& hero, int32_t cost) {
  if (hero.reload_weapon()) return cost;
  ITEM* weapon = hero.weapon;
  // Reached only after reloading failed. If unloading fails too, the turn is kept; otherwise
  // pending messages are dropped, so that the unloading is what gets reported.
  if (as_bron_strzelajaca(weapon) != nullptr) {
    if (!weapon->wyladuj_amunicje(&hero)) return 0;
    message_buffer.clear_pending_messages();
    message_buffer.add_message(hero.name + " has unloaded the " + weapon->display_name() + ".\n", 3);
    return cost;
  }
  message_buffer.add_message("You can't reload " + weapon->name_with_the() + weapon->display_name() + ".\n", 7);
  return 0;
}

// An escaped target cursor, or a count of 0, keeps the item for the next
// try and costs nothing.
int32_t _throw(BOHATER& hero, int32_t cost) {
  ITEM* item = hero.item_to_throw;
  if (item == nullptr || !can_throw(item)) {
    hero.item_to_throw = nullptr;
    return 0;
  }
  SCREEN_IMAGE saved;
  save_screen(saved);
  clear_screen();
  redraw_level_view_animated();
  int32_t at_x = -1;
  int32_t at_y = -1;
  choose_target(hero, at_x, at_y, "Throwing " + item->name_with_the() + item->display_name() + ".\n");
  if ((at_x == -1 && at_y == -1) || !hero.throw_item(at_x, at_y, item)) {
    restore_screen(saved);
    screen_transition_fire();
    return 0;
  }
  hero.item_to_throw = nullptr;
  return cost;
}

// One message for switching on and off alike.
int32_t _switch_power(BOHATER& hero, ITEM* item, int32_t cost) {
  // An item that cannot be activated costs nothing and gives no message. The message is composed
  // before the switch, so it shows the name as it was beforehand.
  if (!can_activate(item)) return 0;
  message_buffer.add_message(hero.name + " has activated the " + item->display_name() + ".\n", 3);
  item->Aktywuj();
  return cost;
}

}  // namespace

int32_t BOHATER::wykonaj_akcje(int32_t code) {
  if (code == ACT_NONE) return 0;
  // The key handler reports the new cell when these differ.
  prev_x = x;
  prev_y = y;
  // The price is fixed before the action runs, so nothing the action changes in the hero can alter
  // what this turn costs.
  const int32_t cost = ordinary_action_cost(*this);

  switch (code) {
    case ACT_WAIT:
      return cost;
    case ACT_MOVE:
      return _move(*this, cost);
    case ACT_PICK_UP:
      return _pick_up(*this, cost);
    case ACT_INVENTORY:
      return _inventory(*this, cost);
    // This code lays a bomb at the hero's feet; it does not shoot the weapon in hand.
    case ACT_FIRE:
      return _drop_bomb(*this);
    case ACT_HELP:
      show_help();
      return 0;
    case ACT_NEXT_FIRE_MODE:
      return _change_fire_mode(*this, true);
    case ACT_PREVIOUS_FIRE_MODE:
      return _change_fire_mode(*this, false);
    case ACT_OPTIONS:
      run_options_screen(*this);
      return 0;
    case ACT_RELOAD:
      return _reload(*this, cost);
    case ACT_CHARACTER:
      show_character_screen(*this);
      return 0;
    case ACT_LOOK:
      look_command(*this);
      return 0;
    case ACT_OPEN_DOOR:
      return _open(*this, cost);
    case ACT_CLOSE_DOOR:
      return _close(*this, cost);
    case ACT_THROW:
      return _throw(*this, cost);
    case ACT_STUNNED:
      // A stunned turn is priced by the stun counter itself, not by the ordinary cost.
      return status[status_index::STUN];
    // The stairs may free this hero: nothing of him is touched after them.
    case ACT_STAIRS_UP:
      // A successful change of level returns -1, which is distinct from a free action (0) and from
      // a price in turns.
      return use_stairs(*this, 0) ? -1 : 0;
    case ACT_STAIRS_DOWN:
      return use_stairs(*this, 1) ? -1 : 0;
    // Starting a rest is free in itself: it only sets the mode and 100 repeats.
    case ACT_REST:
      repeat_mode = 1;
      repeat_count = 100;
      return 0;
    case ACT_ATTACK:
      return _attack(*this, cost);
    case ACT_MESSAGE_HISTORY:
      message_buffer.show_message_history(false);
      return 0;
    case ACT_ACTIVATE_ARMOR:
      return _switch_power(*this, armor, cost);
    case ACT_ACTIVATE_WEAPON:
      return _switch_power(*this, weapon, cost);
    case ACT_SAVE_AND_QUIT:
      _save_and_quit();
      return 0;
    case ACT_QUIT:
      die();
      // The level's save purges the dead hero first, which runs his death
      // and ends the program; coming back here is a developer's error.
      _save_and_quit();
      fatal_error(exit_code::internal_error, "BLAD: save_and_quit wrocil do gry\n");
    // An unknown code does nothing and costs nothing.
    default:
      return 0;
  }
}
