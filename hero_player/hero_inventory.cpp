// The hero's carried items on screen: the inventory screen for each
// question, the inventory command that opens an item's menu, and the paged
// chooser over any list of items.
#include "hero_player/hero_inventory.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/clock.h"
#include "core/globals.h"
#include "core/keys.h"
#include "core/options.h"
#include "core/screen.h"
#include "hero_player/hero.h"
#include "hero_player/hero_screens.h"
#include "item_family/item_rules.h"
#include "item_family/items.h"
#include "item_family/level_view.h"

namespace {

// The order in which letters are handed out, 52 in all. Relettering on screen and the search for a
// free letter both index this string, so changing its order changes both.
constexpr std::string_view inventory_letters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
// A pick-up takes one of the first 50 letters; past them every item gets 'Y'.
constexpr size_t pick_up_letters = 50;
constexpr int32_t letter_when_full = 'Y';
// Past the last letter an item is listed but cannot be chosen by a key.
constexpr int32_t no_letter = '*';

// The chooser's own letters, one page of entries.
constexpr std::string_view page_letters = "abcdefghijklmnopqrstuvwxyz0123456789";

constexpr int rule_colour = 2;
constexpr int title_colour = 10;
constexpr int fits_colour = 7;
constexpr int greyed_colour = 8;
constexpr int equipment_colour = 15;
constexpr int page_letter_colour = 14;
constexpr int overloaded_colour = 4;
constexpr int burdened_colour = 14;

// The chooser waits for a key in no-delay mode too; a short nap per empty
// poll keeps it from burning a core.
constexpr uint32_t idle_poll_ms = 2;

// Decides whether an item answers the screen's question; the context is the item the question is
// about. The result only picks the colour of the line, so items that do not fit are still listed.
bool _fits(const ITEM& item, const ITEM* context, int32_t question) {
  switch (question) {
    case inventory_purpose::AMMO_FOR: {
      const AMUNICJA* ammo = as_amunicja(&item);
      const BRON_STRZELAJACA* gun = as_bron_strzelajaca(context);
      return ammo != nullptr && gun != nullptr && ammo->ammo_type == gun->ammo_type;
    }
    case inventory_purpose::CORPSE:
      return as_cialo(&item) != nullptr;
    // Besides a ready kit, armour can serve as patching material, but only when the thing being
    // mended is armour too, and never the very piece being mended.
    case inventory_purpose::REPAIR_WITH:
      return is_ready_kit(&item) ||
             (as_armor(context) != nullptr && as_armor(&item) != nullptr && &item != context);
    case inventory_purpose::FOR_HP_KIT:
      // Stacks are left out even when their hit points differ from the maximum.
      return as_liczebny(&item) == nullptr && is_damaged(item);
    case inventory_purpose::HP_KIT:
      return is_ready_kit(&item) && item.purpose == purpose::REPAIR_HP;
    case inventory_purpose::TO_IMPROVE: {
      const ARMOR* armour = as_armor(&item);
      // One modifier at or below zero is enough: 2, 0 and 1 fit, while 1, 1 and 1 leave nothing to
      // improve.
      return armour != nullptr && (armour->mod_str <= 0 || armour->mod_dex <= 0 || armour->mod_spd <= 0);
    }
    // The plain question has no case of its own and lands here, so nothing is greyed out.
    default:
      return true;
  }
}

// For the two mending questions each line also shows how whole the item is.
bool _shows_condition(int32_t purpose) {
  return purpose == inventory_purpose::REPAIR_WITH || purpose == inventory_purpose::FOR_HP_KIT;
}

std::string _condition_suffix(const ITEM& item) {
  return " <" + std::to_string(percent_of(item.hit_points, item.max_hit_points)) + "%>";
}

// Leaves the rule colour set, so a caller must choose its own colour again before printing text.
void _rule(int row) {
  set_color(rule_colour);
  print_text(0, row, std::string(80, '-'));
}

// The carried weight and the capacity; only the weight changes colour
// when the load slows the hero.
void _draw_weight_footer(BOHATER& hero) {
  // The text is centred on column 40 and the weight is then printed over itself in its own colour.
  // For 12 of 50 the text has 11 characters, so half is 5: it starts at column 35, and the weight
  // lies three characters in, at 43 - 5 = 38.
  const std::string weight = std::to_string(hero.carried_weight());
  const std::string text = " [ " + weight + "/" + std::to_string(hero.carry_capacity()) + " ] ";
  const int half = static_cast<int>(text.size()) / 2;
  set_color(title_colour);
  print_text(40 - half, 49, text);
  int colour = title_colour;
  // Overload is tested first, so its colour wins when both conditions hold.
  if (hero.is_overloaded()) {
    colour = overloaded_colour;
  } else if (hero.is_burdened()) {
    colour = burdened_colour;
  }
  set_color(colour);
  print_text(43 - half, 49, weight);
}

// Lists entries from row 2 down, lettering them afresh unless the letters
// are kept from the pick-up.
class INVENTORY_LISTER {
 public:
  explicit INVENTORY_LISTER(int32_t purpose) : purpose_(purpose) {}

