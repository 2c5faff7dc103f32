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

  // Carries its own duplicates of the source's items, as every intelligent
  // creature's copy does.
  MONSTER* duplikuj() override;

  std::array<std::string, taunt_count> taunts;
  int32_t taunt_chance = 0;   // percent chance of a taunt in the next decision
  BRON_RECZNA doctor_weapon;  // the sting; the definitions fill it from "Scorpion Tail"
};

inline MADDOCTOR* as_maddoctor(MONSTER* creature) { return creature_cast<MADDOCTOR>(creature); }
inline const MADDOCTOR* as_maddoctor(const MONSTER* creature) {
  return creature_cast<MADDOCTOR>(creature);
}
