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
  uint32_t save() override;
  bool load() override;

  // Only with his bare hands free: a hero whose natural weapon is anything
  // else cannot wield.
  bool wield_weapon(ITEM* item) override;
  // The player's own item operations: a stack asks how many (a pick-up only
  // when the whole stack is not taken by option, a drop only when made by
  // the player), a picked-up item takes its letter, a shot says so.
  bool drop_item(ITEM* item, bool announce) override;
  bool pick_up_item(ITEM* item, bool ask) override;
  bool fire_at(int32_t at_x, int32_t at_y) override;
  bool throw_item(int32_t at_x, int32_t at_y, ITEM* item) override;

  // The glyph, then the status panel.
  void draw() override;
  // What the player sees: the field of view, seen cells, creatures seen.
  bool look_around() override;
  // The keyboard chooses; the executor performs and prices.
  int32_t pobierz_akcje() override;
  int32_t wykonaj_akcje(int32_t code) override;
  void wybierz_najblizszego_wroga() override;

  // The operations BOHATER adds, in slot order.
  virtual int32_t assemble_robot(ITEM* item);
  virtual int32_t program_cpu(ITEM* item);

  void add_experience(int32_t n);
  void level_up();
  void draw_status_panel();
  void stop_repeated_action();
  void set_repeat_mode(int32_t n);

  // Skills rise with use, paid from the practice pool.
  void practice_skill(int32_t skill);
  void add_skill_practice(int32_t skill, int32_t points);
  void learn_item_name(const std::string& item_name);
  bool knows_item_name(const std::string& item_name) const;
  void teach_category(const std::string& category_name);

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

// The next visible enemy after the hero's target in the creature list,
// starting over at the first; null when none is in view.
MONSTER* next_visible_enemy(const BOHATER& hero);
// The aiming key: the nearest enemy first, then each visible one in turn.
void aim_at_next_enemy(BOHATER& hero);
