// The hero at the genetic machine: a hero on a walled floor with the
// terminal's screens read off the shadow screen, and donor prototypes in
// the definitions registry.
#pragma once

#include <algorithm>
#include <string>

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
