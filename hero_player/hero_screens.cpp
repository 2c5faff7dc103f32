/*
 * Draws the character sheet and the help page, and runs the key loops that pick a direction,
 * inspect a cell or choose a target. The sheet is a set of separate boxes at fixed screen
 * positions, each reading the hero without changing him. Both cursor loops save the screen, draw
 * their mark over it and restore the image before the next step, so whatever must survive a step
 * has to be in the saved image. Choosing a target shares hero.target with the aiming code: the
 * cursor starts from it, and aiming during the loop changes it for good. The look cursor only
 * reads it for its starting cell.
 */
#include "hero_player/hero_screens.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <list>
#include <optional>
#include <string>

#include "core/clock.h"
#include "core/globals.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/screen.h"
#include "creature_family/monster.h"
#include "hero_player/hero.h"
#include "item_family/items.h"
#include "item_family/level_view.h"
#include "world/level.h"

namespace {

// Both cursors roam the 80 columns of the screen and the 40 rows above the
// bottom of the message panel; off the map nothing is seen.
constexpr int32_t cursor_columns = 80;
constexpr int32_t cursor_rows = 40;

// The look cursor polls in no-delay mode; a short nap per empty poll keeps
// it from burning a core without slowing the blink.
constexpr uint32_t idle_poll_ms = 2;

// A description starts on the message panel's first row, which clearing the
// panel leaves alone: it is blanked first, or a shorter description would
// keep the tail of a longer one.
constexpr int description_column = 40;
constexpr int description_row = 11;

constexpr int label_colour = 7;
constexpr int dots_colour = 8;
constexpr int box_colour = 2;
constexpr int title_colour = 10;
constexpr int modified_colour = 12;

// The upper bounds are exclusive: column 79 and row 39 are inside, column 80 and row 40 are not.
bool _inside_cursor_area(int32_t x, int32_t y) {
  return x >= 0 && x < cursor_columns && y >= 0 && y < cursor_rows;
}

// The share lost; a shell without a maximum shows no damage, as terrain does.
int64_t _damage_percent(int64_t value, int64_t maximum) {
  if (maximum <= 0) return 0;
  // The division rounds the remaining share down, so the damage rounds up: 2 points left of 3
  // gives 100 - 66 = 34. The 64-bit parameters keep the multiplication by 100 from overflowing for
  // 32-bit hit points.
  return 100 - value * 100 / maximum;
}

// ---- the character sheet ----

void _dot_row(int x, int y, int length) {
  set_color(dots_colour);
  print_text(x, y, std::string(length, '.'));
}

// Prints over a row of dots that the caller has already drawn, and leaves the label colour set.
void _labelled_number(int label_x, int number_x, int y, int width, const char* label, long n) {
  set_color(label_colour);
  print_number_aligned(number_x, y, n, width);
  print_text(label_x, y, label);
}

void _draw_basic_info(BOHATER& hero) {
  draw_box(box_colour, 2, 3, 20, 12);
  set_color(title_colour);
  print_text(4, 3, "BASIC INFO");
  set_color(label_colour);
  print_text(4, 5, "Name: " + hero.name);
  // These five rows match the five attributes below. Another attribute needs a larger array, one
  // more dotted row and a lower bottom edge for the box.
  for (int row = 7; row <= 11; ++row) _dot_row(4, row, 15);
  // Holds a reference to the hero's attribute, so the value shown is the current one and nothing
  // is copied.
  struct Line {
    const ATRYBUT& attribute;
    const char* label;
  };
  const std::array<Line, 5> lines{{{hero.strength, "Strength"},
                                   {hero.dexterity, "Dexterity"},
                                   {hero.speed, "Speed"},
                                   {hero.endurance, "Endurance"},
                                   {hero.intelligence, "Intelligence"}}};
  int row = 7;
  for (const Line& line : lines) {
    // A temporary change shows whichever way it goes.
    set_color(line.attribute.modifier != 0 ? modified_colour : label_colour);
    print_number_aligned(17, row, effective_value(line.attribute), 2);
    print_text(4, row, line.label);
    ++row;
  }
}

// Names are matched to hero.skills by index, so their order here must follow the order of the
// skills. The array is sized by skill_count: one name too many does not compile, but one too few
// leaves a null pointer that would reach print_text. A stored skill of 47 is shown as 4.
void _draw_skills(BOHATER& hero) {
  static constexpr std::array<const char*, skill_count> names{
      "Small Guns", "Big Guns",         "Energy Weapons", "Unarmed", "Melee Weapons", "Throwing",
      "Medicine",   "Weapon Knowledge", "Alien Science",  "Dodging", "Mechanic",      "Programming"};
  draw_box(box_colour, 30, 3, 53, 18);
  for (int i = 0; i < skill_count; ++i) {
    _dot_row(32, 5 + i, 19);
    set_color(label_colour);
    // The tens are the level; the units are progress towards the next.
    print_number_aligned(49, 5 + i, hero.skills[i] / 10, 3);
  }
  set_color(title_colour);
  print_text(32, 3, "SKILLS");
  set_color(label_colour);
  for (int i = 0; i < skill_count; ++i) print_text(32, 5 + i, names[i]);
}

// How strongly a condition shows, 0 to 3: the amount over the resistance
// when there is one. Any amount at all shows at least 1; a negative amount
// or resistance shows nothing rather than falling off the ramp.
int _status_level(int64_t amount, int32_t resistance) {
  const int64_t level = std::clamp<int64_t>(resistance != 0 ? amount / resistance : amount, 0, 3);
  if (level == 0 && amount > 0) return 1;
  return static_cast<int>(level);
}

using RAMP = std::array<int, 4>;
// Each ramp is indexed by the level from _status_level. The first colour is for a condition that
// is absent and is the same in all three, so inactive lines look alike.
constexpr RAMP paralysis_ramp{8, 1, 9, 11};
constexpr RAMP poison_ramp{8, 2, 10, 14};
constexpr RAMP fire_ramp{8, 4, 12, 14};

void _status_line(int row, const char* text, const RAMP& ramp, int level) {
  // The index is not checked here: the level must lie between 0 and 3, which _status_level
  // guarantees.
  set_color(ramp[level]);
  print_text(4, row, text);
}

void _draw_status(BOHATER& hero) {
  draw_box(box_colour, 2, 14, 15, 21);
  set_color(title_colour);
  print_text(4, 14, "STATUS");
  const auto& status = hero.status;
  const auto& resists = hero.resists;
  // A value of either sign lights this line, by its size alone. It is widened before std::abs
  // because the lowest 32-bit value has no positive counterpart in 32 bits.
  _status_line(16, "Paralyzed", paralysis_ramp,
               _status_level(std::abs(int64_t{status[status_index::PARALYSIS_HASTE]}),
                             resists[resist_index::PARALYSIS]));
  _status_line(17, "Poisoned", poison_ramp,
               _status_level(status[status_index::POISON], resists[resist_index::POISON]));
  _status_line(18, "Radiated", poison_ramp,
               _status_level(status[status_index::RADIATION], resists[resist_index::RADIATION]));
  _status_line(19, "Blinded", paralysis_ramp,
               _status_level(status[status_index::BLINDNESS], resists[resist_index::BLINDNESS]));
  // One signed value feeds two conditions that share a row. Zero takes the second branch and shows
  // the word in the inactive colour.
  const int64_t temperature = status[status_index::TEMPERATURE];
  if (temperature > 0) {
    _status_line(20, "Burning", fire_ramp, _status_level(temperature, resists[resist_index::FIRE]));
  } else {
    // Cold is not softened by the fire resistance.
    _status_line(20, "Freezed", fire_ramp, _status_level(-temperature, 0));
  }
}

void _draw_inventory_totals(BOHATER& hero) {
  draw_box(box_colour, 30, 20, 57, 25);
  set_color(title_colour);
  print_text(32, 20, "INVENTORY");
  for (int row = 22; row <= 24; ++row) _dot_row(32, row, 23);
  _labelled_number(32, 54, 22, 2, "Number of items", hero.carried_count);
  _labelled_number(32, 54, 23, 2, "Invent. weight", hero.carried_weight());
  _labelled_number(32, 54, 24, 2, "Max. capacity", hero.carry_capacity());
}

// As with the skills, each name belongs to the resistance with the same index, so both orders must
// change together.
void _draw_resists(BOHATER& hero) {
  static constexpr std::array<const char*, resist_count> names{
      "Radiation", "Chem Poison", "Stun", "Paralyze", "Fire", "Electricity", "Blind"};
  draw_box(box_colour, 2, 24, 22, 35);
  set_color(title_colour);
  print_text(4, 24, "RESISTS");
  for (int i = 0; i < resist_count; ++i) {
    _dot_row(4, 26 + i, 16);
    set_color(label_colour);
    print_number_aligned(18, 26 + i, hero.resists[i], 3);
  }
  set_color(label_colour);
  for (int i = 0; i < resist_count; ++i) print_text(4, 26 + i, names[i]);
}

void _draw_experience(BOHATER& hero) {
  draw_box(box_colour, 30, 28, 57, 35);
  set_color(title_colour);
  print_text(32, 28, "EXPERIENCE");
  for (int row = 30; row <= 34; ++row) _dot_row(32, row, 23);
  // The bomb game's level is the hero's bomb range.
  _labelled_number(32, 54, 30, 2, "Level", hero.bomb_range);
  _labelled_number(32, 54, 31, 2, "Exp. for level", hero.experience_needed);
  _labelled_number(32, 54, 32, 2, "Experience", hero.experience);
  _labelled_number(32, 54, 33, 2, "Free skill points", hero.practice_pool);
  _labelled_number(32, 54, 34, 2, "Adaptation points", hero.adaptation_points);
}

// ---- the look cursor ----

void _describe_creature(MONSTER& creature) {
  message_buffer.add_message(" " + creature.name, 7);
  if (const ROBOT* robot = as_robot(&creature)) {
    const int64_t damage =
        robot->powloka ? _damage_percent(robot->powloka->hit_points, robot->powloka->max_hit_points) : 0;
    message_buffer.add_message("\nDamage: " + std::to_string(damage) + "% ", 7);
  } else {
    message_buffer.add_message(" / Weapon: " + creature.weapon->display_name(), 7);
    message_buffer.add_message(" / ARMOR: " + creature.armor->display_name() + "\n", 7);
    const int64_t health = percent_of(creature.hit_points.value, creature.hit_points.maximum);
    message_buffer.add_message("Health: " + std::to_string(health) + "% ", 7);
  }
  message_buffer.add_message("\n-- Hit 'M' for monster description. --", 7);
}

// Each name is printed in its item's own colour and ends with a comma, the last with a full stop.
// The list must not be empty, or the heading would stand alone.
void _describe_items(const std::list<ITEM*>& items) {
  message_buffer.add_message(items.size() == 1 ? "There is:" : "There are:", 7);
  for (auto it = items.begin(); it != items.end(); ++it) {
    const bool last = std::next(it) == items.end();
    message_buffer.add_message((*it)->display_name() + (last ? "." : ","), (*it)->colour);
  }
}

// The messages about one cell; the creature named there, if any.
MONSTER* _describe_cell(int32_t x, int32_t y) {
  // A cell is described if it is in view or lit. After that the first thing found wins: a creature
  // hides the items under it, and items hide the place name and its damage.
  if (!level.map.is_visible(x, y) && !level.map.is_lit(x, y)) {
    message_buffer.add_message("You don't see this place.", 7);
    return nullptr;
  }
  if (MONSTER* creature = level.monster_at(x, y)) {
    _describe_creature(*creature);
    return creature;
  }
  std::list<ITEM*> items;
  level.items_at(items, x, y);
  if (items.empty()) {
    message_buffer.add_message(level.map.place_name(x, y), 7);
    message_buffer.add_message("| " + std::to_string(level.map.damage_percent(x, y)) + "% of damage.", 7);
    return nullptr;
  }
  _describe_items(items);
  return nullptr;
}

void _reset_message_panel() {
  message_buffer.clear_pending_messages();
  message_buffer.clear_message_panel();
  message_buffer.flush_messages();
}

bool _leaves_look(int key) {
  return key == key_table.key_escape || key == key_table.key_look || key == key_table.key_readmore ||
         key == key_table.key_readmore2;
}

// ---- the target cursor ----

struct DIRECTION_KEY {
  int32_t key;
  int32_t facing;
  int32_t dx;
  int32_t dy;
};

// The eight direction bindings, clockwise from north as the facings run.
std::array<DIRECTION_KEY, 8> _direction_keys() {
  return {{{key_table.key_n, facing::NORTH, 0, -1},
           {key_table.key_ne, facing::NORTH_EAST, 1, -1},
           {key_table.key_e, facing::EAST, 1, 0},
           {key_table.key_se, facing::SOUTH_EAST, 1, 1},
           {key_table.key_s, facing::SOUTH, 0, 1},
           {key_table.key_sw, facing::SOUTH_WEST, -1, 1},
           {key_table.key_w, facing::WEST, -1, 0},
           {key_table.key_nw, facing::NORTH_WEST, -1, -1}}};
}

// If one key is bound to two directions, the earlier one clockwise from north wins.
std::optional<DIRECTION_KEY> _find_direction(int key) {
  for (const DIRECTION_KEY& direction : _direction_keys()) {
    if (key == direction.key) return direction;
  }
  return std::nullopt;
}

bool _confirms_target(int key) {
  return key == 't' || key == 'T' || key == key_table.key_fire || key == key_table.key_readmore ||
         key == key_table.key_readmore2;
}

}  // namespace