  void draw(ITEM& item, int colour, std::string suffix) {
    if (_shows_condition(purpose_)) suffix += _condition_suffix(item);
    // Without constant letters, drawing the list also rewrites the letters stored in the items, in
    // the order shown. The key lookup later reads those stored letters, so the screen must be
    // drawn before a key is matched. The 53rd line and those after it get the asterisk.
    if (!options.constant_letters) {
      item.inventory_letter = next_ < inventory_letters.size() ? inventory_letters[next_] : no_letter;
    }
    set_color(colour);
    item.draw_list_line(1, row_, suffix);
    ++row_;
    ++next_;
  }
  // A piece of equipment: greyed out while whole when the question is about
  // mending.
  void draw_equipment(ITEM& item, int colour, const char* label) {
    if (_shows_condition(purpose_)) colour = is_damaged(item) ? fits_colour : greyed_colour;
    draw(item, colour, label);
  }
  // Moves only the row; the lettering runs on, so the items below a heading continue the
  // equipment's letters.
  void skip_rows(int n) { row_ += n; }
  int row() const { return row_; }

 private:
  int32_t purpose_;
  int row_ = 2;
  size_t next_ = 0;
};

// Draws one page of at most 36 entries, from row 4 down to row 39 at the most, which keeps clear
// of the line at row 42 that announces more. The page must not be longer than the string of page
// letters that labels it.
void _draw_chooser_page(BOHATER& hero, const std::vector<ITEM*>& page, const std::string& title, bool more) {
  clear_display();
  _rule(0);
  _rule(49);
  set_color(title_colour);
  print_text(40 - static_cast<int>(title.size()) / 2, 0, title);
  int row = 4;
  for (size_t i = 0; i < page.size(); ++i, ++row) {
    ITEM* item = page[i];
    set_color(page_letter_colour);
    print_char(1, row, page_letters[i]);
    set_color(fits_colour);
    print_char(2, row, ')');
    std::string text = item->display_name();
    // The list may hold what the hero wields or wears, so those entries are marked to keep him
    // from choosing them unawares.
    if (item == hero.weapon) {
      text += " (your weapon)";
    } else if (item == hero.armor) {
      text += " (your armor)";
    }
    print_text(6, row, text);
    item->draw_at(4, row);
  }
  if (more) {
    set_color(fits_colour);
    print_text(6, 42, "[ MORE >> ]");
  }
  refresh_display();
}

// The entry of the page that the key names, if any.
ITEM* _page_entry(const std::vector<ITEM*>& page, int key) {
  // Codes above 255 would be cut down by the cast to char and could pass for a letter: 353 would
  // become 97, which is 'a'.
  if (key <= 0 || key > 255) return nullptr;
  const size_t index = page_letters.find(static_cast<char>(key));
  // A key that is no page letter gives npos, the largest size_t, so this one comparison turns away
  // both foreign keys and letters past the end of a short page.
  return index < page.size() ? page[index] : nullptr;
}

}  // namespace

bool is_damaged(const ITEM& item) { return item.hit_points != item.max_hit_points; }

bool is_ready_kit(const ITEM* item) {
  const ZESTAW_NAPRAWCZY* kit = as_zestaw_naprawczy(item);
  return kit != nullptr && kit_is_ready(*kit);
}

bool is_leaving_key(int key) {
  return key == key_table.key_escape || key == key_table.key_readmore || key == key_table.key_readmore2;
}

// Letters need not be unique: with constant letters, items picked up once the first 50 are taken
// share 'Y', and that key reaches only the first of them.
ITEM* find_item_by_letter(INTELIGENTNY& creature, int key) {
  for (ITEM* item : creature.inventory) {
    if (item->inventory_letter == key) return item;
  }
  return nullptr;
}

// Gaps are filled first: with a, b and d carried, the answer is 'c'. The new item must not be in
// the inventory yet, or its old letter would count as taken.
int32_t first_free_inventory_letter(const INTELIGENTNY& creature) {
  for (size_t i = 0; i < pick_up_letters; ++i) {
    const int32_t letter = inventory_letters[i];
    const bool taken = std::any_of(creature.inventory.begin(), creature.inventory.end(),
                                   [letter](const ITEM* item) { return item->inventory_letter == letter; });
    if (!taken) return letter;
  }
  return letter_when_full;
}

