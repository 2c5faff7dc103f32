// A hero on a walled floor with items to carry, lay and look at on the
// shadow screen, and keys typed for the screens that read them.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/screen.h"
#include "hero_player/hero.h"
#include "hero_player/hero_inventory.h"
#include "hero_player/services.h"
#include "item_family/items.h"
#include "tests/creature_family/creature_fixture.h"
#include "world/level.h"

inline constexpr int escape_key = 27;
inline constexpr int enter_key = 10;

class InventoryTest : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    register_game_services();
    options.special_fx = false;
    options.constant_letters = false;
    options.take_whole_stack = true;
    hero = place<BOHATER>(5, 5);
    hero->name = "Player";
    hero->seen_by_hero = true;
    level.hero = hero;
    level.hero_present = true;
    level.map.cells[5][5].visible = true;
  }

  // An item of the class, named, that can be picked up (a plain ITEM
  // cannot by itself).
  template <typename T>
  T* make(const std::string& name, int32_t weight = 1) {
    T* item = own_item<T>(weight);
    item->set_name(name);
    if (!can_pick_up(item)) item->action_letters += "g";
    return item;
  }

  // An item the hero has picked up (and so lettered).
  template <typename T>
  T* carry(const std::string& name, int32_t weight = 1) {
    T* item = make<T>(name, weight);
    EXPECT_TRUE(hero->pick_up_item(item, false)) << name;
    return item;
  }

  // A carried "Rifle" of ammunition type 1 holding that many "Bullets",
  // ten at most.
  BRON_STRZELAJACA* carry_gun(int32_t rounds) {
    auto* gun = carry<BRON_STRZELAJACA>("Rifle");
    gun->ammo_type = 1;
    gun->magazine_capacity = 10;
    gun->magazine.set_name("Bullets");
    gun->magazine.ammo_type = 1;
    gun->magazine.count = rounds;
    gun->magazine.loaded_in = gun;
    return gun;
  }

  // An item lying on the level at (x, y).
  template <typename T>
  T* lay(int32_t x, int32_t y, const std::string& name) {
    T* item = make<T>(name);
    item->set_position(x, y);
    level.add_item(item);
    return item;
  }

  // The keys as typed; a digit string ends with Enter when asked to.
  void type(std::deque<int> keys) { backend->keys = std::move(keys); }
  static std::deque<int> keys_of(const std::string& text) {
    return std::deque<int>(text.begin(), text.end());
  }
  void expect_all_keys_read() { EXPECT_TRUE(backend->keys.empty()) << "keys left unread"; }

  // Runs `body` until the key script runs dry inside it: what the screen
  // shows while it waits for the next key.
  template <typename Body>
  void run_until_waiting(Body&& body) {
    try {
      body();
      ADD_FAILURE() << "the screen did not wait for a key";
    } catch (const KeyScriptExhausted&) {
    }
  }

  // The history lines added since `mark`, each as "<colour>:<text>".
  static std::vector<std::string> history_since(size_t mark) {
    std::vector<std::string> lines;
    for (size_t i = mark; i < message_buffer.history.size(); ++i) {
      const std::string& entry = message_buffer.history[i];
      lines.push_back(std::to_string(static_cast<int>(entry[0])) + ":" + entry.substr(1));
    }
    return lines;
  }

  // A row of the screen as the player sees it: its characters, and the
  // colour of every cell that shows one as a hex digit ('a' is 10), blank
  // where the cell is blank.
  struct SHOWN_ROW {
    int row;
    std::string text;
    std::string colours;
  };
  static std::string colours_of(int row) {
    std::string colours(80, ' ');
    for (int col = 0; col < 80; ++col) {
      if (shadow_char_at(col, row) == ' ') continue;
      const int colour = shadow_color_at(col, row);
      colours[static_cast<size_t>(col)] = colour >= 0 && colour < 16 ? "0123456789abcdef"[colour] : '?';
    }
    return colours;
  }
  // The colours of a text printed in one colour.
  static std::string in(char colour, const std::string& text) {
    std::string colours;
    for (char c : text) colours += c == ' ' ? ' ' : colour;
    return colours;
  }
  // A rule of 80 '-' in colour 2 with a title over it in colour 10 (the
  // title "" for the bare rule).
  static SHOWN_ROW titled_rule(int row, int column, const std::string& title) {
    const std::string rule(80, '-');
    const size_t at = static_cast<size_t>(column);
    const size_t end = at + title.size();
    return {row, rule.substr(0, at) + title + rule.substr(end),
            in('2', rule.substr(0, at)) + in('a', title) + in('2', rule.substr(end))};
  }
  // The whole screen, cell by cell: the rows given (padded with blanks to
  // 80 columns) and every other row blank.
  void expect_shown_rows(const std::vector<SHOWN_ROW>& rows) const {
    for (int row = 0; row < 50; ++row) {
      SCOPED_TRACE("row " + std::to_string(row));
      std::string text(80, ' ');
      std::string colours(80, ' ');
      for (const SHOWN_ROW& shown : rows) {
        if (shown.row != row) continue;
        text = (shown.text + std::string(80, ' ')).substr(0, 80);
        colours = (shown.colours + std::string(80, ' ')).substr(0, 80);
      }
      EXPECT_EQ(shadow_row(row), text);
      EXPECT_EQ(colours_of(row), colours);
    }
  }

  static std::vector<ITEM*> items_at(int32_t x, int32_t y) {
    std::list<ITEM*> here;
    level.items_at(here, x, y);
    return {here.begin(), here.end()};
  }

  BOHATER* hero = nullptr;
};