// Rounds towards zero, so 7 of 9 gives 77. A maximum of zero or less gives 0 instead of a division
// by zero.
int64_t percent_of(int64_t value, int64_t maximum) {
  if (maximum <= 0) return 0;
  return value * 100 / maximum;
}

// Only draws the sheet. Showing it with the transition and waiting for a key are left to
// show_character_screen.
void show_character_info(BOHATER& hero) {
  clear_screen();
  set_color(box_colour);
  print_text(0, 0, std::string(80, '-'));
  print_text(0, 49, std::string(80, '-'));
  set_color(title_colour);
  print_text(33, 0, " Character info ");
  _draw_basic_info(hero);
  _draw_skills(hero);
  _draw_status(hero);
  _draw_inventory_totals(hero);
  _draw_resists(hero);
  _draw_experience(hero);
}

void show_character_screen(BOHATER& hero) {
  show_character_info(hero);
  screen_transition_fire();
  key_table.wait_key();
}

void show_help() {
  clear_screen();
  set_color(11);
  print_text(1, 0, "Blastdelve: Pyrelord Roguelike on Korvexis's Engine :)");
  set_color(9);
  print_text(1, 2, "DEFAULT KEYBOARD CONTROL:");
  print_text(1, 4, "2,4,6,8 - move");
  print_text(1, 5, "5 - wait");
  print_text(1, 6, "f, space, enter - drop bomb");
  print_text(1, 7, "Shift+M - Show message buffer");
  print_text(1, 8, "F11 - Take HTML screenshot.");
  screen_transition_fire();
  // The page stays until a key is pressed. The level view must then be drawn again, because the
  // help text has replaced it.
  key_table.wait_key();
  clear_screen();
  redraw_level_view_animated();
}