void show_inventory(BOHATER& hero, ITEM* context, int32_t purpose) {
  clear_screen();
  set_color(fits_colour);
  // With nothing carried, the message stands alone, without rules, footer or lettering.
  if (hero.carried_count == 0) {
    print_text(1, 2, "You have no items.");
    screen_transition_fire();
    return;
  }
  _rule(0);
  _rule(49);
  _draw_weight_footer(hero);

  // One lister draws both sections, so rows and letters run on from the equipment to the rest.
  INVENTORY_LISTER lister(purpose);
  // The natural weapon is part of the hero's body, not an item, and is not listed.
  const bool wields = hero.weapon != nullptr && hero.weapon != &hero.natural_weapon;
  if (wields) lister.draw_equipment(*hero.weapon, equipment_colour, "  (your weapon)");
  if (hero.wears_armor()) lister.draw_equipment(*hero.armor, equipment_colour, "  (your armor)");
  if (hero.ready_weapon != nullptr) lister.draw_equipment(*hero.ready_weapon, fits_colour, "  (ready)");

  set_color(title_colour);
  // The lister starts at row 2, so a higher row means that some equipment was drawn. With two
  // pieces the next row is 4: the inventory heading goes to row 5 and the items start at row 7.
  if (lister.row() > 2) {
    _rule(lister.row() + 1);
    // Set again because the rule just drawn left its own colour behind.
    set_color(title_colour);
    print_text(30, 0, " Personal equipment ");
    print_text(35, lister.row() + 1, " Inventory ");
    lister.skip_rows(3);
  } else {
    print_text(35, 0, " Inventory ");
  }

  for (ITEM* item : hero.inventory) {
    // These were listed above; a second drawing would give them another letter.
    if (item == hero.weapon || item == hero.armor || item == hero.ready_weapon) continue;
    lister.draw(*item, _fits(*item, context, purpose) ? fits_colour : greyed_colour, "");
  }
  screen_transition_fire();
}

// Loops until an item action takes place or the player leaves. An action that did not happen
// brings the list back, since the menu was drawn in the meantime.
int32_t inventory_command(BOHATER& hero) {
  show_inventory(hero, nullptr, inventory_purpose::PLAIN);
  for (;;) {
    const int key = key_table.wait_key();
    // Only real letters are looked up, so the asterisk of an unlettered item cannot select it.
    const bool letter = (key >= 'a' && key <= 'z') || (key >= 'A' && key <= 'Z');
    if (ITEM* item = letter ? find_item_by_letter(hero, key) : nullptr) {
      draw_item_action_menu(hero, item);
      if (perform_item_action(hero, item)) return 1;
      show_inventory(hero, nullptr, inventory_purpose::PLAIN);
      continue;
    }
    if (is_leaving_key(key)) return 0;
  }
}

// Walks the list page by page without changing it. Each way out after the screen is saved puts it
// back first, so the caller finds the display as it was.
ITEM* choose_item_from_list(BOHATER& hero, const ITEM_LIST& items, std::string title) {
  if (items.empty()) return nullptr;
  SCREEN_IMAGE saved;
  save_screen(saved);
  // The spaces set the title off from the dashes of the rule it is printed over.
  title = " " + title + " ";
  auto page_start = items.begin();
  size_t remaining = items.size();
  while (remaining > 0) {
    // Forty items make a page of 36 with the sign for more, then a last page of 4 without it.
    const size_t on_page = std::min(remaining, page_letters.size());
    const auto page_end = std::next(page_start, static_cast<std::ptrdiff_t>(on_page));
    const std::vector<ITEM*> page(page_start, page_end);
    _draw_chooser_page(hero, page, title, remaining > page_letters.size());
    for (;;) {
      const int key = key_table.get_key();
      // Zero means that no key has come yet.
      if (key == 0) {
        if (nodelay_enabled()) clock_source().sleep_ms(idle_poll_ms);
        continue;
      }
      if (ITEM* chosen = _page_entry(page, key)) {
        restore_screen(saved);
        refresh_display();
        return chosen;
      }
      // A leaving key ends only this page. The next one follows if entries remain, and after the
      // last the loop ends and null is returned; there is no way back to an earlier page.
      if (is_leaving_key(key)) break;
    }
    page_start = page_end;
    remaining -= on_page;
  }
  restore_screen(saved);
  refresh_display();
  return nullptr;
}
