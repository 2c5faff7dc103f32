// The item menu that the inventory command opens: its lines, its keys, and
// the ammunition and mend questions behind two of them.
#include <algorithm>
#include <cstdint>
#include <list>
#include <string>

#include "core/descriptions.h"
#include "core/globals.h"
#include "core/keys.h"
#include "core/messages.h"
#include "core/screen.h"
#include "hero_player/hero.h"
#include "hero_player/hero_inventory.h"
#include "item_family/item_rules.h"
#include "item_family/items.h"
#include "item_family/level_view.h"
#include "world/level.h"

namespace {

// Draws the menu for one carried item and carries out the key pressed on it. Drawing and key
// reading are separate: draw_item_action_menu shows the lines that _menu_lines picks from the
// item's state, while perform_item_action tests the item again for each action key, since any key
// can be pressed. Loading and mending open a second question over the inventory screen, where a
// letter names the other item. Results travel back as a bool, true when an action took place.
// choose_item_to_get stands apart and picks from the hero's cell.
constexpr int box_colour = 2;
constexpr int title_colour = 15;
constexpr int word_colour = 6;
constexpr int key_letter_colour = 14;
constexpr int stats_colour = 7;
constexpr int question_colour = 10;
constexpr int done_colour = 3;

bool _is_letter(int key) { return (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z'); }

// Only letters name carried items: an unlettered item is never chosen.
ITEM* _carried_item_for_key(BOHATER& hero, int key) {
  return _is_letter(key) ? find_item_by_letter(hero, key) : nullptr;
}

// Power lines: a hand weapon or armour says which way the switch goes;
// anything else that can be activated is only activated.
bool _has_power_switch(const ITEM* item) { return as_bron_reczna(item) != nullptr || as_armor(item) != nullptr; }

// The word is printed whole, then the letter is printed over it letter_at characters in, in the
// key colour: "Unwield" with 2 and 'W' shows as "UnWield". The offset must point at that letter in
// the word.
struct MENU_LINE {
  const char* word;
  int letter_at;
  char letter;
};

// The order of the tests is the order on screen. Examine is added unconditionally, so the list is
// never empty.
std::list<MENU_LINE> _menu_lines(BOHATER& hero, ITEM* item) {
  std::list<MENU_LINE> lines;
  if (can_wield(item)) {
    lines.push_back(item == hero.weapon ? MENU_LINE{"Unwield", 2, 'W'} : MENU_LINE{"Wield", 0, 'W'});
  }
  if (can_put_on(item)) lines.push_back({"Put on", 0, 'P'});
  if (can_drop(item)) lines.push_back({"Drop", 0, 'D'});
  if (can_throw(item)) lines.push_back({"Throw", 0, 'T'});
  if (can_use(item)) lines.push_back({"Use", 0, 'U'});
  if (can_load_ammo(item) && !is_loaded(item)) lines.push_back({"Load ammo", 0, 'L'});
  if (can_unload_ammo(item) && is_loaded(item)) lines.push_back({"UNload ammo", 1, 'N'});
  if (can_activate(item)) {
    // An item with a switch gets its line from power_state; a state that is neither on nor off
    // gives no line at all.
    if (!_has_power_switch(item) || item->power_state == power_off) {
      lines.push_back({"Activate", 0, 'A'});
    } else if (item->power_state == power_on) {
      lines.push_back({"Deactivate", 2, 'A'});
    }
  }
  if (can_mend(item) && (is_damaged(*item) || is_ready_kit(item))) lines.push_back({"Mend", 0, 'M'});
  if (can_program(item)) lines.push_back({"Program CPU", 8, 'C'});
  if (can_build_robot(item)) {
    lines.push_back({"Build Robot", 0, 'B'});
    // The shell is tested for null before its cpu is read, and only a shell with a cpu in it
    // offers Turn On.
    const POWLOKA_ROBOTA* shell = as_powloka_robota(item);
    if (shell != nullptr && shell->cpu != nullptr) lines.push_back({"Turn On", 5, 'O'});
  }
  if (can_ready(item) && item != hero.weapon && item != hero.ready_weapon) lines.push_back({"Ready", 0, 'R'});
  lines.push_back({"Examine", 1, 'x'});
  return lines;
}

void _title_at(int32_t x, const std::string& text) {
  set_color(question_colour);
  print_text(x, 0, text);
}

bool _ammunition_question(BOHATER& hero, ITEM* weapon) {
  show_inventory(hero, weapon, inventory_purpose::AMMO_FOR);
  const std::string name = weapon->display_name();
  // Half the name's length is taken off the column, so the title stays centred as names grow: a
  // 10-character name starts it at 32 - 5 = 27.
  _title_at(32 - static_cast<int32_t>(name.size()) / 2, " Select an ammo for " + name + " ");
  screen_transition_fire();
  for (;;) {
    const int key = key_table.wait_key();
    AMUNICJA* ammo = as_amunicja(_carried_item_for_key(hero, key));
    // zaladuj_amunicje returns 0 on success. After any other result the question stays open,
    // unless the same key is also a leaving key.
    if (ammo != nullptr && weapon->zaladuj_amunicje(ammo) == 0) {
      message_buffer.add_message(hero.name + " has loaded the " + weapon->display_name() + ".\n", done_colour);
      return true;
    }
    if (is_leaving_key(key)) return false;
  }
}

// An item is mended with a kit or patched with other armour; a kit mends
// the item chosen for it.
bool _mend_question(BOHATER& hero, ITEM* item) {
  ZESTAW_NAPRAWCZY* kit = as_zestaw_naprawczy(item);
  const std::string name = item->display_name();
  const int32_t half = static_cast<int32_t>(name.size()) / 2;
  // A null kit means the item itself is to be mended, so the list offers things to mend it with.
  // With a kit the list is turned round and offers what its purpose can work on.
  if (kit == nullptr) {
    show_inventory(hero, item, inventory_purpose::REPAIR_WITH);
    _title_at(25 - half, " Choose an item to use to repair " + name + " ");
  } else if (kit_is_ready(*kit) && kit->purpose == purpose::REPAIR_HP) {
    show_inventory(hero, item, inventory_purpose::FOR_HP_KIT);
    _title_at(26 - half, " Choose an item to repair with " + name + " ");
  } else if (kit_is_ready(*kit) && kit->purpose == purpose::REPAIR_FIX_ARMOR) {
    show_inventory(hero, item, inventory_purpose::TO_IMPROVE);
    _title_at(26 - half, " Choose an armor to improve with " + name + " ");
  }
  screen_transition_fire();
  for (;;) {
    const int key = key_table.wait_key();
    ITEM* other = _carried_item_for_key(hero, key);
    // The item cannot be chosen to mend itself; its own letter counts as no choice.
    if (other != nullptr && other != item) {
      // The roles swap with the kit: the chosen item is repaired with the kit, or this item with
      // the chosen one. The message must name the one repaired.
      ITEM* repaired = kit != nullptr ? other : item;
      const bool done = kit != nullptr ? other->repair_with(kit, &hero) : item->repair_with(other, &hero);
      if (done) {
        message_buffer.add_message(hero.name + " has repaired the " + repaired->display_name() + ".\n",
                                   done_colour);
        return true;
      }
      // A refused repair waits for another key without testing for a leaving key, so a letter that
      // names another item never closes the question.
      continue;
    }
    if (is_leaving_key(key)) return false;
  }
}

}  // namespace

ITEM* choose_item_to_get(BOHATER& hero) {
  ITEM_LIST here;
  level.items_at(here, hero.x, hero.y);
  if (here.empty()) {
    message_buffer.add_message("There is nothing to get.", 7);
    return nullptr;
  }
  // The list is local but holds pointers, so the item returned outlives it.
  if (here.size() == 1) return here.front();
  return choose_item_from_list(hero, here, "Select an item to get");
}

void draw_item_action_menu(BOHATER& hero, ITEM* item) {
  const std::string title = "[ x " + item->display_name() + " ]";
  const int32_t title_length = static_cast<int32_t>(title.size());
  int32_t width = title_length + 1;
  // Measured where the box will cover it, then drawn in its place.
  int32_t stats_width = 0;
  int32_t stats_height = 0;
  item->draw_stats(30, 12, stats_width, stats_height);
  // The 16 extra columns leave room for the menu words beside the stats. With a 10-character name
  // and stats 9 wide, the width is max(17, 25) = 25, left is 28, the words start at 30 and the
  // stats at 43, clear of the longest word's 11 letters.
  if (stats_height >= 1) width = std::max(width, stats_width + 16);
  const int32_t left = 40 - width / 2;
  draw_box(box_colour, left, 10, left + width, stats_height + 12);
  set_color(stats_colour);
  int32_t ignored_width = 0;
  int32_t ignored_height = 0;
  item->draw_stats(left + width - stats_width - 1, 12, ignored_width, ignored_height);

  set_color(title_colour);
  print_text(left + 1, 10, title);
  set_color(box_colour);
  // The brackets are printed again in the box's colour. The title starts at left + 1, so its last
  // character falls on left + title_length.
  print_char(left + 1, 10, '[');
  print_char(left + title_length, 10, ']');
  // This column is that of the 'x' in the title, which only holds the place for the item's own
  // picture.
  item->draw_at(left + 3, 10);

  int32_t row = 12;
  for (const MENU_LINE& line : _menu_lines(hero, item)) {
    set_color(word_colour);
    print_text(left + 2, row, line.word);
    set_color(key_letter_colour);
    print_char(left + 2 + line.letter_at, row, line.letter);
    ++row;
  }
  screen_transition_fire();
}

bool perform_item_action(BOHATER& hero, ITEM* item) {
  // A continue inside the switch goes on with this loop, so a key whose action is not allowed is
  // ignored and the menu waits for the next one.
  for (;;) {
    const int key = key_table.wait_key();
    switch (key) {
      case 'x':
        // The kind as the hero knows it, without what the item's class adds.
        description_store.show_description(item->ITEM::display_name());
        continue;
      case 'u':
        if (!can_use(item)) continue;
        hero.use_item(item);
        return true;
      case 'd':
        // A count of 0 drops nothing, and the menu waits on.
        if (!can_drop(item) || !hero.drop_item(item, true)) continue;
        return true;
      case 't':
        if (!can_throw(item)) continue;
        hero.item_to_throw = item;
        // An escaped target cursor comes back to the menu.
        if (hero.wykonaj_akcje(ACT_THROW) != 0) return true;
        continue;
      case 'p':
        if (!can_put_on(item)) continue;
        // Choosing the armour already worn takes it off by putting on the natural armour instead;
        // 'w' does the same with the natural weapon.
        hero.put_on_armor(item == hero.armor ? &hero.natural_armor : item);
        return true;
      case 'w':
        if (!can_wield(item)) continue;
        hero.wield_weapon(item == hero.weapon ? &hero.natural_weapon : item);
        return true;
      case 'a':
        if (!can_activate(item)) continue;
        message_buffer.add_message(hero.name + " has activated the " + item->display_name() + ".\n", done_colour);
        item->Aktywuj();
        return true;
      case 'n':
        // The test itself does the unloading, so a refusal gives no message and the menu waits on.
        if (!can_unload_ammo(item) || !item->wyladuj_amunicje(&hero)) continue;
        message_buffer.add_message(hero.name + " has unloaded the " + item->display_name() + ".\n", done_colour);
        return true;
      case 'r':
        if (!can_ready(item) || !hero.set_ready_weapon(item)) continue;
        return true;
      case 'b':
        if (!can_build_robot(item)) continue;
        // Any result but 1 leaves the menu with false instead of waiting for another key, as it
        // does for 'c' and 'o'.
        return hero.assemble_robot(item) == 1;
      case 'c':
        if (!can_program(item)) continue;
        return hero.program_cpu(item) == 1;
      case 'o':
        if (!can_build_robot(item)) continue;
        return hero.turn_on_robot(item) == 1;
      case 'l':
        if (!can_load_ammo(item) || is_loaded(item)) continue;
        // The question's answer is the menu's answer: escaping from it leaves the menu too, here
        // and for 'm'.
        return _ammunition_question(hero, item);
      case 'm':
        if (!can_mend(item) || !(is_damaged(*item) || as_zestaw_naprawczy(item) != nullptr)) continue;
        return _mend_question(hero, item);
      default:
        if (is_leaving_key(key)) return false;
        continue;
    }
  }
}
