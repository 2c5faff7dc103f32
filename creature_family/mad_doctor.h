// The mad doctor: an intelligent creature with a decision of its own, its
// taunts and its own stinging weapon.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "creature_family/intelligent.h"

inline constexpr int taunt_count = 25;

class MADDOCTOR : public INTELIGENTNY {
 public:
  MADDOCTOR();
  static constexpr bool holds(CREATURE_CLASS c) { return c == CREATURE_CLASS::MADDOCTOR; }
  uint32_t save() override;
  bool load() override;

  // Sees only enemies, ignores its own side, marks them and armed bombs.
  bool look_around() override;
  // Everything carried falls on its cell, then the machine card: once.
  bool die() override;
  // Heals while the hero is away, taunts, flees near death, steps off
  // danger, then idles, roams or hunts with blows, stings, grabs, spit
  // and needles.
  int32_t pobierz_akcje() override;
  int32_t wykonaj_akcje(int32_t code) override;
  // Carries its own duplicates of the source's items, as every intelligent
  // creature's copy does.
  MONSTER* duplikuj() override;
  // Of the gases only fire counts.
  int32_t cell_danger(int32_t at_x, int32_t at_y) override;

  // Hurls the target across the room; it lands before the first wall or
  // creature in the way and hits it. Always 1.
  int32_t grab_and_throw();
  // Throws a new "Sticky Spittle" or "Needle" at the target: 1 when
  // thrown, 0 without a target.
  int32_t spit_at_target();
  int32_t throw_needle_at_target();

  std::array<std::string, taunt_count> taunts;
  int32_t taunt_chance = 0;   // percent chance of a taunt in the next decision
  BRON_RECZNA doctor_weapon;  // the sting; the definitions fill it from "Scorpion Tail"

 private:
  // The decision's hunting and roaming states.
  int32_t hunt();
  int32_t roam();
  int32_t throw_new_item_at_target(const char* item_name);
};

inline MADDOCTOR* as_maddoctor(MONSTER* creature) { return creature_cast<MADDOCTOR>(creature); }
inline const MADDOCTOR* as_maddoctor(const MONSTER* creature) {
  return creature_cast<MADDOCTOR>(creature);
}