// Sets hero.direction and returns true for a direction key. Leaving returns false with the
// direction untouched, and other keys are ignored. Directions are tested first, so a key bound to
// both a direction and leaving counts as a direction.
bool ask_direction(BOHATER& hero) {
  for (;;) {
    const int key = key_table.wait_key();
    if (const auto direction = _find_direction(key)) {
      hero.direction = direction->facing;
      return true;
    }
    if (key == key_table.key_escape || key == key_table.key_readmore) return false;
  }
}

// Moves a mark over the screen and describes each cell it enters. Each pass acts on the key and
// step read at the end of the pass before, so the first pass, with key 0 and no step, just draws
// the mark.
void look_command(BOHATER& hero) {
  int32_t cursor_x = hero.target ? hero.target->x : hero.x;
  int32_t cursor_y = hero.target ? hero.target->y : hero.y;
  _reset_message_panel();
  // Holds the screen without the mark. Restoring it erases the mark on each pass, and on leaving
  // it brings the view back.
  SCREEN_IMAGE saved;
  save_screen(saved);
  MONSTER* shown = nullptr;  // the creature the last description named
  int32_t dx = 0;
  int32_t dy = 0;
  int key = 0;
  for (;;) {
    const int32_t next_x = cursor_x + dx;
    const int32_t next_y = cursor_y + dy;
    if (_leaves_look(key)) {
      restore_screen(saved);
      message_buffer.clear_message_panel();
      message_buffer.clear_pending_messages();
      message_buffer.flush_messages();
      return;
    }
    // Runs before the screen is restored, so the restore below clears away whatever the
    // description drew. The pointer is null until the cursor has moved onto a creature.
    if ((key == 'm' || key == 'M') && shown) shown->describe();
    restore_screen(saved);
    // A step off the area is dropped and the cursor stays where it was. A pass without movement
    // skips the description, so polling does not repeat the messages.
    if (_inside_cursor_area(next_x, next_y) && (next_x != cursor_x || next_y != cursor_y)) {
      cursor_x = next_x;
      cursor_y = next_y;
      _reset_message_panel();
      set_color(0);
      print_text(description_column, description_row, std::string(screen_cols - description_column, ' '));
      save_screen(saved);
      shown = _describe_cell(cursor_x, cursor_y);
      message_buffer.flush_messages();
      message_buffer.clear_pending_messages();
      refresh_display();
      // Saved again now that the description is on screen; otherwise the restore in the next pass
      // would wipe it.
      save_screen(saved);
    }
    // With special effects the mark blinks with a period of 300 ms while the
    // keys are polled; a blocking read would freeze it in whichever half it
    // fell, so then it is drawn steadily.
    if (!options.special_fx || !nodelay_enabled() || now_ms() % 300 < 150) {
      print_char(cursor_x, cursor_y, '?');
    }
    refresh_display();
    // Fills in dx and dy for the next pass, where they are added to the cursor at the top of the
    // loop.
    key = key_table.key_to_direction(dx, dy);
    if (key == 0 && nodelay_enabled()) clock_source().sleep_ms(idle_poll_ms);
  }
}

