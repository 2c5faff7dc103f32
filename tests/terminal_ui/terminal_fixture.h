// The hero at the genetic machine: a hero on a walled floor with the
// terminal's screens read off the shadow screen, and donor prototypes in
// the definitions registry.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "core/keys.h"
#include "core/screen.h"
#include "data_defs/definitions.h"
#include "terminal_ui/holo_terminal.h"
#include "tests/hero_player/inventory_fixture.h"

class TerminalTest : public InventoryTest {
 protected:
  void SetUp() override {
    InventoryTest::SetUp();
    level.turn = 300;
    hero->next_action_time = 300;
    holo_terminal.dna_source.clear();
  }
  void TearDown() override {
    // A sleeping hero is off the creature list: give him back to be freed.
    auto& list = level.creatures;
    if (std::find(list.begin(), list.end(), hero) == list.end()) list.push_back(hero);
    InventoryTest::TearDown();
  }

  // Terminal text as the panel shows it: blanks are the panel's dots.
  static std::string dotted(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '.');
    return text;
  }
  // The terminal's text at (column, row) reads `text`.
  bool shows(int column, int row, const std::string& text) const {
    return shadow_row(row + 4).substr(column + 4, text.size()) == dotted(text);
  }
  // A line of terminal text and where it stands.
  struct TEXT_AT {
    int column;
    int row;
    std::string text;
  };
  // The whole screen, every cell's character and colour, is the empty
  // panel with these texts on it, and the terminal shows it: an empty
  // screen around a green field of dots on columns 2 to 57 and rows 2 to
  // 21, its grey shadow one cell lower and to the right, terminal text at
  // (column + 4, row + 4), blanks as green dots and the rest bright green.
  void expect_terminal_screen(const std::vector<TEXT_AT>& texts) const {
    char want_char[25][80];
    int want_colour[25][80];
    for (int y = 0; y < 25; ++y) {
      for (int x = 0; x < 80; ++x) {
        const bool field = x >= 2 && x <= 57 && y >= 2 && y <= 21;
        const bool shade = (y == 22 && x >= 3 && x <= 58) || (x == 58 && y >= 3 && y <= 22);
        want_char[y][x] = field || shade ? '.' : ' ';
        want_colour[y][x] = field ? 2 : shade ? 8 : 7;
      }
    }
    for (const TEXT_AT& line : texts) {
      for (size_t i = 0; i < line.text.size(); ++i) {
        const int x = line.column + 4 + static_cast<int>(i);
        const int y = line.row + 4;
        const bool blank = line.text[i] == ' ';
        want_char[y][x] = blank ? '.' : line.text[i];
        want_colour[y][x] = blank ? 2 : 10;
      }
    }
    int wrong = 0;
    for (int y = 0; y < 25; ++y) {
      for (int x = 0; x < 80; ++x) {
        const char got = shadow_char_at(x, y);
        const int colour = shadow_color_at(x, y);
        const bool shown = backend->row_text(y)[x] == got && backend->colour_at(x, y) == colour;
        if (got == want_char[y][x] && colour == want_colour[y][x] && shown) continue;
        if (++wrong <= 5) {
          ADD_FAILURE() << "at column " << x << ", row " << y << ": '" << got << "' in " << colour
                        << (shown ? "" : ", not shown") << ", expected '" << want_char[y][x] << "' in "
                        << want_colour[y][x];
        }
      }
    }
    EXPECT_EQ(wrong, 0) << "cells unlike the terminal's screen";
  }
  // The same screen with lines from terminal column 0.
  void expect_terminal_lines(const std::vector<TERMINAL_LINE>& lines) const {
    std::vector<TEXT_AT> texts;
    for (const TERMINAL_LINE& line : lines) texts.push_back({0, line.row, line.text});
    expect_terminal_screen(texts);
  }

  bool shows_anywhere(const std::string& text) const {
    for (int row = 0; row < 20; ++row) {
      if (shadow_row(row + 4).find(dotted(text)) != std::string::npos) return true;
    }
    return false;
  }

  // A prototype of the registry named `name`, at first like the hero in
  // every value integration reads.
  MONSTER* define_donor(const std::string& name) {
    auto* donor = new MONSTER;
    donor->name = name;
    for (auto attribute : {&MONSTER::hit_points, &MONSTER::strength, &MONSTER::dexterity, &MONSTER::endurance,
                           &MONSTER::intelligence, &MONSTER::speed, &MONSTER::metabolism}) {
      (donor->*attribute).copy_values_from(hero->*attribute);
    }
    donor->resists = hero->resists;
    copy_weapon(donor->natural_weapon, hero->natural_weapon);
    donor->natural_armor.arm = hero->natural_armor.arm;
    donor->natural_armor.properties = hero->natural_armor.properties;
    donor->natural_armor.name = hero->natural_armor.name;
    donor->natural_armor.colour = hero->natural_armor.colour;
    definitions.monster_definitions.push_back(donor);
    return donor;
  }
  static void copy_weapon(ITEM& to, const ITEM& from) {
    to.def = from.def;
    to.hit = from.hit;
    to.dmg = from.dmg;
    to.properties = from.properties;
    to.name = from.name;
    to.colour = from.colour;
  }

  CIALO* carry_corpse(const std::string& creature) {
    CIALO* corpse = carry<CIALO>(creature + " corpse");
    corpse->creature_name = creature;
    return corpse;
  }

  bool hero_sleeps() const {
    const auto& list = level.creatures;
    return !level.hero_present && std::find(list.begin(), list.end(), hero) == list.end() &&
           level.map.blocks_move(hero->x, hero->y);
  }

  static int escape() { return key_table.key_escape; }
};
