#include "hero_player/hero.h"

#include <string>

#include "core/screen.h"

BOHATER::BOHATER() : INTELIGENTNY(CREATURE_CLASS::BOHATER) {
  class_name = "BOHATER";
  // Saved references to the hero are always 5.
  UniqueNumber = hero_unique_number;
  glyph = '@';
  colour = 14;
  set_name("Player");
  size = 100;
  weight = 80000;
  group = creature_group::BOHATER;
  target = nullptr;
  next_action_time = 0;
  set_position(-1, -1);
  hit_points.value = 23;
  hit_points.maximum = 23;
  // The values only: the maxima stay as the creature record left them.
  strength.value = 12;
  dexterity.value = 8;
  endurance.value = 10;
  intelligence.value = 10;
  speed.value = 30;
  natural_weapon.set_name("Bare Hands");
  natural_weapon.dmg = 5;
  natural_weapon.hit = 3;
  natural_weapon.def = 1;
  natural_armor.set_name("Skin");
  natural_armor.wlasciciel = this;
  natural_armor.arm = 1;
}

// The hero's record, keys, actions and skills come with the playable game.
void BOHATER::draw() {
  ZNACZEK::draw();
  draw_status_panel();
}

// Part of a frame: whoever ends the frame refreshes, so the terminal never
// shows one half drawn.
void BOHATER::draw_status_panel() {
  set_color(15);
  print_text(40, 1, "LIVES: " + std::to_string(effective_value(hit_points)));
  print_text(40, 3, "SCORE: " + std::to_string(experience));
  print_text(40, 5, "POWER: " + std::to_string(int64_t{bomb_range} - 1));
}