MONSTER* choose_target(BOHATER& hero, int32_t& x, int32_t& y, const std::string& prompt) {
  hero.wybierz_najblizszego_wroga();
  int32_t cursor_x = hero.target ? hero.target->x : hero.x;
  int32_t cursor_y = hero.target ? hero.target->y : hero.y;
  SCREEN_IMAGE saved;
  save_screen(saved);
  for (;;) {
    message_buffer.show_message_now(prompt, 7);
    draw_aim_line(hero.x, hero.y, cursor_x, cursor_y);
    const int key = key_table.wait_key();
    // Kept so that a move beyond the edge can be undone at the end of the pass.
    const int32_t before_x = cursor_x;
    const int32_t before_y = cursor_y;
    if (const auto step = _find_direction(key)) {
      // A step refreshes the hero's target but moves the cursor from its own place, so the two can
      // part.
      hero.wybierz_najblizszego_wroga();
      cursor_x += step->dx;
      cursor_y += step->dy;
    }
    if (key == key_table.key_escape) {
      x = -1;
      y = -1;
      restore_screen(saved);
      refresh_display();
      return nullptr;
    }
    if (key == key_table.key_aimnear) {
      // Jumps the cursor to the next visible enemy in turn. If there is none, hero.target is null
      // and the cursor stays.
      aim_at_next_enemy(hero);
      if (hero.target) {
        cursor_x = hero.target->x;
        cursor_y = hero.target->y;
      }
    }
    if (_confirms_target(key)) {
      x = cursor_x;
      y = cursor_y;
      restore_screen(saved);
      refresh_display();
      return level.monster_at(cursor_x, cursor_y);
    }
    // Removes the aim line before the next pass draws a new one. The bounds test then takes back a
    // step off the area as a whole, so from column 79 a step north-east changes neither
    // coordinate.
    restore_screen(saved);
    if (!_inside_cursor_area(cursor_x, cursor_y)) {
      cursor_x = before_x;
      cursor_y = before_y;
    }
  }
}
