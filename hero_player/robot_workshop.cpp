// The robot workshop: the hero fits parts into a robot shell, names it,
// mends its parts, turns it on or off, and programs CPUs to be friendly.
#include <algorithm>
#include <string>

#include "core/globals.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/screen.h"
#include "item_family/item_repair.h"
#include "creature_family/robot.h"
#include "hero_player/hero.h"
#include "hero_player/hero_inventory.h"
#include "item_family/item_rules.h"
#include "item_family/level_view.h"
#include "item_family/repair_kits.h"
#include "item_family/robot_parts.h"
#include "world/level.h"

namespace {

constexpr int32_t frame_colour = 2;
constexpr int32_t title_colour = 10;
constexpr int32_t label_colour = 7;
constexpr int32_t value_colour = 15;
constexpr int32_t letter_colour = 14;
constexpr int32_t command_colour = 6;
constexpr int32_t refusal_colour = 4;
constexpr int32_t name_colour = 11;
constexpr int32_t programmed_colour = 3;
constexpr int32_t robot_name_length = 40;
constexpr int32_t repair_purpose = 5;
constexpr int32_t times_practised_on_success = 5;

// The link has to hold both ways: the shell's wlasciciel must be a robot, and that robot's powloka
// must be this very shell. Any other shell gives null, which the screen treats as a robot that is
// turned off.
ROBOT* _working_robot(POWLOKA_ROBOTA& shell) {
  ROBOT* robot = as_robot(shell.wlasciciel);
  return robot != nullptr && robot->powloka == &shell ? robot : nullptr;
}

// Centres on column 40 of the 80: the 16 characters of " Robot Assembly " start at column 32.
void _centred(int32_t row, const std::string& text) {
  print_text(40 - static_cast<int32_t>(text.size()) / 2, row, text);
}

void _glyph(const ITEM& item, int32_t at_x, int32_t at_y) {
  set_color(item.colour);
  print_char(at_x, at_y, item.glyph);
}

// The letter is printed over the leading blank of " ) ", so bracket and letter keep their own
// colours.
void _slot_letter(int32_t row, char letter) {
  set_color(label_colour);
  print_text(6, row, " ) ");
  set_color(letter_colour);
  print_char(6, row, letter);
}

// One slot list: its rows from `row`, its letters from `letter`; the row
// after the blank one that follows the last slot comes back.
int32_t _draw_slots(const std::list<ITEM*>& items, int32_t slots, int32_t row, char letter,
                    int32_t mode) {
  // Items fill the slots in list order with no gaps, so free slots come last, and removing one
  // part moves the later ones up a letter.
  auto item = items.begin();
  for (int32_t slot = 0; slot < slots; ++slot, ++row, ++letter) {
    const bool occupied = item != items.end();
    if (occupied) {
      _glyph(**item, 9, row);
      set_color(value_colour);
      print_text(11, row, part_with_condition(**item));
      ++item;
    } else {
      set_color(label_colour);
      // The five blanks put the dashes at column 11, level with the part names, but they also wipe
      // columns 6 to 10. The slot letter therefore has to be printed afterwards.
      print_text(6, row, "     -------------------");
    }
    // Mode 1 letters every slot, for fitting and removing; mode 2 letters only occupied ones, for
    // mending; mode 0 letters none. The letter advances over unlettered slots too, so a slot has
    // the same letter in both modes.
    if (mode == 1 || (mode == 2 && occupied)) _slot_letter(row, letter);
  }
  return row + 1;
}

void _command(int32_t row, const std::string& text, int32_t letter_column, char letter) {
  set_color(command_colour);
  print_text(60, row, text);
  set_color(letter_colour);
  print_char(letter_column, row, letter);
}

// Each pass is a separate random draw on the practice pool. A draw may complete a level, and the
// next one then counts from the new level.
void _practise(BOHATER& hero, int32_t skill, int32_t times) {
  for (int32_t i = 0; i < times; ++i) hero.practice_skill(skill);
}

// These keys leave the two mending prompts; the assembly screen itself closes on Escape alone.
bool _is_leave_key(int key) {
  return key == key_table.key_escape || key == key_table.key_readmore ||
         key == key_table.key_readmore2;
}

// The part a mending letter names: the shell, the CPU, or an occupied slot.
ITEM* _part_for_key(POWLOKA_ROBOTA& shell, int key) {
  if (key == 's') return &shell;
  if (key == 'a') return shell.cpu;
  // Numbering shared with install_robot_part: 0 is the CPU, then come the action slots, then the
  // move slots. With 2 action slots, 'b' and 'c' are action slots, and 'd' gives k = 3 and move =
  // 0, the first move slot.
  const int64_t k = int64_t{key} - 'a';
  if (k >= 1 && k <= shell.action_slots) {
    // A letter of an empty action slot ends here with null; the caller then simply waits for
    // another key.
    if (k - 1 >= static_cast<int64_t>(shell.action_items.size())) return nullptr;
    return *std::next(shell.action_items.begin(), k - 1);
  }
  const int64_t move = k - 1 - shell.action_slots;
  if (move >= 0 && move < shell.move_slots && move < static_cast<int64_t>(shell.move_items.size())) {
    return *std::next(shell.move_items.begin(), move);
  }
  return nullptr;
}

// The hero's items, those on his cell, then those on each free cell around.
void items_around(BOHATER& hero, ITEM_LIST& out) {
  out.clear();
  for (ITEM* item : hero.inventory) out.push_back(item);
  std::list<ITEM*> here;
  level.items_at(here, hero.x, hero.y);
  // Splicing moves only the list nodes: the items are gathered for choosing and stay where they
  // lie.
  out.splice(out.end(), here);
  static constexpr POINT around[] = {{-1, 0}, {1, 0},  {0, -1}, {0, 1},
                                     {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  for (const POINT& step : around) {
    const int32_t at_x = hero.x + step.x;
    const int32_t at_y = hero.y + step.y;
    if (!level.is_cell_free(at_x, at_y)) continue;
    std::list<ITEM*> there;
    level.items_at(there, at_x, at_y);
    out.splice(out.end(), there);
  }
}

void draw_robot_assembly(BOHATER&, POWLOKA_ROBOTA& shell, int32_t mode) {
  const bool working = _working_robot(shell) != nullptr;
  // With -1 the shell's state decides: a working robot is drawn without letters, because its parts
  // cannot be exchanged, and an idle shell with all of them.
  if (mode == -1) mode = working ? 0 : 1;
  clear_display();
  set_color(frame_colour);
  print_text(0, 0, std::string(80, '-'));
  print_text(0, 49, std::string(80, '-'));
  set_color(title_colour);
  _centred(0, " Robot Assembly ");
  set_color(label_colour);
  print_text(1, 2, "Name: ");
  set_color(value_colour);
  print_text(7, 2, shell.robot_name);
  set_color(label_colour);
  print_text(1, 4, "Shell: x");
  _glyph(shell, 8, 4);
  set_color(value_colour);
  // At least 1, so a shell with no maximum cannot cause a division by zero. The product is taken
  // in 64 bits before dividing: 30 of 40 points shows 75%.
  const int64_t most = std::max(shell.max_hit_points, 1);
  print_text(10, 4,
             shell.name + " <" + std::to_string(int64_t{shell.hit_points} * 100 / most) + "%>");
  set_color(label_colour);
  print_text(1, 6, "Robot weight: " + std::to_string(shell.weight()));
  if (mode == 1 || (mode == 2 && shell.cpu != nullptr)) {
    print_text(1, 9, "CPU: a) ");
    set_color(letter_colour);
    print_char(6, 9, 'a');
  } else {
    print_text(1, 9, "CPU:");
  }
  if (shell.cpu == nullptr) {
    set_color(label_colour);
    print_text(11, 9, "-------------------");
  } else {
    _glyph(*shell.cpu, 9, 9);
    set_color(value_colour);
    print_text(11, 9, part_with_condition(*shell.cpu));
  }
  int32_t row = 11;
  char letter = 'b';
  if (shell.action_slots > 0) {
    set_color(label_colour);
    print_text(1, row, "[ACTION SLOTS]");
    // The heading stands at row 11 and the slots start at 13. Three slots fill rows 13 to 15, and
    // 17 comes back for the next heading.
    row = _draw_slots(shell.action_items, shell.action_slots, row + 2, letter, mode);
    // Move letters go on after all action slots, filled or not: with 3 action slots they start at
    // 'e'. The key arithmetic relies on this.
    letter = static_cast<char>(letter + shell.action_slots);
  }
  if (shell.move_slots > 0) {
    set_color(label_colour);
    print_text(1, row, "[MOVE SLOTS]");
    _draw_slots(shell.move_items, shell.move_slots, row + 2, letter, mode);
  }
  draw_box(frame_colour, 58, 3, 75, 9);
  _command(5, "Rename robot", 60, 'R');
  // Column 71 is the 'o' of both "on" and "off", so one position serves both texts.
  _command(6, working ? "Turn robot off" : "Turn robot on", 71, 'O');
  _command(7, "Mend", 60, 'M');
}

// Works as a switch: an occupied slot is emptied, an empty one is offered a part to install.
// Returns 0 only for a k beyond the last slot, and 1 otherwise, even if the hero picks nothing.
int32_t install_robot_part(BOHATER& hero, POWLOKA_ROBOTA& shell, int32_t k) {
  if (k < 0 || int64_t{k} > int64_t{shell.action_slots} + shell.move_slots) return 0;
  if (k == 0 && shell.cpu != nullptr) {
    shell.remove_cpu();
    return 1;
  }
  const int64_t action = int64_t{k} - 1;
  const int64_t move = action - shell.action_slots;
  // For an empty CPU place k is 0 and action is -1, which would pass both upper bounds; k > 0
  // keeps std::next from stepping before the list's start.
  if (k > 0 && action < shell.action_slots &&
      action < static_cast<int64_t>(shell.action_items.size())) {
    shell.remove_action_item(*std::next(shell.action_items.begin(), action));
    return 1;
  }
  if (move >= 0 && move < static_cast<int64_t>(shell.move_items.size())) {
    shell.remove_move_item(*std::next(shell.move_items.begin(), move));
    return 1;
  }
  ITEM_LIST around;
  items_around(hero, around);
  // The shell may itself be among the items around and must not be offered as a part of itself.
  around.remove(&shell);
  ITEM_LIST candidates;
  if (k == 0) {
    for (ITEM* item : around) {
      if (as_procesor(item) != nullptr) candidates.push_back(item);
    }
    shell.install_cpu(
        choose_item_from_list(hero, candidates, "Select a processor to install (items around)"));
  } else if (action < shell.action_slots) {
    // Action slots take the unfiltered list, unlike the CPU place and the move slots, which offer
    // only processors and only legs.
    shell.install_action_item(choose_item_from_list(
        hero, around, "Select an item to install into action slot (items around)"));
  } else {
    for (ITEM* item : around) {
      if (as_noga_robota(item) != nullptr) candidates.push_back(item);
    }
    shell.install_move_item(choose_item_from_list(
        hero, candidates, "Select an item to install into move slot (items around)"));
  }
  return 1;
}

// Two prompts in turn, part and then tool. A leave key at either gives 0; 1 comes back only after
// repair_item succeeds. An unsuitable letter, an unready kit or a failed repair just waits for the
// next key.
int32_t repair_robot_part(BOHATER& hero, POWLOKA_ROBOTA& shell) {
  set_color(title_colour);
  print_text(25, 0, " Choose the robot part to repair ");
  screen_transition_fire();
  ITEM* part = nullptr;
  while (part == nullptr) {
    const int key = key_table.wait_key();
    if (_is_leave_key(key)) return 0;
    part = _part_for_key(shell, key);
  }
  show_inventory(hero, part, repair_purpose);
  const std::string name = part->display_name();
  set_color(title_colour);
  print_text(25 - static_cast<int32_t>(name.size()) / 2, 0,
             " Choose a tool to repair the " + name + " ");
  screen_transition_fire();
  for (;;) {
    const int key = key_table.wait_key();
    if (_is_leave_key(key)) return 0;
    if (!((key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z'))) continue;
    ZESTAW_NAPRAWCZY* kit = as_zestaw_naprawczy(find_item_by_letter(hero, key));
    if (kit != nullptr && kit_is_ready(*kit) && repair_item(*kit, part, &hero)) return 1;
  }
}

}  // namespace

// Returns 0 if the item is no shell or the player leaves, 1 when the robot was turned on, 2 after
// a repair and 3 when it was turned off. Renaming and exchanging parts stay in the loop.
int32_t BOHATER::assemble_robot(ITEM* item) {
  POWLOKA_ROBOTA* shell = as_powloka_robota(item);
  if (shell == nullptr) return 0;
  draw_robot_assembly(*this, *shell, -1);
  for (;;) {
    refresh_display();
    const int key = key_table.wait_key();
    if (key == 'o' || key == 'O') {
      if (ROBOT* robot = _working_robot(*shell)) {
        turn_robot_off(*robot, *this);
        return 3;
      }
      const int32_t result = turn_on_robot(shell);
      if (result == 1) {
        _practise(*this, skill_index::MECHANIC, 2);
        return 1;
      }
      set_color(refusal_colour);
      if (result == -2) _centred(0, " Robot needs CPU to work! ");
      if (result == -3) _centred(0, " There is no place to turn robot on. ");
      if (result == -1) {
        _centred(0, " You are not skilled enough to turn on this robot! ");
        // Lack of skill still earns one practice, against two for success; a missing CPU or lack
        // of room earns none.
        practice_skill(skill_index::MECHANIC);
      }
      refresh_display();
      // The redraw at the end of the loop clears the screen, so the refusal waits for a key to be
      // read first.
      key_table.wait_key();
    } else if (key == 'r' || key == 'R') {
      set_color(name_colour);
      // Blanks the old name, or its tail would show behind a shorter new one.
      print_text(7, 2, std::string(57, ' '));
      shell->robot_name = key_table.input_text(7, 2, robot_name_length);
    } else if (key == 'm' || key == 'M') {
      // Mode 2 letters only the parts that exist, and the S of "Shell" is then highlighted as the
      // shell's own key.
      draw_robot_assembly(*this, *shell, 2);
      set_color(letter_colour);
      print_char(1, 4, 'S');
      if (repair_robot_part(*this, *shell) == 1) return 2;
    } else if (key == key_table.key_escape) {
      return 0;
    } else if (key >= 'a' && key <= 'l') {
      // Keys 'a' to 'l' give k from 0 to 11. A working robot ignores them, though it can still be
      // mended.
      if (_working_robot(*shell) == nullptr) install_robot_part(*this, *shell, key - 'a');
    } else {
      // An unknown key changes nothing, so the redraw is skipped.
      continue;
    }
    draw_robot_assembly(*this, *shell, -1);
  }
}

// The argument is only tested for null; the CPU to program is chosen from the items around.
// Returns 1 only when a CPU was made friendly.
int32_t BOHATER::program_cpu(ITEM* item) {
  if (item == nullptr) return 0;
  ITEM_LIST around;
  items_around(*this, around);
  ITEM_LIST candidates;
  for (ITEM* part : around) {
    if (as_procesor(part) != nullptr) candidates.push_back(part);
  }
  PROCESOR* cpu = as_procesor(
      choose_item_from_list(*this, candidates, "Select a CPU to program (items around)"));
  if (cpu == nullptr) return 0;
  if (cpu->group == creature_group::BOHATER) {
    message_buffer.add_message(cpu->display_name() + " is already friendly.\n", programmed_colour);
    return 0;
  }
  // Quality is compared with the whole skill value, progress digit included: quality 34 needs
  // level 3 with progress 4, and 33 falls short.
  if (cpu->quality <= skills[skill_index::PROGRAMMING]) {
    cpu->group = creature_group::BOHATER;
    message_buffer.add_message(
        name + " has programmed the " + cpu->display_name() + " to be friendly.\n",
        programmed_colour);
    _practise(*this, skill_index::PROGRAMMING, times_practised_on_success);
    return 1;
  }
  _centred(0, " You are not skilled enough to program this CPU! ");
  refresh_display();
  key_table.wait_key();
  practice_skill(skill_index::PROGRAMMING);
  return 0;
}
