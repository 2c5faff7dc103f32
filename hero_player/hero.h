// The hero: the one creature the player steers, with the player's own state.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>

#include "creature_family/monster.h"

class BOHATER : public INTELIGENTNY {
 public:
  BOHATER();
  static constexpr bool holds(CREATURE_CLASS c) { return c == CREATURE_CLASS::BOHATER; }

  // Only with his bare hands free: a hero whose natural weapon is anything
  // else cannot wield.
  bool wield_weapon(ITEM* item) override;

  // The operations BOHATER adds, in slot order.
  virtual int32_t assemble_robot(ITEM* item);
  virtual int32_t program_cpu(ITEM* item);

  int32_t repeat_count = 0;  // turns left of the repeated command
  int32_t experience = 0;    // "SCORE: "
  int32_t experience_needed = 100000;
  int32_t practice_pool = 0;  // experience not yet spent on practice
  std::array<int32_t, skill_count> skill_practice{};
  int32_t repeat_mode = 0;  // 0 none, 1 rest, 2 inventory
  bool interrupted = false;
  int32_t bomb_range = 1;   // given to every bomb he drops
  CREATURE_LIST followers;  // travel with him to the next level
  std::set<std::string> known_items;
  std::string level_id;
  std::string previous_level_id;
  int32_t arrival_link = 0;  // the stairs link he arrived by
  int32_t adaptation_points = 0;
  ITEM* item_to_throw = nullptr;
};

inline BOHATER* as_bohater(MONSTER* creature) { return creature_cast<BOHATER>(creature); }
inline const BOHATER* as_bohater(const MONSTER* creature) {
  return creature_cast<BOHATER>(creature);
}
