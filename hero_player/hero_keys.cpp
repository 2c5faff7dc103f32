// The hero's choice of action: the keyboard, through the key bindings, with
// the two questions, the rest countdown and the two target keys.
#include "hero_player/hero.h"

#include <cstdint>
#include <list>
#include <string>

#include "core/geometry.h"
#include "core/globals.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/screen.h"
#include "creature_family/monster.h"
#include "item_family/items.h"
#include "item_family/level_view.h"
#include "world/level.h"

namespace {

// What lies on the cell the hero has just entered: the stairs' way, then
// the items, listed one by one only while they are few.
void _report_arrival_cell(const BOHATER& hero) {
  if (const SCHODY* stairs = level.map.find_stairs(hero.x, hero.y)) {
    message_buffer.add_message(stairs->description + "\n", 15);
  }
  std::list<ITEM*> here;
  level.items_at(here, hero.x, hero.y);
  if (here.empty()) return;
  if (here.size() == 1) {
    ITEM* item = here.front();
    message_buffer.add_message("There's " + item->name_with_article() + item->display_name() + " lying here.\n",
                               7);
    return;
  }
  if (here.size() > 3) {
    message_buffer.add_message("Several items are lying here...", 7);
    return;
  }
  message_buffer.add_message("Things that are here:\n", 7);
  for (ITEM* item : here) message_buffer.add_message(item->name_with_article() + item->display_name() + "\n", 7);
}

void _redraw_before_key(const BOHATER& hero) {
  clear_screen();
  draw_level_view();
  message_buffer.clear_message_panel();
  if (hero.x != hero.prev_x || hero.y != hero.prev_y) _report_arrival_cell(hero);
  message_buffer.flush_messages();
  message_buffer.clear_pending_messages();
}

int _read_command_key(const BOHATER& hero) {
  if (options.cursor_on_player) {
    show_cursor();
    print_text(hero.x, hero.y, "");
    move_cursor(hero.x, hero.y);
  }
  const int key = key_table.wait_key();
  if (options.cursor_on_player) hide_cursor();
  return key;
}

bool _confirmed(const std::string& question) {
  message_buffer.show_message_now(question, 7);
  return key_table.ask_yes_no();
}

bool _is_visible_enemy(const MONSTER* creature, const BOHATER& hero) {
  return creature->seen_by_hero && is_hostile_to(creature, &hero);
}

}  // namespace

MONSTER* next_visible_enemy(const BOHATER& hero) {
  MONSTER* first = nullptr;
  bool past_target = false;
  for (TOSAVE* entry : level.creatures) {
    MONSTER* creature = as_creature_entry(entry);
    if (!_is_visible_enemy(creature, hero)) continue;
    if (past_target) return creature;
    if (first == nullptr) first = creature;
    if (creature == hero.target) past_target = true;
  }
  return first;
}

void aim_at_next_enemy(BOHATER& hero) {
  if (hero.target == nullptr) {
    hero.wybierz_najblizszego_wroga();
    return;
  }
  hero.target = next_visible_enemy(hero);
}

int32_t BOHATER::pobierz_akcje() {
  if (repeat_mode == 1 && repeat_count > 0) {
    --repeat_count;
    return ACT_WAIT;
  }
  // Only the rest repeats without a key; any other mode would spin the
  // loop forever without reading one, so the player is asked instead.
  repeat_mode = 0;

  look_around();
  if (options.auto_aim_if_none && target == nullptr) wybierz_najblizszego_wroga();
  if (options.auto_aim_nearest) wybierz_najblizszego_wroga();
  if (level.hero != nullptr && level.hero->repeat_mode == 0) _redraw_before_key(*this);

  const int key = _read_command_key(*this);
  // Movement is tested first: a direction bound to any other key wins.
  if (key == key_table.key_n) {
    direction = facing::NORTH;
    return ACT_MOVE;
  }
  if (key == key_table.key_e) {
    direction = facing::EAST;
    return ACT_MOVE;
  }
  if (key == key_table.key_s) {
    direction = facing::SOUTH;
    return ACT_MOVE;
  }
  if (key == key_table.key_w) {
    direction = facing::WEST;
    return ACT_MOVE;
  }
  if (key == key_table.key_quit) {
    return _confirmed("Are you sure you want to QUIT WITHOUT SAVING? (Yes/No).\n") ? ACT_QUIT : ACT_NONE;
  }
  if (key == key_table.key_save) {
    return _confirmed("Are you sure you want to save? (Yes/No).\n") ? ACT_SAVE_AND_QUIT : ACT_NONE;
  }
  if (key == key_table.key_down) return ACT_STAIRS_DOWN;
  if (key == key_table.key_rest) return ACT_REST;
  if (key == key_table.key_wait) return ACT_WAIT;
  if (key == key_table.key_look) return ACT_LOOK;
  if (key == key_table.key_messagebuffer) return ACT_MESSAGE_HISTORY;
  if (key == key_table.key_fire || key == key_table.key_readmore || key == key_table.key_readmore2) {
    return ACT_FIRE;
  }
  if (key == key_table.key_help) return ACT_HELP;
  if (key == key_table.key_escape) {
    target = nullptr;
    return ACT_NONE;
  }
  if (key == key_table.key_aimnear) {
    aim_at_next_enemy(*this);
    return ACT_NONE;
  }
  return ACT_NONE;
}

void BOHATER::wybierz_najblizszego_wroga() {
  MONSTER* best = target;
  int32_t best_distance = 10000;
  if (best != nullptr) {
    best_distance = is_adjacent(*best, *this) ? 1 : distance(x, y, best->x, best->y);
  }
  // Strictly closer only: ties keep the target, then the earliest in the list.
  for (TOSAVE* entry : level.creatures) {
    MONSTER* creature = as_creature_entry(entry);
    if (creature == this || !_is_visible_enemy(creature, *this)) continue;
    const int32_t d = distance(x, y, creature->x, creature->y);
    if (d < best_distance) {
      best = creature;
      best_distance = d;
    }
  }
  target = best;
}
